/*
 * Draws the artifact holes from the shared model and turns taps into server requests. Opening a
 * hole changes nothing here: the request goes out, the reply's event runs refresh, and refresh
 * recomputes worn_ and lowestClosed_, which the tap handlers read afterwards. A tap on a closed
 * hole and the open button both end in confirmOpening. The reset takes two presses, and its mode
 * lives in the model rather than in the page, so onExit has to switch it off.
 */
#include "features/artifacts/horcrux/WearHorcruxView.h"

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/artifacts/horcrux/HorcruxController.h"
#include "features/artifacts/horcrux/HorcruxEvents.h"
#include "features/artifacts/horcrux/HorcruxGrid.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ShowGoodsEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/hunqi.send.h"
#include "tables/hunqiHole.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

HorcruxModel& wearHorcruxViewModel() {
    return HorcruxModel::getInstance();
}

std::string holeName(int hole) {
    return "hole" + std::to_string(hole);
}

// A hole without a table row yields a default row, so callers read its fields without a check.
gameconfig::hunqiHoleRow holeRow(int hole) {
    return gameconfig::hunqiHole().find(hole).value_or(gameconfig::hunqiHoleRow());
}

// The diamond alternative to the stones: an offer at 5 diamonds and a hole that needs 3 stones
// make 15.
int64_t holePrice(int hole) {
    const auto offer = gameconfig::shop2().find(WearHorcruxView::UNSEAL_STONE_OFFER);
    return (offer ? offer->price() : 0) * holeRow(hole).num1();
}

bool tierReached(int hole) {
    return myRole().grade() >= holeRow(hole).jingjie();
}

// Null before the hole list has come, so callers have to test the result.
const SoulArtifactHole* holeAt(int hole) {
    const auto& info = wearHorcruxViewModel().getHunQiHoleInfo();
    return info ? nth(info->hole_info, hole) : nullptr;
}

/// Upper right, in the guide's directions, and a little lower: the band above the grid is lower than the bubble,
/// which then covers only the tops of the first artifacts and not the grid's title.
constexpr int WEAR_GUIDE_BUBBLE = 3;
constexpr GuidePlacement WEAR_GUIDE_PLACE{.offset = {0, -16}};
/// Cultivating starts at a worn artifact: the hand stands on the first hole. Beside it there is no room, since the
/// holes stand close on both rows and the captions fill the page below them, so the bubble stands above the first row,
/// over the window's top band, its tail down towards the hand.
constexpr int CULTIVATE_GUIDE_BUBBLE = 3;
constexpr Vec2 CULTIVATE_GUIDE_BUBBLE_OFFSET{0, 50};

// A hole that is not known yet counts as closed.
bool isOpen(int hole) {
    const SoulArtifactHole* entry = holeAt(hole);
    return entry && entry->is_open;
}

}  // namespace

void WearHorcruxView::build() {
    wearHorcruxViewModel().clearResetTbl();
    for (int hole = 1; hole <= HorcruxModel::HOLES; ++hole) {
        auto& frame = place(holeName(hole), ui::newView("HorcruxView.hole"));
        frame.place("icon", std::make_unique<GoodsItem>());
        frame.setText("lockText", "可开锁", ui::color::green);
        frame.setText("name", "");
        ui::onTap(frame, [this, hole] { clickHole(hole); });
    }
    place("help", ui::newHelpButton(HELP_TEXT));
    place("guide", ui::newNode({40, 40}));
    place("wearGuide", ui::newNode({40, 40}));
    place("open", ui::newGreen1Button("开 启", [this] { clickOpen(); })).kind(ButtonKind::Changes);
    place("reset", ui::newYellow1Button("重 置", [this] { clickReset(); }));
    place("convert", ui::opensPanel(ui::newBlue3Button("五行转换"), EventType::OPEN_CLOSE_WUHANGZH_view));
    place("times", ui::newMultiLabel({{"还可开启:"}, {"0", ui::color::green}, {"次"}}));
    setText("warning", "开孔有几率失败", ui::color::red);
    place("cost", ui::newMultiLabel({{"开启消耗:"}, {"", ui::color::yellow}, {"或"}, {"", ui::color::yellow}}));
    place("condition", ui::newMultiLabel({{"开启条件:"}, {"", ui::color::yellow}}));
    // These stay hidden until refresh finds a closed hole; before the hole list arrives they would
    // show their empty placeholders.
    setShown({"open", "times", "warning", "cost", "condition"}, false);

    listen<events::M_HUNQI_HOLE_INFO_TOC>([this] { refresh(); });
    listen<events::M_HUNQI_EQUIP_TOC>([this] { refresh(); });
    listen<events::M_HORCRUX_PUTON_PUTOUT>(HorcruxController::putOnOrOff);
    listen<events::M_HORCRUX_RESET_SUCC>([this] { get<UIButton>("reset").setString("重 置"); });
    // Sent after the listeners are in place, so the reply finds them. The refresh that follows
    // draws at once what the model already holds.
    HorcruxController::m_hunqi_hole_info_tos(HorcruxController::HOLE_QUERY);
    refresh();
}

void WearHorcruxView::onExit() {
    // The mode would outlive the page: on the next visit the button would read "重 置" while its
    // first press already took the second step.
    wearHorcruxViewModel().setResetState(false);
    // Marked on leaving and not when the guide appears, because showGuide stops at a tag other
    // than 0 and a later refresh of the same visit would no longer place it.
    if (shownWearGuide_) HorcruxModel::setGuideTagByKey(HorcruxModel::GUIDE_WEAR);
    BaseLayer::onExit();
}

// Runs after replies about holes and equipment. Without the hole list it leaves the page as build
// made it.
void WearHorcruxView::refresh() {
    const auto& holes = wearHorcruxViewModel().getHunQiHoleInfo();
    if (!holes) return;
    worn_ = wearHorcruxViewModel().getEquipByPositionIndex();
    lowestClosed_.reset();
    for (int hole = 1; hole <= HorcruxModel::HOLES; ++hole) {
        showHole(hole, worn_);
        // Holes are visited upward, so the first closed one is the lowest: with 1 and 3 open the
        // result is 2. It stays empty once all are open, which also hides the opening controls.
        if (!isOpen(hole) && !lowestClosed_) lowestClosed_ = hole;
    }
    setShown({"open", "times", "warning", "cost", "condition"}, lowestClosed_.has_value());
    // The parts of a MultiLabel count from 1, so 2 is the number between the two captions; in the
    // cost, 2 is the diamonds and 4 the stones.
    get<MultiLabel>("times").setString(text::number(holes->unlock_times), 2);
    if (lowestClosed_) {
        const auto row = holeRow(*lowestClosed_);
        auto& cost = get<MultiLabel>("cost");
        cost.setString(text::number(holePrice(*lowestClosed_)) + "钻石", 2);
        cost.setString(text::number(row.num1()) + GameUtil::getItemName(row.needItem1()), 4);
        get<MultiLabel>("condition").setString(GameUtil::getFlyRaiseName(row.jingjie()), 2);
    }
    showGuide();
}

// Starts from the locked look and then narrows it down: closed, open but empty, or filled. Each
// early return leaves a finished frame, also when the hole showed something else before.
void WearHorcruxView::showHole(int hole, const std::map<int, SoulArtifactRecord>& worn) {
    auto& frame = get<BaseLayer>(holeName(hole));
    frame.setShown({"lock", "lockText"}, true);
    frame.setShown({"icon", "name"}, false);
    if (!isOpen(hole)) {
        if (tierReached(hole)) {
            frame.setText("lockText", "可开锁", ui::color::green);
        } else {
            frame.setText("lockText", GameUtil::getFlyRaiseName(holeRow(hole).jingjie()) + "\n开启", ui::color::red);
        }
        return;
    }
    frame.setShown({"lock", "lockText"}, false);
    const SoulArtifactRecord* record = findIn(worn, hole);
    if (!record) {
        // The new empty item also drops the icon and the click callback of an artifact taken off
        // since the last refresh.
        frame.place("icon", std::make_unique<GoodsItem>());
        return;
    }
    GoodsPtr goods = horcruxGoodsOf(*record);
    auto& icon = frame.place("icon", std::make_unique<GoodsItem>(goods, GoodsItemOptions{.clickEnable = true}));
    // The item tip of a worn artifact offers its take-off.
    icon.setClickCallback([](const GoodsPtr& tapped) {
        tapped->p_goods().isPutOn = true;
        GoodsTip::showGoodsTip(tapped);
    });
    frame.place("name", ui::newMultiLabel({{GameUtil::getItemName(record->typeid_)},
                                           {"Lv." + text::number(record->reinforce_result), ui::color::green}}));
}

// A filled hole is left to its icon's own tap. On an open empty hole the hint to go hunting
// appears when the depot is known to be empty and nothing is worn; otherwise the player is told to
// wear an artifact. A closed hole whose tier is reached leads to the question, even if it is not
// the lowest one.
void WearHorcruxView::clickHole(int hole) {
    if (worn_.contains(hole)) return;
    const auto& depot = wearHorcruxViewModel().getHunQiDepotInfo();
    const bool open = isOpen(hole);
    if (depot && !depot->empty() && open) return NotifyOnScreen::add("请穿戴魂器!");
    if (depot && worn_.empty() && open) return NotifyOnScreen::add("请前往猎魂界面获得魂器!");
    if (open) return NotifyOnScreen::add("请穿戴魂器!");
    if (!tierReached(hole)) {
        return NotifyOnScreen::add(
            HtmlUtil::join({"转生等级需要达到", GameUtil::getFlyRaiseName(holeRow(hole).jingjie()), "!"}));
    }
    confirmOpening(hole);
}

// The question names both prices, but the request carries no choice between them: the server takes
// the stones when there are enough and diamonds otherwise.
void WearHorcruxView::confirmOpening(int hole) {
    const auto row = holeRow(hole);
    const Markup question = HtmlUtil::format("解锁需要消耗{}个{}或{}{}，是否解锁？", row.num1(),
                                             GameUtil::getItemName(row.needItem1()), holePrice(hole), "钻石");
    const Markup hint = HtmlUtil::join({"温馨提示：", HtmlUtil::colored("成为至尊月卡", ui::color::green), "可提高开孔",
                                        HtmlUtil::colored("次数", ui::color::green), "和",
                                        HtmlUtil::colored("几率！", ui::color::green)});
    // The request names the server's position for the hole; the frame number stands in while the
    // list is unknown.
    const auto* known = holeAt(hole);
    const int position = known ? known->position : hole;
    ui::createAlertView(
        {.desc = question + "<br/>" + hint,
         .btns = {{"取消"},
                  {"确定",
                   [position] { HorcruxController::m_hunqi_hole_info_tos(HorcruxController::HOLE_OPEN, position); }}},
         .needCheckBox = false});
}

void WearHorcruxView::clickOpen() {
    const auto& info = wearHorcruxViewModel().getHunQiHoleInfo();
    // A hole list that has not come yet is treated like a day without tries left.
    if (!info || info->unlock_times <= 0) return ui::showTip("今日开孔次数已用完");
    if (!lowestClosed_) return;
    if (!tierReached(*lowestClosed_)) {
        return NotifyOnScreen::add(
            HtmlUtil::join({"转生等级需要达到", GameUtil::getFlyRaiseName(holeRow(*lowestClosed_).jingjie()), "!"}));
    }
    confirmOpening(*lowestClosed_);
}

// The first press asks and then switches the model to choosing; the second sends the chosen types.
// The caption returns to "重 置" with the success event, not here, so a refused request leaves
// "确认重置" standing.
void WearHorcruxView::clickReset() {
    if (!wearHorcruxViewModel().getResetState()) {
        ui::confirm("请选中需要重置的魂器，并确认!重置后该魂器则变为1级魂器，返还100%魂器培养丹", guard([this] {
                        wearHorcruxViewModel().setResetState(true);
                        get<UIButton>("reset").setString("确认重置");
                        ui::showTip("请选择需要重置的魂器");
                    }),
                    "resetHorcrux");
        return;
    }
    const std::vector<int64_t> chosen = wearHorcruxViewModel().getResetList();
    // An empty choice keeps the mode on, so the player can go on choosing.
    if (chosen.empty()) return ui::showTip("请选择需要重置的魂器");
    send::m_hunqi_degrade_tos(chosen);
}

void WearHorcruxView::showGuide() {
    if (HorcruxModel::getGuideTagByKey(HorcruxModel::GUIDE_WEAR) != 0) return;
    Node& cultivate = get<Node>("guide");
    Node& wearing = get<Node>("wearGuide");
    // Refresh calls this repeatedly, so both guides go first; otherwise the old one would stay
    // when the hint moves from wearing to cultivating.
    SystemGuideModule::removeGuideOnViewChild(*this, cultivate);
    SystemGuideModule::removeGuideOnViewChild(*this, wearing);
    const bool wear = wearHorcruxViewModel().isNoticeByIndex(2);
    // Wearing starts at an artifact of the panel's grid, beside the page, whose tip offers "穿 戴"; the bubble
    // stands above the grid, clear of the holes.
    if (wear)
        SystemGuideModule::addGuideOnViewChild(*this, wearing, "点击穿戴魂器", WEAR_GUIDE_BUBBLE, WEAR_GUIDE_PLACE);
    else
        SystemGuideModule::addGuideOnViewChild(
            *this, cultivate,
            {.dir = CULTIVATE_GUIDE_BUBBLE, .bubbleOffset = CULTIVATE_GUIDE_BUBBLE_OFFSET, .say = "点击培养魂器"});
    // Stays true once the wearing guide has been shown, even if a later refresh shows the
    // cultivation guide, since onExit depends on it.
    shownWearGuide_ = shownWearGuide_ || wear;
}
