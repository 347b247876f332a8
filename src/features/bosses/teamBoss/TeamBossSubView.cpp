/*
 * Keeps one panel in step with the room messages that BossFBModel passes on. hear sorts each
 * message by its type: a whole room or a whole list goes through updateView, which rebuilds or
 * refreshes what hangs under content_, while news of one member edits data_ and redraws the
 * places. Button presses dispatch requests or open the password dialog, and apart from the greyed
 * call button the view changes only when an answer comes back as news. The raw node pointers are
 * valid only as long as content_ keeps those nodes, so whatever empties content_ must null them
 * too.
 */
#include "features/bosses/teamBoss/TeamBossSubView.h"

#include <utility>

#include "base/Text.h"
#include "features/bosses/BossEvents.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/teamBoss/TeamBossDialogs.h"
#include "game/animation/Figures.h"
#include "game/items/BagModel.h"
#include "game/items/GoodsModel.h"
#include "game/role/RoleModel.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/GoodsItem.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "tables/flyRaiseVO.h"
#include "tables/teamBoss.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"
#include "ui/lists/TableView.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"

namespace {

// These values are matched against the type field of the message, so they must keep their numbers.
// 5 has no name here, and hear drops it like any other unnamed type.
enum News {
    TEAM_BOSS_SUB_VIEW_IN_TEAM = 1,
    TEAM_BOSS_SUB_VIEW_TEAMS = 2,
    TEAM_BOSS_SUB_VIEW_MEMBER_CHANGED = 3,
    TEAM_BOSS_SUB_VIEW_MEMBER_LEFT = 4,
    TEAM_BOSS_SUB_VIEW_MEMBER_JOINED = 6
};
// The table draws this many places however many members there are: with two members, three places
// show the waiting mark.
constexpr int PLACES = 5;

int64_t myId() {
    return myRole().role_id();
}

// The count must be below the need and the power asked may equal the role's own: a 3/4 room asking
// 5000 passes for a role of exactly 5000, a 4/4 room never does.
bool joinable(const moxproto::p_team_boss_team& team) {
    return team.curr_num() < team.need_num() && team.power() <= myRole().combat_power();
}

// Part 2 of the label is the value, so the met or unmet colour falls on it and leaves the caption
// alone.
std::unique_ptr<MultiLabel> condition(std::string caption, std::string value, bool met) {
    auto line = ui::newValueLabel(std::move(caption), std::move(value));
    line->setTextColor(ui::metColor(met), 2);
    return line;
}

}  // namespace

// Any state other than INSIDE falls back to ROOMS, so viewState_ holds one of the two from the
// start.
TeamBossSubView::TeamBossSubView(int64_t fbId, int state)
    : BasePanel({.style = 3, .size = {806, 503}}), fb_id_(fbId), viewState_(state == INSIDE ? INSIDE : ROOMS) {}

void TeamBossSubView::build() {
    // All that depends on the state goes under this node, so that updateView can drop it in one
    // go. It stays empty until the first news, because lastState_ has no value yet and that news
    // takes the rebuilding branch.
    content_ = &place("content", ui::newNode());
    watch(BossFBModel::getInstance().teamRoomNews,
          [this](const moxproto::m_team_boss_info_toc& message) { hear(message); });
    watch(BossFBModel::getInstance().inviteState, [this] {
        // invite_ is null for a member who does not lead, even inside a room.
        if (viewState_ == INSIDE && invite_) invite_->setGrey(BossFBModel::getInstance().getTeamBossInviteState());
    });
}

void TeamBossSubView::onExit() {
    // isDataGet thus answers false after the panel leaves, until the next whole room or list
    // arrives.
    bGetData_ = false;
    BasePanel::onExit();
}

void TeamBossSubView::hear(const moxproto::m_team_boss_info_toc& message) {
    switch (message.type()) {
        case TEAM_BOSS_SUB_VIEW_IN_TEAM: return updateView(INSIDE, message);
        case TEAM_BOSS_SUB_VIEW_TEAMS: return updateView(ROOMS, message);
        case TEAM_BOSS_SUB_VIEW_MEMBER_CHANGED: return updateRole(message);
        case TEAM_BOSS_SUB_VIEW_MEMBER_LEFT: return delRole(message);
        case TEAM_BOSS_SUB_VIEW_MEMBER_JOINED: return addRole(message);
        default: return;
    }
}

// Gives the boss of the listed team that holds this role, or 0 when none does; updateView reads 0
// as "use the message's own boss".
int64_t TeamBossSubView::getMyFBId(const google::protobuf::RepeatedPtrField<Team>& teams) const {
    for (const Team& team : teams) {
        for (const Member& member : team.roles()) {
            if (member.role_id() == myId()) return team.fb_id();
        }
    }
    return 0;
}

void TeamBossSubView::updateView(std::optional<int> state, const moxproto::m_team_boss_info_toc& message) {
    // Without a state the view keeps the one it has and only takes the new data.
    const int shown = state.value_or(viewState_);
    viewState_ = shown;
    bGetData_ = true;
    vo_ = message;
    const int64_t mine = getMyFBId(message.team_info());
    // The role's own team outweighs the message's boss: if the message says 1 but the role sits in
    // a team for 3, the title and later requests use 3.
    fb_id_ = mine ? mine : message.fb_id();
    setTitleLabel(fmt::format("#teamBossSub/sub{}.png", fb_id_));
    // Must come before buildRoom, which reads the leader from teamData_ and the places from data_.
    if (shown == INSIDE) updateWaitData(message);
    if (lastState_ == shown) {
        shown == INSIDE ? buildRoom() : refreshRooms();
    } else {
        // The children die here, so the four pointers are cleared in the same step. Otherwise
        // refreshRooms, refreshMembers or the invite watcher would reach for nodes that are gone.
        content_->removeAllChildren();
        rooms_ = nullptr;
        members_ = nullptr;
        main_ = invite_ = nullptr;
        shown == INSIDE ? buildRoom() : buildRooms();
    }
    lastState_ = shown;
    if (shown == ROOMS && joinOnceListed_) {
        const int64_t teamId = *joinOnceListed_;
        // Cleared before the request, so the wish is spent on the first list that comes, even if
        // that list lacks the team; a later list does not join by itself.
        joinOnceListed_.reset();
        requestJoinTeamByTeamId(teamId);
    }
}

// --- The rooms open to join

void TeamBossSubView::buildRooms() {
    const auto row = gameconfig::teamBoss().find(fb_id_);
    if (!row) return;
    // A boss with a grade asks for that grade instead of a level, so only one of the two
    // conditions is shown.
    if (row->grade() > 0) {
        const auto tier = gameconfig::flyRaiseVO().find(row->grade());
        place(*content_, "need", condition("需要转生：", tier ? tier->name() : "", myRole().grade() >= row->grade()));
    } else {
        place(*content_, "need",
              condition("需要等级：", fmt::format("{}级", row->level()), myRole().level() >= row->level()));
    }
    const auto& size = row->roleNum();
    // A pair such as 2 and 4 reads "2-4"; with fewer than two numbers the value stays blank.
    place(*content_, "recommend",
          ui::newValueLabel("推荐人数：", size.size() >= 2 ? fmt::format("{}-{}", size[0], size[1]) : ""));
    const auto ticket = row->ticket();
    if (!ticket) {
        place(*content_, "ticket", condition("副本卷轴：", "无限", true));
    } else {
        const int64_t held = BagModel::getInstance().getKindOfGoodsModelByTypeid(ticket.typeid_)->num();
        // Held comes first, then needed: 3 held where 1 is asked reads "3/1" and counts as met.
        place(*content_, "ticket", condition("副本卷轴：", fmt::format("{}/{}", held, ticket.num), held >= ticket.num));
    }
    place(*content_, "rewardCaption", ui::newLabel("通关奖励："));
    const auto reward = row->item();
    place(*content_, "reward",
          Node::make<GoodsItem>(GoodsModel::create(GameUtil::tableItem(reward.typeid_)),
                                GoodsItemOptions{.clickEnable = true}));
    place(*content_, "heading", ui::newSpr("#teamBossSub/heading.png"));
    // A rebuilt list starts unfiltered, whatever was chosen before the role went into a room.
    isShowAvailable_ = false;
    place(*content_, "available", ui::newCheckBoxButton({.label = "只显示可加入队伍", .onChange = [this](bool on) {
                                                             isShowAvailable_ = on;
                                                             refreshRooms();
                                                         }}));
    rooms_ = &place(*content_, "rooms",
                    ui::newList<Team>({.cell = "TeamBossSubView.team"}, [this](TableCell& cell, const Team& team) {
                        cell.setText("leader", team.leader_name());
                        auto& count = cell.placeOnce("count", [] { return ui::newValueLabel("队伍人数："); });
                        count.setString(fmt::format("{}/{}", team.curr_num(), team.need_num()), 2);
                        count.setTextColor(ui::metColor(team.curr_num() < team.need_num()), 2);
                        auto& power = cell.placeOnce("power", [] { return ui::newValueLabel("战斗需求："); });
                        power.setString(text::number(team.power()), 2);
                        power.setTextColor(ui::metColor(myRole().combat_power() > team.power()), 2);
                        cell.placeOnce("join", [this, &cell] {
                            return ui::newBlue3Button("加 入", [this, &cell] {
                                // The cell serves different rows over time, so the team is looked
                                // up by the cell's index at the click, and in the shown items,
                                // which the filter may have shortened, not in vo_.
                                if (const Team* shown = nth(rooms_->items(), cell.getIndex())) onJoinHandler(*shown);
                            });
                        });
                    }));
    // Said in red, where an empty list says its words in the dim colour.
    place(*content_, "none", ui::newLabel("当前没有队伍", ui::FONT_SIZE, ui::color::red));
    refreshRooms();
}

void TeamBossSubView::refreshRooms() {
    // rooms_ is null when buildRooms found no table row for the boss and stopped early.
    if (!rooms_) return;
    std::vector<Team> teams;
    for (const Team& team : vo_.team_info()) {
        // The filter works on a copy and vo_ keeps the whole list, so unticking the box brings the
        // other rooms back without asking the server.
        if (!isShowAvailable_ || joinable(team)) teams.push_back(team);
    }
    rooms_->show(teams);
    rooms_->scrollToIndex(1);
    if (Node* none = content_->getChildByName("none")) none->setVisible(teams.empty());
}

void TeamBossSubView::onJoinHandler(const Team& team) {
    // At most one password dialog is open: choosing another room replaces the former one.
    if (auto* old = input_.get()) old->removeFromParent();
    // With a password set, no request leaves from here; the dialog gets the boss and the team id
    // to go on with.
    if (!team.password().empty()) {
        input_ = &ui::addCentered(*this, Node::make<TeamBossInputView>(fb_id_, team.team_id()), 10);
        return;
    }
    dispatchEvent<EventType::REQUEST_TEAM_BOSS_JOIN>({.team_id = team.team_id(), .password = ""});
}

void TeamBossSubView::requestJoinTeamByTeamId(int64_t teamId) {
    // Inside a room vo_ holds that room's message and not a list, so there is nothing to join
    // from. An id that is not listed is ignored.
    if (viewState_ != ROOMS) return;
    for (const Team& team : vo_.team_info()) {
        if (team.team_id() == teamId) return onJoinHandler(team);
    }
}

// --- The room that the role is in

void TeamBossSubView::updateWaitData(const moxproto::m_team_boss_info_toc& message) {
    // A message without a team leaves an empty room, with no members and no leader, rather than
    // the former one.
    teamData_ = message.team_info().empty() ? Team{} : message.team_info(0);
    data_.assign(teamData_.roles().begin(), teamData_.roles().end());
}

void TeamBossSubView::buildRoom() {
    // Set before refreshMembers, since the kick buttons and the main button depend on it. The
    // single-member updates do not touch it, so only a whole-room message can change who leads
    // here.
    isLeader_ = teamData_.leader_id() == myId();
    place(*content_, "leave", ui::newRed1Button("退出队伍", [this] { sendOp(TeamBossOperation::LEAVE); }));
    if (isLeader_) {
        main_ =
            &place(*content_, "main", ui::newGreen1Button("开始挑战", [this] { sendOp(TeamBossOperation::START); }));
        invite_ = &place(*content_, "invite", ui::newBlueButton("寻求队友", [this] { onInviteHandler(); }));
        invite_->setGrey(BossFBModel::getInstance().getTeamBossInviteState());
    } else {
        // Has neither words nor an action yet; changeBeginBtn gives it both through refreshMembers
        // below.
        main_ = &place(*content_, "main", ui::newGreen1Button());
        invite_ = nullptr;
    }
    refreshMembers();
}

void TeamBossSubView::refreshMembers() {
    // The table is made once per stay in the room; later calls only refill its cells.
    if (!members_) {
        members_ = &place(*content_, "members",
                          ui::newSimpleTableview({
                              .cell = "TeamBossSubView.member",
                              .direction = ui::Direction::Horizontal,
                              .count = PLACES,
                              .updateCell = [this](TableCell& cell, int index) { fillMember(cell, index); },
                              .onSelect = [this](int index) { selectIndex_ = index; },
                          }));
    }
    members_->flushView(PLACES);
    members_->setItemSelected(selectIndex_);
    const auto mine = std::ranges::find(data_, myId(), &Member::role_id);
    changeBeginBtn(mine == data_.end() ? std::nullopt : std::optional(mine->ready()));
}

void TeamBossSubView::fillMember(TableCell& cell, int index) {
    const Member* member = nth(data_, index);
    auto& figure = cell.placeOnce("figure", [] { return ui::newNode(); });
    // Cells are filled again on every refresh, so the former figure has to go or the new one would
    // be drawn over it.
    figure.removeAllChildren();
    auto& power = cell.placeOnce("power", [] { return ui::newLabelAtlas("0", {"number/powernum.png"}); });
    auto& kick = cell.placeOnce("kick", [this, &cell] {
        auto button = ui::newRed3Button("踢出队伍", [this, &cell] {
            // Looked up at the click, because another member may have moved into this place since
            // the button was made.
            if (const Member* shown = nth(data_, cell.getIndex()))
                dispatchEvent<EventType::REQUEST_TEAM_BOSS_KICK>({.role_id = shown->role_id()});
        });
        button->concernsAnotherPlayer().kind(ButtonKind::Changes);
        return button;
    });
    const bool leads = member && member->is_leader();
    cell.setShown({"waiting"}, member == nullptr);
    cell.setShown({"powerIcon"}, member != nullptr);
    cell.setShown({"leader"}, leads);
    cell.setShown({"ready"}, member && !leads && member->ready());
    cell.setText("name", member ? member->role_name() : "");
    cell.setText("level", member ? fmt::format("Lv.{}", member->level()) : "");
    power.setVisible(member != nullptr);
    // Only the leader sees it, and never on the leader's own place.
    kick.setVisible(member && !leads && isLeader_);
    // An empty place has been blanked by now, and the rest reads the member.
    if (!member) return;
    power.setString(text::number(member->power()));
    const auto& skin = member->skin();
    // head packs two values into one number: 21 gives category 2 and sex 1.
    figure.addChild(ui::createPlayerManager({.category = member->head() / 10,
                                             .sex = member->head() % 10,
                                             .weapon = skin.weapon(),
                                             .clothes = skin.clothes(),
                                             .wing = skin.fashion_wing(),
                                             .stamp = skin.stamp()}));
}

void TeamBossSubView::changeBeginBtn(std::optional<bool> ready) {
    // main_ can still be null: a view opened as INSIDE may hear of a member before its first whole
    // room.
    if (isLeader_ || !main_) return;
    // Without a value the flag flips.
    isReady_ = ready.value_or(!isReady_);
    main_->setString(isReady_ ? "取消准备" : "准 备");
    // The action carries its operation by value, so it is replaced along with the words. A click
    // only sends; the words turn when the server's news brings the new readiness.
    main_->onClick([this, op = isReady_ ? TeamBossOperation::CANCEL_READY : TeamBossOperation::READY] { sendOp(op); });
}

void TeamBossSubView::sendOp(int opType) const {
    dispatchEvent<EventType::REQUEST_TEAM_BOSS_OP>({.fb_id = fb_id_, .op_type = opType, .role_id = myId()});
}

void TeamBossSubView::onInviteHandler() {
    if (invite_) invite_->setGrey(true);
    // The lock lives in the model, so a button made anew by buildRoom comes up grey as well while
    // it lasts.
    BossFBModel::getInstance().lockTeamBossInviteState();
    sendOp(TeamBossOperation::CALL);
}

// Gives the one member that the news is about, the first role of the first team, or null when no
// room is shown or the message is empty. The pointer leads into the message, so it must not be
// kept after the handler ends.
const TeamBossSubView::Member* TeamBossSubView::changedMember(const moxproto::m_team_boss_info_toc& message) const {
    if (viewState_ != INSIDE || message.team_info().empty() || message.team_info(0).roles().empty()) return nullptr;
    return &message.team_info(0).roles(0);
}

void TeamBossSubView::updateRole(const moxproto::m_team_boss_info_toc& message) {
    const Member* changed = changedMember(message);
    if (!changed) return;
    const auto found = std::ranges::find(data_, changed->role_id(), &Member::role_id);
    // A member who is not in data_ is not added here; that is left to addRole.
    if (found != data_.end()) *found = *changed;
    refreshMembers();
}

void TeamBossSubView::addRole(const moxproto::m_team_boss_info_toc& message) {
    const Member* changed = changedMember(message);
    if (!changed) return;
    // A join told twice takes one place only, and the entry already held stays as it is.
    if (std::ranges::find(data_, changed->role_id(), &Member::role_id) == data_.end()) data_.push_back(*changed);
    refreshMembers();
}

void TeamBossSubView::delRole(const moxproto::m_team_boss_info_toc& message) {
    const Member* changed = changedMember(message);
    if (!changed) return;
    // Those behind the one who left move up a place, while selectIndex_ stays with the place and
    // not the person. An unknown id removes nothing.
    std::erase_if(data_, [id = changed->role_id()](const Member& member) { return member.role_id() == id; });
    refreshMembers();
}
