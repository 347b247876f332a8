/*
 * Shows the jade stone's current and next level side by side, with the cost, the essence gathered
 * and the buttons to upgrade, buy or open the exchange. Drawing takes its figures from the model
 * each time, while the panel keeps a snapshot of essence and level to tell an upgrade from other
 * role changes. The buy button leads to a discounted advance on certain server days and to the
 * essence offer in the shop on the others.
 */
#include "features/forge/godStone/GodStonePanel.h"

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/forge/godStone/GodStoneController.h"
#include "features/forge/godStone/GodStoneModel.h"
#include "features/forge/godStone/LevelCard.h"
#include "game/items/ItemEvents.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/GameGlobal.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t KIND = EQUIP_POS_JADE_STONE;
constexpr int64_t ESSENCE_OFFER = 20010058;
constexpr int OP_ORDINARY = 1, OP_DISCOUNTED = 2;
constexpr const char* ATTRS[] = {"attack", "magic", "daoshu", "defense", "mofang"};

GodStoneModel& godStonePanelModel() {
    return GodStoneModel::getInstance();
}

// Gives a copy of the jade's row for a level, or nothing when the table has none, so each caller
// chooses its own fallback.
std::optional<gameconfig::mount2Row> levelRow(int64_t level) {
    const auto& rows = godStonePanelModel().getMountLevelConfigByKind(KIND);
    const auto row = rows.find(level);
    if (row == rows.end()) return std::nullopt;
    return row->second;
}

}  // namespace

void GodStonePanel::build() {
    setTitleTxt("玉石");
    // Read before the first draw, which compares the next level with it to tell whether the top is
    // reached.
    maxLevel_ = godStonePanelModel().getMaxLevelByType(KIND);
    place("cur", ui::newView("GodStonePanel.column"));
    place("next", ui::newView("GodStonePanel.column"));
    place("upgrade",
          ui::newGreen1Button("升级", [] { GodStoneController::m_equip_upgrade_request_tos(KIND, OP_ORDINARY); }))
        .kind(ButtonKind::Changes);
    place("buy", ui::newYellow1Button("一键购买", [this] { buy(); })).kind(ButtonKind::Buys);
    place("exchange", ui::opensPanel(ui::newTextButton("神石兑换"), EventType::OPEN_CLOSE_GOODS_EXCHANGE_STONE_VIEW));
    place("bar", ui::newProgress());
    updateData();
    // Taken before the panel starts to watch, so a first role change that leaves the jade alone is
    // not taken for an upgrade and plays no sound.
    shown_ = snapshot();
    watch(RoleModel::getInstance(), &GodStonePanel::onUpgradeChanged);
    listen<EventType::ROLE_EQUIP_CHANGED>(&GodStonePanel::onUpgradeChanged);
}

// The essence is optional, so the first appearance of an upgrade record also counts as a change.
GodStonePanel::Snapshot GodStonePanel::snapshot() {
    return {GodStoneModel::essenceOf(KIND), godStonePanelModel().getCurLevelAndNextConfig(KIND).curLevel};
}

// The role changes often; only a change of the jade's record or piece is an upgrade.
void GodStonePanel::onUpgradeChanged() {
    const Snapshot now = snapshot();
    if (now == shown_) return;
    shown_ = now;
    // A successful upgrade has no reply of its own; the changed record or piece is the answer, and
    // the waiting ends here.
    godStonePanelModel().pending = false;
    GameMusicManager::playEffect2("shengji");
    updateData();
}

// The days are listed in the row of the current level, so reaching a new level can start or end
// the discount. Merged servers have none.
bool GodStonePanel::isDiscountDay() const {
    const auto row = levelRow(godStonePanelModel().getCurLevelAndNextConfig(KIND).curLevel);
    return row && !gameGlobal().isMerge && GodStoneModel::isInDay(row->oneKey_day());
}

void GodStonePanel::updateData() {
    const UpgradeLevels levels = godStonePanelModel().getCurLevelAndNextConfig(KIND);
    setText("cost", text::number(levels.gold), ui::color::yellow);
    setText("owned", text::number(myRole().allSilver()), ui::metColor(myRole().allSilver() >= levels.gold));
    // The current column is grey while no level is reached, the next column as long as it is still
    // ahead. At level 0 both are grey, at level 3 with a fourth to come just the next one, and at
    // the top neither.
    updateAttrNodeData("cur", levels.curLevel, levels.curId, levels.curLevel == 0);
    updateAttrNodeData("next", levels.nextLevel, levels.nextId, levels.nextLevel != levels.curLevel);
    const auto row = levelRow(levels.curLevel);
    // A role without an upgrade record counts as having no essence, and a level without a row
    // needs none.
    updateProgressData(GodStoneModel::essenceOf(KIND).value_or(0), row ? row->needExp() : 0);
    // The label is chosen by the same test that the press repeats, so the wording matches what the
    // button does on that day.
    get<UIButton>("buy").setString(isDiscountDay() ? "8折进阶" : "一键购买");
}

void GodStonePanel::updateAttrNodeData(const char* column, int64_t level, int64_t typeId, bool greyed) {
    // The next column reads "已达到最高等级" at the top and one level below it.
    const bool atTop = std::string_view(column) == "next" && level == maxLevel_;
    showLevelCard(get<BaseLayer>(column),
                  {.level = level,
                   .typeId = typeId,
                   .greyed = greyed,
                   .atTop = atTop,
                   .attrs = {std::begin(ATTRS), std::end(ATTRS)}},
                  text::number(level) + "级");
}

void GodStonePanel::updateProgressData(int64_t essence, int64_t need) {
    // At the top level nothing more is needed: the bar is full. The count stands beside it in its colour.
    auto& bar = get<ProgressBar>("bar");
    bar.setValue(essence, need);
    // Clears the text on the bar itself, since the count is written in the label beside it.
    bar.setString("");
    setText("essence", text::number(essence) + "/" + text::number(need), ui::metColor(essence >= need));
}

void GodStonePanel::buy() {
    // Tested again at the press, because the day may have changed since the label was drawn.
    if (isDiscountDay()) {
        const UpgradeLevels levels = godStonePanelModel().getCurLevelAndNextConfig(KIND);
        const auto row = levelRow(levels.curLevel);
        // Worked out for the question alone: the request carries the kind and the op, not the
        // price. Without a row for the level the question names 0.
        const int64_t price = row ? GodStoneModel::discountPrice(*row, GodStoneModel::essenceOf(KIND).value_or(0)) : 0;
        const Markup question =
            HtmlUtil::lines({HtmlUtil::join({HtmlUtil::font("是否花费", ui::color::white),
                                             HtmlUtil::font(text::number(price) + "钻石", ui::color::green),
                                             HtmlUtil::font("8折一键进阶？", ui::color::white)}),
                             HtmlUtil::font("（开服活动内有效）", ui::color::red)});
        ui::createAlertView(
            {.desc = question,
             .btns = {{"取消"}, {"确定", [] { GodStoneController::m_equip_upgrade_request_tos(KIND, OP_DISCOUNTED); }}},
             .alertTag = "godStonePanelBuyBtn",
             .needCheckBox = false});
        return;
    }
    // On other days nothing is sent from here: the shop's buy window opens with the essence offer,
    // and if the shop table lacks that offer the press does nothing.
    if (const auto* offer = gameconfig::shop3().find(ESSENCE_OFFER))
        openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*offer, true));
}
