/*
 * Makes the pages for the rebate, the random bosses, the diamond boss, the limited sale and the
 * plain pictures, with newPageTab choosing the class by kind. Each page places its widgets in
 * buildContent, from config and models, and those that depend on the server's state update them in
 * showInfo. Widgets needed later are kept in handles, which are tested before use, so an update
 * that finds no widget does nothing. Claims and purchases go out through claim with an activity
 * kind and an entry id.
 */
#include <fmt/format.h>

#include "base/Text.h"
#include "config/derived/Activities.h"
#include "features/bosses/BossEvents.h"
#include "features/serverEvents/RandomBosses.h"
#include "features/serverEvents/openServerAct/DiamondBoss.h"
#include "features/serverEvents/openServerAct/OpenServerActController.h"
#include "features/serverEvents/openServerAct/OpenServerActTabs.h"
#include "game/animation/Effects.h"
#include "game/scene/Travel.h"
#include "game/util/Names.h"
#include "game/util/Numbers.h"
#include "game/widgets/BossMapLinks.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "tables/itemVO.h"
#include "tables/random_boss.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/TableView.h"
#include "ui/text/StrikeThrough.h"
#include "ui/windows/AlertView.h"

namespace {

/// The recharge rebate's looping light, that of the seven-day gifts' sixth.
constexpr const char* REBATE_EFFECT = "sevenday6";

void closeActivities() {
    closePanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);
}

// The flag is copied into the handler, which runs long after this function has returned. With it
// set, the activity panel closes once the recharge panel has been opened; without it, the activity
// panel stays.
std::unique_ptr<UIButton> rechargeButton(bool closes) {
    return ui::newYellow1Button("立即充值", [closes] {
        openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
        if (closes) closeActivities();
    });
}

/// Recharge tiers with the share that comes back.
class RebatePage : public OpenServerActPage {
public:
    using OpenServerActPage::OpenServerActPage;

private:
    const char* bodyLayout() const override { return "rebate"; }
    void buildContent() override {
        body().setText("payRatio", GameUtil::getPayRatioStr(), ui::color::red);
        std::vector<Markup> lines;
        for (const auto& row : model().getConfigByType(kind())) {
            // A condition of "100|20" becomes a line for 100 diamonds recharged and 20% returned.
            // A condition with fewer than two parts is left out, as parts[1] would read past the
            // end.
            const auto parts = text::split(row.condition().asText(), "|");
            if (parts.size() < 2) continue;
            lines.push_back(HtmlUtil::join({"单笔充值 ", HtmlUtil::colored(parts[0], ui::color::yellow), " 钻石返利 ",
                                            HtmlUtil::colored(parts[1], ui::color::yellow), "%"}));
        }
        body().setHtml("tiers", HtmlUtil::lines(lines));
        AnimationManager::showEffect(REBATE_EFFECT, body().place("effect", ui::newNode()));
        button_ = &body().place("recharge", rechargeButton(false));
    }

    void showInfo(const OpenServerActInfo& info) override {
        auto* button = button_.get();
        if (!button) return;
        const bool ended = gameGlobal().serverTime > info.end_time();
        button->setString(ended ? "已结束" : "立即充值");
        button->setGrey(ended);
        // Touch is switched on after the grey is set, so the greyed button of an ended activity
        // still opens the recharge panel.
        button->setTouchEnabled(true);
    }

    Handle<UIButton> button_;
};

/// A picture whose words the rules carry; the diamond rebate adds a recharge button.
class PicturePage : public OpenServerActPage {
public:
    using OpenServerActPage::OpenServerActPage;

private:
    const char* bodyLayout() const override { return "picture"; }
    void buildContent() override {
        // The kind is part of the file name, so kind 12 shows picture_12.png; a kind that comes to
        // this page needs a picture of that name.
        body().setPicture("picture", fmt::format("#openServerAct/picture_{}.png", kind()));
        if (kind() == OpenServerActModel::DIAMOND_REBATE) body().place("recharge", rechargeButton(true));
    }
};

constexpr int PAGE_TABS_RANDOM_BOSS_ROW = 11;
constexpr RandomBossLook PAGE_TABS_BOSS_LOOK{.step = 120, .mostBosses = 4};

/// The random bosses: where they roam, what they drop, and a reward for killing one.
class RandomBossPage : public OpenServerActPage {
public:
    using OpenServerActPage::OpenServerActPage;

private:
    const char* bodyLayout() const override { return "randomBoss"; }
    void buildContent() override {
        button_ = &body()
                       .place("claim", ui::newGreen1Button("领取",
                                                           [this] {
                                                               // The id comes from showInfo, so a press before the
                                                               // first entry has arrived sends nothing.
                                                               if (firstId_) claim(kind(), *firstId_);
                                                           }))
                       .kind(ButtonKind::Claims);
        body().place("links", ui::newBossMapLinks({.closePanel = closeActivities, .alertTag = "goBtnInBagView"}));
        const auto row = gameconfig::random_boss().find(PAGE_TABS_RANDOM_BOSS_ROW);
        // The claim button and the map links are placed before this test, so they appear even when
        // the config has no such row; only the monsters and drops are left out.
        if (!row) return;
        // The bosses stand side by side, facing the player.
        body().place("monsters", newRandomBosses(*row, PAGE_TABS_BOSS_LOOK));
        body().place("drops", newRandomBossDrops(*row, PAGE_TABS_BOSS_LOOK));
    }

    void showInfo(const OpenServerActInfo& info) override {
        auto* button = button_.get();
        if (!button || info.list().empty()) return;
        // The page has one reward, so the first entry alone decides: its id is what a press
        // claims, and its status sets both the grey and the pointer. An empty list leaves all of
        // them as they were.
        firstId_ = info.list(0).id();
        const bool claimable = info.list(0).status() == CLAIM_CLAIMABLE;
        button->setGrey(!claimable);
        ui::pointAtClaim(*button, claimable);
    }

    Handle<UIButton> button_;
    std::optional<int64_t> firstId_;
};

/// The diamond boss of the day: whether the activity runs and the boss lives, and the way into its map.
class DiamondBossPage : public OpenServerActPage {
public:
    using OpenServerActPage::OpenServerActPage;

private:
    const char* bodyLayout() const override { return "diamondBoss"; }
    void buildContent() override {
        // Asks for the boss's state first; refresh below draws what is known by then, and the
        // UPDATE_GOLDBOSS_STATE event draws it again.
        DiamondBoss::ask();
        const auto mapId = DiamondBoss::mapOfDay(OpenServerActModel::getServerOpenDays());
        enter_ = &body().place("enter", ui::newGreen1Button("立即进入", [mapId] {
                                   // On a day without a boss map the press neither sends a request
                                   // nor closes the panel.
                                   if (!mapId) return;
                                   OpenServerActController::m_copy_open_activity_enter_tos(*mapId);
                                   closeActivities();
                               }));
        body().place("rewards", ui::newRewardStrip(DiamondBoss::rewardsOf(DiamondBoss::OPEN_SERVER_ACTIVITY)));
        mapId_ = mapId;
        // Must follow the lines that set enter_ and mapId_: refresh returns early without the
        // button, and works out the state from the map.
        refresh();
        listen<EventType::UPDATE_GOLDBOSS_STATE>(&DiamondBossPage::refresh);
    }

    // The info's content is not read; its arrival is just another occasion to redraw.
    void showInfo(const OpenServerActInfo&) override { refresh(); }

    void refresh() {
        auto* enter = enter_.get();
        if (!enter) return;
        const auto state = DiamondBoss::stateOf(DiamondBoss::OPEN_SERVER_ACTIVITY, mapId_);
        body().setText("state", DiamondBoss::textOf(state), DiamondBoss::colorOf(state));
        enter->setGrey(state != DiamondBoss::State::Alive);
    }

    std::optional<int64_t> mapId_;
    Handle<UIButton> enter_;
};

// How many may still be bought: a limit of 5 with 2 bought leaves 3. SalePage takes exactly 0 as
// sold out when it sorts.
int64_t remainingOf(const OpenServerActEntry& entry) {
    return entry.max_progress() - entry.progress();
}

/// The limited sale: two offers a row, those sold out last.
class SalePage : public OpenServerActPage {
public:
    using OpenServerActPage::OpenServerActPage;

private:
    const char* bodyLayout() const override { return "sale"; }
    void buildContent() override {
        offers_ = model().getConfigByType(kind());
        if (offers_.empty()) return;
        grid_ =
            &body().place("sale", ui::newList<OpenServerActRow>(
                                      {.cell = "OpenServerActPage.offer", .columns = 2, .gap = 6},
                                      [this](TableCell& cell, const OpenServerActRow& row) { fillOffer(cell, row); }));
        // Shows the offers in config order before any info is there; fillOffer then hides the
        // parts that need an entry.
        grid_->show(offers_);
    }

    void showInfo(const OpenServerActInfo& info) override {
        auto* grid = grid_.get();
        if (!grid) return;
        // Rebuilt from every info, so an offer that the server no longer lists loses its entry,
        // and with it its buy button.
        entries_.clear();
        for (const auto& entry : info.list()) entries_.insert_or_assign(entry.id(), entry);
        // The key is the pair of sold out and id, and false sorts before true: offers 3, 5 and 7
        // with 3 sold out come as 5, 7, 3. An offer without an entry counts as not sold out.
        std::ranges::stable_sort(offers_, {}, [this](const OpenServerActRow& row) {
            const auto* entry = findIn(entries_, row.id());
            return std::pair(entry && remainingOf(*entry) == 0, row.id());
        });
        grid->show(offers_);
    }

    void fillOffer(TableCell& cell, const OpenServerActRow& row) const {
        // The parts are read by position: 2 is the price, 3 the old price, 4 the name of the
        // discount picture and 5 the VIP level. A missing part reads as an empty string, so a
        // short condition gives blank texts and VIP level 0.
        const auto fields = text::split(row.condition().asText(), "|");
        const auto field = [&fields](size_t n) { return n < fields.size() ? fields[n] : std::string(); };
        const config::Item item = row.reward1();
        const int64_t vip = text::toInt(field(5)).value_or(0);
        const auto itemRow = gameconfig::itemVO().find(item.typeid_);
        // A VIP offer shows the picture of its level, v3.png for level 3, in place of a title. Any
        // other offer shows its item's name in the colour of the item's quality, provided the item
        // table knows it.
        if (vip > 0) {
            cell.setText("title", "");
            cell.setPicture("vip", fmt::format("#openServerAct/v{}.png", vip));
        } else if (itemRow) {
            if (Node* picture = cell.find("vip")) picture->setVisible(false);
            cell.setText("title", itemRow->name(), ui::goodsColor(GameUtil::getIndexByItemColor(itemRow->color())));
        }
        cell.place("icon", ui::newGoodsIcon(item));
        // The field becomes part of a file path, so anything that is not a plain name sets no
        // picture.
        if (ui::isPlainName(field(4))) cell.setPicture("discount", fmt::format("#openServerAct/{}.png", field(4)));
        ui::strikeThrough(cell.setText("oldPrice", field(3)));
        cell.setText("price", field(2), ui::color::yellow);
        const auto* entry = findIn(entries_, row.id());
        // Set both ways, not only hidden, so that a cell filled again after the info has come gets
        // these parts back.
        for (const char* name : {"canBuy", "remain", "buy"})
            if (Node* node = cell.find(name)) node->setVisible(entry != nullptr);
        if (!entry) return;
        const int64_t remain = remainingOf(*entry);
        cell.setText("remain", text::number(remain), remain > 0 ? ui::color::yellow1 : ui::color::red);
        // The kind and id are copied into the handler, so the click does not depend on the row
        // reference, which belongs to a list that showInfo sorts anew.
        auto& buy = cell.place(
            "buy", ui::newGreen3Button("购买", [type = row.type(), id = row.id()] { claim(type, id, true); }));
        buy.kind(ButtonKind::Buys).setGrey(remain <= 0);
    }

    std::vector<OpenServerActRow> offers_;
    std::map<int64_t, OpenServerActEntry> entries_;
    Handle<ListView<OpenServerActRow>> grid_;
};

}  // namespace

std::unique_ptr<OpenServerActPage> newPageTab(int64_t type) {
    switch (type) {
        case OpenServerActModel::REBATE: return std::make_unique<RebatePage>(type);
        case OpenServerActModel::RANDOM_BOSS: return std::make_unique<RandomBossPage>(type);
        case OpenServerActModel::DIAMOND_BOSS: return std::make_unique<DiamondBossPage>(type);
        case OpenServerActModel::SALE: return std::make_unique<SalePage>(type);
        // Every kind without a case of its own lands here, so a new picture activity needs no
        // change to this switch.
        default: return std::make_unique<PicturePage>(type);
    }
}
