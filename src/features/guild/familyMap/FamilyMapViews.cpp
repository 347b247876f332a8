/*
 * Builds the guild map panel, the panels that start and hand in an escort, and the side panel that
 * walks the role after its cart. Texts, costs and rewards come from config tables, while attempts
 * left, end time, cart position and the follow flag live in the shared FamilyMapModel. Buttons
 * send a controller request or start a map change, and panels close by posting their own
 * open/close event. The side panel then runs on a one-second tick, which follows the cart while
 * the flag is set and otherwise offers a tip.
 */
#include "features/guild/familyMap/FamilyMapViews.h"

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/familyMap/FamilyMapController.h"
#include "features/guild/familyMap/FamilyMapModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/Grid.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SkillModule.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "runtime/util/StringUtil.h"
#include "tables/family_yunsong.h"
#include "tables/mapClientVO.h"
#include "tables/npcBaseVo.h"
#include "ui/controls/ButtonKind.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/GuideTip.h"

namespace {

constexpr int64_t FAMILY_MAP_VIEWS_HELP_TEXT_ID = 136;
// Compared with a strict "greater than": at one second a tick the count goes 1, 2, 3, 4, and the
// walk comes on the fourth tick.
constexpr double FOLLOW_EVERY = 3;
/// How near the role walks up to its cart: two cells aside, where the two figures and their names stand apart.
constexpr int ALONGSIDE_CART = 2;
// Counted from the last refresh of the cart line, not from the moment following stopped.
constexpr int64_t GUIDE_AFTER = 2;

FamilyMapModel& familyMapViewsModel() {
    return FamilyMapModel::getInstance();
}

gameconfig::family_yunsongRow familyMapViewsRules() {
    return gameconfig::family_yunsong().atRowNumber(1);
}

// An id without a table row gives empty markup, so the panel still builds, only without its text.
Markup npcContent(int64_t npcId) {
    const auto npc = gameconfig::npcBaseVo().find(npcId);
    return npc ? HtmlUtil::fromDesign(npc->content()) : Markup();
}

/// Item type ids and counts in turn; a last id without a count is left out.
ItemList rewardsOf(const std::vector<int64_t>& cell) {
    ItemList items;
    // The bound is i + 1 < size() because size() - 1 would wrap round to a huge unsigned number on
    // an empty cell. A cell of {7, 2, 9} gives one item, 7 with count 2.
    for (size_t i = 0; i + 1 < cell.size(); i += 2) items.push_back({cell[i], cell[i + 1]});
    return items;
}

// Closing takes the same road as opening: the event names the panel and the Close tag turns the
// request round.
void closeWith(EventType event) {
    openPanel(event, {.tag = OpenCloseRequest::Tag::Close});
}

}  // namespace

// --- The guild map

FamilyMapView::FamilyMapView(const OpenCloseRequest&) : BasePanel({.style = 1}) {}

void FamilyMapView::onCloseClickedHandler() {
    closeWith(EventType::OPEN_CLOSE_FAMILYMAP_VIEW);
}

void FamilyMapView::build() {
    setTitleTxt("帮派地图");
    place("content",
          ui::newHtmlLabel(npcContent(FamilyMapController::GUILD_MAP_ENVOY_NPC_ID), {.width = 600, .fontSize = 21}));
    place("go", ui::newGreen1Button("立即前往", [] {
              const auto map = gameconfig::mapClientVO().find(GUILD_MAP_ID);
              // Without a map row there is no arrival point, so the click does nothing and the
              // panel stays open.
              if (!map) return;
              SceneModule::startChangeMap(GUILD_MAP_ID, map->liveMapX(), map->liveMapY());
              closeWith(EventType::OPEN_CLOSE_FAMILYMAP_VIEW);
          }));
}

// --- The escort's start

FamilyYunSongTaskView::FamilyYunSongTaskView(const OpenCloseRequest&) : BasePanel({.style = 1}) {}

void FamilyYunSongTaskView::onCloseClickedHandler() {
    closeWith(EventType::OPEN_CLOSE_FAMILYMAP_TASK_VIEW);
}

void FamilyYunSongTaskView::build() {
    setTitleTxt("物资运送");
    const auto row = familyMapViewsRules();
    place("help", ui::newHelpButton(FAMILY_MAP_VIEWS_HELP_TEXT_ID));
    place("content", ui::newHtmlLabel(npcContent(FamilyMapController::ESCORT_NPC_ID), {.width = 800, .fontSize = 20}));
    setText("cost", text::number(row.pay()) + "钻石、" + text::number(row.gongxian()) + "帮派贡献", ui::color::green);
    place("rewards", ui::newRewardStrip(rewardsOf(row.reward())));
    place("eventRewards", ui::newRewardStrip(rewardsOf(row.act_reward())));
    place("start", ui::newGreen1Button("运  送", [] {
              closeWith(EventType::OPEN_CLOSE_FAMILYMAP_TASK_VIEW);
              // The start sends 1 and the hand-in sends 2 through this same request.
              FamilyMapController::m_family_yabiao_do_tos(1);
          }));
}

void FamilyYunSongTaskView::fleshView() {
    const auto row = familyMapViewsRules();
    auto& start = get<UIButton>("start");
    // This line sets grey either way, so it must come before the level test, which only ever turns
    // grey on. With 2 attempts left but a guild level too low, the button goes to normal here and
    // then to grey; in the other order it would end up normal.
    start.setGrey(familyMapViewsModel().getYunSongData().remain_times() <= 0);
    if (FamilyModel::getInstance().getFamilyInfo().level() < row.family_level() || myRole().grade() < row.level())
        start.setGrey(true);
}

// --- The hand-in

FamilyYunSongTaskFinsihView::FamilyYunSongTaskFinsihView(const OpenCloseRequest&)
    : BasePanel({.style = 2, .size = Size{650, 475}}) {}

void FamilyYunSongTaskFinsihView::onCloseClickedHandler() {
    closeWith(EventType::OPEN_CLOSE_FAMILYMAP_TASK_FINISH_VIEW);
}

// Tells whether the server time lies between the first two clocks of act_time, both ends included.
// Fewer than two clocks count as no event, which leaves the ordinary reward.
bool FamilyYunSongTaskFinsihView::inEventWindow() {
    const config::Term window = familyMapViewsRules().act_time();
    std::vector<std::string> clocks;
    for (const auto& item : window.items) clocks.push_back(item.text);
    // When the term has not come apart into items, its raw text is split instead: "12:00,14:00"
    // gives "12:00" and "14:00", each then split at the colon.
    if (clocks.size() < 2) clocks = StringUtil::skrip_string_split(window.text, ",");
    if (clocks.size() < 2) return false;
    const int64_t start = GameUtil::getTimeByStr(StringUtil::skrip_string_split(clocks[0], ":"));
    const int64_t end = GameUtil::getTimeByStr(StringUtil::skrip_string_split(clocks[1], ":"));
    return start <= gameGlobal().serverTime && gameGlobal().serverTime <= end;
}

void FamilyYunSongTaskFinsihView::build() {
    setTitleTxt("领取奖励");
    setText("remain", text::number(familyMapViewsModel().getYunSongData().remain_times()) + "次", ui::color::green);
    place("content", ui::newHtmlLabel(npcContent(FamilyMapController::ESCORT_DELIVERY_NPC_ID),
                                      {.width = 555, .fontSize = 20, .color = ui::color::white}));
    // Read once, so that the reward strip and the "doubled" mark below cannot disagree if the
    // window opens or ends between them.
    const bool doubled = inEventWindow();
    place("rewards",
          ui::newRewardStrip(rewardsOf(doubled ? familyMapViewsRules().act_reward() : familyMapViewsRules().reward())));
    setShown({"doubled"}, doubled);
    place("claim", ui::newGreen1Button("领取奖励",
                                       [] {
                                           // The flag is set before the request goes out, so it
                                           // already stands when the answer arrives. The request
                                           // carries only the 2, not the reward shown.
                                           familyMapViewsModel().setYunSongSucc(true);
                                           FamilyMapController::m_family_yabiao_do_tos(2);
                                           closeWith(EventType::OPEN_CLOSE_FAMILYMAP_TASK_FINISH_VIEW);
                                       }))
        .kind(ButtonKind::Claims);
}

// --- The side panel

FamilyMapYunSongTaskInfoView::FamilyMapYunSongTaskInfoView()
    : BaseLayer({.layout = "FamilyMapYunSongTaskInfoView", .touches = Touches::Inside}) {}

// Pads with blanks, not zeros: 125 seconds show as " 2" and " 5". The countdown uses it for its
// start text only.
std::string FamilyMapYunSongTaskInfoView::firstTimeText(int64_t secondsLeft) {
    return fmt::format("剩余时间：{:2}：{:2}", secondsLeft / 60, secondsLeft % 60);
}

std::string FamilyMapYunSongTaskInfoView::tickTimeText(int64_t secondsLeft) {
    // Remainders keep their sign in C++, so without this guard -5 would print as "00:-5". Minutes
    // are not carried into hours: 3700 seconds read 61:40.
    if (secondsLeft < 0) return "剩余时间：00:00";
    return fmt::format("剩余时间：{:02}:{:02}", secondsLeft / 60, secondsLeft % 60);
}

void FamilyMapYunSongTaskInfoView::build() {
    // Opening the panel switches following on, so the role sets off without a click on the cart
    // line.
    familyMapViewsModel().setFollowYunSong(true);
    endTime_ = familyMapViewsModel().getYunSongData().end_time();
    // Must be set before the first tick, which measures its elapsed time from here.
    lastTick_ = gameGlobal().serverTime;
    const auto npc = gameconfig::npcBaseVo().find(FamilyMapController::ESCORT_DELIVERY_NPC_ID);
    const std::string place_ = npc ? GameUtil::getMapName(npc->mapid()) + "_" + npc->name() : "";
    setHtml("destination", HtmlUtil::link(HtmlUtil::font(place_, "#00ff00", 16), "", true));
    setHtml("remain", HtmlUtil::fontTable({{text::number(familyMapViewsModel().getYunSongData().remain_times()) + " /"},
                                           {text::number(familyMapViewsRules().time()), ui::color::green}}));
    left_.until(endTime_, {.onSecond = [this](int64_t left) { setText("time", tickTimeText(left)); },
                           .onStart = [this](int64_t left) { setText("time", firstTimeText(left)); },
                           .onEnd = [this] { setText("time", tickTimeText(0)); }});
    every(1, [this] { tick(); });
    // Besides placing the cart line, this starts the wait that the guide tip is measured from.
    fleshMyCarPos();
    holdRoom();
}

void FamilyMapYunSongTaskInfoView::holdRoom() {
    // It stands where the quest tracker does, which it hides, and holds its room as the tracker does: the floating
    // windows (the pushes beside the tracker) keep clear of it, else they rise over its lower lines.
    ScreenRoom::getInstance().hold(*this, {.rank = RoomRank::Side, .keepsItsPlace = true});
    // Leaving the screen changes the held room too, so ScreenRoom is told here, as it is when the
    // panel is hidden or shown.
    addExitListener([] { ScreenRoom::getInstance().moved(); });
}

void FamilyMapYunSongTaskInfoView::setPanelVisible(bool visible) {
    // A repeated call with the same value stops here, so ScreenRoom hears only of real changes.
    if (visible == isVisible()) return;
    setVisible(visible);
    setTouches(visible ? Touches::Inside : Touches::None);
    ScreenRoom::getInstance().moved();
}

void FamilyMapYunSongTaskInfoView::tick() {
    const int64_t now = gameGlobal().serverTime;
    // At least 1 even if the server clock stood still or was set back, so the count towards the
    // next walk always moves on.
    const double elapsed = static_cast<double>(std::max<int64_t>(1, now - lastTick_));
    // Updated whether or not the role is following; otherwise the first tick after a pause would
    // count the whole pause as following time.
    lastTick_ = now;
    if (familyMapViewsModel().isFollowYunSong()) {
        // Following again (by the cart line, or as the panel came): the finger that asked for it has said its piece.
        removeChildByName("guide");
        followed_ += elapsed;
        if (followed_ > FOLLOW_EVERY) {
            followed_ = 0;
            followCart();
        }
    } else if (now - lastRefreshTime_ >= GUIDE_AFTER && !find<Node>("guide")) {
        place("guide", ui::newGuideTip({.dir = 2, .say = "点击跟随"}));
    }
}

void FamilyMapYunSongTaskInfoView::followCart() {
    EscortCartPos& cart = familyMapViewsModel().getMyCarPos();
    // Map 0 stands for a map not yet known and is taken as the current one. The cart is a
    // reference, so this is written into the model and still holds after the role changes maps.
    if (cart.mapId == 0) cart.mapId = gameGlobal().map.mapId;
    // Up to the cart, never onto its cell, where one figure would stand over the other and their names over each
    // other; on another map, beside it as beside a monster.
    if (cart.mapId == gameGlobal().map.mapId) {
        SkillModule::forceWay();
        // The walk takes a grid cell, hence toCell, while mapMove below is given x and y as they
        // are.
        SkillModule::walkAlongside(toCell(cart.x, cart.y), ALONGSIDE_CART);
        return;
    }
    SkillModule::mapMove(cart.mapId, cart.x, cart.y, ElementsManager::TYPE_MONSTER, {});
}

void FamilyMapYunSongTaskInfoView::fleshMyCarPos() {
    lastRefreshTime_ = gameGlobal().serverTime;
    EscortCartPos& cart = familyMapViewsModel().getMyCarPos();
    if (cart.mapId == 0) cart.mapId = gameGlobal().map.mapId;
    const std::string line = fmt::format("{}  ({},{})", GameUtil::getMapName(cart.mapId), cart.x, cart.y);
    auto& label = place("cart", ui::newHtmlLabel(HtmlUtil::link(HtmlUtil::font(line, "#00ff00", 16), "", true),
                                                 {.onLink = [this](const std::string&) {
                                                     // A click resumes following and walks at once
                                                     // instead of waiting for the count in tick, whose
                                                     // next pass also removes the tip.
                                                     familyMapViewsModel().setFollowYunSong(true);
                                                     followCart();
                                                 }}));
    (void)label;
}
