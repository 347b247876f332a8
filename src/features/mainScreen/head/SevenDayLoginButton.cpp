/*
 * Finds the first day of the seven-day login whose reward is not yet claimed and draws one button
 * for it, with a level demand, a claim mark or a count-down to midnight below the icon. Nothing is
 * drawn in build: the content comes with the notice event, which rebuilds it from nothing. A
 * change of map touches only the visibility and keeps the content.
 */
#include "features/mainScreen/head/SevenDayLoginButton.h"

#include "config/derived/Activities.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/NewsDot.h"
#include "features/mainScreen/ScreenMaps.h"
#include "game/role/RoleModel.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/util/Dates.h"
#include "runtime/util/Durations.h"
#include "ui/controls/Buttons.h"

namespace {

constexpr int SHOWN_FROM_LEVEL = 50, DAY_COUNT = 7;
constexpr int64_t SEVEN_DAY_WELFARE = 3;

// A day with two or more rewards has a picture for each sex, any other day a single one. The clamp
// keeps the file name within the two sexes: a sex of 0 uses picture 1.
std::string iconOfDay(int day) {
    const auto* reward = gameconfig::welfare2()[SEVEN_DAY_WELFARE].find(day);
    if (reward && reward->reward1().size() > 1)
        return fmt::format("icon/sevenday/icon_{}_{}.png", day, std::clamp(myRole().sex(), 1, 2));
    return fmt::format("icon/sevenday/icon_{}.png", day);
}

/// To the server's midnight, when the next day's reward comes due, whatever the device's zone.
std::string timeToMidnight() {
    return GameUtil::secondFormatTime(GameUtil::getTodayLeftTime());
}

void openSevenDayPage() {
    openPanel<EventType::OPEN_CLOSE_ONLINEREWARD_VIEW>({.showSevenDayLogin = true}, {.index = 1});
}

}  // namespace

void SevenDayLoginButton::build() {
    listen<EventType::FLESH_SYSTEM_NOTICE>(&SevenDayLoginButton::refresh);
    listen<EventType::CHANGED_MAP_A>(&SevenDayLoginButton::checkVisibleSevenDayLoginBtn);
}

void SevenDayLoginButton::refresh() {
    // Clearing comes before the checks, so each early return leaves the layer empty: no record
    // from the hook, a level below 50, or a server for which isShenHeFu holds.
    removeAllChildren();
    const auto record = callHook(mainUIHooks().get7DayServerData);
    if (!record || myRole().level() < SHOWN_FROM_LEVEL || dataGlobal().isShenHeFu()) return;
    for (int day = 1; day <= DAY_COUNT; ++day) {
        const int* status = nth(record->reward_status, day);
        // Days without a status and claimed days are passed over, and the first one left ends the
        // search. With days 1 and 2 claimed, day 3 is shown even if later days are open too.
        if (!status || *status >= SevenDayRecord::CLAIMED) continue;
        createSevenDayLoginBtn(day, *status == SevenDayRecord::CLAIMABLE, record->openLevel);
        break;
    }
    checkVisibleSevenDayLoginBtn();
}

void SevenDayLoginButton::createSevenDayLoginBtn(int day, bool claimable, int openLevel) {
    auto& button = place("button", ui::newCustomButton("icon/sevenday/btn_select.png", openSevenDayPage));
    setPicture("dayIcon", iconOfDay(day));
    place("statusBg", ui::new9Spr("#mainui/mainui_time_bg.png"));
    // The level is tested before the claim: a claimable reward still shows the level demand,
    // without a dot, while the role is below openLevel.
    if (myRole().level() < openLevel) {
        setText("status", fmt::format("{}级可领取", openLevel));
    } else if (claimable) {
        setPicture("claim", "#mainui/mainui_get_enable.png");
        showNewsDot(button, true);
    } else {
        addCountDown();
    }
}

void SevenDayLoginButton::addCountDown() {
    // The strip has no colon, which leaves a gap for each dot.
    auto& digits = place("countDown", ui::newLabelAtlas(timeToMidnight(), {"number/mainui_countdown.png"}));
    setPicture("dot1", "#mainui/mainui_time_dot.png");
    setPicture("dot2", "#mainui/mainui_time_dot.png");
    // The remaining time is worked out anew on each tick instead of being counted down, so a late
    // tick causes no lasting error.
    digits.runEvery(1, [&digits] { digits.setString(timeToMidnight()); });
}

void SevenDayLoginButton::checkVisibleSevenDayLoginBtn() {
    setVisible(!ScreenMaps::isAwayFromHomeServer());
}
