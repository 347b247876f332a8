/*
 * Fills an arrow's menu with icons from two configured lists and folds them into the arrow or out
 * again. The arrow has to exist first, because the icons start at its position and the strip's
 * homes are measured from it. Each added icon goes into icons_, with the home that updateArrow
 * moves it to and the row that updateBtnState checks for a lock. Changes of level, grade or server
 * day recheck the locks, and an icon that opens has its notices refreshed.
 */
#include "features/mainScreen/frame/MainUIFuncRightView.h"

#include "base/Clock.h"
#include "config/derived/Icons.h"
#include "engine/Action.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/ScreenMaps.h"
#include "game/jump/ConfigEvents.h"
#include "game/jump/PanelJumps.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/util/OpenGate.h"
#include "game/widgets/FloatingWindow.h"
#include "runtime/state/DataGlobal.h"

namespace {

using MainUIFuncRightViewRow = gameconfig::funcIconsRow;

constexpr float FOLD_SECONDS = 0.2f;
constexpr float TOP_STEP = 58, STRIP_MARGIN = 60, STRIP_HEIGHT = 62, COLUMN_STEP = 75, ROW_STEP = 65, SHADE_MARGIN = 10;
constexpr int ICONS_A_COLUMN = 5;
constexpr int HINT_LEVEL = 30;
/// The dots that are there on entering the world are no news.
constexpr int64_t QUIET_SECONDS = 8;

// The list comes by value, so the filter drops rows from this function's own copy.
std::vector<MainUIFuncRightViewRow> shownOf(std::vector<MainUIFuncRightViewRow> rows) {
    if (dataGlobal().isShenHeFu())
        std::erase_if(rows, [](const MainUIFuncRightViewRow& row) { return row.shshow() <= 0; });
    return rows;
}

/// Why the function is not open yet; empty when it is.
std::string lockOf(const MainUIFuncRightViewRow& row) {
    // Only the first unmet condition is told: a level 40 role facing openlv 50 and a missing grade
    // hears about the level alone.
    if (row.openlv() > myRole().level()) return fmt::format("{}{}级开放！", row.name(), row.openlv());
    if (row.opengrade() > myRole().grade())
        return fmt::format("{}达到{}开放！", row.name(), GameUtil::getFlyRaiseName(row.opengrade()));
    if (!GameUtil::isServerDayReached(row.opendays()))
        return fmt::format("{}开服后第{}天开放！", row.name(), row.opendays());
    return {};
}

void onIconTapped(const MainUIFuncRightViewRow& row, const Node& button) {
    if (const std::string lock = lockOf(row); !lock.empty()) return ui::showTip(HtmlUtil::escape(lock));
    // Children take precedence over the row's own jump: with at least one, the tap opens a window
    // of them at the button and opera is not used.
    const auto& children = gameconfig::funcChildIcons()[row.fucid()];
    if (children.empty()) return jumpTo(row.opera());

    constexpr float WINDOW_OFFSET = 40;
    const auto hasNotice = [](const std::string& key) { return MainUIModel::getFuncRedNotice(key).shown; };
    ui::createFloatingWindow3(
        {children, hasNotice}, WINDOW_OFFSET,
        {.parentPos = button.convertToWorldSpace(button.getCenter()), .tItemSize = {65, 70}, .hGap = 3, .vGap = 3});
}

void onArrowTapped() {
    using ScreenMaps::MenuBan;
    const auto ban = ScreenMaps::menuBan();
    if (!ban) return dispatchEvent<EventType::MAINUI_ROLEHEAD_CLICKED>();
    ui::showTip(ban == MenuBan::Escort        ? Markup("跨服押镖期间不能切换主界面模式")
                : ban == MenuBan::CrossServer ? Markup("跨服战期间不能切换主界面模式")
                                              : Markup("当前为剧情副本，不能切换主界面模式"));
}

/// A background of the unfolded bar: a tap between its icons goes no further, to the ground behind. Hidden at first.
void takeTapsOn(Node& background) {
    background.setTouchHandler({});
    background.setVisible(false);
}

/// Shown throughout the movement, and afterwards only when the bar is expanded.
void animate(Node& node, const Action& movement, bool expand) {
    // An unfolding may cut a folding short. Left running, the old sequence would reach its hide
    // and make an expanded node vanish.
    node.stopAllActions();
    if (expand) node.setVisible(true);
    node.runAction(expand ? movement : act::sequence(movement, act::hide()));
}

}  // namespace

void MainUIFuncRightView::build() {
    arrowTime_ = Clock::unixSeconds();
    addArrow("#common/func.png", onArrowTapped);
    addTopStrip();
    addGrid();
    updateBtnState();
    listenAny({EventType::ROLE_LEVEL_CHANGED, EventType::ROLE_GRADE_CHANGED, EventType::SERVER_DAY_CHANGE},
              &MainUIFuncRightView::updateBtnState);
    followSources();
}

void MainUIFuncRightView::addTopStrip() {
    const auto rows = shownOf(gameconfig::funcTopIcons());
    if (rows.empty()) return;
    takeTapsOn(
        place("strip", ui::new9Spr("#common/funciconbg.png", {rows.size() * TOP_STEP + STRIP_MARGIN, STRIP_HEIGHT})));
    Vec2 home = arrowBtn_->getPosition();
    for (const MainUIFuncRightViewRow& row : rows) {
        // The step comes before the icon, so the first home is 58 left of the arrow and the second
        // 116.
        home.x -= TOP_STEP;
        addIcon(row, home);
    }
}

void MainUIFuncRightView::addGrid() {
    const Vec2 first = layout().getPosition("firstIcon");
    int index = 0;
    for (const MainUIFuncRightViewRow& row : shownOf(MainUIModel::getBottomSystemOpenConfig())) {
        // Icons fill a column downwards, then the next one to the left: index 7 is in column 1,
        // row 2, so 75 left of the first icon and 130 below it.
        addIcon(row, first - Vec2(COLUMN_STEP * (index / ICONS_A_COLUMN), ROW_STEP * (index % ICONS_A_COLUMN)));
        ++index;
    }
    if (index == 0) return;
    // Rounds up, so a started column counts in full: 7 icons need (7 + 4) / 5 = 2 columns and 5
    // rows, a shade of 150 by 335.
    const int columns = (index + ICONS_A_COLUMN - 1) / ICONS_A_COLUMN, rows = std::min(index, ICONS_A_COLUMN);
    const Size shade{columns * COLUMN_STEP, rows * ROW_STEP + SHADE_MARGIN};
    takeTapsOn(place("gridShade", ui::new9Spr("#mainui/mainui_time_bg.png", shade)));
}

/// It starts folded into the arrow.
void MainUIFuncRightView::addIcon(const MainUIFuncRightViewRow& row, Vec2 home) {
    auto& button = ui::addChild(*this, ui::newCustomButton("#mainui/" + row.icon() + ".png"), arrowBtn_->getPosition());
    // The row is copied into the handler because the caller's list is gone once the menu is built.
    button.onClick([row, &button] { onIconTapped(row, button); });
    // Hidden while the menu is folded, so decoded ahead only once it unfolds.
    if (gameconfig::funcChildIcons()[row.fucid()].empty()) offersJump(button, ConfigEventArgs::of(row.opera()));
    button.setName(row.key());
    button.setVisible(false);
    keyBtnTbl_[row.key()] = &button;
    icons_.push_back({row, &button, home});
}

void MainUIFuncRightView::followSources() {
    followNotices();
    followMoney();
    refreshOn({EventType::BAG_GOODS_CHANGE}, {"forge", "suit"});
    refreshOn({EventType::BAG_GOODS_CHANGE2}, {"stronger", "forge", "pictorial", "role", "heirloom"});
    refresh({"ranking", "achievement", "family", "stronger", "forge", "role", "skill", "setting", "rechargeFangSong",
             "practice", "heirloom", "guanwei"});
}

void MainUIFuncRightView::updateBtnState() {
    Keys opened;
    for (const Icon& icon : icons_) {
        // Icons with istop are not greyed even when locked; their tap still tells the condition
        // through lockOf.
        const bool locked = !icon.config.istop() && !lockOf(icon.config).empty();
        // The grey effect doubles as the memory of the last check, so it is read before being
        // overwritten. Only a button that goes from grey to open is gathered.
        if (icon.button->isGrey() && !locked) opened.push_back(icon.config.key());
        icon.button->setGreyEffect(locked);
    }
    // A line's rules count nothing while it is closed, and nothing else asks again when it opens.
    refresh(opened);
}

void MainUIFuncRightView::updateArrow(bool expand) {
    if (expand == isExpanded()) return;
    setExpanded(expand);
    for (const char* name : {"strip", "gridShade"}) {
        Node* background = getChildByName(name);
        if (!background) continue;
        // A background that was hidden grows from a sliver, also the first time, when its scale is
        // still full. One caught halfway through folding goes on from its present width.
        if (!background->isVisible()) background->setScaleX(0.01f);
        animate(*background, act::scaleTo(FOLD_SECONDS, expand ? 1 : 0.01f, 1), expand);
    }
    for (const Icon& icon : icons_)
        animate(*icon.button, act::moveTo(FOLD_SECONDS, expand ? icon.home : arrowBtn_->getPosition()), expand);
}

Node* MainUIFuncRightView::getFuncBtnByKey(const std::string& key) const {
    return MainUIModel::getInstance().getMainUIState() == MAINUI_STATE_NORMAL ? arrowBtn_.get() : buttonOf(key);
}

void MainUIFuncRightView::onNews(const std::string& key) {
    if (dataGlobal().isShenHeFu() || isExpanded() || myRole().level() < HINT_LEVEL) return;
    // The limit itself still counts as quiet: 8 seconds after build nothing is said, at 9 it is.
    if (hintOf(key) == Hint::Stronger && Clock::unixSeconds() - arrowTime_ > QUIET_SECONDS) speakHint();
}
