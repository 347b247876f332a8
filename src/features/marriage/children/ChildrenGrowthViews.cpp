/*
 * Fills two tabs of the children panel for the selected child: one with experience, level-up and
 * attributes, the other with talent, its cost and its chance. Each tab keeps a copy of the last
 * record given to updateView, and its action button works from that copy: it checks the cost here,
 * then either sends the request or shows a tip and offers the shop row for what is short. Neither
 * tab changes the record itself, so new figures appear when updateView runs again with a newer
 * one. The talent tab also watches the bag, so its material count follows without a new child
 * record.
 */
#include "features/marriage/children/ChildrenGrowthViews.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "game/items/BagModel.h"
#include "game/items/ShopEvents.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/children.send.h"
#include "tables/itemVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t PROPERTY_RULES_ID = 150, ZIZHI_RULES_ID = 151;
constexpr int64_t EXP_SHOP_ROW = 20010088, TALENT_SHOP_ROW = 20010089;
constexpr int64_t TALENT_MATERIAL = 20000803;
constexpr int64_t TALENT_MATERIAL_DISCOUNT_TYPE = 200;

ChildrenModel& childrenGrowthViewsModel() {
    return ChildrenModel::getInstance();
}

// Looks the row up first and opens nothing when the shop table lacks it, so callers show their own
// tip beforehand.
void offerToBuy(int64_t shopRow) {
    if (const auto* offer = gameconfig::shop3().find(shopRow))
        openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*offer, true));
}

std::unique_ptr<MultiLabel> valueLine(std::string caption, const std::string& value, Color color = ui::color::white) {
    return ui::newValueLabel(std::move(caption), value, color);
}

/// The shown child's record as it is now, or none once it has left the list.
const ChildRecord* currentOf(const std::optional<ChildRecord>& shown) {
    // Looks the child up again by id, because the copy a tab holds keeps the figures of the moment
    // it was shown.
    return shown ? childrenGrowthViewsModel().getChildrenDataByID(shown->children_id()) : nullptr;
}

}  // namespace

void ChildrenPropertyView::build() {
    ChildrenFigureTab::build();
    place("exp", ui::newProgress());
    place("levelUp", ui::newGreen1Button("升级", [this] { levelUp(); })).kind(ButtonKind::Changes);
    // Where the experience comes from: the one place that offers the dialog, beside the level-up that asks for it.
    place("getExp", ui::opensPanel(ui::newTextButton("获取经验"), EventType::OPEN_CLOSE_GOTO_GET_ITEM_VIEW));
    place("help", ui::newHelpButton(PROPERTY_RULES_ID));
}

// A null child leaves the last one on display and child_ untouched, so levelUp still refers to
// what the player sees.
void ChildrenPropertyView::updateView(const ChildRecord* child) {
    if (!child) return;
    ChildrenFigureTab::updateView(child);
    child_ = *child;
    const int64_t need = ChildrenModel::getMaxExpByLevel(child->children_level());
    // The cast keeps the fraction that integer division would drop: 50 of 200 gives 25, not 0. A
    // level with no experience requirement shows a full bar and avoids dividing by zero.
    get<ProgressBar>("exp").setPercentage(need > 0 ? static_cast<double>(child->children_exp()) / need * 100 : 100);
    setText("expValue", fmt::format("{}/{}", child->children_exp(), need), ui::color::white);
    // A quality without a row in the table yields an empty name in the default colour instead of a
    // dereference of nothing.
    const auto grade = ChildrenModel::getDatasByZizhi(child->children_quality());
    place("quality", valueLine("资质：", grade ? grade->name() : "", grade ? ui::goodsColor(grade->color()) : Color{}));
    place("score", valueLine("评分：", text::number(child->score())));
    place("talent", valueLine("悟性：", text::number(child->children_talent())));
    place("initHp", valueLine("气血初始值：", text::number(child->children_hp())));
    place("initAttack", valueLine("内力初始值：", text::number(child->children_attack())));
    place("initDefence", valueLine("耐力初始值：", text::number(child->children_defence())));
    place("baseHp", valueLine("气血：", text::number(child->children_base_hp())));
    place("baseAttack", valueLine("内力：", text::number(child->children_base_attack())));
    place("baseDefence", valueLine("耐力：", text::number(child->children_base_defence())));
    place("childPower", valueLine("战力：", text::number(child->combat_power()), ui::color::yellow));
}

// Having exactly the needed experience is enough. The level shown does not move here; it changes
// once a newer record reaches updateView.
void ChildrenPropertyView::levelUp() const {
    if (!child_) return;
    if (child_->children_exp() >= ChildrenModel::getMaxExpByLevel(child_->children_level()))
        return send::m_children_up_level_tos(child_->children_id());
    ui::showTip("当前升级经验不足");
    offerToBuy(EXP_SHOP_ROW);
}

void ChildrenZiZhiView::build() {
    const std::vector<std::string> names = ChildrenModel::getZizhiNameList();
    // Grades count from 1 while the names are indexed from 0, so bar1 takes names[0].
    // setZizhiWuxing finds the bars again by these same names.
    for (int grade = 1; grade <= std::ssize(names); ++grade) {
        place(fmt::format("bar{}", grade), ui::newProgress());
        const auto row = ChildrenModel::getDatasByZizhi(grade);
        setText(fmt::format("barName{}", grade), names[grade - 1], row ? ui::goodsColor(row->color()) : Color{});
    }
    auto material = GoodsModel::create(TALENT_MATERIAL, 1);
    // Copies the binding from the item table onto the display model, which was created from only
    // an id and a count.
    if (const auto item = gameconfig::itemVO().find(TALENT_MATERIAL)) material->record()->bind = item->bind();
    place("material", Node::make<GoodsItem>(material, GoodsItemOptions{.clickEnable = true, .scale = 0.8f}));
    place("gift", ui::opensPanel(ui::newCustomButton("#children/gift.png"), EventType::OPEN_CLOSE_SHENQI_ZHEKOUBUY_VIEW,
                                 {.type = TALENT_MATERIAL_DISCOUNT_TYPE}));
    place("raise", ui::newGreen1Button("提升", [this] { raise(); })).kind(ButtonKind::Changes);
    place("help", ui::newHelpButton(ZIZHI_RULES_ID));
    auto& bag = BagModel::getInstance();
    // Additions, updates, removals and a newly applied list can each alter the amount held, so all
    // four lead to a recount. Before the first child arrives need_ has no meaning yet, hence the
    // check on child_.
    for (auto* change : {&bag.goodsAdded, &bag.goodsUpdated, &bag.goodsRemoved, &bag.listApplied}) {
        watch(*change, [this] {
            if (child_) countMaterial();
        });
    }
}

void ChildrenZiZhiView::updateView(const ChildRecord* child) {
    if (!child) return;
    child_ = *child;
    setZizhiWuxing(child->children_quality(), child->children_talent());
}

// Ignores which child changed and redraws its own from the model. If that child has left the list,
// the last drawing stays.
void ChildrenZiZhiView::updateChildrenInfo(const ChildRecord*) {
    if (const ChildRecord* now = currentOf(child_)) updateView(now);
}

// The band that the talent falls in supplies the gain, the material cost and the success rate of
// one attempt. Without a band the gain, cost and rate all count as 0, so the arrow points at the
// current talent.
void ChildrenZiZhiView::setZizhiWuxing(int quality, int64_t talent) {
    const auto band = ChildrenModel::getLevelupDataByWuxing(talent);
    const int64_t next = talent + (band ? band->add() : 0);
    const bool top = quality >= ChildrenModel::getMaxZizhi();
    Markup line = HtmlUtil::join({"当前悟性：", talent});
    // Being at the top takes both the highest grade and the highest talent. At the highest grade
    // with talent to spare, the line names the talent ceiling; below it, the talent at which the
    // next grade starts.
    if (top && talent >= ChildrenModel::getMaxWuxing()) {
        line += HtmlUtil::font("（当前已是最高悟性）", ui::color::red);
    } else {
        line += HtmlUtil::font(HtmlUtil::join({"→", next}), ui::color::green);
        line +=
            top ? HtmlUtil::font(HtmlUtil::format("（最高可提升至{}）", ChildrenModel::getMaxWuxing()), ui::color::red)
                : HtmlUtil::font(
                      HtmlUtil::format("（达到下级资质需要{}）", ChildrenModel::getMinWuxingByZizhi(quality + 1)),
                      ui::color::yellow);
    }
    setHtml("talentLine", line);
    // The two comparison columns depend on the grade alone, so a talent gain within one grade
    // leaves them as they are. drawnQuality_ starts at 0, which makes the first grade from 1 up
    // draw them.
    if (quality != drawnQuality_) setCurZizhi(quality);
    // Must be set before countMaterial, which reads need_ for both the text and its colour.
    need_ = band ? band->num() : 0;
    countMaterial();
    // The table holds the rate in hundredths of a percent: 2500 becomes 25, and dividing by 100.0
    // keeps the half in 1250, which becomes 12.5.
    setText("rate", fmt::format("成功率：{}%", text::number(band ? band->pro() / 100.0 : 0)), ui::color::white);
    const std::vector<double> progress = ChildrenModel::getWuxingProgress(talent);
    // The bars were made from the name list, while this loop runs to the highest grade, so a bar
    // may be absent and is skipped. Grades beyond the progress list are set to 0.
    for (int grade = 1; grade <= ChildrenModel::getMaxZizhi(); ++grade) {
        if (auto* bar = find<ProgressBar>(fmt::format("bar{}", grade)))
            bar->setPercentage(grade <= std::ssize(progress) ? progress[grade - 1] : 0);
    }
}

void ChildrenZiZhiView::setCurZizhi(int quality) {
    drawnQuality_ = quality;
    showColumn("cur", quality);
    const bool top = quality >= ChildrenModel::getMaxZizhi();
    showColumn("next", quality + 1);
    // Comes after showColumn has placed the next column, so the visibility applies to the column
    // just placed. At the top grade it is hidden and the maximum notice takes its place.
    setShown({"next", "nextTitle"}, !top);
    setShown({"maxZizhi"}, top);
}

// A grade without a table row, such as one past the highest, leaves an empty column. A value
// absent from the grade's list shows as blank text rather than reading past the end.
void ChildrenZiZhiView::showColumn(const char* name, int quality) {
    auto& column = place(name, ui::newView("ChildrenZiZhiView.column"));
    const auto row = ChildrenModel::getDatasByZizhi(quality);
    if (!row) return;
    const std::vector<int64_t> values = ChildrenModel::getValueByZizhi(quality);
    const auto value = [&values](size_t index) { return index < values.size() ? text::number(values[index]) : ""; };
    column.place("quality", valueLine("资质：", row->name(), ui::goodsColor(row->color())));
    column.place("initHp", valueLine("初始气血：", value(0)));
    column.place("initAttack", valueLine("初始内力：", value(1)));
    column.place("initDefence", valueLine("初始耐力：", value(2)));
}

void ChildrenZiZhiView::countMaterial() {
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(TALENT_MATERIAL);
    setText("count", fmt::format("{}/{}", held, need_), ui::metColor(held >= need_));
}

// Counts the bag afresh instead of relying on the text shown. Holding exactly need_ is enough;
// with less, no request goes out and the shop offer opens instead.
void ChildrenZiZhiView::raise() const {
    if (!child_) return;
    if (BagModel::getInstance().getAllGoodsBy410(TALENT_MATERIAL) < need_) {
        ui::showTip("材料不足");
        return offerToBuy(TALENT_SHOP_ROW);
    }
    send::m_children_add_talent_tos(child_->children_id());
}
