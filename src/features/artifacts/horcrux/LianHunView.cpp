/*
 * Shows one soul artifact for cultivation, with the effects of its present and next level and the
 * buttons that raise it. Whatever concerns the artifact goes through show, which remembers the
 * type in typeId_ for the buttons and for the redraw after a refine reply. The first artifact
 * comes from the model's selected index, later ones from clicks announced by event. Material and
 * remaining times are drawn separately, each on its own signal.
 */
#include "features/artifacts/horcrux/LianHunView.h"

#include "base/Text.h"
#include "features/artifacts/horcrux/HorcruxController.h"
#include "features/artifacts/horcrux/HorcruxEvents.h"
#include "features/artifacts/horcrux/HorcruxGrid.h"
#include "features/artifacts/horcrux/HorcruxModel.h"
#include "game/items/BagModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/hunqi.send.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"

namespace {

constexpr int64_t LIAN_HUN_VIEW_ONE_WAN = 10000;
/// The pointer at "培 养" has its bubble above the hand, right of the lines of times and of the month card, with a
/// margin after the card's last word: beside the hand it would cover "一键培养".
constexpr int LIAN_HUN_GUIDE_BUBBLE = 3;
constexpr Vec2 LIAN_HUN_GUIDE_BUBBLE_OFFSET{62, 0};

HorcruxModel& lianHunViewModel() {
    return HorcruxModel::getInstance();
}

// Dividing as double keeps the fraction: 15000 gives 1.5, where integer division would give 1.
std::string inWan(int64_t value) {
    return text::number(static_cast<double>(value) / LIAN_HUN_VIEW_ONE_WAN);
}

Markup statLine(std::string_view caption, const std::string& value) {
    return HtmlUtil::join({caption, HtmlUtil::colored(value, ui::color::white)});
}

}  // namespace

// Held experience is in plain digits up to 9999 and in units of 10000 from there on, while the
// needed amount uses the unit whatever its size: 15000 counts as 1.5. A need of 0 is written as a
// bare "0".
std::string horcruxExpText(int64_t exp, int64_t needed) {
    const std::string held = exp >= LIAN_HUN_VIEW_ONE_WAN ? inWan(exp) + "W" : text::number(exp);
    return held + "/" + (needed != 0 ? inWan(needed) + "W" : "0");
}

// The bar, the buttons and the times label are placed before show and showTimesLeft run, since
// these fetch them by name; showCost likewise needs material_ to be set.
void LianHunView::build() {
    const int64_t item = HorcruxModel::settings().refine_consume_item();
    material_ = BagModel::getInstance().getKindOfGoodsModelByTypeid(item);
    place("help", ui::newHelpButton(HELP_TEXT));
    place("exp", ui::newProgress({.size = {300, 22}}));
    place("timesLeft", ui::newMultiLabel({{"剩余次数:"}, {"0", ui::color::green}, {"次"}}));
    place("monthCard",
          ui::newMultiLabel({{"月卡", ui::color::yellow1}, {"次数"}, {"更多，几率"}, {"双倍", ui::color::green}}));
    // The handler reads typeId_ at the click, so the button acts on whichever artifact is shown by
    // then.
    place("once",
          ui::newGreen1Button(
              "培 养", [this] { HorcruxController::m_hunqi_refine_tos(HorcruxController::REFINE_ONCE, typeId_); }))
        .kind(ButtonKind::Changes);
    place("oneKey", ui::newYellow1Button(
                        "一键培养",
                        [this] { HorcruxController::m_hunqi_refine_tos(HorcruxController::REFINE_ONE_KEY, typeId_); }))
        .kind(ButtonKind::Changes);

    const SoulArtifacts all = lianHunViewModel().getTotalHunqiInfo();
    if (const SoulArtifactRecord* first = nth(all, lianHunViewModel().getSelectIndex())) show(first->typeid_);
    showCost();
    showTimesLeft(lianHunViewModel().getLeftRefineTimes());

    listen<events::M_HUNQI_REFINE_TOC>([this] { show(typeId_); });
    // Opened before the lists came, it shows the artifact to raise once they do.
    listen<events::M_UPDATE_HUNQI_BAG>([this] {
        // A search in the soul-artifact panel sends this event too, so a page that already shows
        // an artifact must keep it; a typeId_ of 0 stands for none shown yet.
        const SoulArtifacts all = lianHunViewModel().getTotalHunqiInfo();
        if (const SoulArtifactRecord* first = nth(all, lianHunViewModel().getSelectIndex()); first && typeId_ == 0)
            show(first->typeid_);
    });
    listen<events::M_HORCRUX_TRAIN_ITEM_CLICK>([this](const HorcruxItemClick& click) {
        if (click.goodsModel) show(click.goodsModel->typeId());
    });
    watch(lianHunViewModel().leftRefineTimes, [this] { showTimesLeft(lianHunViewModel().getLeftRefineTimes()); });
    material_->recordChanged.connect(*this, [this](auto&&...) { showCost(); });
    send::m_hunqi_refine_times_tos();
}

void LianHunView::onExit() {
    // The guide is marked as seen only if it was put up; otherwise it can still appear on a later
    // visit.
    if (shownGuide_) HorcruxModel::setGuideTagByKey(HorcruxModel::GUIDE_CULTIVATE);
    BaseLayer::onExit();
}

void LianHunView::show(int64_t typeId) {
    const SoulArtifactRecord record = lianHunViewModel().getHorcruxInfo(typeId);
    typeId_ = typeId;
    place("icon",
          std::make_unique<GoodsItem>(
              horcruxGoodsOf(record),
              GoodsItemOptions{
                  .clickEnable = true,
                  .clickCallback = [](const GoodsPtr& goods) { GoodsTip::showGoodsTip(goods, {.hideButtons = true}); },
              }));
    setText("name", GameUtil::getItemName(typeId));
    const int level = record.reinforce_result;
    setHtml("level", statLine("等级:  ", text::number(level) + "/" + text::number(HorcruxModel::maxLevel(typeId))));
    setHtml("power", statLine("战斗力:  ", text::number(HorcruxModel::getCurHunQiPower(record))));
    const auto row = HorcruxModel::getHunqiUpInfo(typeId, level);
    // This level's row holds the experience needed to go on. The lack of a row for the next level
    // marks the top: the text then says so, and both buttons are greyed and disabled.
    const auto next = HorcruxModel::getHunqiUpInfo(typeId, level + 1);
    setHtml("thisEffect", row ? HtmlUtil::fromDesign(row->desc()) : Markup());
    setHtml("nextEffect", next ? HtmlUtil::fromDesign(next->desc()) : Markup("已是最高等级"));
    const int64_t needed = row ? row->exp() : 0;
    auto& bar = get<ProgressBar>("exp");
    // The top level needs nothing more: a full bar.
    bar.setPercentage(needed > 0 ? static_cast<double>(record.exp) / static_cast<double>(needed) * 100 : 100);
    bar.setString(horcruxExpText(record.exp, needed));
    for (const char* name : {"once", "oneKey"}) {
        get<UIButton>(name).setGrey(!next);
        get<UIButton>(name).enable(next.has_value());
    }
    // The pointer needs both an unset tag and a notice. The tag is written in onExit, not here, so
    // it stays unset while the page is open.
    if (HorcruxModel::getGuideTagByKey(HorcruxModel::GUIDE_CULTIVATE) == 0 && lianHunViewModel().isNoticeByIndex(3)) {
        SystemGuideModule::addGuideOnViewChild(
            *this, get<Node>("once"),
            {.dir = LIAN_HUN_GUIDE_BUBBLE, .bubbleOffset = LIAN_HUN_GUIDE_BUBBLE_OFFSET, .say = "点击培养魂器"},
            AT_BUTTON_END);
        shownGuide_ = true;
    }
}

// One piece of material is the cost: holding none gives "(0/1)" in red, and from one piece up the
// text is yellow.
void LianHunView::showCost() {
    const int64_t held = material_->num();
    const Markup count = HtmlUtil::join({GameUtil::getItemName(material_->typeId()), "(", held, "/1)"});
    const Color color = held < 1 ? ui::color::red : ui::color::yellow1;
    setHtml("cost", HtmlUtil::font(HtmlUtil::join({"消耗:", HtmlUtil::colored(count, color)}), "#dcd1b3", 20));
}

// The count is the second of the label's three parts, between caption and unit; a negative count
// is shown as 0.
void LianHunView::showTimesLeft(int64_t times) {
    get<MultiLabel>("timesLeft").setString(text::number(std::max<int64_t>(times, 0)), 2);
}

// Hosts the same page that HorcruxView uses as a tab, so the page must also work without that
// panel's grid beside it.
void LianHunPanel::build() {
    setTitleTxt("培 养");
    place("page", Node::make<LianHunView>());
}
