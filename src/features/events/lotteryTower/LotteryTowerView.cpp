/*
 * Draws the lottery tower's panel and turns its taps into requests. build() lays out the fixed
 * controls, subscribes, and then asks for the state; a new state or a change in the bag runs
 * updateView(), which works out the cycle, the floor, its undrawn places and whether the keys
 * suffice. The buttons act on those stored results: explore() checks them and runAni() plays the
 * light and sends the draw. updateDo() then puts the light on the slot that the server chose.
 */
#include "features/events/lotteryTower/LotteryTowerView.h"

#include <fmt/format.h>

#include "base/Random.h"
#include "base/Text.h"
#include "config/ActIconConstant.h"
#include "features/events/lotteryTower/LotteryTowerModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/util/Decorations.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/linglongtower.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Durations.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t LOTTERY_TOWER_VIEW_RULES_ID = 198;
constexpr int64_t FLOORS = LotteryTowerModel::FLOORS;
/// Where the slots stand: floor r and place k at x = left + (r - 1) * half + (k - 1) * step, y = bottom + (r - 1) *
/// step.
constexpr float LEFT = 300, BOTTOM = 40, STEP = 78.3f, HALF_STEP = 39.15f, LOTTERY_TOWER_VIEW_SLOT_SCALE = 0.8f;
constexpr double ANI_TICK = 0.15, ANI_SECONDS = 1;
constexpr int32_t DRAW_DELAY = 3;
constexpr int BADGE_Z = 2;
constexpr float LOTTERY_TOWER_VIEW_GLOW_HIGH = 1.2f;
constexpr int FONT = 22;

LotteryTowerModel& lotteryTowerViewModel() {
    return LotteryTowerModel::getInstance();
}

// Each floor starts half a step further right than the one below, which centres the shorter rows.
// Floor 3, place 2 stands at x = 300 + 2 * 39.15 + 78.3 = 456.6 and y = 40 + 2 * 78.3 = 196.6; the
// apex at x = 534.9 is right above place 4 of the bottom floor.
Vec2 slotPosition(int64_t ceng, int64_t index) {
    return {LEFT + static_cast<float>(ceng - 1) * HALF_STEP + static_cast<float>(index - 1) * STEP,
            BOTTOM + static_cast<float>(ceng - 1) * STEP};
}

bool isOn() {
    return MainUIModel::getInstance().isIconOn(ActIconConstant::LOTTERY_TOWER);
}

// The separators keep slots apart whose digits would otherwise run together, such as floor 1,
// place 11 and floor 11, place 1.
std::string drawnKey(int64_t lun, int64_t ceng, int64_t index) {
    return fmt::format("{}_{}_{}", lun, ceng, index);
}

void glow(UIButton& button, bool on) {
    if (on) return GameUtil::addEffToBtn(button, std::nullopt, 1, LOTTERY_TOWER_VIEW_GLOW_HIGH);
    GameUtil::removeEffFormBtn(button);
}

}  // namespace

// The ended text also covers negative values, so a state that arrives after the end time needs no
// check by the caller.
std::string linglong::timeLeftText(int64_t seconds) {
    if (seconds <= 0) return "已结束";
    return seconds > 60 ? GameUtil::getFormatTimes3(seconds) : GameUtil::getFormatTimes2(seconds);
}

LotteryTowerView::LotteryTowerView() : BasePanel({.bgImg = "#linglongtower/big_bg.png", .closeButton = false}) {}

void LotteryTowerView::build() {
    setTitleTxt("玲珑塔");
    place("closeBtn", ui::newCustomButton("#linglongtower/guanbi.png", [this] { close(); }));
    place("helpBtn", ui::newHelpButton(LOTTERY_TOWER_VIEW_RULES_ID));
    getBtn_ = place("getBtn", ui::newButton({.pictures = {"#linglongtower/btn.png"},
                                             .caption = "领取秘钥",
                                             .fontSize = FONT,
                                             .onClick = [this] { fetch(); }}))
                  .kind(ButtonKind::Claims);
    findBtn_ = place("findBtn", ui::newButton({.pictures = {"#linglongtower/btn.png"},
                                               .caption = "探索一次",
                                               .fontSize = FONT,
                                               .onClick = [this] { explore(); }}))
                   .kind(ButtonKind::Claims);
    place("missionReward", std::make_unique<GoodsItem>(
                               nullptr, GoodsItemOptions{.clickEnable = true, .bgImgPath = "#common/goodsBj2.png"}));
    place("endTimeLabel", std::make_unique<CountDownLabel>(CountDownOptions{.prefix = "剩余时间：",
                                                                            .format = linglong::timeLeftText,
                                                                            .endedText = "已结束",
                                                                            .timeColor = ui::color::red}))
        .setTextColor(ui::color::green, 1);
    place("canRewardLab",
          ui::newMultiLabel({{"当前可领取秘钥：", ui::color::white}, {"0", ui::color::red}}, {.fontSize = 18}));
    place("costTipLab",
          ui::newMultiLabel(
              {{"本次探索需要"}, {"0", ui::color::green}, {"钥匙（拥有："}, {"0", ui::color::green}, {"）"}},
              {.fontSize = 16}));
    light_ = place("light", ui::newSpr("#linglongtower/choose.png"));
    // Until the first state names a floor, the light waits on the apex. light_ must be set before
    // this call.
    moveLight(APEX, 1);
    watch(lotteryTowerViewModel().infoChanged, [this] { updateView(); });
    watch(lotteryTowerViewModel().doChanged, [this] { updateDo(); });
    // The keys held follow the bag, so that keys just claimed count at once.
    listen<EventType::BAG_GOODS_CHANGE>([this] { updateView(); });
    // The update does not say which icon changed, so the tower's own icon is looked up, and the
    // panel stays open while it is on.
    listen<EventType::UPDATE_ICON_LIST>([this] {
        if (!isOn()) close();
    });
    // Asked for last, when the subscriptions above are in place to draw the reply.
    send::m_linglongtower_info_tos();
}

void LotteryTowerView::moveLight(int64_t ceng, int64_t index) {
    lightAt_ = {ceng, index};
    light_->setPosition(slotPosition(ceng, index));
}

// Builds the pyramid: floor 1 has 7 places, floor 2 has 6, and floor 7 has 1, 28 in total. The old
// icons leave the panel before the map is cleared, because the map is what still leads to them.
// The new slots start with both flags false, so updateView() has to badge them afterwards.
void LotteryTowerView::createItemList() {
    for (auto& [place, slot] : itemList_) ui::removeSelf(slot.icon);
    itemList_.clear();
    for (int64_t ceng = 1; ceng <= FLOORS; ++ceng)
        for (int64_t index = 1; index <= FLOORS + 1 - ceng; ++index) {
            auto icon = std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true,
                                                                              .isShowNum = true,
                                                                              .notRunScale = true,
                                                                              .bgImgPath = "#common/goodsBj2.png",
                                                                              .scale = LOTTERY_TOWER_VIEW_SLOT_SCALE});
            icon->setPosition(slotPosition(ceng, index));
            itemList_[{ceng, index}].icon = addChild(std::move(icon));
        }
}

void LotteryTowerView::updateView() {
    const auto* info = lotteryTowerViewModel().getInfo();
    if (!info) return;
    const int64_t maxLun = lotteryTowerViewModel().getMaxLun();
    // Past the last cycle the panel shows that cycle's first floor instead; isFull_ then marks the
    // slots as drawn and blocks exploring.
    isFull_ = info->cur_lun() > maxLun;
    currLun_ = isFull_ ? maxLun : info->cur_lun();
    currCeng_ = isFull_ ? 1 : std::clamp<int64_t>(info->cur_ceng(), 1, FLOORS);
    std::set<std::string> drawn;
    for (const auto& log : info->log_list()) drawn.insert(drawnKey(log.lun(), log.ceng(), log.index()));
    // New icons are needed only for another cycle. Within a cycle they stay, and with them the
    // badges already added.
    if (currLun_ != oldLun_) {
        createItemList();
        isFirst_ = true;
        oldLun_ = currLun_;
    }
    const auto& floors = lotteryTowerViewModel().getConfig(currLun_);
    // Collects the undrawn places by counting up from 1 to the first place that the table lacks.
    // With six places on the floor and 1 and 2 drawn, the list becomes 3, 4, 5, 6.
    emptyList_.clear();
    if (const auto* floor = findIn(floors, currCeng_))
        for (int64_t index = 1; floor->contains(index); ++index)
            if (!drawn.contains(drawnKey(currLun_, currCeng_, index))) emptyList_.push_back(index);

    for (const auto& [ceng, entries] : floors)
        for (const auto& [index, entry] : entries) {
            auto* slot = findIn(itemList_, std::pair(ceng, index));
            if (!slot || !slot->icon) continue;  // beyond the pyramid
            if (entry.rewards) slot->icon->setItem(entry.rewards);
            // The flag keeps a later update from adding a second badge to the same icon; is_done
            // below does the same for the drawn badge.
            if (entry.is_good > 0 && !slot->is_good) {
                slot->is_good = true;
                ui::addCentered(*slot->icon, ui::newSpr("#linglongtower/dajiang.png"), BADGE_Z).setPosition({0, 36});
            }
            // Floors below the role's count as drawn whatever the log says, since a grand prize
            // can lift the role while slots there are still undrawn.
            const bool done =
                isFull_ || ceng < currCeng_ || (ceng == currCeng_ && drawn.contains(drawnKey(currLun_, ceng, index)));
            if (done && !slot->is_done) {
                slot->is_done = true;
                ui::addCentered(*slot->icon, ui::newSpr("#common/yilingqu2.png"), BADGE_Z + 1).setName("drawn");
            }
        }
    // The light jumps to the first undrawn place once per cycle. Later states leave it alone, so
    // it stays on the slot that updateDo() has just shown.
    if (isFirst_ && !emptyList_.empty()) {
        isFirst_ = false;
        moveLight(currCeng_, emptyList_.front());
    }
    // The countdown runs on by itself after the first state; later states do not restart it.
    if (!timeStarted_) {
        timeStarted_ = true;
        get<CountDownLabel>("endTimeLabel").startUntil(info->end_time());
    }
    auto& claimable = get<MultiLabel>("canRewardLab");
    claimable.setString(text::number(info->has_fetch_num()), 2);
    claimable.setTextColor(info->has_fetch_num() > 0 ? ui::color::green : ui::color::red, 2);

    // The keys are compared with the price of the floor shown. A floor without a price leaves
    // isEnough_ false, so exploring stays blocked there.
    if (const auto* cost = lotteryTowerViewModel().costOf(currLun_, currCeng_); cost && cost->costs) {
        const int64_t held = BagModel::getInstance().getAllGoodsBy410(cost->costs.typeid_);
        auto& costLabel = get<MultiLabel>("costTipLab");
        costLabel.setString(text::number(cost->costs.num), 2);
        costLabel.setString(text::number(held), 4);
        get<GoodsItem>("missionReward").setItem({cost->costs.typeid_, 1});
        isEnough_ = held >= cost->costs.num;
    } else {
        isEnough_ = false;
    }
    findBtn_->setString(isFull_ ? "已探索完" : "探索一次");
    findBtn_->setGrey(isFull_ || !isEnough_);
    setShown({"costTipLab"}, !isFull_);
    glow(*findBtn_, !isFull_ && isEnough_);
    getBtn_->setGrey(info->has_fetch_num() <= 0);
    glow(*getBtn_, info->has_fetch_num() > 0);
}

// Sends the claim and changes nothing locally; the label and the button follow the next state.
void LotteryTowerView::fetch() {
    const auto* info = lotteryTowerViewModel().getInfo();
    if (!info) return;
    if (info->has_fetch_num() <= 0) return ui::showTip("当前暂无可领取秘钥");
    send::m_linglongtower_fetch_tos();
}

void LotteryTowerView::explore() {
    if (!lotteryTowerViewModel().getInfo() || isFull_) return;
    if (!isEnough_) return ui::showTip("秘钥不足");
    runAni();
}

// Plays the light and then asks for the draw. The steps are random and just for show, as the
// server's reply decides the slot. With one undrawn place there is nothing to choose between, so
// the request goes out at once.
void LotteryTowerView::runAni() {
    if (isRunning_ || emptyList_.empty()) return;
    if (emptyList_.size() == 1) return send::m_linglongtower_do_tos(DRAW_DELAY);
    isRunning_ = true;
    aniSeconds_ = 0;
    runAni_ = every(ANI_TICK, [this] {
        moveLight(currCeng_, Random::pick(emptyList_));
        aniSeconds_ += ANI_TICK;
        // The small margin absorbs rounding in the summed ticks, so that a sum meant to equal
        // ANI_SECONDS does not cost one more tick.
        if (aniSeconds_ + 1e-9 < ANI_SECONDS) return;
        runAni_.stop();
        isRunning_ = false;
        send::m_linglongtower_do_tos(DRAW_DELAY);
    });
}

// A result that names no slot of the pyramid, such as floor 0, place 0 in an empty message, leaves
// the light where it is.
void LotteryTowerView::updateDo() {
    const auto& result = lotteryTowerViewModel().getDoInfo();
    if (itemList_.contains({result.ceng(), result.index()})) moveLight(result.ceng(), result.index());
}
