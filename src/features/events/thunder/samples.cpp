#include "gallery/Samples.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/events/thunder/RizAvoJiangShiModel.h"
#include "proto/thunder.pb.h"

namespace gallery {
namespace {

/// A game of the card flop half played: three cards opened, the others face down, with the one-key button and the
/// next card's cost. Each open waits for its reply, as the board stays locked until then.
void flopThreeCards(LocalWorld& world) {
    const auto opened = [] { return RizAvoJiangShiModel::getInstance().getCardInfo().count(); };
    world.tap("开始");
    LocalWorld::advanceUntil([] { return RizAvoJiangShiModel::getInstance().getCardInfo().is_start(); });
    LocalWorld::advance(2);
    for (const char* card : {"card1", "card7", "card12"}) {
        const int64_t before = opened();
        world.tap(card);
        LocalWorld::advanceUntil([&] { return opened() > before; });
        LocalWorld::advance(1);
    }
}

/// The first act's boss instance (`rizavog_boss`), where the player sees the boss count.
constexpr int64_t THUNDER_BOSS_MAP = 400010;

/// In the boss instance, with its bosses fought already: the count is the pushed one, and no later fall brings the
/// side panel back once the tour has closed it.
void inTheBossInstance(LocalWorld& world) {
    enterInstance(THUNDER_BOSS_MAP)(world);
    world.domain<devserver::Monsters>().clear(*world.domain<devserver::Maps>().copyOf(world.player()));
    world.advance(3);
}

// Each tab of the window by its place; the boss count inside the first act's boss instance, as the answer to the
// first entry shows it beside the instance's time left.
const Samples thunderSamples{
    {.name = "RizAvoJiangShiView.boss", .request = {.index = 2}},
    {.name = "RizAvoJiangShiView.consume", .request = {.index = 3}},
    {.name = "RizAvoJiangShiView.sale", .request = {.index = 4}},
    {.name = "RizAvoJiangShiView.collect", .request = {.index = 5}},
    {.name = "RizAvoJiangShiView.flop", .request = {.index = 6}},
    {.name = "RizAvoJiangShiView.flopping", .request = {.index = 6}, .then = andLanded(flopThreeCards)},
    {.name = "RizAvoBossInfoView",
     .prepare = inTheBossInstance,
     .open = pushing<moxproto::m_thunder_enter_toc>("num: 2 max_num: 3"),
     .tolerated = COMBAT_TEXT},
};

}  // namespace
}  // namespace gallery
