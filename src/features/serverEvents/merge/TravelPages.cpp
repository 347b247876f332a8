// The merge pages that send the player somewhere: to the merge bosses of the main city, to the server-wide hang-up
// and after the random bosses.

#include "base/Text.h"
#include "config/WorldConstants.h"
#include "config/derived/ServerOpening.h"
#include "features/serverEvents/RandomBosses.h"
#include "features/serverEvents/merge/HeFuHuoDongController.h"
#include "features/serverEvents/merge/HeFuHuoDongEvents.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "features/welfare/WelfareEvents.h"
#include "game/scene/Grid.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "game/widgets/BossMapLinks.h"
#include "proto/merge_shop.send.h"
#include "runtime/events/Dispatcher.h"
#include "tables/mapClientVO.h"
#include "tables/mergeServerGiftVO.h"
#include "tables/random_boss.h"
#include "ui/controls/ButtonKind.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/AlertView.h"

namespace {

void closeMergePanel() {
    closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
}

/// "合服BOSS": the way to the main city, where the merge bosses are fought.
class HeFuBossView : public MergePage {
public:
    HeFuBossView() : MergePage({.layout = "HeFuBossView"}) {}

protected:
    void build() override { place("go", ui::newRed1Button("立即前往", go)); }

private:
    static void go() {
        const auto city = gameconfig::mapClientVO().find(MAIN_CITY_MAP_ID);
        if (!city) return;
        const Cell entry = toCell(city->liveMapX(), city->liveMapY());
        if (Helper::isMyRoleCanFly()) return GameUtil::carryTo(city->mapId(), entry, closeMergePanel);
        SkillModule::mapMove(city->mapId(), entry.x, entry.y, ElementsManager::TYPE_NONE);
        closeMergePanel();
    }
};

/// The NPC of the server-wide hang-up.
constexpr int64_t HANG_UP_NPC = 10000213;

/// "全服挂机": a teleport to the hang-up NPC, whose dialogue opens on arrival.
class QuanFuSbView : public MergePage {
public:
    QuanFuSbView() : MergePage({.layout = "QuanFuSbView"}) {}

protected:
    void build() override {
        place("go", ui::newRed1Button("我要挂机", [] { GameUtil::carryToNpcAndOpen(HANG_UP_NPC, closeMergePanel); }));
    }
};

/// The random bosses of a merged server, and the merge shop's gift that rewards killing one.
constexpr int64_t TRAVEL_PAGES_RANDOM_BOSS_ROW = 21;
constexpr int64_t RANDOM_BOSS_GIFT = 71;
constexpr int64_t RANDOM_BOSS_ACTIVITY = 15;
constexpr RandomBossLook TRAVEL_PAGES_BOSS_LOOK{.step = 130, .dropScale = 0.8f};

/// "随机BOSS": the rules, the bosses and what they drop, the links to where they roam, and a reward for a kill.
class RandbossView : public MergePage {
public:
    RandbossView() : MergePage({.layout = "RandbossView"}) {}

protected:
    void build() override {
        const auto& rules = gameconfig::mergeServerGiftVO_type()[RANDOM_BOSS_ACTIVITY];
        setText("ruleCaption", "活动规则：", ui::color::yellow);
        if (!rules.empty()) setText("rule", rules.front().desc(), ui::color::white);
        claim_ = &place("claim", ui::newYellow1Button("#heFuHuoDong/randbossfetch.png",
                                                      [] { send::m_merge_shop_buy_tos(RANDOM_BOSS_GIFT, 1); }))
                      .kind(ButtonKind::Claims);
        setText("claimCaption", "点击领取", ui::color::yellow1);
        setText("scroll", "转生神殿卷轴", ui::color::def1);
        setText("travelCaption", "快捷传送：", ui::color::yellow);
        place("links", ui::newBossMapLinks({.closePanel = closeMergePanel}));
        setText("rewardsCaption", "奖励预览:", ui::color::yellow);
        showBosses();
        listen<EventType::HEFU_SHOP_ITEMS>(&RandbossView::showBought);
        listen<EventType::HEFU_SUSS_BUY_ITEM>([] { HeFuHuoDongController::m_merge_shop_info_tos(); });
        HeFuHuoDongController::m_merge_shop_info_tos();
    }

private:
    void showBosses() {
        const auto row = gameconfig::random_boss().find(TRAVEL_PAGES_RANDOM_BOSS_ROW);
        if (!row) return;
        place("monsters", newRandomBosses(*row, TRAVEL_PAGES_BOSS_LOOK));
        place("drops", newRandomBossDrops(*row, TRAVEL_PAGES_BOSS_LOOK));
    }

    void showBought(const MergeShopItems& bought) {
        if (auto* claim = claim_.get())
            claim->setGrey(std::ranges::find(bought.items, RANDOM_BOSS_GIFT) != bought.items.end());
    }

    Handle<UIButton> claim_;
};

}  // namespace

std::unique_ptr<MergePage> newHeFuBossView() {
    return Node::make<HeFuBossView>();
}

std::unique_ptr<MergePage> newQuanFuSbView() {
    return Node::make<QuanFuSbView>();
}

bool isRandomBossListed() {
    return gameconfig::random_boss().find(TRAVEL_PAGES_RANDOM_BOSS_ROW).has_value();
}

ItemList mergeRandomBossGoods() {
    const auto row = gameconfig::random_boss().find(TRAVEL_PAGES_RANDOM_BOSS_ROW);
    return row ? randomBossDrops(*row) : ItemList{};
}

std::unique_ptr<MergePage> newRandbossView() {
    return Node::make<RandbossView>();
}
