#include <optional>
#include <vector>

#include "config/codes/GuildTitles.h"
#include "config/codes/SiegeOperations.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "features/guild/citySiege/server/SiegeNews.h"
#include "features/guild/family/server/Guilds.h"
#include "features/mail/server/Letters.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/city_lingxiu.pb.h"
#include "proto/siege.pb.h"
#include "tables/city_lingxiu_reward.h"
#include "tables/siege.h"

namespace devserver {
namespace {

constexpr int64_t SIEGE_REWARD = 25100401;
/// The start of the last siege whose leader letters a role has had, or that ended before the role was made.
constexpr const char* LEADER_LETTERS_KEY = "siege.leaderLetters";
constexpr int DAYS_A_WEEK = 7;

struct Applicant {
    int64_t familyId;
    std::string name;
};

/// The leaders of the world's own, whom the statues show in their seats until a siege makes a role a leader there.
constexpr struct {
    int64_t seat, roleId;
    const char* name;
    int sex, category;
} WORLD_LEADERS[] = {{3, 900003, "龙渊客", 1, 3}, {4, 900004, "踏雪寻梅", 2, 2}, {5, 900005, "霜原一剑", 1, 1}};

/// The guild of the world that holds the royal city until a guild of roles takes it.
const Applicant WORLD_HOLDER{9001, "凌霄殿"};

/// The city siege: a guild holds the royal city with two of its officers; guilds apply, each once, and every role
/// may fetch the siege reward once a day. A siege ends on each of the table's days at its start and length; the local
/// server plays no battle, so the first guild of roles that applied takes the city, and its leader becomes the leader
/// of the highest seat that the server's first player has opened (`open`), with the seat's letters to the leader and
/// to every role.
class Sieges : public Domain {
    bool needsTick() const override { return server().atEvery(1); }
    void tick(double) override { endSiege(); }

    void onCreate(Player& player) override {
        if (const auto start = lastEnded()) player.counters[LEADER_LETTERS_KEY] = *start;
    }

    void init() override {
        // A dismissed guild is signed up no more; the guild that its leader founds again has its id and may sign up.
        domain<Guilds>().dissolved.connect(*this, [this](int64_t familyId) {
            std::erase_if(applicants_,
                          [familyId](const Applicant& applicant) { return applicant.familyId == familyId; });
            // A holder dismissed gives the city back to the world's guild.
            if (applicants_.empty()) applicants_.push_back(WORLD_HOLDER);
        });
        on(&Sieges::officeRoles);
        on(&Sieges::leaders);
        on(&Sieges::query);
        on(&Sieges::operate);
    }

    void officeRoles(Player& player, const moxproto::m_siege_office_roles_tos&) {
        moxproto::m_siege_office_roles_toc reply;
        reply.set_family_name(applicants_.front().name);
        // A guild of roles that holds the city shows its leader, deputy and elders in the offices.
        const auto* holder = domain<Guilds>().guildById(applicants_.front().familyId);
        if (holder && server().findPlayer(holder->owner_role_id())) {
            for (Player* member : domain<Guilds>().membersOf(*holder)) {
                const int32_t post = Guilds::titleOf(*holder, *member);
                if (post < FAMILY_TITLE_LEADER || post > FAMILY_TITLE_ELDER) continue;
                const auto& role = Roles::of(*member);
                auto& office = *reply.add_list();
                office.set_title(post);
                office.set_category(role.attr().category());
                office.set_sex(role.base().sex());
                office.set_rolename(member->name);
                office.mutable_skin()->set_weapon(role.attr().skin().weapon());
                office.mutable_skin()->set_clothes(role.attr().skin().clothes());
                office.mutable_skin()->set_fashion_wing(role.attr().skin().fashion_wing());
                office.mutable_skin()->set_stamp(role.attr().skin().stamp());
            }
            return player.send(reply);
        }
        const struct {
            int title, category, sex;
            const char* name;
        } officers[] = {{1, 1, 1, "凌霄剑客"}, {2, 2, 2, "紫霞仙子"}};
        for (const auto& officer : officers) {
            auto& holder = *reply.add_list();
            holder.set_title(officer.title);
            holder.set_category(officer.category);
            holder.set_sex(officer.sex);
            holder.set_rolename(officer.name);
            holder.mutable_skin()->set_weapon(710000);
            holder.mutable_skin()->set_clothes(710001);
        }
        player.send(reply);
    }

    void query(Player& player, const moxproto::m_siege_query_tos&) { player.send(families()); }

    /// The seats' leaders, whom the statues show: the role that the last siege made a leader in its seat, the
    /// world's own in the others that have one.
    void leaders(Player& player, const moxproto::m_city_lingxiu_info_tos&) {
        moxproto::m_city_lingxiu_info_toc reply;
        for (const auto& row : gameconfig::city_lingxiu_reward()) {
            auto& seat = *reply.add_list();
            seat.set_lingxiu_id(row.lingxiu_id());
            auto& look = *seat.mutable_role_data();
            if (Player* leader = row.lingxiu_id() == leader_.seat ? server().findPlayer(leader_.roleId) : nullptr) {
                seat.set_role_id(leader->id);
                seat.set_role_name(leader->name);
                *look.mutable_role_base() = Roles::of(*leader).base();
                *look.mutable_role_info() = Roles::of(*leader).attr();
                continue;
            }
            const auto world =
                std::ranges::find(WORLD_LEADERS, row.lingxiu_id(), [](const auto& each) { return each.seat; });
            if (world == std::end(WORLD_LEADERS)) {
                seat.clear_role_data();
                continue;
            }
            seat.set_role_id(world->roleId);
            seat.set_role_name(world->name);
            look.mutable_role_base()->set_role_name(world->name);
            look.mutable_role_base()->set_sex(world->sex);
            look.mutable_role_info()->set_category(world->category);
        }
        player.send(reply);
    }

    void operate(Player& player, const moxproto::m_siege_operate_tos& request) {
        if (request.op_type() == SIEGE_APPLY) return apply(player);
        if (request.op_type() == siege::FIRST_CASTELLAN_OPERATION)
            return server().changed.emit(player, News::FirstCastellanClaim);
        if (request.op_type() != SIEGE_FETCH_REWARD)
            return refuse<moxproto::m_siege_operate_toc>(player, ERR_CONDITION_NOT_MET);
        if (const int code = domain<Bag>().giveOnce(player, player.daily("siege.reward"), {{SIEGE_REWARD, 1}}))
            return refuse<moxproto::m_siege_operate_toc>(player, code);
        moxproto::m_siege_operate_toc reply;
        reply.set_op_type(SIEGE_FETCH_REWARD);
        player.send(reply);
    }

    void apply(Player& player) {
        const auto* guild = domain<Guilds>().guildOf(player);
        const bool applied = guild && std::ranges::any_of(applicants_, [guild](const Applicant& applicant) {
                                 return applicant.familyId == guild->family_id();
                             });
        if (!guild || applied) return refuse<moxproto::m_siege_operate_toc>(player, ERR_CONDITION_NOT_MET);
        if (!signUpIsOpen()) return refuse<moxproto::m_siege_operate_toc>(player, ERR_ACTIVITY_NOT_OPEN);
        applicants_.push_back({guild->family_id(), guild->family_name()});
        moxproto::m_siege_operate_toc reply;
        reply.set_op_type(SIEGE_APPLY);
        player.send(reply);
        player.send(families());
    }

    /// Guilds apply on a day of the siege, from the table's opening of the sign-up until its close.
    bool signUpIsOpen() const {
        const auto rules = gameconfig::siege().find(1);
        if (!rules) return false;
        const auto& calendar = server().calendar();
        const auto days = rules->weekofday();
        const int64_t second = calendar.secondsOfDay();
        return std::ranges::find(days, calendar.weekday()) != days.end() &&
               rules->applystart().secondsOfDay() <= second && second < rules->applyend().secondsOfDay();
    }

    moxproto::m_siege_query_toc families() const {
        moxproto::m_siege_query_toc reply;
        for (const Applicant& applicant : applicants_) {
            auto& family = *reply.add_families();
            family.set_family_id(applicant.familyId);
            family.set_family_name(applicant.name);
        }
        return reply;
    }

    /// The midnight of the day of the siege that ended last, or nothing while none has.
    std::optional<int64_t> lastEnded() const {
        const auto rules = gameconfig::siege().find(1);
        if (!rules) return std::nullopt;
        const auto& calendar = server().calendar();
        const auto days = rules->weekofday();
        const int64_t length = rules->openTime().secondsOfDay() + rules->totalTime();
        for (int back = 0; back <= DAYS_A_WEEK; ++back) {
            const int64_t midnight = calendar.midnight() - back * Calendar::SECONDS_A_DAY;
            const int weekday = (calendar.weekday() - 1 - back % DAYS_A_WEEK + DAYS_A_WEEK) % DAYS_A_WEEK + 1;
            if (std::ranges::find(days, weekday) != days.end() && midnight + length <= now()) return midnight;
        }
        return std::nullopt;
    }

    /// Once for each siege as it ends: the city goes to its taker, which every role is told. A leader new to the seat
    /// is sent the seat's letter to the leader, and every role the letter to all; a holder that keeps the city, or a
    /// city that no role leads, sends nothing. A role counts the siege heard either way, so that none is mailed twice
    /// for it.
    void endSiege() {
        const auto start = lastEnded();
        // The sieges that ended before the server started were decided by none of its roles.
        if (!started_) {
            started_ = true;
            decided_ = start.value_or(0);
            return;
        }
        if (!start || *start <= decided_) return;
        decided_ = *start;
        const Player* leader = takeTheCity();
        // Who holds the city now, and that the applications ended, reach a siege panel that is open meanwhile.
        if (leader) {
            for (Player* each : server().players()) {
                officeRoles(*each, {});
                each->send(families());
            }
        }
        const auto seat = leader ? openSeat() : std::nullopt;
        const int64_t seatId = seat ? seat->lingxiu_id() : 0;
        const bool newLeader = seat && (leader->id != leader_.roleId || seatId != leader_.seat);
        leader_ = {.roleId = seat ? leader->id : 0, .seat = seatId};
        for (Player* each : server().players()) {
            int64_t& heard = each->counters[LEADER_LETTERS_KEY];
            if (*start <= heard) continue;
            heard = *start;
            if (!newLeader) continue;
            if (each == leader)
                domain<Letters>().send(
                    *each,
                    {.title = seat->email_title1(), .text = seat->email_content1(), .goods = {seat->lingxiu_reward()}});
            const std::string name = rewardLetters::asTyped(leader->name);
            domain<Letters>().send(*each, {.title = seat->email_title2(),
                                           .text = rewardLetters::filled(seat->email_content2(), "~s", {name}),
                                           .goods = {seat->all_reward()}});
        }
    }

    /// The first guild of roles that applied takes the city from the holder, and the applications end with the
    /// siege; the world's guilds stand as they stood when none did. The taker's leader, when a role leads it.
    const Player* takeTheCity() {
        const auto taker = std::ranges::find_if(applicants_, [this](const Applicant& applicant) {
            const auto* guild = domain<Guilds>().guildById(applicant.familyId);
            return guild && server().findPlayer(guild->owner_role_id());
        });
        if (taker == applicants_.end()) return nullptr;
        applicants_ = {*taker};
        return server().findPlayer(domain<Guilds>().guildById(taker->familyId)->owner_role_id());
    }

    /// The highest seat that the server's first player, the role of the highest level, has opened.
    std::optional<gameconfig::city_lingxiu_rewardRow> openSeat() {
        int64_t first = 0;
        for (Player* each : server().players()) first = std::max<int64_t>(first, Roles::of(*each).attr().level());
        for (const auto& seat : gameconfig::city_lingxiu_reward()) {
            if (seat.open() <= first) return seat;
        }
        return std::nullopt;
    }

    /// The holder of the royal city first; guilds of the world that no role founded.
    std::vector<Applicant> applicants_{WORLD_HOLDER, {9002, "逍遥阁"}};
    /// The start of the siege whose taker was decided last.
    int64_t decided_ = 0;
    bool started_ = false;
    /// The role that the last siege made a leader, and its seat; 0 while no role leads.
    struct {
        int64_t roleId = 0, seat = 0;
    } leader_;
};

}  // namespace

DEVSERVER_DOMAIN(Sieges);

}  // namespace devserver
