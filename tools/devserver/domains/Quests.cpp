/*
 * Keeps each role's quests in its saved list and moves them from offered through accepted and
 * finished to handed in. A hand-in leaves a "mission." mark in the player's marks, and those marks
 * decide which quests `offerDue` offers next; counters in the player's daily store limit the
 * repeatable ones. Requests come in through `act`, which accepts or hands in depending on the
 * quest's status. Kills, gatherings, map entries and level changes reach the running quests
 * through `count`, which calls `setProgress` and tells the client.
 */
#include "devserver/domains/Quests.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Random.h"
#include "config/MissionConstant.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Gathering.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "tables/mission.h"
#include "tables/starMission.h"

using gameconfig::missionRow;
using moxproto::p_mission_info;

namespace devserver {
namespace {

constexpr int64_t VETERAN_MISSION_ID = 10000169;
/// Its acceptance is the only way into the practice instance, where it is done.
constexpr int64_t PRACTICE_MISSION_ID = 80000102;
// The star that `raiseStar` and the one-key purchase set. A new bounty is rolled with half of
// this, 5, as its upper bound.
constexpr int64_t MAX_STARS = 10;
constexpr int64_t TRIPLE = 3, FIVEFOLD = 5;

// The entries live in the saved message that `list` sends whole, so a change made through this
// reference lasts and needs no writing back.
auto& held(Player& player) {
    return *player.saved<moxproto::m_mission_list_toc>().mutable_list();
}

int levelOf(Player& player) {
    return Roles::of(player).attr().level();
}

// The same text serves as the lasting mark in `player.marks` and, for daily quests, as the key of
// the day's counter. `skipTo` erases marks by the prefix, so the two must keep agreeing on it.
std::string doneMark(int64_t id) {
    return fmt::format("mission.{}", id);
}

bool isRepeatable(missionRow row) {
    return isOneOf(row.type(), {MissionConstant::MISSION_TYPE_DAILY, MissionConstant::MISSION_TYPE_STAR});
}

/// How often it has been handed in today. All bounties count as one.
int64_t& runsToday(Player& player, missionRow row) {
    // A reference into the player's daily counters, so that `handIn` can increment through it.
    return player.daily(row.type() == MissionConstant::MISSION_TYPE_STAR ? "mission.bounty" : doneMark(row.id()));
}

// Shifts the current status into the previous one, so callers pass only the new status. Setting
// the same status twice would lose the one before it.
void setStatus(p_mission_info& quest, int status, int64_t now) {
    quest.set_pre_status(quest.current_status());
    quest.set_current_status(status);
    quest.set_status_change_time(now);
}

int listenerType(int64_t model) {
    switch (model) {
        case MissionConstant::MODEL_1: return MissionConstant::LISTENER_TYPE_FIND_NPC;
        case MissionConstant::MODEL_2: return MissionConstant::LISTENER_TYPE_MONSTOR;
        case MissionConstant::MODEL_4: return MissionConstant::LISTENER_TYPE_COLLECT;
        case MissionConstant::MODEL_5: return MissionConstant::LISTENER_TYPE_MONSTER_COLLECT;
        default: return MissionConstant::LISTENER_TYPE_OTHER;
    }
}

// Appends without looking for a quest of the same id; `isDue` has ruled that out for `offerDue`.
// The entry returned is the saved one, so a caller may still change it, as `onCreate` does.
p_mission_info& offer(Player& player, missionRow row) {
    p_mission_info& quest = *held(player).Add();
    quest.set_id(row.id());
    quest.set_accept_level(static_cast<int>(row.level()));
    quest.set_max_times(static_cast<int>(row.cycleNum()));
    if (isRepeatable(row)) quest.set_succ_times(static_cast<int>(runsToday(player, row)));
    // Only bounties get this list. Its first entry is the star, and an empty list is how `starsOf`
    // and `raiseStar` recognise the other quests.
    if (row.type() == MissionConstant::MISSION_TYPE_STAR) quest.add_int_list_1(Random::between(1, MAX_STARS / 2));
    setStatus(quest,
              levelOf(player) >= row.level() ? MissionConstant::STATUS_ACCEPT : MissionConstant::STATUS_CANNOT_ACCEPT,
              player.calendar().now());

    // The one goal of the quest. `setProgress` and `count` read entry 0 without checking, so each
    // quest must get it here.
    auto& goal = *quest.add_listener_list();
    goal.set_type(listenerType(row.model()));
    goal.set_value(row.model() == MissionConstant::MODEL_1 ? row.completeNpcId() : row.taskTarget());
    // A MODEL_1 quest needs 0, so accepting it finishes it at once: `accept` sets a progress of 0,
    // and 0 >= 0.
    goal.set_need_num(row.model() == MissionConstant::MODEL_1 ? 0 : row.num());
    return quest;
}

// Due means that the quest before it is marked done, the role doesn't hold it, and it has a run
// left. A daily quest with a cycleNum of 3 is due after 2 runs today and not after 3; a quest that
// doesn't repeat is due until it has its own mark.
bool isDue(Player& player, missionRow row) {
    if (!player.marks.contains(doneMark(row.currenttaskid())) || Quests::find(player, row.id())) return false;
    return isRepeatable(row) ? runsToday(player, row) < row.cycleNum() : !player.marks.contains(doneMark(row.id()));
}

/// Offers what has become due; of the bounties, one at a time.
void offerDue(Player& player, moxproto::m_mission_update_toc& update) {
    // The draw waits until the whole table has been walked, because a bounty that the role already
    // holds may stand in a later row than one that is due.
    std::vector<missionRow> bounties;
    bool holdsBounty = false;
    // One pass is enough: offering a quest sets no mark, so it can't make another row due.
    for (const missionRow row : gameconfig::mission()) {
        if (row.type() != MissionConstant::MISSION_TYPE_STAR) {
            if (isDue(player, row)) *update.add_update_mission_list() = offer(player, row);
        } else if (isDue(player, row)) {
            bounties.push_back(row);
        } else {
            // A bounty may fail `isDue` for want of a mark or of runs as well, so being held is
            // asked for separately.
            holdsBounty |= Quests::find(player, row.id()) != nullptr;
        }
    }
    if (!holdsBounty && !bounties.empty()) *update.add_update_mission_list() = offer(player, Random::pick(bounties));
}

/// True when that has finished the quest.
bool setProgress(p_mission_info& quest, int64_t progress, int64_t now) {
    auto& goal = *quest.mutable_listener_list(0);
    // Progress stops at what is needed: at 8 of 10, a gain of 5 stores 10, not 13.
    goal.set_current_num(std::min(progress, goal.need_num()));
    // Sets the finished status on each call that meets the goal, so callers come here only with a
    // running quest; otherwise the previous status would be overwritten.
    if (goal.current_num() >= goal.need_num()) setStatus(quest, MissionConstant::STATUS_FINISH, now);
    return quest.current_status() == MissionConstant::STATUS_FINISH;
}

// A MODEL_2 bounty that names a map counts whatever dies on that map; other MODEL_2 quests want
// the one monster type. MODEL_5 takes any type in its list.
bool isGoalKill(missionRow row, int64_t mapId, int64_t typeId) {
    if (row.model() == MissionConstant::MODEL_5) return contains(row.kill_collect(), typeId);
    if (row.model() != MissionConstant::MODEL_2) return false;
    return row.type() == MissionConstant::MISSION_TYPE_STAR && row.mapID() != 0 ? mapId == row.mapID()
                                                                                : typeId == row.taskTarget();
}

// Quests without a star count as 1, which leaves their money and experience unmultiplied in
// `handIn` and still gives a star row to look up.
int64_t starsOf(const p_mission_info& quest) {
    return quest.int_list_1().empty() ? 1 : quest.int_list_1(0);
}

// Joins the reward for the role's class, the items of reward4 and, for a bounty, the item of its
// star row, where a reward of 0 means that there is none. The star row is looked up for other
// quests too, under star 1.
std::vector<config::Item> rewardItems(Player& player, missionRow row, int64_t stars) {
    std::vector<config::Item> items = row.reward(Roles::of(player).attr().category());
    for (const config::Item& item : row.reward4()) items.push_back(item);
    if (const auto star = gameconfig::starMission().at(stars);
        row.type() == MissionConstant::MISSION_TYPE_STAR && star.reward() != 0)
        items.push_back({star.reward(), star.num(), star.bind()});
    return items;
}

}  // namespace

void Quests::init() {
    on(&Quests::list);
    on(&Quests::act);
    on(&Quests::raiseStar);
    domain<Roles>().levelChanged.connect(*this, [this](Player& player) { onLevelChanged(player); });
    domain<Monsters>().killed.connect(*this, [this](Player& player, MapCopy& copy, const auto& monster) {
        // The bool becomes the amount gained: 1 for a kill that counts, 0 for one that doesn't.
        count(player, [&](Row row, const Quest&) { return isGoalKill(row, copy.mapId, monster.typeid_()); });
    });
    domain<Gathering>().gathered.connect(*this, [this](Player& player, int64_t typeId) {
        count(player, [=](Row row, const Quest&) {
            return row.model() == MissionConstant::MODEL_4 && contains(row.kill_collect(), typeId);
        });
    });
    // Counting comes first, so a quest that this entry finishes is no longer running when
    // `offerPracticeAgain` looks at it.
    domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
        count(player, [&](Row row, const Quest&) {
            return row.model() == MissionConstant::MODEL_3 && row.taskTarget() == copy.mapId;
        });
        if (copy.mapId != MissionConstant::NEW_FB_ID) offerPracticeAgain(player);
    });
}

void Quests::onCreate(Player& player) {
    // The gift only has to be fetched.
    setStatus(offer(player, gameconfig::mission().at(MissionConstant::CREATE_GIFT_MISSION_ID)),
              MissionConstant::STATUS_FINISH, now());
}

// Nothing is sent here; the quests wait in the saved list until the client asks for it.
void Quests::onCreateVeteran(Player& player) {
    skipTo(player, VETERAN_MISSION_ID);
}

// Clears the list and the quest marks, then marks the chain before `id` and offers what that makes
// due. Side quests that hang on a marked quest are offered as well. The day's counters stay as
// they are.
void Quests::skipTo(Player& player, int64_t id) {
    held(player).Clear();
    // Other marks of the player are kept; only those with the quest prefix go.
    std::erase_if(player.marks, [](const std::string& mark) { return mark.starts_with("mission."); });
    // Steps back before it marks, so `id` itself stays open: with a chain 1, 2, 3 and an `id` of
    // 3, it marks 2 and then 1 and stops at 0. All quest marks were just erased, so an insertion
    // that fails means the chain has come round to a quest already seen, and the break ends the
    // loop.
    for (int64_t before = id; (before = gameconfig::mission().at(before).currenttaskid()) != 0;)
        if (!player.marks.insert(doneMark(before)).second) break;
    Update untold;
    offerDue(player, untold);
}

// Points at the saved entry, so changes through it last. The pointer is dead once the quest is
// erased from the list.
p_mission_info* Quests::find(Player& player, int64_t id) {
    return findIf(held(player), [id](const Quest& quest) { return quest.id() == id; });
}

void Quests::list(Player& player, const moxproto::m_mission_list_tos&) {
    // A new day brings the repeatable ones back.
    Update untold;
    // Offers go into the list before it is sent, so the update they fill would only repeat them
    // and is dropped.
    offerDue(player, untold);
    player.send(player.saved<moxproto::m_mission_list_toc>());
}

// The status picks the step: an acceptable quest is accepted, a finished one handed in. In any
// other status, or when the role doesn't hold the quest, the refusal set at the start stands.
void Quests::act(Player& player, const moxproto::m_mission_do_tos& request) {
    moxproto::m_mission_do_toc reply;
    reply.set_id(request.id());
    reply.set_option(request.option());
    reply.set_code(ERR_CONDITION_NOT_MET);
    Update update;
    if (Quest* quest = find(player, request.id())) {
        // Read before the step, which changes the status. After a hand-in `quest` points at an
        // erased entry, so only the accepting branch reads it again.
        reply.set_pre_status(quest->current_status());
        if (quest->current_status() == MissionConstant::STATUS_ACCEPT) {
            reply.set_code(accept(player, *quest, request.option(), update));
            reply.set_current_status(quest->current_status());
            // A bounty that is bought needs no journey, which is what an acceptance would start.
            if (request.option() == MissionConstant::MISSION_OPTION_ONE_KEY_STAR)
                reply.set_pre_status(MissionConstant::STATUS_INDO);
        } else if (quest->current_status() == MissionConstant::STATUS_FINISH) {
            reply.set_code(handIn(player, *quest, request.option(), update));
        }
    }
    // On the reply the client goes on to the next thing to do, so it must know of that by then.
    if (reply.code() == 0) player.send(update);
    player.send(reply);
}

int Quests::accept(Player& player, Quest& quest, int option, Update& update) {
    const Row row = gameconfig::mission().at(quest.id());
    // A MODEL_7 quest counts the level the role already has: at level 40 with 30 needed, it is
    // stored as 30 of 30 and finishes on acceptance.
    int64_t progress = row.model() == MissionConstant::MODEL_7 ? levelOf(player) : 0;
    if (option == MissionConstant::MISSION_OPTION_ONE_KEY_STAR && row.type() == MissionConstant::MISSION_TYPE_STAR) {
        // Payment comes before any change, so a refusal leaves the quest open for acceptance with
        // its old star.
        if (const int refusal = domain<Roles>().pay(player, MONEY_TYPE_GOLD, row.goldForFinish())) return refusal;
        quest.set_int_list_1(0, MAX_STARS);
        progress = row.num();
    }
    // Must come before `setProgress`, which may move the quest straight on to finished; the
    // previous status then reads as running.
    setStatus(quest, MissionConstant::STATUS_INDO, now());
    quest.set_accept_time(now());
    setProgress(quest, progress, now());
    *update.add_update_mission_list() = quest;
    return 0;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as the header says
int Quests::handIn(Player& player, Quest quest, int option, Update& update) {
    // Nothing is given or removed until the price is paid. After that the quest leaves the list,
    // its mark and run are noted, the rewards are paid, and what has become due is offered into
    // the same update.
    Roles& roles = domain<Roles>();
    const Row row = gameconfig::mission().at(quest.id());
    const bool isBounty = row.type() == MissionConstant::MISSION_TYPE_STAR;
    const auto star = gameconfig::starMission().at(starsOf(quest));
    // Only bounties can be multiplied, for a price from their star row. Any other hand-in keeps a
    // price of 0, which `pay` lets through.
    int64_t price = 0, multiple = 1;
    if (isBounty && option == MissionConstant::MISSION_OPTION_MULTI_REWARD)
        std::tie(price, multiple) = std::pair(star.three_gold(), TRIPLE);
    if (isBounty && option == MissionConstant::MISSION_OPTION_MULTI_REWARD_FESTIVAL)
        std::tie(price, multiple) = std::pair(star.jieri_gold(), FIVEFOLD);
    if (const int refusal = roles.pay(player, MONEY_TYPE_GOLD, price)) return refusal;
    for (const config::Item& item : rewardItems(player, row, starsOf(quest))) give(player, item);

    // The entry has to go before `offerDue` runs, since `isDue` passes over quests still held and
    // a repeatable one could not return.
    held(player).erase(std::ranges::find(held(player), quest.id(), &Quest::id));
    update.add_del_mission_list(quest.id());
    // The mark makes the following quests due, and the run counts against the day's limit;
    // `offerDue` below reads both.
    player.marks.insert(doneMark(quest.id()));
    if (isRepeatable(row)) ++runsToday(player, row);

    // Stars and multiple both scale money and experience: 10 stars handed in threefold pay 30
    // times the row's amounts. Bound gold takes the multiple alone, since its amount already comes
    // from the star's row. Items are given once.
    const int64_t share = starsOf(quest) * multiple;
    roles.addMoney(player, row.moneyIsBind() ? MONEY_TYPE_BSILVER : MONEY_TYPE_SILVER, row.moneyReward() * share);
    if (isBounty) roles.addMoney(player, MONEY_TYPE_BGOLD, star.gold_bind() * multiple);
    // Experience comes before the new offers, so a level gained here already decides whether they
    // can be accepted.
    roles.addExp(player, row.expReward() * share);
    offerDue(player, update);
    return 0;
}

/// A refusal would stop the main line without a word, so what finds no room is laid at the role's feet. Bound
/// goods stay bound there, and are the role's alone to pick up.
void Quests::give(Player& player, const config::Item& item) {
    MapCopy* copy = domain<Maps>().copyOf(player);
    if (domain<Bag>().add(player, {item}) || !copy) return;
    moxproto::p_map_dropthing drop;
    drop.set_goodstypeid(item.typeid_);
    drop.set_num(item.num);
    if (item.bind) {
        drop.set_drop_mode(DROP_FOR_ROLES);
        drop.add_roles(player.id);
    }
    *drop.mutable_pos() = posOf(copy->freeCellNear(domain<Maps>().cellOf(player), 1));
    copy->addDrop(drop, item.bind);
}

void Quests::raiseStar(Player& player, const moxproto::m_mission_star_tos& request) {
    Quest* quest = find(player, request.id());
    // Requests for a quest that is not held, has no star or is already accepted are dropped
    // without a reply.
    if (!quest || quest->int_list_1().empty() || quest->current_status() != MissionConstant::STATUS_ACCEPT) return;
    // The price is that of the present star, so it is read before the star changes: a quest at 3
    // pays the price of row 3 and goes straight to 10.
    const int64_t price = gameconfig::starMission().at(starsOf(*quest)).need_silver();
    // The reply has no way to refuse.
    if (domain<Roles>().pay(player, MONEY_TYPE_BSILVER, price) != 0) return;
    quest->set_int_list_1(0, MAX_STARS);
    moxproto::m_mission_star_toc reply;
    reply.set_id(quest->id());
    reply.set_star(MAX_STARS);
    player.send(reply);
}

void Quests::advance(Player& player, int model, int64_t amount) {
    count(player, [=](Row row, const Quest&) { return row.model() == model ? amount : 0; });
}

// Asks `gained` about each running quest and adds what it answers; 0 or less leaves the quest
// alone. Each gain is sent at once, while finished quests are gathered into one update after the
// loop. `gained` must not add or remove quests, because the list is being walked.
void Quests::count(Player& player, const std::function<int64_t(Row, const Quest&)>& gained) {
    Update update;
    for (Quest& quest : held(player)) {
        // A saved quest may have no row in the table; it is skipped here.
        const auto row = gameconfig::mission().find(quest.id());
        const int64_t amount = row && quest.current_status() == MissionConstant::STATUS_INDO ? gained(*row, quest) : 0;
        if (amount <= 0) continue;
        if (setProgress(quest, quest.listener_list(0).current_num() + amount, now()))
            *update.add_update_mission_list() = quest;
        moxproto::m_mission_listener_toc progress;
        progress.set_mission_id(quest.id());
        *progress.mutable_listener() = quest.listener_list(0);
        player.send(progress);
    }
    if (!update.update_mission_list().empty()) player.send(update);
}

void Quests::onLevelChanged(Player& player) {
    Update update;
    for (Quest& quest : held(player)) {
        // Compares with the level stored when the quest was offered, so the table isn't needed
        // here.
        if (quest.current_status() != MissionConstant::STATUS_CANNOT_ACCEPT || levelOf(player) < quest.accept_level())
            continue;
        setStatus(quest, MissionConstant::STATUS_ACCEPT, now());
        *update.add_update_mission_list() = quest;
    }
    if (!update.update_mission_list().empty()) player.send(update);
    // The gain is the distance from the stored level to the present one: at 32 with 30 stored it
    // is 2. A lowered level gives a negative gain, which `count` ignores.
    count(player, [&player](Row row, const Quest& quest) {
        return row.model() == MissionConstant::MODEL_7 ? levelOf(player) - quest.listener_list(0).current_num() : 0;
    });
}

/// A role that comes out of the practice instance short of its level, by a new login say, could not go back: the quest
/// is offered again, and accepting it leads there once more.
void Quests::offerPracticeAgain(Player& player) {
    Quest* quest = find(player, PRACTICE_MISSION_ID);
    // A quest already finished stays finished. Accepting again sets the progress anew, so nothing
    // is reset here.
    if (!quest || quest->current_status() != MissionConstant::STATUS_INDO) return;
    setStatus(*quest, MissionConstant::STATUS_ACCEPT, now());
    Update update;
    *update.add_update_mission_list() = *quest;
    player.send(update);
}

DEVSERVER_DOMAIN(Quests);

}  // namespace devserver
