/*
 * Draws a ladder fight from start to finish: the choice of an opponent, the count on the fight's
 * map, and the outcome. The challenge panel asks for mirrors as it opens and is redrawn by
 * UPDATA_CROSSQUALIFYINGCHALLENGE_VIEW; picking a mirror sends the challenge and closes the
 * panels. The count and the result live on the options of the request that opens them and ask the
 * server nothing. The result's button leads back to the main panel and, after a fight, to the
 * challenge panel too, where the next round starts.
 */
#include "features/crossEvents/ladder/CrossQualifyingFight.h"

#include <fmt/format.h>

#include "features/crossEvents/ladder/LadderBadges.h"
#include "game/animation/Figures.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_rankmatch.send.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "tables/cross_rankmatch.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int CROSS_QUALIFYING_FIGHT_CARDS = 4;
// Seconds to count when the map's reply carries no start time: one for each of the four pictures.
constexpr int64_t FIRST_COUNT = 4;
constexpr int64_t DEFAULT_REFRESH_GOLD = 200;

CrossQualifyingModel& crossQualifyingFightModel() {
    return CrossQualifyingModel::getInstance();
}

/// The picture of each second before the fight: 3, 2 and 1, and the last second its own.
int countPicture(int64_t left) {
    switch (left) {
        case 4: return 3;
        case 3: return 2;
        case 2: return 1;
        case 1: return 4;
        // A longer count stands on the 3 until it comes down to four: with 10 seconds left the
        // picture is still 3.
        default: return 3;
    }
}

// A standing without a row gives an empty name, so a sentence built from it merely lacks the name.
std::string danName(const LadderStanding& standing) {
    const auto row = CrossQualifyingModel::getDanVOBy_dan_level(standing.dan, standing.danLevel);
    return row ? row->dan_name() : "";
}

}  // namespace

// The labels get starting figures that stand until the first reply. The listener is set before the
// request goes out, so the reply finds it.
void crossQualifyingChallengeView::build() {
    setTitleTxt("挑 战 对 手");
    setPicture("classPic", fmt::format("#crossQualifyingChallenge/{}.png", myRole().category()));
    setText("times", "今日挑战次数：15");
    setText("power", "我的战力：" + std::to_string(myRole().combat_power()));
    setText("free", "免费次数：3");
    place("refresh", ui::newGreen1Button("换一批", send::m_cross_rankmatch_refresh_mirror_tos));
    const auto row = gameconfig::cross_rankmatch().find(1);
    // The price is that of the table's row 1, or 200 without such a row. The button's lambdas copy
    // it, because they run after build has returned.
    const int64_t price = row ? row->refresh_gold() : DEFAULT_REFRESH_GOLD;
    // Placed hidden, but placed: showFreeRefreshes looks it up by name and shows it once no free
    // refresh is left.
    place("buy", ui::newAddButton([price] {
              ui::confirm(HtmlUtil::format("是否确定花费{}钻石购买1次刷新对手次数？", price),
                          [] { send::m_cross_rankmatch_buy_refresh_num_tos(1); });
          }))
        .setVisible(false);
    listen<EventType::UPDATA_CROSSQUALIFYINGCHALLENGE_VIEW>(&crossQualifyingChallengeView::showUpdate);
    send::m_cross_rankmatch_mirror_info_tos();
}

void crossQualifyingChallengeView::showUpdate(const LadderMirrors& update) {
    // News of a purchase carries no mirrors, so it has to end here; read further, its empty
    // message would show 0 challenges and clear the cards. The count comes from the model, which
    // must therefore be set before the event is dispatched.
    if (update.buyRefreshNum) return showFreeRefreshes(crossQualifyingFightModel().getRefreshMirrorTimes());
    const auto& mirrors = update.mirrors;
    showFreeRefreshes(mirrors.free_mirror_num());
    challengeTimes_ = mirrors.free_challenge_num();
    setText("times", "今日挑战次数：" + std::to_string(mirrors.free_challenge_num()));
    showMirrors(mirrors);
    autoRefresh(mirrors.auto_refresh_now());
}

void crossQualifyingChallengeView::showFreeRefreshes(int64_t count) {
    setText("free", "免费次数：" + std::to_string(count));
    get<Node>("buy").setVisible(count <= 0);
}

void crossQualifyingChallengeView::showMirrors(const moxproto::m_cross_rankmatch_mirror_info_toc& mirrors) {
    for (int card = 1; card <= CROSS_QUALIFYING_FIGHT_CARDS; ++card) {
        const std::string name = "card" + std::to_string(card);
        // Cards count from 1, the message's list from 0. With two mirrors, cards 1 and 2 are
        // drawn, and cards 3 and 4 left from a longer list are removed; a fifth mirror would not
        // be drawn.
        const auto* mirror = card <= mirrors.mirror_list_size() ? &mirrors.mirror_list(card - 1) : nullptr;
        if (!mirror) {
            if (Node* old = find(name)) old->removeFromParent();
            continue;
        }
        auto& view = place(name, ui::newView("crossQualifyingChallengeView.card"));
        setOwnPicture(view, "frame", "#crossQualifyingChallenge/", fmt::format("bg_{}", mirror->dan()));
        setOwnPicture(view, "class", "#crossQualifyingChallenge/", fmt::format("min_{}", mirror->category()));
        view.setText("name", "[" + mirror->server_name() + "]" + mirror->role_name());
        view.setText("power", "战力：" + std::to_string(mirror->power()));
        const auto row = CrossQualifyingModel::getDanVOBy_dan_level(mirror->dan(), mirror->dan_level());
        view.setText("dan", row ? row->dan_name() : "", ui::color::yellow);
        // The lambda copies the role's id, since the message that `mirror` points into need not
        // outlive this call.
        view.place("challenge", ui::newGreen3Button("挑战", [this, id = mirror->role_id()] { challenge(id); }))
            .setGrey(mirror->is_challenge());
    }
}

// Counts down to the moment `at` on the server's clock, then asks for new mirrors. A moment
// already past gets no countdown, but a single request at once.
void crossQualifyingChallengeView::autoRefresh(int64_t at) {
    const auto show = [this](int64_t left) { setText("autoRefresh", Helper::int2time(left) + "后自动刷新对手"); };
    if (at > gameGlobal().serverTime) {
        autoRefresh_.until(at, {.onSecond = show, .onEnd = [show] {
                                    show(0);
                                    send::m_cross_rankmatch_mirror_info_tos();
                                }});
        return;
    }
    // A countdown from an earlier reply may still be running; it would write over the zero and
    // send a request of its own.
    autoRefresh_.stop();
    show(0);
    // The flag is not cleared again, so one panel makes this request once. Without it, replies
    // that kept carrying a past moment, such as 0, would each set off another request, without
    // end.
    if (forceRefresh_) return;
    forceRefresh_ = true;
    send::m_cross_rankmatch_mirror_info_tos();
}

void crossQualifyingChallengeView::challenge(int64_t roleId) const {
    // Until the first reply the count is empty and is taken as 0, so no challenge goes out.
    if (challengeTimes_.value_or(0) <= 0) return ui::showTip("今日挑战次数已用完，请明日再来！");
    send::m_cross_rankmatch_challenge_tos(roleId);
    // The request is already sent, and the panel's own closing comes last, so nothing here uses
    // the panel after it.
    closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGCHALLENGE_VIEW);
}

CrossQualifyingFbView::CrossQualifyingFbView(const OpenCloseRequest& request)
    : record_(optionsOf<EventType::OPEN_CLOSE_CROSSQUALIFYING_COUNTTIME_VIEW>(request)) {}

void CrossQualifyingFbView::build() {
    // With a start time the count is what remains of it: a start at 1000 on a clock of 997 gives
    // 3, which begins on picture 2.
    const int64_t first =
        record_.has_start_attack_time() ? record_.start_attack_time() - gameGlobal().serverTime : FIRST_COUNT;
    // A start already reached skips the pictures and goes straight to the fight's seconds.
    if (first <= 0) return fightTime();
    const auto show = [this](int64_t left) {
        setPicture("picture", fmt::format("#crossQualifyingCountTime/{}.png", countPicture(left)));
    };
    countdown_.lasting(static_cast<double>(first), {.onSecond = show, .onEnd = [this] {
                                                        if (Node* picture = find("picture"))
                                                            picture->removeFromParent();
                                                        // fightTime sets the same Deadline anew, so the
                                                        // count to the start and the count of the fight do
                                                        // not run side by side.
                                                        fightTime();
                                                    }});
}

// Counts to the end's own moment and not for a fixed length, so a view opened late shows just the
// seconds that remain.
void CrossQualifyingFbView::fightTime() {
    auto& digits = place("time", ui::newLabelAtlas("0", {"number/crossQualifying.png", {39, 52}, '0'}));
    // The atlas begins at '0', and the minus sign comes before it in ASCII, so a negative number
    // would have no picture for its sign.
    const auto show = [&digits](int64_t left) { digits.setString(std::to_string(std::max<int64_t>(0, left))); };
    // It closes once the end has passed.
    countdown_.until(record_.end_attack_time(),
                     {.onSecond = show,
                      .onEnd = [] { closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_COUNTTIME_VIEW); },
                      .showsZero = true});
}

crossQualifyingResultView::crossQualifyingResultView(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}),
      result_(optionsOf<EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW>(request)) {}

void crossQualifyingResultView::build() {
    stretchOverTheScreen(*this);
    const bool fight = result_.stytle == LadderResult::FIGHT;
    // Both outcomes share the page and its big block of the new standing; the layout chosen here
    // decides which other parts there are to fill.
    auto& page =
        place("page", ui::newView(fight ? "crossQualifyingResultView.fight" : "crossQualifyingResultView.season"));
    page.place("big", newDanBlock({.folder = "crossQualifyingResult", .standing = result_.newStanding}));
    if (fight) return buildFight(page);
    page.setText("inherit", "新赛季段位继承", ui::color::yellow);
    page.place("continue", ui::newYellow2Button("继续", [] {
                   closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW);
                   openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
               }));
}

void crossQualifyingResultView::buildFight(BaseLayer& page) {
    page.setPicture("banner", fmt::format("#crossQualifyingResult/{}.png", result_.is_win ? "vectory" : "false"));
    const auto small = [](const LadderStanding& standing) {
        // At half size a name would be too small to read; the sentence below names both levels.
        return newDanBlock(
            {.folder = "crossQualifyingResult", .standing = standing, .scale = 0.5f, .arc = false, .showName = false});
    };
    page.place("old", small(result_.oldStanding));
    page.place("new", small(result_.newStanding));
    page.setText("outcome", outcomeSentence(result_));
    // The row goes by the outcome alone. Without one the strip is empty and the experience reads
    // +0, but the panel still opens.
    const auto reward = crossQualifyingFightModel().getRankMatch_rewardVO(
        result_.is_win ? CrossQualifyingModel::WIN_REWARD : CrossQualifyingModel::LOSS_REWARD);
    page.place("rewards", ui::newRewardStrip(reward ? rewardsForMyClass(*reward) : ItemList{}, {.scale = 0.8f}));
    page.setText("exp", "经验值：+" + std::to_string(reward ? reward->exp() : 0), ui::color::green);
    page.place("continue", ui::newYellow2Button("继续", [] {
                   closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW);
                   openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
                   openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGCHALLENGE_VIEW);
               }));
}

std::string outcomeSentence(const LadderResult& result) {
    const LadderStanding& before = result.oldStanding;
    const LadderStanding& after = result.newStanding;
    std::string change;
    // With dan and level equal, only the stars can differ: {1,2,3} to {1,2,1} after a loss reads
    // 减少1颗星. Otherwise both levels are named: {1,3,3} to {2,1,1} after a win reads
    // 倔强青铜I提升到秩序白银III.
    if (before.dan == after.dan && before.danLevel == after.danLevel) {
        change = before.starNum == after.starNum ? danName(before) + "保持不变"
                                                 : danName(before) + (result.is_win ? "增加" : "减少") + "1颗星";
    } else {
        change = danName(before) + (result.is_win ? "提升到" : "下降到") + danName(after);
    }
    return "本局比赛结果：" + change;
}
