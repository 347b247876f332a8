/*
 * Draws the ladder panel and the two drawers that slide over it, one from the right with the
 * player's season and challenge log, one from the left with the rankings. The panel asks the
 * server for its data when built and draws its content again on every update event, reading the
 * shared model. Opening a drawer hides that content and the two drawer buttons, and removing it
 * brings them back. Both drawers share one slide routine, whose flags decide the direction and
 * block a second start. The info drawer fills itself when the log answer comes, while the rank
 * drawer is filled from the model before it slides in.
 */
#include "features/crossEvents/ladder/CrossQualifyingView.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Action.h"
#include "features/crossEvents/ladder/CrossQualifyingController.h"
#include "features/crossEvents/ladder/CrossQualifyingEvents.h"
#include "features/crossEvents/ladder/LadderBadges.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_rankmatch.send.h"
#include "runtime/Helper.h"
#include "runtime/util/Dates.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Stack.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t LADDER_RULES = 36;
// The widths also set how far the drawers slide, so a change here moves their resting places too.
constexpr Size INFO_SIZE{358, 640}, RANK_SIZE{435, 640};
/// The drawers stand in the middle of the screen's height.
constexpr float DRAWER_BOTTOM = 40;
// DRAWER_STRIP is the part of the info drawer already on screen before it slides, so its start
// position and its travel must both use it.
constexpr float DRAWER_STRIP = 26, SLIDE_SECONDS = 0.3f, SHADE_OPACITY = 153;
constexpr const char* CROSS_QUALIFYING_VIEW_RANK_ATLAS = "allPlist/crossQualifyingRank.plist";
constexpr int PICTURED_PLACES = 10;
// updateRankView passes the list's kind straight to the tab bar as an index, so the kind of the
// cross-server list has to stay equal to its tab number.
static_assert(CrossQualifyingModel::CROSS_RANK == 1);
/// The rank drawer's two lists, tabs 1 and 2 in the order of their kinds.
constexpr TabStyle RANK_TABS = ui::pictureTabs(ui::Direction::Horizontal, {110, 44}, 40,
                                               "#crossQualifyingRank/tab_2.png", "#crossQualifyingRank/tab_1.png");

CrossQualifyingModel& crossQualifyingViewModel() {
    return CrossQualifyingModel::getInstance();
}

// Uses the server's calendar, not the device's, and pads month and day to two digits, as in
// 2024年03月05日.
std::string dateOf(int64_t time) {
    const auto date = GameUtil::getServerDate(time);
    return fmt::format("{}年{:02}月{:02}日", date.year, date.month, date.day);
}

// A dan and level with no row in the table give an empty text, so callers need no check of their
// own.
std::string danNameOf(int64_t dan, int64_t level) {
    const auto row = CrossQualifyingModel::getDanVOBy_dan_level(dan, level);
    return row ? row->dan_name() : "";
}

/// A place of 1 to 10 as its picture, any other as a number.
std::unique_ptr<Node> placeMark(int64_t place, int fontSize) {
    // The lower bound matters as well: place 3 gives 3.png, while 0 or 11 has no picture and falls
    // through to the label.
    if (place >= 1 && place <= PICTURED_PLACES) return ui::newSpr(fmt::format("#crossQualifyingRank/{}.png", place));
    return ui::newLabel(std::to_string(place), fontSize, ui::color::yellow);
}

}  // namespace

void CrossQualifyingView::build() {
    stretchOverTheScreen(*this);
    place("close", ui::newSmalCloseButton([] { closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW); }));
    place("help", ui::newHelpButton(LADDER_RULES));
    place("shop", ui::opensPanel(ui::newYellow1Button("段位商城"), EventType::OPEN_CLOSE_CROSSQUALIFYING_SHOP_VIEW));
    place("challenge",
          ui::opensPanel(ui::newGreen1Button("发起挑战"), EventType::OPEN_CLOSE_CROSSQUALIFYINGCHALLENGE_VIEW));
    place("rankBtn", ui::newCustomButton("#crossQualifying/rankBtn.png", [this] { openRankView(); })).leadsToAView();
    place("infoBtn", ui::newCustomButton("#crossQualifying/infoBtn.png", [this] { openInfoView(); })).leadsToAView();
    // Until the first answer draws it, so that a drawer opened before then has it to hide.
    place("content", ui::newNode());
    // Listening starts before the request below, so the answer finds its listener in place.
    listen<EventType::UPDATA_CROSSQUALIFYING>(&CrossQualifyingView::redraw);
    CrossQualifyingController::requestMainPanelData();
}

void CrossQualifyingView::redraw() {
    auto& content = place("content", ui::newView("CrossQualifyingView.contentView"));
    // An update can arrive while a drawer is open. The new content view must then start hidden, or
    // it would show up behind the drawer.
    content.setVisible(!infoView_ && !rankView_);
    setOwnPicture(content, "season", "#crossQualifying/", fmt::format("s{}", crossQualifyingViewModel().getCycleNum()));
    content.place(
        "dan", newDanBlock({.folder = "crossQualifying", .standing = crossQualifyingViewModel().getMyRankMatchInfo()}));
    // Both table rows of this part may be missing: the description is then blank and the reward
    // strip empty.
    const auto row = crossQualifyingViewModel().getRankMatch_danVO();
    content.setText("rewardDesc", row ? row->reward_dec() : "");
    const auto reward = crossQualifyingViewModel().getRankMatch_rewardVO(CrossQualifyingModel::SEASON_REWARD);
    content.place("rewards", ui::newRewardStrip(reward ? rewardsForMyClass(*reward) : ItemList{}));
}

// The log asked for here is drawn by the drawer's own listener, so the answer has to come after
// the drawer is built. A second call while the drawer stands neither asks again nor adds another.
void CrossQualifyingView::openInfoView() {
    if (infoView_) return;
    send::m_cross_rankmatch_challenge_log_tos();
    // The left edge starts 26 inside the screen's right edge. Sliding 332 to the left then leaves
    // the 358 wide drawer flush with that edge.
    auto& drawer = ui::addChild(*this, std::make_unique<crossQualifyingInfoView>(*this),
                                {getWidth() - DRAWER_STRIP, DRAWER_BOTTOM}, anchor::BOTTOM_LEFT, 10);
    infoView_ = drawer;
    setShown({"content", "rankBtn", "infoBtn"}, false);
    drawer.moveAni();
}

void CrossQualifyingView::openRankView() {
    // The drawer check comes first, so a repeated call does not add the atlas again. If the atlas
    // can't be added, the drawer does not open.
    if (rankView_ || !ui::addPlist(CROSS_QUALIFYING_VIEW_RANK_ATLAS)) return;
    auto& drawer = ui::addChild(*this, std::make_unique<crossQualifyingRankView>(*this),
                                {-RANK_SIZE.width, DRAWER_BOTTOM}, anchor::BOTTOM_LEFT, 10);
    ui::usePlist(drawer, CROSS_QUALIFYING_VIEW_RANK_ATLAS);
    // Pairs with the addPlist in the check above, and follows usePlist so that the drawer is tied
    // to the atlas first.
    ui::removePlist(CROSS_QUALIFYING_VIEW_RANK_ATLAS);
    rankView_ = drawer;
    setShown({"content", "rankBtn", "infoBtn"}, false);
    // Fills the cross-server list before the slide, so the drawer does not come in empty.
    drawer.updateRankView(CrossQualifyingModel::CROSS_RANK);
    drawer.moveAni();
}

// The shade behind a drawer hides the content, which comes back with the drawer's going.
void CrossQualifyingView::removeInfoView() {
    ui::removeSelf(infoView_);
    // The content stays hidden as long as the other drawer still stands.
    if (!rankView_) setShown({"content", "rankBtn", "infoBtn"}, true);
}

void CrossQualifyingView::removeRankView() {
    ui::removeSelf(rankView_);
    if (!infoView_) setShown({"content", "rankBtn", "infoBtn"}, true);
}

// Touches are taken everywhere, not just within the given size, because onTouchEnded has to hear
// of those beside the drawer.
LadderDrawer::LadderDrawer(CrossQualifyingView& owner, Size size, bool fromLeft)
    : BaseLayer({.size = size, .touches = Touches::Everywhere}), owner_(owner), fromLeft_(fromLeft) {}

float LadderDrawer::travel() const {
    return getWidth();
}

// Toggles the drawer: slides it in when hidden and out when shown. Calls during a slide are
// dropped, since a second relative move would add to the first and leave the drawer in the wrong
// place.
void LadderDrawer::moveAni() {
    if (isMove_) return;
    isMove_ = true;
    const bool in = !isShow_;
    if (in) ui::dimScreenBehind(*this, SHADE_OPACITY);
    // The step is positive when a left drawer enters or a right one leaves. The rank drawer thus
    // moves +435 in and -435 out, the info drawer -332 in and +332 out.
    const float step = fromLeft_ == in ? travel() : -travel();
    runAction(act::sequence(act::moveBy(SLIDE_SECONDS, {step, 0}), act::call(guard([this, in] {
                                // Both flags are settled before the hook runs, so slidIn and
                                // slidOut see the final state and nothing of the drawer is written
                                // after them.
                                isMove_ = false;
                                isShow_ = in;
                                in ? slidIn() : slidOut();
                            }))));
}

// A touch outside "bg" slides a resting, shown drawer out. Without a "bg" node, touches do nothing
// here.
void LadderDrawer::onTouchEnded(const Touch& touch) {
    if (isMove_ || !isShow_) return;
    if (Node* bg = find("bg"); bg && !Helper::isClickInTarget(*bg, touch.location)) moveAni();
}

crossQualifyingInfoView::crossQualifyingInfoView(CrossQualifyingView& owner) : LadderDrawer(owner, INFO_SIZE, false) {}

// Shorter than the full width because the strip is on screen from the start: 358 - 26 = 332.
float crossQualifyingInfoView::travel() const {
    return getWidth() - DRAWER_STRIP;
}

void crossQualifyingInfoView::slidIn() {
    get<UIButton>("arrow").changeBtnImg({"#crossQualifying/arrow_close.png"});
}

void crossQualifyingInfoView::build() {
    place("arrow", ui::newCustomButton("#crossQualifying/arrow_open.png", [this] { moveAni(); }));
    // Until the log answer arrives the drawer holds no more than its arrow. The season figures
    // come from the model, and the answer itself supplies just the challenge lines.
    listen<EventType::UPDATA_CROSSQUALIFYING_INFO>([this](const moxproto::m_cross_rankmatch_challenge_log_toc& log) {
        auto& content = place("content", ui::newView("crossQualifyingInfoView.contentView"));
        content.setPicture("head", fmt::format("#common/head_{}{}_2.png", myRole().category(), myRole().sex()));
        const auto row = crossQualifyingViewModel().getRankMatch_danVO();
        content.setText("dan", "我的段位：" + (row ? row->dan_name() : ""));
        content.setText("power", "我的战力：" + std::to_string(myRole().combat_power()));
        const LadderSeason& season = crossQualifyingViewModel().getQualifyingInfo();
        content.setText("season", fmt::format("本赛季时间(S{})", season.cycleNum));
        content.setText("wins", "胜场：" + std::to_string(season.winNum));
        content.setText("fights", "场次：" + std::to_string(season.totalNum));
        content.setText("dates", dateOf(season.startTime) + "--" + dateOf(season.endTime));
        auto& lines = content.place("log", ui::newScrollview()).setContent(ui::newColumn(6));
        // Lines keep the order of the answer. The result goes in as Markup so that its font tag
        // takes effect, while the two names are passed as plain strings.
        for (const auto& entry : log.log_list()) {
            // The opponent's server and name are another player's words.
            const Markup line = HtmlUtil::fill(HtmlUtil::fromDesign("你挑战<font color='#f0da23'>[%s]%s</font>,%s"),
                                               {entry.server_name(), entry.role_name(),
                                                entry.is_win() ? Markup("<font color='#18d757'>你胜利了!</font>")
                                                               : Markup("<font color='#e96baf'>你失败了!</font>")});
            lines.addItem(ui::newHtmlLabel(line, {.width = 290, .fontSize = 18}));
        }
    });
}

crossQualifyingRankView::crossQualifyingRankView(CrossQualifyingView& owner) : LadderDrawer(owner, RANK_SIZE, true) {}

void crossQualifyingRankView::build() {
    // This picture lies in the rank atlas, which openRankView adds before it creates the drawer.
    place("arrow", ui::newCustomButton("#crossQualifyingRank/arrow.png", [this] { moveAni(); }));
    // Tab 1 is the cross-server list, tab 2 this server's: the tab's number is the list's kind.
    place("kinds", ui::newTabBar({.labels = {"全区", "本区"}, .style = RANK_TABS, .onSelect = [this](int kind) {
                                      updateRankView(kind);
                                  }}));
}

void crossQualifyingRankView::updateRankView(int kind) {
    // Asking for the kind already shown does nothing, so calling this again does not bring newer
    // data of the same kind onto the screen.
    if (kind == kind_) return;
    // Set before the tab bar is touched: should selecting the tab call back into this method, the
    // check above ends that call.
    kind_ = kind;
    const bool all = kind == CrossQualifyingModel::CROSS_RANK;
    setText("title", all ? "全区天梯排名" : "本区天梯排名");
    get<TabBar>("kinds").setSelectedIndex(kind);

    auto& own = place("own", ui::newView("crossQualifyingRankView.ownView"));
    own.setPicture("head", fmt::format("#common/head_{}{}_1.png", myRole().category(), myRole().sex()));
    own.setText("name", myRole().role_name());
    const LadderStanding& standing = crossQualifyingViewModel().getMyRankMatchInfo();
    setOwnPicture(own, "emblem", "#crossQualifyingRank/", fmt::format("min_{}", standing.dan));
    own.setText("dan", danNameOf(standing.dan, standing.danLevel));
    own.setText("stars", "x" + std::to_string(standing.starNum));
    // Tells whether the player is in this list at all, and the place if so: 4 shows as a picture,
    // 25 as a number.
    const auto ownPlace = crossQualifyingViewModel().isInRank(kind);
    if (ownPlace) {
        own.place("place", placeMark(*ownPlace, 30));
    } else {
        own.place("place", ui::newLabel("未上榜", 22, ui::color::grey));
    }
    own.setText("level", "lv." + std::to_string(myRole().level()));

    // A reference, so the sort below reorders the model's own list and not a copy. Entries with
    // the same rank_index keep the order they had.
    auto& entries = all ? crossQualifyingViewModel().getCrossRank() : crossQualifyingViewModel().getLocalRank();
    std::ranges::stable_sort(entries, {}, &moxproto::p_rankmatch_rank::rank_index);
    setShown({"empty"}, entries.empty());
    auto& list = place(
        "list",
        ui::newList<moxproto::p_rankmatch_rank>(
            {.cell = "crossQualifyingRankView.row"}, [all](TableCell& row, const moxproto::p_rankmatch_rank& entry) {
                row.place("place", placeMark(entry.rank_index(), 24));
                setOwnPicture(row, "head", "#common/", fmt::format("head_{}{}_1", entry.category(), entry.sex()));
                // Names in the cross-server list carry their server in front, as in [S1]Name. The
                // local list leaves it out.
                row.setText("name", all ? "[" + entry.server_name() + "]" + entry.role_name() : entry.role_name());
                setOwnPicture(row, "emblem", "#crossQualifyingRank/", fmt::format("min_{}", entry.dan()));
                row.setText("dan", danNameOf(entry.dan(), entry.dan_level()));
                row.setText("stars", fmt::format("x{}", entry.star_num()));
                row.setText("level", "lv." + std::to_string(entry.role_level()));
            }));
    list.show(entries);
}
