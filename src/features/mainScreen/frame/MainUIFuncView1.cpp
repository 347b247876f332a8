/*
 * Lays out a row of function buttons and greys those whose conditions are unmet, with a lock on
 * top. Each locked one is kept in locked_ until a change of level or grade finds it open; then its
 * lock blinks away and its notices are refreshed. Handlers and locked_ point into entries_, so
 * that list must not change after build.
 */
#include "features/mainScreen/frame/MainUIFuncView1.h"

#include "engine/Action.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "runtime/util/Dates.h"

namespace {

constexpr float MAIN_UI_FUNC_VIEW_1_BUTTON_STEP = 70;

bool isLocked(const BottomFuncEntry& entry) {
    // An opendays of 0 or less sets no condition on the day.
    return myRole().level() < entry.openlv || myRole().grade() < entry.openjj ||
           (entry.opendays > 0 && GameUtil::getFewDaysAfterOpenSever() < entry.opendays);
}

void onTapped(const BottomFuncEntry& entry, const Node& button) {
    if (!entry.checkLevel()) return;
    if (myRole().grade() < entry.openjj)
        return ui::showTip(HtmlUtil::escape("转生等级达到" + GameUtil::getFlyRaiseName(entry.openjj) + "开启"));
    if (entry.openday > 0 && GameUtil::getFewDaysAfterOpenSever() < entry.openday)
        return ui::showTip(HtmlUtil::format("开服第{}天开启", entry.openday));
    entry.run(button);
}

}  // namespace

void MainUIFuncView1::build() {
    Vec2 position = layout().getPosition(isDownChange_ ? "firstButtonMirrored" : "firstButton", getContentSize());
    for (const BottomFuncEntry& entry : entries_) {
        if (!entry.isShown()) continue;
        addButton(entry, position);
        // A mirrored row starts at its own place and steps 70 to the left. A hidden entry is
        // passed over before the step and leaves no gap.
        position.x += isDownChange_ ? -MAIN_UI_FUNC_VIEW_1_BUTTON_STEP : MAIN_UI_FUNC_VIEW_1_BUTTON_STEP;
    }

    followNotices();
    refreshOn({EventType::ROLE_GRADE_CHANGED}, {"bag"});
    refreshOn({EventType::BAG_GOODS_CHANGE2}, {"stronger", "bag", "family", "forge"});
    listenAny({EventType::ROLE_LEVEL_CHANGED, EventType::ROLE_GRADE_CHANGED}, &MainUIFuncView1::unlockOpenButtons);
    refresh({"ranking", "achievement", "bag", "stronger", "role", "skill", "setting", "family", "rechargeFangSong",
             "practice"});
}

void MainUIFuncView1::addButton(const BottomFuncEntry& entry, Vec2 position) {
    auto& button = ui::addChild(*this, ui::newCustomButton(entry.picture), position);
    button.setName(entry.key);
    button.onClick([&entry, &button] { onTapped(entry, button); });
    keyBtnTbl_[entry.key] = &button;
    entry.offerAhead(button);
    if (isLocked(entry)) {
        button.setGreyEffect(true);
        locked_.push_back({&entry, &button, &ui::addCentered(button, ui::newSpr("#common/lock3.png"))});
    }
    if (!entry.name.empty()) dispatchEvent<EventType::REG_GUIDE_BTN>({"MainUIView_" + entry.name, &button});
}

void MainUIFuncView1::unlockOpenButtons() {
    Keys opened;
    // Erasing an entry as it opens keeps a later change from blinking its lock again.
    std::erase_if(locked_, [&opened](const LockedButton& locked) {
        if (isLocked(*locked.entry)) return false;
        // Holds the button pointer itself, as the LockedButton is erased before the blink ends.
        const auto ungrey = [button = locked.button] { button->setGreyEffect(false); };
        // The lock runs this sequence itself, so its removal has to come last.
        locked.lock->runAction(act::sequence(act::blink(1, 5), act::call(ungrey), act::removeSelf()));
        opened.push_back(locked.entry->key);
        return true;
    });
    // A feature's rules count nothing while it is closed, and nothing else asks again when it opens.
    refresh(opened);
}

Node* MainUIFuncView1::getFuncBtnByIndex(int index) const {
    const auto* entry = nth(entries_, index);
    if (!entry || MainUIModel::getInstance().getMainUIState() == MAINUI_STATE_NORMAL) return nullptr;
    return buttonOf(entry->key);
}
