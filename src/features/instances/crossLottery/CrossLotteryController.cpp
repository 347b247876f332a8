/*
 * Connects the lottery's windows to its messages. Replies are stored in CrossLotteryModel, whose
 * watched fields redraw the open windows, and the static functions send the requests and open the
 * windows. The buyers' reply is the exception: besides being stored, it opens its own window.
 */
#include "features/instances/crossLottery/CrossLotteryController.h"

#include "features/instances/crossLottery/CrossDuBaoView.h"
#include "features/instances/crossLottery/CrossDuBaoWindows.h"
#include "features/instances/crossLottery/CrossLotteryModel.h"
#include "proto/cross_lottery.send.h"

FEATURE_ENTRY(CrossLotteryController)

namespace {

CrossLotteryModel& crossLotteryControllerModel() {
    return CrossLotteryModel::getInstance();
}

}  // namespace

void CrossLotteryController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_CROSS_DUBAO_VIEW, "allPlist/crossduobao.plist");
    // The buyers' window lives inside the history window.
    history_.define({.atlases = {"allPlist/crossduobao.plist"}, .whenOpen = WhenOpen::Rebuild, .onClosed = [this] {
                         buyers_.close();
                     }});
    buy_.define({.atlases = {"allPlist/crossduobao.plist"}, .whenOpen = WhenOpen::Rebuild});
    buyers_.define({.atlases = {"allPlist/crossduobao.plist"}, .whenOpen = WhenOpen::Rebuild});

    onMessage<moxproto::m_cross_lottery_info_toc>(
        [](const auto& reply) { crossLotteryControllerModel().period.set(reply); });
    onMessage<moxproto::m_cross_lottery_history_toc>([](const auto& reply) {
        crossLotteryControllerModel().allHistory.set({reply.history().begin(), reply.history().end()});
    });
    onMessage<moxproto::m_cross_lottery_my_history_toc>([](const auto& reply) {
        crossLotteryControllerModel().myHistory.set({reply.list().begin(), reply.list().end()});
    });
    onMessage<moxproto::m_cross_lottery_history_ext_toc>([this](const auto& reply) {
        // The reply is stored before the window opens, because CrossDuBaoBuyersView reads it while
        // being built.
        crossLotteryControllerModel().buyers = reply;
        // A reply that arrives after the history window was closed is kept but opens nothing.
        if (history_.isOpen()) buyers_.open();
    });
}

void CrossLotteryController::askBuyers(int64_t id, int64_t prize) {
    // Kept before sending, since the reply's handler stores the buyers alone and the cards take
    // the period's id and prize from here.
    crossLotteryControllerModel().asked = {id, prize};
    send::m_cross_lottery_history_ext_tos(id);
}

void CrossLotteryController::showHistory() {
    send::m_cross_lottery_history_tos();
    send::m_cross_lottery_my_history_tos();
    getInstance().history_.open();
}

void CrossLotteryController::showBuyLayer() {
    getInstance().buy_.open();
}
