/*
 * Draws a grid of entries that ActivityModel lists for the kind fixed in the constructor, and for
 * the calendar swaps that grid for a detail page when a tapped entry calls for one. The calendar's
 * grid is built from the tab bar's selection, the other two kinds' directly. Grid positions count
 * from 1 and index the list the model last built, so showGrid has the model rebuild it before the
 * grid is placed. remainingKind_ ties late counts to the page on screen: it is non-zero only while
 * the detail of a counted activity is shown, and the listeners check it before they write.
 */
#include "features/activity/hall/ActivityView.h"

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/activity/hall/ActivityEvents.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/runtime/BossModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/quests/escort/EscortModel.h"
#include "features/quests/mission/MissionModel.h"
#include "features/welfare/onlineReward/OnlineRewardModel.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/copy.send.h"
#include "proto/send_npc.send.h"
#include "runtime/Helper.h"
#include "runtime/state/DataGlobal.h"
#include "tables/activity.h"
#include "tables/mapClientVO.h"
#include "tables/npcBaseVo.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabBar.h"

namespace {

using PlayRow = gameconfig::activityplayRow;

// Also the highest tab: the constructor clamps the requested tab to 1 up to this number.
constexpr int DEFAULT_TAB = 3;
constexpr int COLUMNS = 4;
/// Four icons stand whole in the detail page's rewards beside the text, so that a list cuts none at its edge.
constexpr float DETAIL_REWARDS_WIDTH = 300, DETAIL_REWARD_SCALE = 0.85f;
constexpr int64_t ICON_STATUS_GLOWING = 3;
constexpr int64_t PERSONAL_BOSS_ICON = 6001;
/// The demon ridge is the valley defence map.
constexpr int64_t DEMON_RIDGE_MAP = VALLEY_DEFENCE_MAP_ID;
/// The calendar icons that glow while their activity has any state, running or ended.
constexpr std::pair<int64_t, int64_t> STATEFUL_ICONS[] = {{8001, 37}, {9001, 38}, {9002, 39}, {9003, 44}, {9004, 45}};
/// These go straight to their panel.
constexpr int64_t PANEL_ICONS[] = {9002, 9003};
/// The activities whose detail shows the entries left, by the kind of that count.
constexpr int ESCORT_TIMES = 1, DEMON_RIDGE_TIMES = 2, BOUNTY_TIMES = 3;
// The names are compared whole with actName of the calendar row, so a renamed activity loses its
// count line until it is renamed here too.
constexpr std::pair<const char*, int> REMAINING_KINDS[] = {
    {"押送囚犯", ESCORT_TIMES}, {"封魔岭", DEMON_RIDGE_TIMES}, {"悬赏任务", BOUNTY_TIMES}};

// Indexed by kind_ - 1, so the order has to follow the hall kinds.
const char* const TITLES[] = {"#activity/activitytitle.png", "#activity/settingtitle.png",
                              "#activity/rewardsquaretitle.png"};
const std::vector<std::string> TAB_PICTURES{"#activity/btn_dailyType.png", "#activity/btn_limitTimeType.png",
                                            "#activity/btn_otherType.png"};

ActivityModel& activityViewModel() {
    return ActivityModel::getInstance();
}

std::string picture(int64_t number) {
    return "#activity/" + text::number(number) + ".png";
}

// Looks up the type of each listed activity in the activity table. One that is not running, or
// whose id has no row there, does not count.
bool hasRunningOfType(int64_t actType2) {
    return std::ranges::any_of(dataGlobal().actlist_list, [actType2](const auto& entry) {
        const auto row = gameconfig::activity().find(entry.first);
        return entry.second == ACTIVITY_STATE_RUNNING && row && row->actType2() == actType2;
    });
}

// An icon id of 0 or less means there is no icon to ask about, and gives no glow.
bool iconGlows(int64_t iconId) {
    return iconId > 0 && MainUIModel::getInstance().getIconStatusById(iconId) == ICON_STATUS_GLOWING;
}

/// The calendar's own rules, which replace the general one once the role may take part.
std::optional<bool> specialGlow(const PlayRow& row) {
    // Below the row's level no special rule applies, and calendarGlows falls back to the general
    // one.
    if (myRole().level() < row.level()) return std::nullopt;
    if (row.icon() == PERSONAL_BOSS_ICON) return BossModel::isHavePersonalBossMapCanEntry();
    for (const auto& [icon, activityId] : STATEFUL_ICONS)
        if (row.icon() == icon) return dataGlobal().actlist_list.contains(activityId);
    return std::nullopt;
}

// A special answer is final even when it is false: icon 9001 without an entry for activity 38
// stays dark, whatever its type or its main screen icon says. Without one, a row with a type glows
// while an activity of that type runs, and a row without a type follows the icon's status.
bool calendarGlows(const PlayRow& row) {
    if (const auto special = specialGlow(row)) return *special;
    return row.actTypeId() > 0 ? hasRunningOfType(row.actTypeId()) : iconGlows(row.activityiconid());
}

// An entry's own rule, where it has one, replaces the icon status altogether.
bool entryGlows(const HallEntry& entry) {
    return entry.lightOnFunc ? entry.lightOnFunc() : iconGlows(entry.activityiconid);
}

/// "0:05:00" reads 0:05.
std::string withoutSeconds(const PlayRow& row, const char* column) {
    std::string time = row.cell(column).asText();
    return time.size() >= 3 ? time.substr(0, time.size() - 3) : time;
}

Markup line(const std::string& caption, const HtmlUtil::Content& value, int size = 21) {
    return HtmlUtil::font(caption, "#ffdf5f", size) + HtmlUtil::font(value, "#23f58b", size);
}

// Only type 1 has hours; the others read as all day. Each row of the entry adds one span, so rows
// of 10:00:00 to 11:00:00 and 19:00:00 to 20:00:00 give "10:00-11:00  19:00-20:00  ".
std::string timesOf(const ActivityModel::CalendarEntry& entry) {
    if (entry.front().actType() != 1) return "全天";
    std::string times;
    for (const PlayRow& row : entry)
        times += withoutSeconds(row, "startTime") + "-" + withoutSeconds(row, "endTime") + "  ";
    return times;
}

// The realm tier goes before the level: a row that sets both shows the tier alone, and a row with
// neither gets no line.
std::optional<Markup> levelLine(const PlayRow& row) {
    if (row.jingjie() > 0) return line("境界等级：", GameUtil::getFlyRaiseName(row.jingjie()));
    if (row.level() > 0) return line("活动等级：", text::number(row.level()) + "级");
    return std::nullopt;
}

int remainingKindOf(const PlayRow& row) {
    for (const auto& [name, kind] : REMAINING_KINDS)
        if (row.actName() == name) return kind;
    return 0;
}

// An unknown count leaves the number blank but keeps the caption, because showRemaining finds the
// line by that caption.
Markup remainingText(std::optional<int64_t> count) {
    return HtmlUtil::font("剩余次数：", "#ffdf5f", 22) +
           HtmlUtil::font(count ? text::number(*count) + "次" : std::string{}, "#23f58b", 22);
}

/// The runs first shown: the escort's from the calendar's records, the bounties' from the bounty held, which knows its
/// day's runs; nothing tells the demon ridge's before its answer.
int64_t firstRemaining(int kind) {
    if (kind == ESCORT_TIMES) return escortModel().getEscortRemainNum();
    if (kind != BOUNTY_TIMES) return 0;
    const auto bounty = MissionModel::getInstance().getCurrStarMission();
    // Held at zero, so that 12 runs done of 10 read as 0 left and not -2. Without a bounty in hand
    // the count is 0 as well.
    return bounty ? std::max<int64_t>(0, bounty->maxTimes - bounty->succTimes) : 0;
}

/// Leaving the hall for an activity: the activity hub, which offers the hall's lists, closes too, as it does when one
/// of its own rows leads away, so that the player does not arrive with the hub's list still over the screen.
void closeHall() {
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_VIEW);
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
}

void openTalk(int64_t npcId) {
    GameUtil::openNpcTalk(npcId);
}

}  // namespace

// Out-of-range requests are pulled to the nearest valid value: tab 0 becomes 1 and tab 7 becomes
// 3. A request without a type opens the calendar, one without an index the default tab.
ActivityView::ActivityView(const OpenCloseRequest& request)
    : kind_(static_cast<int>(
          std::clamp<int64_t>(request.type.value_or(HALL_KIND_ACTIVITY), HALL_KIND_ACTIVITY, HALL_KIND_REWARD))),
      openTab_(std::clamp(request.index.value_or(DEFAULT_TAB), 1, DEFAULT_TAB)),
      showGuide_(request.show_guide) {}

void ActivityView::build() {
    setTitleLabel(TITLES[kind_ - 1]);
    if (kind_ == HALL_KIND_ACTIVITY) {
        showTabs();
    } else {
        // The welfare hall and the reward square have no tab bar, so their single grid is built
        // here.
        showGrid(1);
    }
    // The check of the kind keeps a dungeon update from overwriting the count of another
    // activity's page.
    listen<EventType::UPDATE_COPY_REMAIN_NUM>([this] {
        if (remainingKind_ == DEMON_RIDGE_TIMES)
            showRemaining(DungeonModel::getInstance().getFBRemainNum(DEMON_RIDGE_MAP));
    });
    // The escort's runs are counted by the calendar's own records, which a run taken changes.
    listen<EventType::ACTIVITY_LIST_UPDATE>([this] {
        if (remainingKind_ == ESCORT_TIMES) showRemaining(escortModel().getEscortRemainNum());
    });
    // No grid exists while a detail page is open, hence the test before the refresh.
    listen<EventType::ICON_STATUS_CHANGE>([this] {
        if (auto* grid = find<TableView>("grid")) grid->flushView();
    });
    // The online reward decides the badge in fillCell, which only the reward square shows.
    watch(OnlineRewardModel::getInstance(), [this] {
        if (auto* grid = find<TableView>("grid"); grid && kind_ == HALL_KIND_REWARD) grid->flushView();
    });
}

// Serves both the first showing and the way back from a detail page, so it takes that page away
// first. Clearing the kind makes a count that arrives afterwards go nowhere.
void ActivityView::showTabs() {
    removeChildByName("detail");
    remainingKind_ = 0;
    place("tabs", ui::newTabBar({.labels = TAB_PICTURES,
                                 .style = ui::SIDE_TABS,
                                 .defaultSelected = openTab_,
                                 .onSelect = [this](int tab) { showGrid(tab); }}));
}

void ActivityView::showGrid(int tab) {
    tab_ = tab;
    remainingKind_ = 0;
    const auto count = static_cast<int64_t>(activityViewModel().getConfigByType(kind_, tab));
    // Rounded up to whole rows: 8 entries make 2 rows and 9 make 3, so the scroll bar appears from
    // the ninth entry on.
    const int64_t rows = (count + COLUMNS - 1) / COLUMNS;
    auto& grid = place(
        "grid",
        ui::newSimpleTableview({.cell = "ActivityView.cell",
                                .columns = COLUMNS,
                                .count = static_cast<int>(count),
                                .scrollBar = rows > 2,
                                .updateCell = [this](TableCell& cell, int position) { fillCell(cell, position); }}));
    grid.setSelectItemHandler([this](int position) { tapEntry(position); });
}

// Runs again for a cell that is already filled, so each part is set in both directions: texts may
// be set to empty, and badge and lock are hidden as well as shown.
void ActivityView::fillCell(TableCell& cell, int position) const {
    bool glows = false, locked = false, badge = false;
    std::string top, bottom;
    if (kind_ == HALL_KIND_ACTIVITY) {
        // Used without a null check, as the positions come from a grid that was sized by the same
        // list. Each entry needs at least one row for front().
        const auto& row = activityViewModel().getCalendarEntry(position)->front();
        cell.setPicture("icon", picture(row.icon()));
        cell.setPicture("name", picture(row.iconname1()));
        top = row.actWeek();
        bottom = row.actTime();
        glows = calendarGlows(row);
        locked = row.level() > myRole().level();
    } else {
        const HallEntry& entry = *activityViewModel().getConfigByTypeAndIndex(kind_, position);
        cell.setPicture("icon", entry.icon);
        cell.setPicture("name", entry.iconname);
        glows = entryGlows(entry);
        // Only the reward square's entry with index 1 wears the badge, when either the online
        // reward or the seven-day login reward is waiting.
        badge = kind_ == HALL_KIND_REWARD && entry.index == 1 &&
                (OnlineRewardModel::getInstance().isHaveReward() ||
                 OpenServerGiftModel::getInstance().isHaveSevenDayLoginRward());
    }
    cell.setText("week", top, ui::color::yellow);
    cell.setText("time", bottom, ui::color::green);
    cell.setShown({"badgeBg", "badge"}, badge);
    cell.setShown({"lock"}, locked);
    auto& icon = cell.get<Node>("icon");
    // The old effect goes first, so that a refresh neither stacks a second glow on the icon nor
    // leaves one on an entry that has stopped glowing.
    icon.removeChildByName("itemsColor");
    if (glows)
        AnimationManager::showEffect("itemsColor", icon,
                                     {.position = {icon.getWidth() / 2, 0}, .action = "color5", .needblend = true});
}

// Entries of the other two kinds bring their own click function, which must be set. For the
// calendar the level is checked first, so a role of level 35 tapping a level 40 entry gets just
// the tip; after that eventType 2 opens the panel named by the handle, and other values open the
// detail page.
void ActivityView::tapEntry(int position) {
    if (kind_ != HALL_KIND_ACTIVITY) {
        if (const HallEntry* entry = activityViewModel().getConfigByTypeAndIndex(kind_, position))
            entry->clickEventFunc(position);
        return;
    }
    const auto* entry = activityViewModel().getCalendarEntry(position);
    if (!entry) return;
    const PlayRow& row = entry->front();
    if (myRole().level() < row.level())
        return ui::showTip(HtmlUtil::format("{}系统{}级开放！", row.actName(), row.level()));
    if (row.eventType() != 2) return showDetail(*entry);
    const std::string handle = row.handle();
    closeHall();
    if (!openPanelByName(handle, {.show_guide = showGuide_})) ui::showNotOpenTip();
}

void ActivityView::showDetail(const ActivityModel::CalendarEntry& entry) {
    // A copy, because the callback of the go button keeps the row after this function has
    // returned.
    const PlayRow row = entry.front();
    removeChildByName("tabs");
    removeChildByName("grid");
    auto& detail = place("detail", ui::newView("ActivityView.detailPage"));
    detail.setPicture("title", picture(row.iconname2()));
    const auto map = gameconfig::mapClientVO().find(row.actMapId());
    std::vector<Markup> lines{line("副本入口：", map ? map->mapName() : ""), line("活动时间：", timesOf(entry))};
    if (auto level = levelLine(row)) lines.push_back(*level);
    // Set before the requests at the end are sent, since the listeners drop a count whose kind is
    // not the current one.
    remainingKind_ = remainingKindOf(row);
    if (remainingKind_ != 0) lines.push_back(remainingText(firstRemaining(remainingKind_)));
    lines.push_back(HtmlUtil::font("活动内容：", "#ffdf5f", 21) + HtmlUtil::lineBreak() +
                    HtmlUtil::font(HtmlUtil::fromDesign(row.desc()), "#ffdf5f", 21));
    // Kept so that showRemaining can exchange the one count line and lay out the same text again.
    detailLines_ = lines;
    detail.place("text", ui::newScrollText(HtmlUtil::lines(lines), {.width = 560}));
    ItemList rewards;
    for (const int64_t id : row.rewardsId()) rewards.push_back({.typeid_ = id, .num = 1});
    detail
        .place("rewards",
               ui::newRewardPreview({DETAIL_REWARDS_WIDTH, 90}, {.scale = DETAIL_REWARD_SCALE, .showNum = false}))
        .show(rewards);
    detail.place("back", ui::newYellow1Button("返 回", [this] { showTabs(); }));
    detail.place("go", ui::newCustomButton("#activitycommon/gobtn.png", [this, row] { go(row); }));
    // The escort and the demon ridge ask the server for news once the page stands. The bounties
    // ask nothing and have no listener here, so their count stays as first shown.
    if (remainingKind_ == ESCORT_TIMES) send::m_send_npc_type_tos();
    if (remainingKind_ == DEMON_RIDGE_TIMES) send::m_copy_progress_tos();
}

// Replaces the line whose plain text begins with the count caption, then places a new scroll text
// under the same name. A count of 2 turns that line into "剩余次数：2次"; the other lines stay as they
// were.
void ActivityView::showRemaining(std::optional<int64_t> count) {
    auto* detail = find<BaseLayer>("detail");
    if (!detail || remainingKind_ == 0) return;
    for (auto& shown : detailLines_)
        if (HtmlUtil::plainText(shown).starts_with("剩余次数：")) shown = remainingText(count);
    detail->place("text", ui::newScrollText(HtmlUtil::lines(detailLines_), {.width = 560}));
}

void ActivityView::go(const PlayRow& row) {
    if (std::ranges::find(PANEL_ICONS, row.icon()) != std::end(PANEL_ICONS)) {
        // Copied before closing, because the row belongs to the button's callback, which may go
        // away with the page.
        const std::string handle = row.handle();
        closeHall();
        if (!openPanelByName(handle)) ui::showNotOpenTip();
        return;
    }
    // The NPC table's position is preferred, and the row's own coordinates serve when the NPC is
    // not in it. The map comes from the row in both cases.
    const auto npc = gameconfig::npcBaseVo().find(row.npcId());
    const Cell cell{static_cast<int>(npc ? npc->xpos() : row.npcX()), static_cast<int>(npc ? npc->ypos() : row.npcY())};
    const int64_t npcId = row.npcId();
    // Flying or walking, the talk opens from the callback on arrival. It captures the NPC's id by
    // value, since the hall is closed right after the journey starts and the row may be gone by
    // then.
    if (Helper::isMyRoleCanFly()) {
        GameUtil::carryTo(row.npcMapId(), cell, [npcId] { openTalk(npcId); });
    } else {
        SkillModule::mapMove(row.npcMapId(), cell.x, cell.y, ElementsManager::TYPE_NONE, [npcId] { openTalk(npcId); });
    }
    closeHall();
}
