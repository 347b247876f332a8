/*
 * Fills a table of gallery samples for shared widgets: the widgets page, a rules window, a
 * confirmation and an event hall with made-up gifts. The hall's constructor calls tabs, which
 * turns each kind of gift into a tab with a label, a badge and a callback that builds its claim
 * list through giftPage. Claiming a gift shows a tip and changes no state here.
 */
#include "gallery/Samples.h"
#include "gallery/WidgetsView.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/hall/EventHall.h"
#include "runtime/state/GameGlobal.h"
#include "ui/windows/AlertView.h"

namespace gallery {
namespace {

constexpr int64_t RULES_TEXT_ID = 45, TOOLKIT_STONE = 22010001, TOOLKIT_GEM = 28600001, BAG_ITEM = 21000111;

struct Gift {
    std::string name;
    // Serves as the row's id and threshold and sets the size of its first reward, so the values
    // within one kind are kept distinct.
    int64_t needed;
    ClaimState state;
};

/// One kind of gift: what it counts, how much of it the role has, and its gifts.
struct GiftKind {
    std::string label;
    std::string caption;
    int64_t held;
    std::vector<Gift> gifts;
    // Stands last with a default, so that the kinds below can leave it out; only the recharge kind
    // sets it.
    bool recharge = false;
};

std::unique_ptr<Node> giftPage(const GiftKind& kind) {
    auto list =
        ClaimList::create({.onClaim = [](int64_t) { ui::showTip("领取奖励成功！"); }, .guide = true, .rowWidth = 718});
    std::vector<ClaimRow> rows;
    for (const Gift& gift : kind.gifts) {
        // For the login gift that needs 2, with 3 held, the row offers 2 * 10 = 20 stones and its
        // progress ends in "3/2": the held amount is not capped at the need.
        rows.push_back({.id = gift.needed,
                        .title = HtmlUtil::escape(gift.name),
                        .rewards = {{TOOLKIT_STONE, gift.needed * 10, true}, {TOOLKIT_GEM, 2}, {BAG_ITEM, 1}},
                        .state = gift.state,
                        .progress = fmt::format("{}{}/{}", kind.caption, kind.held, gift.needed),
                        .threshold = gift.needed,
                        .recharge = kind.recharge});
    }
    list->show(std::move(rows));
    return list;
}

/// The shared event hall with claim lists for pages, as an event's window would be.
class EventHallSample : public EventHall {
public:
    // tabs runs before the base class is constructed, so it has to be static and must not touch
    // the object.
    EventHallSample() : EventHall({.title = "福利活动", .tabs = tabs(), .hasHeader = true, .rulesId = RULES_TEXT_ID}) {}

protected:
    void build() override {
        EventHall::build();
        // The period starts before the server time and ends after it, so the moment of building
        // falls inside it.
        setPeriod({gameGlobal().serverTime - 86'400, gameGlobal().serverTime + 200'000});
    }

private:
    static std::vector<Tab> tabs() {
        // Static because the page callbacks keep references to these elements and run after this
        // function has returned. With a plain local they would dangle.
        static const std::vector<GiftKind> kinds{
            {"登录礼包",
             "累计登录：",
             3,
             {{"新手礼包", 1, ClaimState::Claimed},
              {"勇士礼包", 2, ClaimState::Claimable},
              {"豪侠礼包", 3, ClaimState::Claimable},
              {"宗师礼包", 5, ClaimState::Unmet},
              {"传说礼包", 7, ClaimState::Unmet}}},
            {"等级礼包",
             "等级达到：",
             45,
             {{"三十级礼包", 30, ClaimState::Claimed},
              {"四十级礼包", 40, ClaimState::Claimable},
              {"五十级礼包", 50, ClaimState::Unmet}}},
            {"充值礼包",
             "累计充值：",
             30,
             {{"小额礼包", 10, ClaimState::Claimed}, {"百元礼包", 100, ClaimState::Unmet}},
             true},
        };
        std::vector<Tab> tabs;
        for (const GiftKind& kind : kinds) {
            // Worked out once and captured by value, so the badge keeps its first answer. It is
            // true for the login and level kinds, which each have a claimable gift, and false for
            // the recharge kind.
            const bool waits =
                std::ranges::any_of(kind.gifts, [](const Gift& gift) { return gift.state == ClaimState::Claimable; });
            tabs.push_back(
                {.label = kind.label, .page = [&kind] { return giftPage(kind); }, .badge = [waits] { return waits; }});
        }
        return tabs;
    }
};

const Samples toolkitSamples{
    // The rich text shows how a player's tags stand: as words.
    {.name = "WidgetsView",
     .open = [](LocalWorld&) { PanelManager::pushView(std::make_unique<WidgetsView>()); },
     .tolerated = {"shows markup as words"}},
    {.name = "RuleDescView", .request = {.data = 26}},
    {.name = "EventHallSample",
     .open = [](LocalWorld&) { PanelManager::pushView(std::make_unique<EventHallSample>()); },
     .differsOnReopening = "its period is set from the moment it is built"},
    {.name = "AlertView",
     .open =
         [](LocalWorld&) {
             ui::confirm(
                 "确定花费10钻石购买一次挑战次数？", [] {}, "sample");
         }},
};

}  // namespace
}  // namespace gallery
