#include "features/instances/temple/ShenDianFBInforView.h"

#include <fmt/format.h>

#include "base/Clock.h"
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
#include "ui/windows/BasePanel.h"

namespace {

constexpr double UNLOCK_DELAY = 1.5;
constexpr int64_t SECONDS_BETWEEN_CLICKS = 2;
constexpr int MONTH_CARD_TAB = 4;
constexpr const char *TRUST_PICTURE = "#shendian/autoFight.png", *STOP_PICTURE = "#shendian/stop.png";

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
    lastTouchTime_ = Clock::unixSeconds();
    place("trustBtn", ui::newCustomButton(TRUST_PICTURE, [this] { toggleTrust(); }));
    place("nextBtn", ui::newGreen3Button("下一关", [this] { onNextClicked(); })).setGrey(true);
    placeTimeLine({.prefix = "剩余时间：", .format = GameUtil::getFormatTimes2, .onTick = [this](int64_t left) {
                       if (left > 0) tick(left);
                   }});
    watch(DungeonModel::getInstance().endTime, [this](int64_t endTime) {
        if (endTime > gameGlobal().serverTime) isFinish_ = false;
        updateTime(endTime);
    });

    setExpAndReward();
    listen<EventType::CHANGED_MAP_A>([this] {
        isKillAll_ = isFinish_ = false;
        lockNextButton();
        setExpAndReward();
    });
    watch(TempleModel::getInstance().bosses, [this] { setMonsterInfor(); });
    watch(TempleModel::getInstance().levelCleared, &ShenDianFBInforView::setButtonEnable);
}

void ShenDianFBInforView::setExpAndReward() {
    const auto level = TempleModel::currentLevel();
    if (!level) return;
    setText("name", GameUtil::getMapName(level->map()));
    place("exp", ui::newValueLabel("本关经验：", text::number(TempleModel::expOf(*level))));
    place("totalExp", ui::newValueLabel("通关总经验：", text::number(TempleModel::totalExpOf(*level))));
    setHtml("item", itemMarkup(level->reward_item(), ui::color::red));
}

void ShenDianFBInforView::setMonsterInfor() {
    const auto& bosses = *TempleModel::getInstance().bosses;
    if (!bosses) return;
    isKillAll_ = bosses->cur_num() <= 0;
    const Markup count = HtmlUtil::format("{}({}/{})", HtmlUtil::escape(bosses->monster_name()),
                                          bosses->max_num() - bosses->cur_num(), bosses->max_num());
    setHtml("boss", "击杀" + HtmlUtil::colored(count, ui::metColor(isKillAll_)));
    if (!isKillAll_) return lockNextButton();
    autoNext_ = AUTO_NEXT_SECONDS;
    setButtonEnable();
}

void ShenDianFBInforView::lockNextButton() {
    unlock_.stop();
    ui::removeSelf(guideTip_);
    get<UIButton>("nextBtn").setGrey(true);
}

void ShenDianFBInforView::setButtonEnable() {
    lockNextButton();
    leftFubenTime_ = LEAVE_SECONDS;
    isFinish_ = true;
    if (TempleModel::isOnLastLevel()) return;
    unlock_ = after(UNLOCK_DELAY, [this] {
        auto& next = get<UIButton>("nextBtn");
        next.setGrey(false);
        guideTip_ = ui::addCentered(next, ui::newGuideTip({.say = "前往下一关"}));
    });
}

void ShenDianFBInforView::onNextClicked() {
    if (Clock::unixSeconds() - lastTouchTime_ < SECONDS_BETWEEN_CLICKS) return;
    lastTouchTime_ = Clock::unixSeconds();
    TempleController::enterNextLevel();
}

void ShenDianFBInforView::toggleTrust() {
    if (!TempleModel::mayTrust()) return offerMonthCard();
    isTrust_ = !isTrust_;
    autoNext_ = AUTO_NEXT_SECONDS;
    get<UIButton>("trustBtn").changeBtnImg({isTrust_ ? STOP_PICTURE : TRUST_PICTURE});
}

void ShenDianFBInforView::tick(int64_t secondsLeft) {
    if (isFinish_ && TempleModel::isOnLastLevel()) return countDownToLeave(secondsLeft);
    if (secondsLeft <= LEAVE_SECONDS) announce(secondsLeft, "秒后退出副本");
    if (isTrust_ && isKillAll_) countDownToNextLevel();
}

void ShenDianFBInforView::countDownToLeave(int64_t secondsLeft) {
    dispatchEvent<EventType::SHOW_GUIDE_TIP_LEAVE>();
    if (leftFubenTime_ > 0) return announce(std::min(leftFubenTime_--, secondsLeft), "秒后退出副本");
    get<CountDownLabel>("time").stop();
    dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>();
}

void ShenDianFBInforView::countDownToNextLevel() {
    announce(autoNext_, "秒后进入下一关");
    if (autoNext_ > 0) {
        --autoNext_;
    } else {
        isKillAll_ = false;
        TempleController::enterNextLevel();
    }
}
