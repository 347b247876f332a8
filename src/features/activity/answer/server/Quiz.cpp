#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "base/Containers.h"
#include "config/InstanceMaps.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/ActivityCalendar.h"
#include "devserver/domains/Gathering.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Standings.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/answer.pb.h"
#include "proto/monster.pb.h"
#include "tables/activity.h"
#include "tables/answer.h"

namespace devserver {
namespace {

/// The activity whose window the quiz keeps: 答题竞赛.
constexpr int64_t QUIZ_ACTIVITY = 37;
/// The elder who asks, a figure that nobody fights; how many stand round the entry, and how far apart.
constexpr int64_t ELDER_TYPE = 30000190;
constexpr int ELDERS = 4, ELDERS_APART = 3;
/// The touch of an elder.
constexpr int32_t ELDER_TOUCH = 9;
/// The score on entry, and what an answer adds or takes.
constexpr int64_t FIRST_SCORE = 100, RIGHT = 3, WRONG = -2;
/// The elders' questions change each minute; the players are told this many seconds ahead.
constexpr int64_t ROUND_SECONDS = 60, NOTICE_AHEAD = 6;
/// What the client's result pictures stand for.
constexpr int32_t RESULT_RIGHT = 1, RESULT_WRONG = 2, RESULT_TOO_LATE = 3;
constexpr int ERR_ASKED_ALREADY = 1;
constexpr const char* ASKED_ALREADY = "你已回答过这位答题老人的问题，请等待下一轮";
/// The activity row whose rewards the entry panel shows, and the one of them that it shows unbound.
constexpr int64_t REWARDS_ROW = 47;
constexpr int64_t EXPERIENCE_ITEM = 22800100;

/// 答题竞赛 on its own map, in the window of its activity: elders stand round the entry, each with a question of the
/// table that changes every minute; a role answers each elder once a round, for three points or the loss of two, from a
/// hundred on entry, and the scores of the window are ranked. The run ends with the window, which sends the role back.
class Quiz : public Domain {
    void init() override {
        domain<Instances>().addKind({
            .covers = [](int64_t mapId) { return mapId == QUIZ_MAP_ID; },
            .admit =
                [this](Player&, int64_t) {
                    return domain<ActivityCalendar>().running(QUIZ_ACTIVITY) ? 0 : ERR_ACTIVITY_NOT_OPEN;
                },
            .plan =
                [this](Player&, InstanceRun& run) {
                    const auto end = domain<ActivityCalendar>().endOf(QUIZ_ACTIVITY);
                    run.seconds = end ? std::max<int64_t>(*end - now(), 1) : 0;
                },
            .started = [this](Player& player, InstanceRun& run) { start(player, run); },
        });
        domain<Gathering>().take(
            ELDER_TOUCH, [this](Player& player, const moxproto::m_monster_touch_tos& touch) { ask(player, touch); });
        on(&Quiz::submit);
        domain<ActivityCalendar>().started.connect(*this, [this](int64_t activity) {
            if (activity != QUIZ_ACTIVITY) return;
            scores_.clear();
            noticedRound_.reset();
        });
        domain<ActivityCalendar>().ended.connect(*this, [this](int64_t activity) {
            if (activity == QUIZ_ACTIVITY) reward();
        });
    }

    /// At the window's end every role that took part and is in the game receives the rewards that the entry panel
    /// shows, one of each, bound but for the experience; into the bag, or by mail when it is full. No table says
    /// how a higher rank adds to them.
    void reward() {
        const auto row = gameconfig::activity().find(REWARDS_ROW);
        if (!row) return;
        std::vector<config::Item> rewards;
        for (const int64_t typeId : row->rewardsId()) rewards.push_back({typeId, 1, typeId != EXPERIENCE_ITEM});
        for (const auto& [id, score] : scores_)
            if (Player* player = server().findPlayer(id); player && score.entered)
                domain<Letters>().giveOrSend(*player, rewards, rewardLetters::QUIZ);
    }

    bool needsTick() const override {
        return !scores_.empty() && now() != tickedAt_ && domain<ActivityCalendar>().running(QUIZ_ACTIVITY);
    }

    /// Once a second: the notice ahead of each new round, once a round, also where the clock jumped past its second.
    void tick(double) override {
        tickedAt_ = now();
        const auto end = domain<ActivityCalendar>().endOf(QUIZ_ACTIVITY);
        if (!end) return;
        const int64_t toNextRound = ROUND_SECONDS - (now() - startOf(*end)) % ROUND_SECONDS;
        if (toNextRound > NOTICE_AHEAD || *end - now() <= NOTICE_AHEAD || noticedRound_ == round()) return;
        noticedRound_ = round();
        moxproto::m_answer_ready_notify_toc notice;
        notice.set_left_seconds(toNextRound);
        for (Player* player : onTheMap()) player->send(notice);
    }

    int64_t startOf(int64_t end) const { return end - domain<ActivityCalendar>().lengthOf(QUIZ_ACTIVITY); }

    /// The round of the window under way, from 0.
    int64_t round() const {
        const auto end = domain<ActivityCalendar>().endOf(QUIZ_ACTIVITY);
        return end ? (now() - startOf(*end)) / ROUND_SECONDS : 0;
    }

    std::vector<Player*> onTheMap() {
        std::vector<Player*> players;
        for (Player* player : server().players())
            if (const MapCopy* copy = domain<Maps>().copyOf(*player); copy && copy->mapId == QUIZ_MAP_ID)
                players.push_back(player);
        return players;
    }

    void start(Player& player, InstanceRun& run) {
        const Cell entry = domain<Maps>().cellOf(player);
        for (int n = 0; n < ELDERS; ++n)
            domain<Monsters>().spawn(*run.copy, ELDER_TYPE, run.copy->freeCellNear(entry, ELDERS_APART + n));
        Score& score = scores_[player.id];
        score.name = player.name;
        if (!score.entered) score = {.name = player.name, .points = FIRST_SCORE, .entered = true};
        tell(player);
    }

    /// The question of that elder in this round: the elders share the table's rows out among them.
    static int64_t questionOf(int64_t elderId, int64_t round) {
        const auto& rows = gameconfig::answer();
        const int64_t count = std::ssize(rows);
        if (count == 0) return 0;
        auto row = rows.begin();
        std::advance(row, (elderId + round * ELDERS) % count);
        return (*row).question_id();
    }

    void ask(Player& player, const moxproto::m_monster_touch_tos& touch) {
        const MapCopy* copy = domain<Maps>().copyOf(player);
        if (!copy || copy->mapId != QUIZ_MAP_ID || !copy->monsters.contains(touch.monster_id()) ||
            !domain<ActivityCalendar>().running(QUIZ_ACTIVITY))
            return refuse<moxproto::m_answer_question_toc>(player, ERR_ACTIVITY_NOT_OPEN);
        Score& score = scores_[player.id];
        if (score.answered.contains({round(), touch.monster_id()}))
            return refuse<moxproto::m_answer_question_toc>(player, ERR_ASKED_ALREADY, ASKED_ALREADY);
        moxproto::m_answer_question_toc question;
        question.set_npc_id(touch.monster_id());
        question.set_question_id(questionOf(touch.monster_id(), round()));
        player.send(question);
    }

    void submit(Player& player, const moxproto::m_answer_submit_tos& answer) {
        Score* score = findIn(scores_, player.id);
        const auto row = gameconfig::answer().find(answer.question_id());
        moxproto::m_answer_submit_toc result;
        // An answer to another round's question, or a second one to this elder, counts for nothing; it is told as
        // too late all the same, so that the question asked just before the elders changed does not stay open.
        if (!score || !row || answer.question_id() != questionOf(answer.npc_id(), round()) ||
            !score->answered.insert({round(), answer.npc_id()}).second) {
            result.set_result(RESULT_TOO_LATE);
            return player.send(result);
        }
        const bool right = answer.answer() == row->right_answer();
        score->points += right ? RIGHT : WRONG;
        result.set_result(right ? RESULT_RIGHT : RESULT_WRONG);
        player.send(result);
        for (Player* other : onTheMap()) tell(*other);
    }

    /// The role's score and rank, the ranking and the time left.
    void tell(Player& player) {
        Standings<int64_t, const Score*> ranked;
        for (const auto& [id, score] : scores_)
            if (Player* role = server().findPlayer(id)) ranked.role(*role, score.points, &score);
        moxproto::m_answer_info_toc info;
        if (const auto* own = ranked.of(player)) info.set_my_score(own->score), info.set_my_rank(own->place);
        for (const auto& placed : ranked.places()) {
            auto& line = *info.add_ranks();
            line.set_rank(placed.place);
            line.set_role_name(placed.line->name);
            line.set_score(placed.score);
        }
        if (const auto end = domain<ActivityCalendar>().endOf(QUIZ_ACTIVITY)) info.set_left_time(*end - now());
        player.send(info);
    }

    struct Score {
        std::string name;
        int64_t points = 0;
        bool entered = false;
        /// The elders answered, by round.
        std::set<std::pair<int64_t, int64_t>> answered;
    };
    /// Of this window, by role.
    std::map<int64_t, Score> scores_;
    int64_t tickedAt_ = 0;
    /// The round whose end was last told, in the window under way.
    std::optional<int64_t> noticedRound_;
};

}  // namespace

DEVSERVER_DOMAIN(Quiz);

}  // namespace devserver
