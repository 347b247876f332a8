/*
 * Keeps the red dots of a bar's buttons in step with the model. Events and signals ask for keys
 * through `updateNoticeHandler`, which works them out at once or, in an open batch, gathers them
 * until its end. `updateNotice` then sets the dot, remembers the notice and sums up the bar, and
 * the summary travels over a signal in `MainUIModel` to the bar that has the arrow.
 */
#include "features/mainScreen/frame/FunctionBar.h"

#include "base/Batch.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/NewsDot.h"
#include "game/role/RoleEvents.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/DataGlobal.h"
#include "tables/voicePanel.h"
#include "ui/controls/Buttons.h"

namespace {

constexpr int64_t HINT_VOICE_ROW = 13, HINT_PAUSE_SECONDS = 10;

}  // namespace

FunctionBar::Hint FunctionBar::hintOf(const std::string& key) {
    if (key == "achievement") return callHook(mainUIHooks().getHeroTipNum) > 0 ? Hint::Reward : Hint::Stronger;
    if (key == "ranking") return Hint::Reward;
    return isOneOf(key, {"role", "realm", "skill", "stronger"}) ? Hint::Stronger : Hint::None;
}

void FunctionBar::refresh(const Keys& keys) {
    for (const auto& key : keys) updateNoticeHandler(key);
}

void FunctionBar::refreshOn(std::initializer_list<EventType> events, Keys keys) {
    listenAny(events, [this, keys = std::move(keys)] { refresh(keys); });
}

void FunctionBar::followNotices() {
    auto& model = MainUIModel::getInstance();
    watch(FuncNotices::getInstance().refreshed, &FunctionBar::updateNoticeHandler);
    refreshOn({EventType::FAMILY_ID_CHANGE_HANDLER}, {"family"});
    watch(model.familyIconRedPointTips, [this] { refresh({"family"}); });
    // Only "stronger" takes on `renewed`; the other three count as news only if their notice has
    // changed.
    watch(model.strongerNotice, [this](bool renewed) {
        updateNoticeHandler("stronger", renewed);
        refresh({"forge", "role", "practice"});
    });
}

void FunctionBar::followMoney() {
    refreshOn({EventType::ROLE_SILVER_CHANGED, EventType::ROLE_BSILVER_CHANGED, EventType::ROLE_BGOLD_CHANGED,
               EventType::ROLE_GOLD_CHANGED, EventType::ROLE_MOJING_CHANGE},
              {"forge", "stronger"});
    refreshOn({EventType::ROLE_MOJING_CHANGE}, {"guzhou"});
}

void FunctionBar::updateNoticeHandler(const std::string& key, bool renewed) {
    if (!Batch::open()) return updateNotice(key, renewed);
    // An empty list means that this batch has no call booked yet, so several keys still lead to
    // one update at the end.
    if (waiting_.empty()) Batch::atEnd(guard([this] { updateWaiting(); }));
    // A key keeps its first place and `renewed` sticks: "forge" asked with false and then with
    // true is worked out once, as renewed.
    const auto asked = std::ranges::find(waiting_, key, &std::pair<std::string, bool>::first);
    if (asked == waiting_.end())
        waiting_.emplace_back(key, renewed);
    else
        asked->second = asked->second || renewed;
}

void FunctionBar::updateWaiting() {
    // The list is emptied before the work starts, so a key asked for meanwhile goes into a new
    // list and does not disturb this loop.
    for (const auto& [key, renewed] : std::exchange(waiting_, {})) updateNotice(key, renewed);
}

void FunctionBar::updateNotice(const std::string& key, bool renewed) {
    // Sent before the button is looked up, so listeners also hear of keys that have no button
    // here.
    if (announcesRefreshes()) dispatchEvent<EventType::NOTIFY_RED_POINT_EVENT>({key});
    UIButton* button = buttonOf(key);
    if (!button) return;

    const FuncNotice notice = MainUIModel::getFuncRedNotice(key);
    showNewsDot(*button, notice.shown);
    // A key seen for the first time is compared with a default notice. The new notice has to be
    // stored before `summarise` reads them all.
    const bool changed = std::exchange(notices_[key], notice) != notice;
    summarise(key);
    if (notice.shown && (changed || renewed)) onNews(key);
}

void FunctionBar::summarise(const std::string& key) {
    const bool any = std::ranges::any_of(notices_, [](const auto& entry) { return entry.second.shown; });
    // The expanded state is part of the comparison, so the first summary after opening or closing
    // the bar is sent even if the dots are the same.
    const std::pair summary{any, isExpanded()};
    if (std::exchange(lastSummary_, summary) != summary) MainUIModel::getInstance().bottomHaveRedDot.emit({any, key});
}

void FunctionBar::addArrow(std::string picture, std::function<void()> onClick) {
    // The button must be stored before a summary arrives, as `showArrowDot` does nothing without
    // it.
    arrowBtn_ = place("menuArrow", ui::newCustomButton(std::move(picture), std::move(onClick)));
    if (dataGlobal().isShenHeFu()) return;
    watch(MainUIModel::getInstance().bottomHaveRedDot, [this](const NoticeSummary& summary) {
        arrowHasNotice_ = summary.isHaveNotice;
        showArrowDot();
    });
}

void FunctionBar::setExpanded(bool expanded) {
    isExpand_ = expanded;
    showArrowDot();
}

void FunctionBar::showArrowDot() {
    // `arrowHasNotice_` is kept while the bar is expanded, so the dot can return when it closes.
    if (arrowBtn_) showNewsDot(*arrowBtn_, arrowHasNotice_ && !isExpanded());
}

void FunctionBar::speakHint() {
    const int64_t now = Clock::unixSeconds();
    // Exactly ten seconds is still too soon: after a hint at 100, 110 is refused and 111 speaks. A
    // refused call leaves the time as it was, so repeated calls do not lengthen the pause.
    if (lastVoiceTime_ && now - *lastVoiceTime_ <= HINT_PAUSE_SECONDS) {
        gprint("声音播放太快");
        return;
    }
    lastVoiceTime_ = now;
    const auto voice = gameconfig::voicePanel().find(HINT_VOICE_ROW);
    if (voice && !voice->open_voice().empty()) GameMusicManager::playEffect2(voice->open_voice());
}
