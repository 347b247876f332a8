/*
 * Shows the four lines as a list beside the details of the selected one, and sends the raise or
 * opens the purchase of fragments. select sets the line, redraws the details through
 * updateContentView and then the list. A raise changes nothing here directly: the server's answer
 * goes into CollegeModel, whose p_school_info signal calls refresh, and that may move on to
 * another line. updateContentView also decides whether the buttons are live, which in turn steers
 * the guide.
 */
#include "features/growth/college/CollegeView.h"

#include <array>

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "config/fixed/ChineseMapConfig.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/school.send.h"
#include "runtime/sound/GameMusicManager.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int ATTRS = 9;
constexpr int LINES = 4;
// The op_type sent with a raise request.
constexpr int CULTIVATE = 1;
constexpr const char* COLLEGE_VIEW_GUIDE = "guide";
constexpr Vec2 GUIDE_ABOVE_THE_STARS{0, 195};
constexpr std::array<const char*, LINES> LINE_NAMES = {"图 腾", "龙 晶", "符 文", "护 盾"};

CollegeModel& collegeViewModel() {
    return CollegeModel::getInstance();
}

/// The nine attributes in their fixed order, by the role's class.
std::array<std::string, ATTRS> getAttrNameConfig() {
    const int64_t category = myRole().category();
    const std::string attack = category == 2 ? "magic" : category == 3 ? "daoshu" : "attack";
    const std::string life = category == 2 ? "hp2" : category == 3 ? "hp3" : "hp";
    return {attack, "defense", "mofang", "crit", "tough", "amplify", "immune", life, "crit_damage"};
}

// Builds a label's name from its box and line, so \"current\" and 3 give \"currentAttr3\".
std::string attrLine(std::string_view box, int n) {
    return std::string(box) + "Attr" + std::to_string(n);
}

// List positions count from 1, so position 1 is type 601 and position 4 is type 604. refresh does
// the reverse when it selects a line by its type.
int64_t typeAt(int position) {
    return CollegeModel::FIRST_TYPE - 1 + position;
}

/// The step's item, carrying the line's stage as its level; grey and untouchable before the line is activated.
void showStepIcon(GoodsItem& icon, const gameconfig::schoolRow& row, bool activated) {
    const GoodsPtr goods = GoodsModel::create(row.id(), 1);
    goods->p_goods().level = static_cast<int>(row.level());
    icon.setModel(goods);
    icon.setGrey(!activated);
    // The callback holds the goods itself, so a tap shows the step the icon was last given.
    icon.setClickCallback([goods, activated](const GoodsPtr&) {
        if (activated) GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true});
    });
}

}  // namespace

CollegeView::CollegeView(const OpenCloseRequest& request) : BasePanel({.style = 1}) {
    const std::optional<int> asked = request.index ? request.index : collegeViewModel().getViewTabIndex();
    index_ = asked && *asked >= 1 && *asked <= LINES ? *asked : 1;
    // Remembers whether some line had its dot on opening; refresh compares against it to find that
    // nothing is left to raise.
    isLastNotice = collegeViewModel().isNotice2();
}

// The widgets and the list must exist before select runs, because it fills the widgets by name and
// flushes the list through list_.
void CollegeView::build() {
    setTitleTxt("神炉");
    place("icon",
          std::make_unique<GoodsItem>(GoodsModel::create(),
                                      GoodsItemOptions{.clickEnable = true, .bgImgPath = "#common/goodsBj2.png"}));
    setText("progressName", "修炼进度：");
    place("bar", ui::newProgress({.size = {300, 20}})).setString("0/1000");
    place("needLevel", ui::newMultiLabel({{"人物等级："}, {"60级"}}));
    place("cost", ui::newMultiLabel({{"修炼消耗："}, {"0元宝"}}));
    place("cultivateBtn", ui::newRed1Button("修炼", [this] { cultivate(); })).kind(ButtonKind::Changes);
    place("buyBtn", ui::newGreen1Button("购买碎片", [this] { buyFragments(); })).kind(ButtonKind::Buys);
    for (int star = 1; star <= static_cast<int>(CollegeModel::STARS_A_STAGE); ++star)
        setPicture("star" + std::to_string(star), "#college/star1.png");
    setShown({"inactive", "top"}, false);
    list_ = &place("list",
                   ui::newSimpleTableview(
                       {.cell = "CollegeView.row", .count = LINES, .updateCell = [this](TableCell& cell, int position) {
                            fillRow(cell, position);
                        }}));
    select(index_);
    collegeViewModel().p_school_info.connect(*this, [this](const CollegeModel::Record&) { refresh(); });
}

// Runs again on every flush, so the widgets are made through placeOnce and only their content is
// set anew.
void CollegeView::fillRow(TableCell& cell, int position) {
    const int64_t type = typeAt(position);
    const auto record = collegeViewModel().getCollegeInfoListByType(type);
    const auto steps = collegeViewModel().stepsOf(type);
    const auto& ladder = collegeViewModel().getSchollVoByType(type);
    const bool selected = m_nKind == type;
    cell.setPicture("bg", selected ? "#college/itemBg2.png" : "#college/itemBg1.png");
    auto& icon = cell.placeOnce(
        "icon", [] { return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}); });
    // The positions count from 1, hence the - 1. The check for an empty ladder matters because
    // stepsOf answers 1 even then, and at(0) would throw.
    if (!ladder.empty()) showStepIcon(icon, ladder.at(steps.current - 1), steps.activated);
    cell.setText("name", LINE_NAMES.at(position - 1));
    auto& stage = cell.placeOnce("stage", [] {
        return ui::newMultiLabel({{"", ui::color::white}, {"", ui::color::green}});
    });
    stage.setString(text::number(record.level) + "阶：", 1);
    stage.setString(text::number(record.star) + "星", 2);
    // This dot leaves ingots out, so a line can carry it while its cultivate button is grey for
    // want of them.
    ui::setRedPoint(cell.placeOnce("dot", [] { return ui::newNode({1, 1}); }), collegeViewModel().isNotice(type), "N");
    ui::onTap(cell.placeOnce("touch", [] { return ui::newNode({200, 90}); }), [this, position] { select(position); });
}

// The list is flushed as well, since the highlighted background of a row depends on the selected
// type.
void CollegeView::select(int position) {
    index_ = position;
    m_nKind = typeAt(position);
    updateContentView();
    list_->flushView(LINES);
}

void CollegeView::updateContentView() {
    if (!m_nKind) return;
    const auto& ladder = collegeViewModel().getSchollVoByType(*m_nKind);
    if (ladder.empty()) return;
    const auto record = collegeViewModel().getCollegeInfoListByType(*m_nKind);
    const auto steps = collegeViewModel().stepsOf(*m_nKind);
    const auto& current = ladder.at(steps.current - 1);
    const auto& next = ladder.at(steps.next - 1);
    // The current step's row is kept for the sound that cultivate plays, and its goods id for
    // buyFragments.
    m_nCurConfig = current;
    m_nGoodsId = current.goodsId();
    showStepIcon(get<GoodsItem>("icon"), current, steps.activated);
    const auto item = gameconfig::itemVO().find(current.id());
    setText("progressName", "修炼进度：" + (item ? item->name() : std::string()));

    // At the top, next is the last step, already reached, so its demands are replaced by 0 and no
    // longer turn the texts red.
    const int64_t needLevel = steps.atTop ? 0 : next.need_level();
    const int64_t needExp = steps.atTop ? 0 : next.exp();
    const int64_t cost = steps.atTop ? 0 : next.money();
    auto& level = get<MultiLabel>("needLevel");
    level.setString(text::number(needLevel) + "级", 2);
    level.setTextColor(myRole().level() < needLevel ? ui::color::red : ui::color::white, 2);
    auto& bar = get<ProgressBar>("bar");
    bar.setValue(record.exp, needExp);
    bar.setString(text::number(record.exp) + "/" + text::number(needExp));
    auto& money = get<MultiLabel>("cost");
    money.setString(text::number(cost) + "元宝", 2);
    money.setTextColor(myRole().allSilver() < cost ? ui::color::red : ui::color::white, 2);
    // The stars are those of the current stage alone: stage 2 with no stars shows ten dark ones,
    // although ten steps have been reached.
    for (int star = 1; star <= static_cast<int>(CollegeModel::STARS_A_STAGE); ++star)
        setPicture("star" + std::to_string(star), star <= record.star ? "#college/star2.png" : "#college/star1.png");

    showAttrs("current", current, record.star != 0, ui::color::white);
    setShown({"inactive"}, !steps.activated);
    showAttrs("next", next, !steps.atTop, ui::color::green);
    setShown({"top"}, steps.atTop);
    // These are the conditions of isNotice with ingots counted. The two must stay in step, or the
    // button and the choice of the next raisable line in refresh would disagree.
    const bool enabled =
        !steps.atTop && myRole().level() >= needLevel && myRole().allSilver() >= cost && record.exp >= needExp;
    showButtons(steps.atTop, enabled);
    // Comes after showButtons, which sets the isGuideUpgradeBtn it reads.
    showGuide();
}

// Lines with a value are packed from the top in the fixed order.
void CollegeView::showAttrs(std::string_view box, const gameconfig::schoolRow& row, bool shown, Color color) {
    const auto item = gameconfig::itemVO().find(row.id());
    int line = 1;
    for (const std::string& key : getAttrNameConfig()) {
        const auto cell = item ? item->cell(key) : config::Cell{};
        // A missing item row or an absent cell counts as 0, and the line is then left out.
        const int64_t value = item && !cell.isAbsent() ? cell.asInt() : 0;
        if (!shown || value == 0) continue;
        setText(attrLine(box, line++),
                std::string(chineseMapConfig::propertyMap(key).shortName) + "：+" + text::number(value), color);
    }
    for (; line <= ATTRS; ++line) setText(attrLine(box, line), "");
}

void CollegeView::showButtons(bool atTop, bool enabled) {
    auto& cultivate = get<UIButton>("cultivateBtn");
    auto& buy = get<UIButton>("buyBtn");
    cultivate.setGrey(!enabled);
    cultivate.enable(enabled);
    buy.setGrey(atTop);
    buy.enable(!atTop);
    isGuideUpgradeBtn = enabled;
}

// Old guides are taken off first, so that repeated calls do not pile them up and the hint can move
// from one button to another. A possible raise takes precedence over the hint to close.
void CollegeView::showGuide() {
    for (const char* button : {"cultivateBtn", "buyBtn", "closeBtn"})
        if (Node* node = find<Node>(button)) node->removeChildByName(COLLEGE_VIEW_GUIDE);
    if (isGuideUpgradeBtn) {
        // The hand at the button's end, in the gap before 购买碎片; the bubble stands apart above the stars, where
        // beside the hand it would cover the cost or the bar.
        ui::pointAtRightEnd(get<Node>("cultivateBtn"),
                            {.dir = 5, .bubbleOffset = GUIDE_ABOVE_THE_STARS, .say = "点击修炼"})
            .setName(COLLEGE_VIEW_GUIDE);
    } else if (isOperate) {
        if (Node* close = find<Node>("closeBtn"))
            ui::addCentered(*close, ui::newGuideTip({.dir = 4, .say = "点击关闭"})).setName(COLLEGE_VIEW_GUIDE);
    }
}

void CollegeView::cultivate() {
    if (!m_nKind || !m_nCurConfig) return;
    if (!m_nCurConfig->sound().empty()) GameMusicManager::playEffect("sounds/" + m_nCurConfig->sound());
    // Nothing is changed locally here; the panel follows once the server's record arrives.
    send::m_school_upgrade_tos(static_cast<int32_t>(*m_nKind), CULTIVATE);
}

// The goods id comes from the step last drawn. With none set, or none sold in this shop table, the
// tap does nothing.
void CollegeView::buyFragments() {
    if (m_nGoodsId == 0) return;
    const auto* row = gameconfig::shop3().find(m_nGoodsId);
    if (!row) return;
    openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*row, true));
}

void CollegeView::refresh() {
    // The hint to close is due once a line had its dot on opening and no line can now be raised
    // with ingots counted.
    if (isLastNotice && !collegeViewModel().isNoticeGuide()) isOperate = true;
    if (collegeViewModel().getUpgradeFlag()) {
        // Cleared at once, so that a later push of a record, such as essence gained from an item,
        // does not switch the line the player is looking at.
        collegeViewModel().setUpgradeFlag(false);
        if (m_nKind && !collegeViewModel().isNotice(*m_nKind, false, true)) {
            // After a raise of 601 that leaves it short while 604 can be raised, 604 - 601 + 1
            // selects position 4. select redraws both details and list, hence the early return.
            if (const auto other = collegeViewModel().getCanUpgreadeExceptType(*m_nKind))
                return select(static_cast<int>(*other - CollegeModel::FIRST_TYPE) + 1);
            showGuide();
        }
    }
    updateContentView();
    list_->flushView(LINES);
}
