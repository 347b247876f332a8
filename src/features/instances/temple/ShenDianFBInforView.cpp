/*
 * Shows the state of a temple level and runs the three delays that follow from it: the unlocking
 * of the next button, the automatic move to the next level, and the closing count. The view
 * watches TempleModel's values, and each change of progress first undoes the earlier unlock and
 * pointer and then asks the model anew what is allowed. Changes of trust come back through the
 * model too: the button sets the value there, and the watcher changes the picture and the count.
 */
#include "features/instances/temple/ShenDianFBInforView.h"

#include <fmt/format.h>

#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/temple/ItemMarkup.h"
#include "features/instances/temple/TempleController.h"
#include "features/instances/temple/TempleModel.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "game/util/Names.h"
#include "ui/basics/Atlases.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr double UNLOCK_DELAY = 1.5;
constexpr float SECONDS_BETWEEN_CLICKS = 2;
constexpr int MONTH_CARD_TAB = 4;
constexpr const char *TRUST_PICTURE = "#shendian/autoFight.png", *STOP_PICTURE = "#shendian/stop.png";

const TempleModel& shenDianFBInforViewModel() {
    return TempleModel::getInstance();
}

void announce(int64_t seconds, const Markup& what) {
    NotifyOnScreen::add(HtmlUtil::format("{}{}", seconds, what), {.holdSeconds = 1.5f});
}

void offerMonthCard() {
    ui::createAlertView(
        {.desc = "需要150级或购买王者、至尊月卡才能托管",
         .btns = {{}, {"购买月卡", [] { openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW, {.index = MONTH_CARD_TAB}); }}},
         .alertTag = "shendianfbinforview_tequan",
         .needCheckBox = true});
}

}  // namespace

void ShenDianFBInforView::build() {
    ui::usePlist(*this, "shendian");
    // The buttons are placed before the watches are set up, because the handlers look them up by
    // name.
    place("trustBtn", ui::newCustomButton(TRUST_PICTURE, [this] { toggleTrust(); }));
    place("nextBtn", ui::newGreen3Button("下一关", TempleController::enterNextLevel))
        .setCoolingTime(SECONDS_BETWEEN_CLICKS)
        .setGrey(true);
    placeTimeLine({.prefix = "剩余时间：", .format = GameUtil::getFormatTimes2, .onTick = [this](int64_t left) {
                       warnOfTimeOut(left);
                   }});
    watch(DungeonModel::getInstance().endTime, &FbBaseView::updateTime);

    watch(shenDianFBInforViewModel().levelMap, &ShenDianFBInforView::setExpAndReward);
    watch(shenDianFBInforViewModel().bosses, &ShenDianFBInforView::setMonsterInfor);
    watch(shenDianFBInforViewModel().progress, &ShenDianFBInforView::followProgress);
    watch(shenDianFBInforViewModel().trusting, [this](bool trusting) {
        // The picture shows what a tap will do, so while trusting it is the one for stopping.
        get<UIButton>("trustBtn").changeBtnImg({trusting ? STOP_PICTURE : TRUST_PICTURE});
        armAutoNext();
    });
}

void ShenDianFBInforView::setExpAndReward() {
    const auto level = TempleModel::currentLevel();
    // Outside a temple level the last texts are kept.
    if (!level) return;
    setText("name", GameUtil::getMapName(level->map()));
    place("exp", ui::newValueLabel("本关经验：", text::number(TempleModel::expOf(*level))));
    place("totalExp", ui::newValueLabel("通关总经验：", text::number(TempleModel::totalExpOf(*level))));
    setHtml("item", itemMarkup(level->reward_item(), ui::color::red));
}

void ShenDianFBInforView::setMonsterInfor() {
    const auto& bosses = *shenDianFBInforViewModel().bosses;
    if (!bosses) return;
    // cur_num counts the bosses still alive, so with max_num 5 and cur_num 2 the line reads 3/5.
    // The colour changes to met once none are left.
    const Markup count = HtmlUtil::format("{}({}/{})", HtmlUtil::escape(bosses->monster_name()),
                                          bosses->max_num() - bosses->cur_num(), bosses->max_num());
    setHtml("boss", "击杀" + HtmlUtil::colored(count, ui::metColor(bosses->cur_num() <= 0)));
}

void ShenDianFBInforView::followProgress() {
    // An unlock still waiting from an earlier change would otherwise enable the button after the
    // model has withdrawn its permission.
    unlock_.stop();
    ui::removeSelf(guideTip_);
    auto& next = get<UIButton>("nextBtn");
    next.setGrey(true);
    if (shenDianFBInforViewModel().mayGoOn()) {
        unlock_ = after(UNLOCK_DELAY, [this, &next] {
            next.setGrey(false);
            guideTip_ = ui::pointAtRightEnd(next, {.say = "前往下一关"});
        });
    }
    armAutoNext();
    if (!shenDianFBInforViewModel().leaves()) return stopClosingCount();
    // Progress may change again during the count, which must neither start over nor be announced
    // twice.
    if (isClosing()) return;
    const auto announceLeave = [this](int64_t left) {
        dispatchEvent<EventType::SHOW_GUIDE_TIP_LEAVE>();
        const int64_t instanceLeft = get<CountDownLabel>("time").getSecondsLeft();
        // The instance may end before the closing count does: with 10 seconds of the count and 4
        // of the instance left, 4 is announced. Once the instance's own time stands at zero, the
        // count's number is used.
        announce(instanceLeft > 0 ? std::min(left, instanceLeft) : left, "秒后退出副本");
    };
    announceLeave(TempleModel::LEAVE_SECONDS);
    startClosingCount({.seconds = TempleModel::LEAVE_SECONDS, .announce = announceLeave, .leave = [] {
                           dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>();
                       }});
}

// Runs after changes of progress as well as of trust, so that either can start the count and
// switching trust off ends one under way.
void ShenDianFBInforView::armAutoNext() {
    if (!shenDianFBInforViewModel().goesOnByItself()) return autoNext_.stop();
    const auto announceNext = [](int64_t left) { announce(left, "秒后进入下一关"); };
    autoNext_.lasting(TempleModel::AUTO_NEXT_SECONDS, {.onSecond = announceNext, .onEnd = [announceNext] {
                                                           announceNext(0);
                                                           TempleController::enterNextLevel();
                                                       }});
}

void ShenDianFBInforView::warnOfTimeOut(int64_t secondsLeft) {
    // Silent while the model says to leave, since the closing count announces the same words and
    // two numbers would compete.
    if (secondsLeft > 0 && secondsLeft <= TempleModel::LEAVE_SECONDS && !shenDianFBInforViewModel().leaves())
        announce(secondsLeft, "秒后退出副本");
}

void ShenDianFBInforView::toggleTrust() {
    // Without the right to trust, the tap only offers the month card and the model's value stays
    // as it is.
    if (!TempleModel::mayTrust()) return offerMonthCard();
    TempleController::trust(!*shenDianFBInforViewModel().trusting);
}
