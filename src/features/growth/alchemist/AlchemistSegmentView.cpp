/*
 * Shows the alchemist's level from its table row and sells proficiency by count. refresh() stores
 * two limits in purchases_: how many purchases the level still takes and how many the diamonds pay
 * for. The count selector and the maximum button read those limits, and showPurchase turns a count
 * into cost and gain. The advance event runs refresh() again, so the limits follow the new level
 * and the selector starts again at 1.
 */
#include "features/growth/alchemist/AlchemistSegmentView.h"

#include "base/Text.h"
#include "features/growth/alchemist/AlchemistEvents.h"
#include "features/growth/alchemist/AlchemistModel.h"
#include "game/items/ItemConstant.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/alchemist.send.h"
#include "tables/alchemist_level.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/NumberSelect.h"
#include "ui/controls/ProgressBar.h"
#include "ui/notices/Tips.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t ALCHEMIST_SEGMENT_VIEW_HELP_TEXT = 143;
// Shown when the level has no table row or its row has no copy cost.
constexpr int64_t DEFAULT_CONTRACT_COST = 100;
// Caps the selector, and serves as the diamond limit when the price is 0 and cannot be divided by.
constexpr int64_t MOST_AT_ONCE = 999;
// Positions, counted from 1, of the two blank parts in the purchase line that build() lays out.
// Adding a part before them shifts these numbers.
enum PurchasePart { COST = 2, GAIN = 5 };

AlchemistModel& alchemistSegmentViewModel() {
    return AlchemistModel::getInstance();
}

// Rounds up, so the last purchase may overshoot: 250 missing at 100 each gives (250 + 99) / 100 =
// 3. Nothing missing gives 0. b must be above 0, which refresh() checks before calling.
int64_t ceilDiv(int64_t a, int64_t b) {
    return a <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

void AlchemistSegmentView::build() {
    const auto row = gameconfig::alchemist_level().find(alchemistSegmentViewModel().getLevel());
    place("contract", std::make_unique<GoodsItem>(GoodsModel::create(ItemId::ALCHEMY_SCROLL, 1),
                                                  GoodsItemOptions{.clickEnable = true}));
    place("makeBtn", ui::newGreen1Button("制作契约", send::m_alchemist_make_contract_tos)).kind(ButtonKind::Changes);
    const int64_t copyCost = row && row->copy_cost() ? row->copy_cost().amount : DEFAULT_CONTRACT_COST;
    place("contractCost", ui::newMultiLabel({{"消耗"}, {text::number(copyCost)}, {.picture = "#common/bgold.png"}}));
    place("bar", ui::newProgress({.size = {420, 22}}));
    place("purchase", ui::newMultiLabel({{"消耗"}, {""}, {.picture = "#common/gold.png"}, {"获得"}, {""}, {"熟练度"}}));
    place("maxBtn", ui::newYellow3Button("最大", [this] { setMaximum(); }));
    place("raiseBtn", ui::newYellow1Button("快速提升",
                                           [this] {
                                               // The selector is made only once refresh() has found
                                               // a level row; without it a single purchase is sent.
                                               const auto* select = find<NumberSelect>("count");
                                               send::m_alchemist_fast_exp_tos(
                                                   static_cast<int32_t>(select ? select->getValue() : 1));
                                           }))
        .kind(ButtonKind::Changes);
    place("help", ui::newHelpButton(ALCHEMIST_SEGMENT_VIEW_HELP_TEXT));
    refresh();
    listen<events::CHEMIST_ADVANCE_UPDATE>(&AlchemistSegmentView::refresh);
}

void AlchemistSegmentView::refresh() {
    const auto row = gameconfig::alchemist_level().find(alchemistSegmentViewModel().getLevel());
    // Without a row the limits and texts keep what they had.
    if (!row) return;
    purchases_.perExp = row->exp_fast();
    purchases_.price = row->gold().amount;
    purchases_.maxNum_1 =
        purchases_.perExp > 0 ? ceilDiv(row->exp() - alchemistSegmentViewModel().getExp(), purchases_.perExp) : 0;
    // Rounds down: 12000 diamonds at a price of 5000 pay for 2. The balance is read only here, so
    // a later change counts from the next refresh.
    purchases_.maxNum_2 = purchases_.price > 0 ? myRole().allGold() / purchases_.price : MOST_AT_ONCE;
    // Made after the limits are set, because its callbacks read purchases_.
    place("count", ui::newNumberSelect({.min = 1,
                                        .max = MOST_AT_ONCE,
                                        .value = 1,
                                        .onChange = [this](int64_t count) { showPurchase(count); },
                                        .isAvailable = [this](int64_t count) { return isAvailable(count); }}));
    showPurchase(1);
    auto& bar = get<ProgressBar>("bar");
    bar.setValue(alchemistSegmentViewModel().getExp(), row->exp());
    bar.setString(row->exp() == 0
                      ? std::string("已满")
                      : text::number(alchemistSegmentViewModel().getExp()) + "/" + text::number(row->exp()));
    const std::string shortName = alchemistSegmentViewModel().getShortName().value_or("");
    setText("contractName", text::number(alchemistSegmentViewModel().getLevel()) + "段" +
                                alchemistSegmentViewModel().getTypeName().value_or("") + "契约");
    get<GoodsItem>("contract").setModel(GoodsModel::create(ItemId::ALCHEMY_SCROLL, 1));
    setText("segment", "段位：" + text::number(alchemistSegmentViewModel().getLevel()) + "段");
    setText("focus", "专精：" + shortName);
    setText("grades", "洗炼装备：" + text::number(alchemistSegmentViewModel().getMinEquipGrade()) + "-" +
                          text::number(alchemistSegmentViewModel().getEquipGrade()) + "转");
}

void AlchemistSegmentView::showPurchase(int64_t count) {
    auto& line = get<MultiLabel>("purchase");
    line.setString(text::number(count * purchases_.price), COST);
    line.setString(text::number(count * purchases_.perExp), GAIN);
}

// The selector tests no count when it is made, so every test here answers a player's choice and may say why.
bool AlchemistSegmentView::isAvailable(int64_t count) {
    if (count < 1) return false;
    // The level's limit is tested first, so a count beyond both limits gets the tip about the
    // level. On a full level maxNum_1 is 0 and even a count of 1 is refused.
    if (count > purchases_.maxNum_1) {
        ui::showTip("达到该等级上限");
        return false;
    }
    if (count > purchases_.maxNum_2) {
        ui::showTip("钻石不足");
        return false;
    }
    return true;
}

// Takes the smaller limit and keeps it within the selector's range of 1 to 999: limits of 14 and 2
// give 2, a smaller limit of 0 gives 1, and one of 1500 gives 999.
void AlchemistSegmentView::setMaximum() {
    const int64_t count = purchases_.maxNum() <= 1 ? 1 : std::min(purchases_.maxNum(), MOST_AT_ONCE);
    get<NumberSelect>("count").setValue(count);
    showPurchase(count);
}
