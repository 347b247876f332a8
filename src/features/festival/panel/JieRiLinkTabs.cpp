// The festival tabs that show one thing and lead elsewhere: the boss, the sale, the idle map, the quality item and
// the recharge rebate.

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/bosses/BossEvents.h"
#include "features/festival/panel/JieRiModel.h"
#include "features/festival/panel/JieRiTabs.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneModule.h"
#include "game/scene/Travel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/dabao_fb.pb.h"
#include "runtime/events/Dispatcher.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "ui/controls/Buttons.h"
#include "ui/windows/PanelsAhead.h"

namespace {

/// The idle map's NPC, its item, and the level that opens it.
constexpr int64_t GUA_JI_NPC = 5100354, GUA_JI_ITEM = 604004, GUA_JI_LEVEL = 80;
// Drawn by RechargeLinkContent, and there only when the layout has a node named itemAt.
constexpr int64_t PINGZHI_ITEM = 2000351;
/// The sale tab lists the rows of this type, whatever festival shows it.
constexpr int64_t SALE_ROWS = 1;
/// A boss entry of this state has not come back.
constexpr int BOSS_GONE = 1;

// Reads the tier from the server's map table, not from the boss row itself. A boss whose map is
// missing there counts as tier 0, so it can win the search for the lowest tier.
int64_t tierOf(const gameconfig::jieri_bossRow& row) {
    const auto map = gameconfig::mapServerVO().find(row.map_id());
    return map ? map->enter_reincarnation() : 0;
}

/// The boss of the role's rebirth tier, or else that of the lowest tier; none without rows.
std::optional<gameconfig::jieri_bossRow> chooseBoss() {
    const auto rows = JieRiModel::getJieRiBossVO();
    // An exact tier match wins, and the first such row in table order is taken.
    for (const auto& row : rows)
        if (tierOf(row) == myRole().grade()) return row;
    // Reached only without an exact match. With tiers 3, 5 and 7, a role of grade 4 gets the boss
    // of tier 3, and so does a role of grade 2, whose button is then grey. Among equal lowest
    // tiers the first row is kept, and the end iterator comes back only when there are no rows.
    const auto lowest = std::ranges::min_element(rows, {}, tierOf);
    return lowest == rows.end() ? std::nullopt : std::optional(*lowest);
}

/// Leaves for another panel: the festival and the activity calendar close.
void leave() {
    jieri::closePanel();
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_VIEW);
}

// Each drop id becomes an entry with a count of 1, in the order of the monster's list.
ItemList itemsOf(const gameconfig::monsterVORow& monster) {
    ItemList items;
    for (const int64_t id : monster.DropShowId()) items.push_back({id, 1});
    return items;
}

/// The festival boss: the map that fits the role's rebirth tier, and whether its boss is up.
class BossContent : public BaseLayer {
public:
    BossContent() : BaseLayer({.layout = "JieRiBossContent"}) {}

protected:
    // The boss is chosen once, here, so a change of the role's tier shows only when the tab is
    // built again. Without any boss row the method ends early: no button is placed and no listener
    // is registered, and refreshed_ stays unset.
    void build() override {
        match_vo_ = chooseBoss();
        if (!match_vo_) {
            setText("name", "暂无节日BOSS", ui::color::dim);
            return;
        }
        // A copy, because the button's handler captures the row and runs long after this method
        // has returned.
        const auto row = *match_vo_;
        if (const auto head = ui::ownPicture("#jieRi/", row.imgpath())) setPicture("head", *head);
        refreshed_ = setPicture("refreshed", "#jieRi/yishuaxin.png");
        // The mark stays hidden until a FESTIVAL_BOSS_INFO message reports on this boss.
        refreshed_->setVisible(false);
        const auto monster = gameconfig::monsterVO().find(row.boss_id());
        setText("name", monster ? monster->displayName() : "", ui::color::yellow);
        place("items", jieri::newItemStrip(false)).show(monster ? itemsOf(*monster) : ItemList{});
        // True only for a boss taken as the lowest tier, since an exact match has equal tiers.
        // Grade 2 against tier 3 gives the grey button with the caption for a low rebirth; grade 4
        // against tier 3 gives the normal one.
        const bool tooLow = myRole().grade() < tierOf(row);
        auto& go =
            place("go", ui::newBlueButton(tooLow ? jieri::BOSS_REBIRTH_TOO_LOW : "#jieRi/qianwang.png", [row] {
                      const auto map = gameconfig::mapClientVO().find(row.map_id());
                      // A map without a client row still starts the change, with 0, 0 as the
                      // position.
                      SceneModule::startChangeMap(row.map_id(), map ? map->liveMapX() : 0, map ? map->liveMapY() : 0);
                      leave();
                  }));
        go.setGrey(tooLow);
        // Registered after refreshed_ is set, because the handler uses that handle without a check
        // of its own.
        listen<EventType::FESTIVAL_BOSS_INFO>(&BossContent::updateJieRiBossInfo);
    }

private:
    void updateJieRiBossInfo(const moxproto::m_dabao_fb_info_toc& reply) {
        if (!match_vo_) return;
        for (const auto& boss : reply.boss_info()) {
            // The reply may list several bosses; the first entry with the chosen boss's id
            // decides. State 1 hides the mark and any other state shows it. If no entry matches,
            // the mark keeps its last visibility.
            if (boss.typeid_() != match_vo_->boss_id()) continue;
            refreshed_->setVisible(boss.state() != BOSS_GONE);
            return;
        }
    }

    std::optional<gameconfig::jieri_bossRow> match_vo_;
    Handle<Node> refreshed_;
};

/// The festival sale: packs bought through the quick-buy dialog.
class ShangChengContent : public BaseLayer {
public:
    ShangChengContent() : BaseLayer({.layout = "JieRiShangChengContent"}) {}

protected:
    void build() override {
        auto& list = place(
            "list",
            ui::newList<gameconfig::jieri_sellRow>(
                {.cell = "JieRiShangChengContent.row", .emptyText = "暂无特卖"},
                [](TableCell& cell, const gameconfig::jieri_sellRow& row) {
                    cell.setHtml("content", HtmlUtil::font(HtmlUtil::fromDesign(row.content()), "#f0e2c0", 16));
                    jieri::showItems(cell, jieri::packOf(row), false);
                    // The button is made through placeOnce, while the click handler is set on each
                    // update of the cell, so that it carries the row now shown.
                    cell.placeOnce("buy", [] { return ui::newBlueButton("#common/btngoumai.png"); }).onClick([row] {
                        buy(row);
                    });
                }));
        list.show(JieRiModel::getJieRiSellVOByType(SALE_ROWS));
    }

private:
    // The first argument of the row's command is the key into shop3. A command without arguments,
    // or a key that the table lacks, opens no dialog.
    static void buy(const gameconfig::jieri_sellRow& row) {
        const auto& pieces = row.cmd().args;
        const auto* goods = pieces.empty() ? nullptr : gameconfig::shop3().find(pieces.front());
        if (goods) openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*goods));
    }
};

/// One item, its name picture and a button: the idle map's row.
class CommonContent : public BaseLayer {
public:
    struct Options {
        int64_t item;
        std::string name;
        bool grey;
        std::string caption;
        std::function<void()> action;
    };
    explicit CommonContent(Options options)
        : BaseLayer({.layout = "JieRiCommonContent"}), options_(std::move(options)) {}

protected:
    void build() override {
        // Only the name gets the folder prefix here: "safe_gj.png" becomes "#jieRi/safe_gj.png".
        // The caption goes to the button as it is, so it must already be complete.
        setPicture("name", "#jieRi/" + options_.name);
        place("item", ui::newGoodsIcon({options_.item, 1}));
        place("go", ui::newBlueButton(options_.caption, options_.action)).setGrey(options_.grey);
    }

private:
    Options options_;
};

/// A picture and a yellow button to the recharge.
class RechargeLinkContent : public BaseLayer {
public:
    RechargeLinkContent(std::string layout, std::string caption)
        : BaseLayer({.layout = std::move(layout)}), caption_(std::move(caption)) {}

protected:
    void build() override {
        // Two tabs share this class, and the layout decides whether an item is shown: without the
        // itemAt node only the button is placed.
        if (find<Node>("itemAt"))
            place("item", ui::newGoodsIcon({PINGZHI_ITEM, 1})).setClickCallback([](const GoodsPtr& goods) {
                GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true});
            });
        place("go", ui::opensPanel(ui::newYellow1Button(caption_), EventType::OPEN_CLOSE_RECHARGE_VIEW));
    }

private:
    std::string caption_;
};

}  // namespace

std::unique_ptr<BaseLayer> newBossContent(int64_t) {
    return std::make_unique<BossContent>();
}

std::unique_ptr<BaseLayer> newShangChengContent(int64_t) {
    return std::make_unique<ShangChengContent>();
}

std::unique_ptr<BaseLayer> newGuaJiContent(int64_t) {
    // The level is compared once, when the tab's content is made: level 79 gives the grey button
    // and level 80 the active one. A level gained while the tab is open doesn't change it.
    const bool tooLow = myRole().level() < GUA_JI_LEVEL;
    return std::make_unique<CommonContent>(
        CommonContent::Options{.item = GUA_JI_ITEM,
                               .name = "safe_gj.png",
                               .grey = tooLow,
                               .caption = tooLow ? jieri::IDLE_LEVEL_TOO_LOW : "#jieRi/qianwang.png",
                               .action = [] {
                                   // The trip to the NPC is started first and the panels are
                                   // closed after it.
                                   GameUtil::carryOrWalkToNpcAndOpen(GUA_JI_NPC);
                                   leave();
                               }});
}

std::unique_ptr<BaseLayer> newPingzhiContent(int64_t) {
    return std::make_unique<RechargeLinkContent>("JieRiPingzhiContent", "#jieRi/wycj.png");
}

std::unique_ptr<BaseLayer> newChongZhiFanliContent(int64_t) {
    return std::make_unique<RechargeLinkContent>("JieRiChongZhiFanliContent", "#jieRi/font_czfl.png");
}
