/*
 * Builds the arena's three windows: the side panel, the ranking and the duel result. Each build()
 * places widgets under string keys, and later updates find them again by those keys, so a key must
 * match between both uses. The side panel and the ranking watch values of CrossServerModel and
 * redraw when these change, while the result window reads its value once. The side panel chooses
 * its layer from the current map, and both layers place a "time" widget so that they can share one
 * countdown.
 */
#include "features/crossServer/oneVsOne/OneVsOneViews.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "config/codes/Arena1v1Codes.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "runtime/state/GameGlobal.h"
#include "tables/cross1V1.h"
#include "ui/lists/RankingList.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int32_t WHOLE_RANKING = 1;
constexpr int64_t CLOSES_AFTER = 10;
/// Places 1 to 3 show their medal.
constexpr int64_t MEDALLED = 3;

// Keyed by the stage number in the state message. The preliminary stage is shown as a count
// instead and needs no entry here.
const std::map<int, std::string> STAGE_NAMES{{11, "16强决赛"}, {12, "8强决赛"},  {13, "4强决赛"},
                                             {14, "双王之争"}, {15, "真龙之战"}, {100, "赛事落幕"}};
// Keyed by the same stage numbers, but worded as the round in which the role stopped.
const std::map<int, std::string> KNOCKED_OUT_IN{{11, "十六强"}, {12, "八强"}, {13, "四强"}, {14, "半决赛"}};

CrossServerModel& oneVsOneViewsModel() {
    return CrossServerModel::getInstance();
}

// The local server's arena reads the same row 1, so the limits and rewards shown here match what
// it applies.
gameconfig::cross1V1Row arena() {
    return gameconfig::cross1V1().at(1);
}

// Negative time counts as zero, and minutes don't roll over into hours: 125 gives "02:05" and 3700
// gives "61:40".
std::string minutesAndSeconds(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string fighterName(const moxproto::p_cross_1v1_fighter& fighter) {
    return "[" + fighter.server_name() + "]" + fighter.name();
}

}  // namespace

void CSOneVsOneInfoView::build() {
    place("rank", ui::opensPanel(ui::newYellow3Button("查看排名"), EventType::OPEN_CLOSE_CSONEVSONE_RANK_VIEW));
    if (CrossServerModel::currentMap() == arena().waitMapID()) return createWaitLayer();
    createFightLayer();
}

void CSOneVsOneInfoView::createWaitLayer() {
    place("place", ui::newLabel("我的排名：", 20, ui::color::white));
    place("score", ui::newLabel("我的战功：0", 20, ui::color::white));
    place("stage", ui::newLabel("赛事进度：", 20, ui::color::white));
    place("time", ui::newMultiLabel({{"等待倒计时：", ui::color::white}, {minutesAndSeconds(0), ui::color::green}}));
    watch(oneVsOneViewsModel().rankInfo, &CSOneVsOneInfoView::showStanding);
    watch(oneVsOneViewsModel().loseInfo, &CSOneVsOneInfoView::showElimination);
    watch(oneVsOneViewsModel().csState, &CSOneVsOneInfoView::showStage);
    // A time of 0 means that the notice carries no end, so the countdown already running is left
    // alone.
    watch(oneVsOneViewsModel().noticeMsg, [this](const moxproto::m_cross_1v1_notify_toc& notice) {
        if (notice.time() != 0) countDownTo(notice.time());
    });
    listen<EventType::UPDATE_SPARE_TIME>([this](const SpareTime& time) { countDownTo(time.countdown); });
}

void CSOneVsOneInfoView::createFightLayer() {
    place("time", ui::newMultiLabel({{"战斗倒计时：", ui::color::white}, {minutesAndSeconds(0), ui::color::red}}));
    place("fighter1", ui::newLabel(myRole().role_name(), 20, ui::color::green));
    place("vs", ui::newLabel("VS", {.fontSize = 20, .color = ui::color::green, .outline = 1}));
    place("fighter2", ui::newLabel("你的对手", 20, ui::color::red));
    // An end time that BossModel already holds is applied at once, as the listener below hears
    // only later updates.
    if (const auto spare = BossModel::getInstance().getSpareTime()) countDownTo(*spare);
    listen<EventType::UPDATE_SPARE_TIME>([this](const SpareTime& time) { countDownTo(time.countdown); });
    // This is tied to the change signal alone, so a notice already held when the layer is built
    // does not replace the time set above.
    oneVsOneViewsModel().noticeMsg.changed.connect(*this, [this] {
        if (oneVsOneViewsModel().noticeMsg->time() != 0) countDownTo(oneVsOneViewsModel().noticeMsg->time());
    });
    watch(oneVsOneViewsModel().pkInfo, &CSOneVsOneInfoView::updateFightInfo);
}

// Takes a moment in time, not a duration. Segment 2 is the digits after the caption, so both
// layers must keep that order. The callbacks hold a reference to the "time" widget, which
// therefore has to be placed first and to last as long as the countdown.
void CSOneVsOneInfoView::countDownTo(int64_t endTime) {
    auto& time = get<MultiLabel>("time");
    remain_.until(endTime, {.onSecond = [&time](int64_t left) { time.setString(minutesAndSeconds(left), 2); },
                            .onEnd = [&time] { time.setString(minutesAndSeconds(0), 2); }});
}

// A rank_id of 0 means no place yet and leaves the caption without a number. Once the role is
// knocked out, only the merit is refreshed: the local server sends the standing right after the
// loss, and without the check it would overwrite the red knock-out text.
void CSOneVsOneInfoView::showStanding() {
    const auto own = oneVsOneViewsModel().ownStanding();
    if (!isLose_)
        setText("place", "我的排名：" + (own.rank_id() != 0 ? std::to_string(own.rank_id()) : std::string()),
                ui::color::white);
    setText("score", fmt::format("我的战功：{}", own.score()));
}

// A type without an entry, such as 0, returns before the flag is set, so the place line keeps
// following the ranking. Type 13 gives "你已止步四强".
void CSOneVsOneInfoView::showElimination() {
    const auto round = KNOCKED_OUT_IN.find(oneVsOneViewsModel().loseInfo->type());
    if (round == KNOCKED_OUT_IN.end()) return;
    setText("place", "你已止步" + round->second, ui::color::red);
    isLose_ = true;
}

// Type 0 is what a role outside the contest gets, and it leaves the label untouched. In the
// preliminaries parm is the number already fought, so 3 with a primaryNum of 10 reads "3/10". A
// stage without a name shows the bare caption.
void CSOneVsOneInfoView::showStage() {
    const auto& state = oneVsOneViewsModel().csState.get();
    if (state.type() == 0) return;
    std::string progress;
    if (state.type() == ARENA1V1_PRELIMINARY)
        progress = fmt::format("{}/{}", state.parm(), arena().primaryNum());
    else if (const auto name = STAGE_NAMES.find(state.type()); name != STAGE_NAMES.end())
        progress = name->second;
    setText("stage", "赛事进度：" + progress, ui::color::white);
}

// The list is taken in the order sent, and the local server puts the role itself first. With fewer
// than two entries, the remaining labels keep the text from createFightLayer.
void CSOneVsOneInfoView::updateFightInfo() {
    const auto& fighters = oneVsOneViewsModel().pkInfo->role_list();
    if (fighters.size() >= 1) setText("fighter1", fighterName(fighters[0]));
    if (fighters.size() >= 2) setText("fighter2", fighterName(fighters[1]));
}

void CSOneVsOneRankView::build() {
    setTitleTxt("跨服排名", 25);
    auto& ranking = place("list", ui::newRankingList({.columns = {{"排名"}, {"玩家名", 2}, {"积分"}},
                                                      .medalPicture = "#crossServer/medal{}.png"}));
    const auto showRanking = [&ranking] {
        const auto whole = oneVsOneViewsModel().rankInfo->find(WHOLE_RANKING);
        if (whole == oneVsOneViewsModel().rankInfo->end()) return ranking.show(std::vector<RankingRow>{});
        // Sorting works on a copy, so the list held by the model keeps its order. Entries with
        // equal rank_id stay in the order they arrived.
        auto entries = whole->second;
        std::ranges::stable_sort(entries, {}, &moxproto::p_cross_1v1_rank::rank_id);
        ranking.show(entries, [](const moxproto::p_cross_1v1_rank& entry, int) {
            const bool mine = entry.role_id() == myRole().role_id();
            // Clamping comes before the narrowing cast and folds every place past the medals into
            // one value: 2 stays 2, while 4 and 250 both become 4.
            return RankingRow{
                .cells = {std::to_string(entry.rank_id()), "[" + entry.server_name() + "]" + entry.role_name(),
                          std::to_string(entry.score())},
                .mine = mine,
                .place = static_cast<int>(std::clamp<int64_t>(entry.rank_id(), 0, MEDALLED + 1)),
                .color = mine ? ui::color::green : ui::color::blue};
        });
    };
    watch(oneVsOneViewsModel().rankInfo, showRanking);
}

void CSFinishView::build() {
    const auto& result = oneVsOneViewsModel().resultInfo.get();
    const auto row = arena();
    // A bye counts as a win for the pictures and the amounts, and differs only in its message,
    // which has no opponent to name.
    const bool won = isOneOf(result.type(), {ARENA1V1_RESULT_WON, ARENA1V1_RESULT_BYE});
    if (won || result.type() == ARENA1V1_RESULT_LOST) {
        setPicture("bg", won ? "#csFinish/win.png" : "#csFinish/lose.png");
        setPicture("title", won ? "#csFinish/winTitle.png" : "#csFinish/loseTitle.png");
    }
    const TextStyle line{.fontSize = 22, .color = ui::color::white, .shadow = Vec2{2, -2}};
    if (result.type() == ARENA1V1_RESULT_WON)
        place("message", ui::newMultiLabel({{"恭喜您成功击败(" + result.server_name() + ")", ui::color::white},
                                            {result.role_name(), ui::color::yellow1}},
                                           {.fontSize = 22}));
    else if (result.type() == ARENA1V1_RESULT_BYE)
        place("message", ui::newLabel("恭喜你,本轮对手轮空,获得胜利", line));
    else if (result.type() == ARENA1V1_RESULT_LOST)
        place("message", ui::newMultiLabel({{"很遗憾，您被(" + result.server_name() + ")", ui::color::white},
                                            {result.role_name(), ui::color::yellow1},
                                            {"击败！", ui::color::red}},
                                           {.fontSize = 22}));
    // With any other result type the two reward lines keep their captions but show no amount.
    const bool shown = won || result.type() == ARENA1V1_RESULT_LOST;
    // The amounts come from the arena table, not from the result message, which brings only the
    // type and the opponent.
    place("honour",
          ui::newMultiLabel({{"获得荣誉:", ui::color::white},
                             {shown ? std::to_string(won ? row.winScore() : row.loseScore()) : "", ui::color::green}},
                            {.fontSize = 22}));
    place("exp",
          ui::newMultiLabel({{"获得经验:", ui::color::white},
                             {shown ? std::to_string(won ? row.winExp() : row.loseExp()) : "", ui::color::green}},
                            {.fontSize = 22}));
    place("confirm", ui::newYellow1Button("确 定", [this] { close(); }));
    closing_.lasting(CLOSES_AFTER, {.onEnd = [this] { close(); }});
}
