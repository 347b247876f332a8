/*
 * Shows a card for each team boss and opens the room list or the creation dialog for the chosen
 * one. The server's day counts gate both: until they arrive, the buttons and calls followed from
 * chat open nothing. The chosen number is at once card index and table key, and both dialogs are
 * built from it. A call from chat chooses its boss, opens the rooms and leaves the join to the sub
 * view.
 */
#include "features/bosses/teamBoss/TeamBossView.h"

#include "base/Text.h"
#include "features/bosses/BossDrops.h"
#include "features/bosses/BossEvents.h"
#include "features/bosses/teamBoss/TeamBossController.h"
#include "features/bosses/teamBoss/TeamBossDialogs.h"
#include "features/bosses/teamBoss/TeamBossSubView.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/team_boss.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Dates.h"
#include "tables/monsterVO.h"
#include "tables/teamBoss.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/text/MultiLabel.h"

namespace {

// The step is icon plus gap, 80 + 13. Three drops in view take 93 * 3 - 13 = 266, as no gap
// follows the last.
constexpr float TEAM_BOSS_VIEW_DROP_STEP = 93, TEAM_BOSS_VIEW_ICON_SIZE = 80;
constexpr size_t TEAM_BOSS_VIEW_DROPS_IN_VIEW = 3;

int64_t teamBossCount() {
    return static_cast<int64_t>(gameconfig::teamBoss().size());
}

}  // namespace

TeamBossView::TeamBossView() : BaseLayer({.touches = Touches::Inside}) {}

// The listeners are set before the counts are asked for at the end, so that no reply can come too
// early. Asking for boss 0 means the day's counts, not a room list.
void TeamBossView::build() {
    createTableView();
    place("join", ui::newBlueButton("加入队伍", [this] { onJoinHandler(1, true); }));
    place("create", ui::newGreen1Button("创建队伍", [this] { onCreateHandler(); }));
    listen<EventType::TEAM_BOSS_FB_TIMES>([this](const moxproto::m_team_boss_info_toc& reply) {
        std::vector<TeamBossTimesEntry> times;
        for (const auto& entry : reply.fb_times()) times.push_back({entry.key(), entry.val()});
        updateView(times);
    });
    listen<EventType::OPEN_TEAM_BOSS_SUB_VIEW>(
        [this](const OpenCloseRequest& request) { onJoinHandler(request.index.value_or(1), false); });
    listen<EventType::OPEN_BOSS_SUBVIEW_FROM_CHAT>([this](const OpenCloseRequest&) { joinChatCall(); });
    dispatchEvent<EventType::REQUEST_TEAM_BOSS_INFO>({.fb_id = 0});
}

void TeamBossView::createTableView() {
    const int count = static_cast<int>(teamBossCount());
    // Without rows table_ stays null, which is why later uses check it.
    if (count == 0) return;
    table_ = &place("cards", ui::newSimpleTableview({
                                 .cell = "TeamBossView.card",
                                 .direction = ui::Direction::Horizontal,
                                 .count = count,
                                 .defaultIndex = selectIndex_,
                                 .updateCell = [this](TableCell& cell, int index) { updateItem(cell, index); },
                                 .onSelect = [this](int index) { selectIndex_ = index; },
                             }));
}

int64_t TeamBossView::usedToday(int64_t fbId) const {
    for (const auto& entry : fb_times_) {
        if (entry.key == fbId) return entry.val;
    }
    // The server may leave a boss out; it then counts as unused today.
    return 0;
}

void TeamBossView::updateItem(TableCell& cell, int index) {
    const auto row = gameconfig::teamBoss().find(index);
    if (!row) return;
    cell.setPicture("title", fmt::format("#teamBoss/title{}.png", index));
    const bool notYet = GameUtil::getFewDaysAfterOpenSever() < row->openDay();
    // The empty text clears what an earlier update wrote once the opening day is reached.
    cell.setText("openDay", notYet ? fmt::format("开服第{}天可挑战", row->openDay()) : "");
    const int64_t used = usedToday(index);
    auto& left = cell.placeOnce("left", [] { return ui::newValueLabel("剩余次数："); });
    // Part 2 is the number behind the caption: 2 a day with 2 used gives 0, in the colour of a
    // condition not met.
    left.setString(text::number(row->dailyTimes() - used), 2);
    left.setTextColor(ui::metColor(used < row->dailyTimes()), 2);
    const auto boss = gameconfig::monsterVO().find(row->bossid());
    const auto drops = boss ? BossDrops::asItemRows(boss->DropShowId()) : ItemList{};
    cell.placeOnce("drops",
                   [] {
                       return ui::newRewardPreview(
                           {TEAM_BOSS_VIEW_DROP_STEP * TEAM_BOSS_VIEW_DROPS_IN_VIEW -
                                (TEAM_BOSS_VIEW_DROP_STEP - TEAM_BOSS_VIEW_ICON_SIZE),
                            TEAM_BOSS_VIEW_DROP_STEP},
                           {.gap = TEAM_BOSS_VIEW_DROP_STEP - TEAM_BOSS_VIEW_ICON_SIZE, .showNum = false});
                   })
        .show(drops);
}

void TeamBossView::updateView(const std::vector<TeamBossTimesEntry>& times) {
    // Must be set before joinChatCall() below, which returns while it is false.
    isMsgRecived_ = true;
    fb_times_ = times;
    if (table_) table_->flushView();
    joinChatCall();
}

void TeamBossView::joinChatCall() {
    // Checked before the call is taken, so that one followed too early stays with the controller;
    // updateView() tries again.
    if (!isMsgRecived_) return;
    const auto call = TeamBossController::getInstance().takeChatCall();
    if (!call) return;
    openTeamSubViewFromFbId(call->fbId);
    if (auto* sub = sub_.get()) sub->joinOnceListed(call->teamId);
}

void TeamBossView::onJoinHandler(int state, bool request) {
    if (!isMsgRecived_ || !gameconfig::teamBoss().find(selectIndex_)) return;
    // The old view goes first, so that no two lie over each other. The handle is asked because the
    // view may have closed by itself.
    if (auto* old = sub_.get()) old->removeFromParent();
    sub_ = &ui::addCentered(*this, Node::make<TeamBossSubView>(selectIndex_, state), 10);
    // Sent once the new view is in place to hear the reply.
    if (request) dispatchEvent<EventType::REQUEST_TEAM_BOSS_INFO>({.fb_id = selectIndex_});
}

void TeamBossView::openTeamSubViewFromFbId(int64_t fbId) {
    if (!gameconfig::teamBoss().find(fbId)) return;
    // onJoinHandler() reads the choice, so it must be set before that call.
    selectIndex_ = static_cast<int>(fbId);
    if (table_) table_->setItemSelected(selectIndex_);
    onJoinHandler(1, true);
}

void TeamBossView::onCreateHandler() {
    if (!isMsgRecived_ || !gameconfig::teamBoss().find(selectIndex_)) return;
    if (auto* old = create_.get()) old->removeFromParent();
    create_ = &ui::addCentered(*this, Node::make<TeamBossCreateView>(selectIndex_), 10);
}
