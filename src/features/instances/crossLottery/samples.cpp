/*
 * Registers gallery samples that each open the lottery panel and reach a window by tapping
 * captions in turn.
 */
#include "gallery/Samples.h"
#include "runtime/Controller.h"

namespace gallery {
namespace {

auto lotteryThen(std::vector<std::string> taps) {
    // The captions are moved into the returned function, which runs later. The world settles after
    // each step, so that a window is there before its buttons are tapped.
    return [taps = std::move(taps)](LocalWorld& world) {
        openPanel(EventType::OPEN_CLOSE_CROSS_DUBAO_VIEW);
        world.settle();
        for (const std::string& name : taps) {
            world.tap(name);
            world.settle();
        }
    };
}

const Samples crossLotterySamples{
    {.name = "CrossDuBaoHistoryView", .open = lotteryThen({"竞夺记录"})},
    {.name = "CrossDuBaoHistoryView.numbers", .open = lotteryThen({"竞夺记录", "参与记录", "查看详情"})},
    {.name = "CrossDuBaoBuyersView", .open = lotteryThen({"竞夺记录", "查看详情"})},
    {.name = "CrossDuBaoBuyView", .open = lotteryThen({"我要抽奖"})},
};

}  // namespace
}  // namespace gallery
