#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "base/Random.h"
#include "config/MapGrid.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Chat.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/system.pb.h"
#include "proto/team_boss.pb.h"
#include "tables/monsterVO.h"
#include "tables/teamBoss.h"

namespace devserver {
namespace {

enum RoomNews { IN_TEAM = 1, TEAMS = 2, MEMBER_CHANGED = 3, MEMBER_LEFT = 4, DAYS_COUNTS = 5, MEMBER_JOINED = 6 };
enum Operation { READY = 1, CANCEL_READY = 2, LEAVE = 3, START = 4, CALL = 7 };
/// The chat link of a call for teammates, which names the team boss and the room.
constexpr int CALL_LINK = 230;
/// How often a leader may call, as the room panel locks its button.
constexpr int64_t SECONDS_BETWEEN_CALLS = 15;
enum RollChoice { ROLL = 1, PASS = 2 };
/// How long the members have for each dropped item, as the roll panel counts it down.
constexpr int64_t SECONDS_A_ROLL = 30;
constexpr int64_t DIE_SIDES = 100;
/// Where the boss waits, from the map's arrival cell.
constexpr int BOSS_DISTANCE = 6;

std::string challengesOf(int64_t fbId) {
    return "teamBoss.challenges." + std::to_string(fbId);
}

void tell(Player& player, std::string reason) {
    moxproto::m_system_error_toc notice;
    notice.set_error_info(std::move(reason));
    player.send(notice);
}

struct Room {
    int64_t id = 0;
    int64_t fbId = 0;
    int64_t leader = 0;
    bool autoStart = false;
    std::string password;
    int64_t power = 0;
    /// In the order in which they came; the leader first.
    std::vector<int64_t> members;
    std::vector<int64_t> ready;
    /// When the leader may call for teammates again.
    int64_t nextCall = 0;
    /// Once the fight has begun.
    Handle<MapCopy> copy{};
};

/// One item of the boss's drops, offered to the members who were there: each rolls a die or passes, and the highest
/// roll takes it when all have chosen or the time is up.
struct Roll {
    int64_t id = 0;
    int64_t typeId = 0;
    std::vector<int64_t> members;
    std::map<int64_t, int64_t> rolled;
    std::vector<int64_t> passed;
    int64_t until = 0;
};

/// The team bosses: rooms of up to a row's team that the players of the world see and join, readiness, the leader's
/// start, the fight on the boss's own map for all of its members, the clear's reward for each and the dice roll for
/// the drops.
class TeamBosses : public Domain {
    void init() override {
        on(&TeamBosses::info);
        againOnNewDay(&TeamBosses::info);  // the day's counts
        on(&TeamBosses::create);
        on(&TeamBosses::join);
        on(&TeamBosses::operate);
        on(&TeamBosses::kick);
        on(&TeamBosses::roll);
        domain<Monsters>().killed.connect(*this,
                                          [this](Player&, MapCopy& copy, const moxproto::p_map_monster& monster) {
                                              bossKilled(copy, monster.typeid_());
                                          });
        domain<Maps>().left.connect(*this, [this](Player& player, MapCopy& copy) { leftFight(player, copy); });
    }

    void onLogout(Player& player) override {
        if (Room* room = roomOf(player.id); room && !room->copy) leave(*room, player.id);
    }

    /// While a roll waits for its time.
    bool needsTick() const override { return !rolls_.empty(); }

    void tick(double) override {
        for (const auto& [id, roll] : std::map(rolls_)) {
            if (now() >= roll.until) finish(id);
        }
    }

    // --- The lists and the counts

    void info(Player& player, const moxproto::m_team_boss_info_tos& request) {
        if (request.fb_id() == 0) return sendCounts(player);
        moxproto::m_team_boss_info_toc reply;
        reply.set_type(TEAMS);
        reply.set_fb_id(request.fb_id());
        for (const auto& [id, room] : rooms_) {
            if (room.fbId == request.fb_id() && !room.copy) describe(room, *reply.add_team_info());
        }
        player.send(reply);
    }

    void sendCounts(Player& player) {
        moxproto::m_team_boss_info_toc reply;
        reply.set_type(DAYS_COUNTS);
        for (const auto& row : gameconfig::teamBoss()) {
            auto& times = *reply.add_fb_times();
            times.set_key(row.fbID());
            times.set_val(static_cast<int32_t>(player.daily(challengesOf(row.fbID()))));
        }
        player.send(reply);
    }

    // --- Rooms

    void create(Player& player, const moxproto::m_team_boss_create_tos& request) {
        const auto row = gameconfig::teamBoss().find(request.fb_id());
        if (!row) return;
        if (showsOwnRoom(player)) return;
        if (const auto reason = lacks(player, *row)) return tell(player, *reason);
        Room& room = rooms_[++lastRoom_];
        room = {.id = lastRoom_,
                .fbId = row->fbID(),
                .leader = player.id,
                .autoStart = request.auto_start(),
                .password = request.password(),
                .power = std::max<int64_t>(request.power(), 0),
                .members = {player.id}};
        sendRoom(room, player);
    }

    void join(Player& player, const moxproto::m_team_boss_join_tos& request) {
        Room* room = findRoom(request.team_id());
        if (!room || room->copy) return tell(player, "队伍不存在");
        if (showsOwnRoom(player)) return;
        const auto row = gameconfig::teamBoss().at(room->fbId);
        if (std::ssize(room->members) >= needNum(*room)) return tell(player, "队伍人数已满");
        if (room->password != request.password()) return tell(player, "密码错误");
        if (Roles::of(player).attr().combat_power() < room->power) return tell(player, "战斗力不足");
        if (const auto reason = lacks(player, row)) return tell(player, *reason);
        room->members.push_back(player.id);
        sendRoom(*room, player);
        tellMembers(*room, MEMBER_JOINED, player.id, player.id);
        if (room->autoStart && std::ssize(room->members) == needNum(*room)) start(*room);
    }

    void operate(Player& player, const moxproto::m_team_boss_op_tos& request) {
        player.send(moxproto::m_team_boss_op_toc());
        Room* room = roomOf(player.id);
        if (!room || room->copy) return;
        switch (request.op_type()) {
            case READY:
            case CANCEL_READY:
                std::erase(room->ready, player.id);
                if (request.op_type() == READY) room->ready.push_back(player.id);
                return tellMembers(*room, MEMBER_CHANGED, player.id);
            case LEAVE: {
                const int64_t fbId = room->fbId;
                leave(*room, player.id);
                return sendRooms(player, fbId);
            }
            case START:
                if (room->leader == player.id) start(*room);
                return;
            case CALL:
                if (room->leader == player.id) call(*room);
                return;
            default: return;
        }
    }

    void kick(Player& player, const moxproto::m_team_boss_kick_tos& request) {
        Room* room = roomOf(player.id);
        if (!room || room->copy || room->leader != player.id || request.role_id() == player.id ||
            !std::ranges::count(room->members, request.role_id()))
            return;
        moxproto::m_team_boss_kick_toc reply;
        reply.set_role_id(request.role_id());
        player.send(reply);
        const int64_t fbId = room->fbId;
        leave(*room, request.role_id());
        if (Player* kicked = server().findPlayer(request.role_id())) {
            kicked->send(reply);
            sendRooms(*kicked, fbId);
        }
    }

    /// The leader's call goes to the world channel with a link that joins the room.
    void call(Room& room) {
        if (now() < room.nextCall) return;
        room.nextCall = now() + SECONDS_BETWEEN_CALLS;
        domain<Chat>().announce(
            fmt::format("<font color='#ffd700'>【组队BOSS】</font>{}招募队友（{}/{}）"
                        "<a href='event:link_《加入队伍》_{}_{}_{}'><u>《加入队伍》</u></a>",
                        gameconfig::teamBoss().at(room.fbId).fbName(), room.members.size(), needNum(room), CALL_LINK,
                        room.fbId, room.id));
    }

    /// A role is in one room at a time: asking for another shows the one it waits in.
    bool showsOwnRoom(Player& player) {
        const Room* own = roomOf(player.id);
        if (own && !own->copy) sendRoom(*own, player);
        return own != nullptr;
    }

    /// A leader who goes hands the room to the next member, who hears it as a new room; the last one closes it.
    void leave(Room& room, int64_t roleId) {
        std::erase(room.members, roleId);
        std::erase(room.ready, roleId);
        if (room.members.empty()) {
            rooms_.erase(room.id);
            return;
        }
        if (room.leader != roleId) return tellMembers(room, MEMBER_LEFT, roleId);
        room.leader = room.members.front();
        std::erase(room.ready, room.leader);
        for (const int64_t member : room.members) {
            if (Player* player = server().findPlayer(member)) sendRoom(room, *player);
        }
    }

    // --- The fight

    void start(Room& room) {
        Player* leader = server().findPlayer(room.leader);
        if (!leader) return;
        const auto row = gameconfig::teamBoss().at(room.fbId);
        for (const int64_t member : room.members) {
            Player* player = server().findPlayer(member);
            if (!player) return tell(*leader, "队员不在线");
            if (member != room.leader && !std::ranges::count(room.ready, member))
                return tell(*leader, "还有队员未准备");
            if (player->daily(challengesOf(room.fbId)) >= row.dailyTimes())
                return tell(*leader, player->name + "今日挑战次数已用完");
            if (const config::Item ticket = row.ticket(); ticket && Bag::count(*player, ticket.typeid_) < ticket.num)
                return tell(*leader, player->name + "副本卷轴不足");
        }
        MapCopy& copy = domain<Maps>().openPrivate(row.mapId());
        room.copy = copy;
        copy.sharesDrops = true;
        domain<Monsters>().clear(copy);
        const Cell near = Maps::arrivalCell(copy.mapId);
        domain<Monsters>().spawn(copy, row.bossid(), copy.freeCellNear({near.x + BOSS_DISTANCE, near.y}, 2));
        // Side by side from the arrival cell, each on a free cell of its own (clear of the others and their followers),
        // so that no one's name lies over another's.
        for (int place = 0; const int64_t member : room.members) {
            Player& player = *server().findPlayer(member);
            if (const config::Item ticket = row.ticket()) domain<Bag>().remove(player, ticket.typeid_, ticket.num);
            ++player.daily(challengesOf(room.fbId));
            sendCounts(player);
            domain<Maps>().moveTo(player, copy, copy.nearestFreeCell({near.x - place++, near.y}));
        }
    }

    void bossKilled(MapCopy& copy, int64_t typeId) {
        Room* room = roomOn(copy);
        if (!room) return;
        const auto row = gameconfig::teamBoss().at(room->fbId);
        if (typeId != row.bossid()) return;
        std::vector<int64_t> there;
        for (const auto& [id, player] : copy.players) {
            if (!std::ranges::count(room->members, id)) continue;
            there.push_back(id);
            // A full bag keeps nothing from the player: the reward comes by mail.
            if (const config::Item reward = row.item())
                domain<Letters>().giveOrSend(*player, {reward}, rewardLetters::TEAM_BOSS);
            domain<Roles>().addExp(*player, row.exp());
        }
        offerDrops(gameconfig::monsterVO().at(typeId).DropShowId(), there);
    }

    /// The drops go round one after another, each within its own time.
    void offerDrops(const std::vector<int64_t>& items, const std::vector<int64_t>& members) {
        if (items.empty() || members.empty()) return;
        moxproto::m_team_boss_roll_info_toc news;
        int64_t until = now();
        for (const int64_t typeId : items) {
            until += SECONDS_A_ROLL;
            const int64_t id = ++lastRoll_;
            rolls_[id] = {.id = id, .typeId = typeId, .members = members, .until = until};
            auto& entry = *news.add_roll_info();
            entry.set_id(id);
            entry.set_typeid_(typeId);
        }
        news.set_end_time(until);
        for (const int64_t member : members) {
            if (Player* player = server().findPlayer(member)) player->send(news);
        }
    }

    void roll(Player& player, const moxproto::m_team_boss_roll_tos& request) {
        const auto found = rolls_.find(request.id());
        if (found == rolls_.end()) return;
        Roll& roll = found->second;
        if (!std::ranges::count(roll.members, player.id) || roll.rolled.contains(player.id) ||
            std::ranges::count(roll.passed, player.id))
            return;
        if (request.type() == ROLL) {
            roll.rolled[player.id] = Random::between(1, DIE_SIDES);
        } else {
            roll.passed.push_back(player.id);
        }
        moxproto::m_team_boss_roll_toc reply;
        reply.set_type(request.type() == ROLL ? ROLL : PASS);
        reply.set_id(roll.id);
        player.send(reply);
        if (roll.rolled.size() + roll.passed.size() >= roll.members.size()) finish(roll.id);
    }

    void finish(int64_t rollId) {
        const Roll roll = rolls_.at(rollId);
        rolls_.erase(rollId);
        const auto best = std::ranges::max_element(roll.rolled, {}, [](const auto& entry) { return entry.second; });
        if (best != roll.rolled.end()) {
            if (Player* winner = server().findPlayer(best->first))
                domain<Letters>().giveOrSend(*winner, {{roll.typeId, 1}}, rewardLetters::TEAM_BOSS);
        }
        moxproto::m_team_boss_roll_finish_toc news;
        news.set_id(rollId);
        for (const int64_t member : roll.members) {
            if (Player* player = server().findPlayer(member)) player->send(news);
        }
    }

    /// A member who leaves the boss's map is done with its room, free to wait in another while the others stay; the
    /// room ends with its fight, when the last member has gone.
    void leftFight(Player& player, MapCopy& copy) {
        Room* room = roomOn(copy);
        if (!room) return;
        std::erase(room->members, player.id);
        std::erase(room->ready, player.id);
        if (room->members.empty()) rooms_.erase(room->id);
    }

    // --- What the messages say of a room

    /// The reason, in the player's words, why the role may not fight this boss yet.
    std::optional<std::string> lacks(Player& player, const gameconfig::teamBossRow& row) const {
        const auto& attr = Roles::of(player).attr();
        if (server().calendar().serverDay() < row.openDay()) return "开服第" + std::to_string(row.openDay()) + "天开启";
        if (row.grade() > 0 ? attr.grade() < row.grade() : attr.level() < row.level())
            return row.grade() > 0 ? "转生等级不足" : "等级不足";
        return std::nullopt;
    }

    static int64_t needNum(const Room& room) {
        const auto sizes = gameconfig::teamBoss().at(room.fbId).roleNum();
        return sizes.empty() ? 1 : sizes.back();
    }

    void describeMember(const Room& room, int64_t roleId, moxproto::p_team_boss_role& record) const {
        record.set_role_id(roleId);
        record.set_is_leader(roleId == room.leader);
        record.set_ready(std::ranges::count(room.ready, roleId) > 0);
        Player* player = server().findPlayer(roleId);
        if (!player) return;
        const auto& role = Roles::of(*player);
        record.set_role_name(role.base().role_name());
        record.set_level(role.attr().level());
        record.set_power(role.attr().combat_power());
        record.set_head(role.attr().category() * 10 + role.base().sex());
        *record.mutable_skin() = role.attr().skin();
    }

    void describe(const Room& room, moxproto::p_team_boss_team& team) const {
        team.set_team_id(room.id);
        team.set_fb_id(room.fbId);
        team.set_leader_id(room.leader);
        if (Player* leader = server().findPlayer(room.leader))
            team.set_leader_name(Roles::of(*leader).base().role_name());
        team.set_curr_num(static_cast<int32_t>(room.members.size()));
        team.set_need_num(static_cast<int32_t>(needNum(room)));
        team.set_power(room.power);
        team.set_password(room.password);
        for (const int64_t member : room.members) describeMember(room, member, *team.add_roles());
    }

    void sendRoom(const Room& room, Player& player) const {
        moxproto::m_team_boss_info_toc news;
        news.set_type(IN_TEAM);
        news.set_fb_id(room.fbId);
        describe(room, *news.add_team_info());
        player.send(news);
    }

    void sendRooms(Player& player, int64_t fbId) {
        moxproto::m_team_boss_info_tos request;
        request.set_fb_id(fbId);
        info(player, request);
    }

    /// One member's news to every member but `except`.
    void tellMembers(const Room& room, RoomNews type, int64_t roleId, std::optional<int64_t> except = {}) const {
        moxproto::m_team_boss_info_toc news;
        news.set_type(type);
        news.set_fb_id(room.fbId);
        auto& team = *news.add_team_info();
        team.set_team_id(room.id);
        team.set_fb_id(room.fbId);
        describeMember(room, roleId, *team.add_roles());
        for (const int64_t member : room.members) {
            if (member == except) continue;
            if (Player* player = server().findPlayer(member)) player->send(news);
        }
    }

    Room* findRoom(int64_t id) {
        const auto found = rooms_.find(id);
        return found == rooms_.end() ? nullptr : &found->second;
    }

    Room* roomOf(int64_t roleId) {
        for (auto& [id, room] : rooms_) {
            if (std::ranges::count(room.members, roleId)) return &room;
        }
        return nullptr;
    }

    Room* roomOn(const MapCopy& copy) {
        for (auto& [id, room] : rooms_) {
            if (room.copy.get() == &copy) return &room;
        }
        return nullptr;
    }

    std::map<int64_t, Room> rooms_;
    std::map<int64_t, Roll> rolls_;
    int64_t lastRoom_ = 0, lastRoll_ = 0;
};

}  // namespace

DEVSERVER_DOMAIN(TeamBosses);

}  // namespace devserver
