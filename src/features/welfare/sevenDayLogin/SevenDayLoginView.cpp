/*
 * Shows seven day buttons, the rewards of one day and a claim button, and keeps the day shown
 * apart from the day that the claim acts on. A list of states arrives through `updateView` and a
 * successful claim through `claimed`; both pick the current day anew and hand it to
 * `onClickCallBack`, which redraws the page. A tap on a day goes straight to `onClickCallBack` and
 * so changes only what is shown. Until a first list has come, `states_` is unset and the claim
 * button stays as it was built.
 */
#include "features/welfare/sevenDayLogin/SevenDayLoginView.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "features/welfare/WelfareEvents.h"
#include "features/welfare/openServerGift/OpenServerGiftController.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "game/animation/Effects.h"
#include "game/items/GoodsModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/welfare.pb.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/ButtonKind.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr float SEVEN_DAY_LOGIN_VIEW_REWARD_GAP = 24;
/// Where the day's showcase plays; day 4's figure stands apart.
constexpr Vec2 SHOWCASE{367, 330}, SHOWCASE_OF_DAY4{387, 316};

OpenServerGiftModel& sevenDayLoginViewModel() {
    return OpenServerGiftModel::getInstance();
}

/// A cell of three ids names one for each class; any other gives its first.
int64_t sevenDayLoginViewItemOfCell(const std::vector<int64_t>& ids) {
    constexpr size_t BY_CLASS = 3;
    if (ids.empty()) return 0;
    if (ids.size() != BY_CLASS) return ids.front();
    // The clamp keeps the index between 0 and 2: a class of 0 takes the first id, and one of 5 the
    // third.
    return ids.at(std::clamp(myRole().category(), 1, 3) - 1);
}

ItemList rewardsOfDay(int day) {
    ItemList items;
    const auto row = OpenServerGiftModel::get7DayConfig(day);
    if (!row) return items;
    // Empty slots are left out and the rest close up: with slot 2 empty, slot 3 becomes the second
    // item.
    for (int n = 1; n <= 6; ++n)
        if (const int64_t item = sevenDayLoginViewItemOfCell(row->reward(n)); item > 0)
            items.push_back({item, row->num(n), true});
    return items;
}

/// The icon of the day's button: of the role's class where the day's rewards differ by class.
std::optional<std::string> dayIcon(int day) {
    const auto reward = OpenServerGiftModel::get7DayConfig(day);
    // Judged by the first reward alone. For day 2 and class 1 the name is then `icon_2_1`,
    // otherwise `icon_2`.
    const bool byClass = reward && reward->reward1().size() > 1;
    return byClass ? ui::ownPicture("icon/sevenday/", fmt::format("icon_{}_{}", day, myRole().category()))
                   : ui::ownPicture("icon/sevenday/", fmt::format("icon_{}", day));
}

std::string backdropOf(int day) {
    return fmt::format("#sevenDayLogin/bg_{}.png", day);
}

std::string dayName(int day) {
    return fmt::format("day{}", day);
}

}  // namespace

// The atlas comes before the layout's pictures are made.
SevenDayLoginView::SevenDayLoginView(bool offersCelebration)
    : BaseLayer({.layout = "SevenDayLoginView"}), offersCelebration_(offersCelebration) {
    Subscription atlas = ui::borrowPlists({"allPlist/sevenDayLogin.plist"});
    // Read before the move below, which takes the subscription away. Without the atlas `build`
    // places nothing, and no listener is added that would look for the missing nodes.
    hasAtlas_ = static_cast<bool>(atlas);
    keep(std::move(atlas));
}

int SevenDayLoginView::pickCurrentDay(const std::vector<int>& states, int current) {
    // The order of the two states is the rule: {2, 0, 1} gives day 3, which is claimable, and not
    // day 2, although that comes first.
    for (const int wanted : {CLAIM_CLAIMABLE, CLAIM_UNMET}) {
        const auto it = std::ranges::find(states, wanted);
        if (it != states.end()) return static_cast<int>(it - states.begin()) + 1;
    }
    return current;
}

std::vector<std::string> SevenDayLoginView::picturesAhead() {
    const auto& days = sevenDayLoginViewModel().sevenDay.get();
    // Without states the day to be shown is not known, so nothing is named.
    if (!days || days->reward_status().empty()) return {};
    const std::vector<int> states(days->reward_status().begin(), days->reward_status().end());
    // Starts from 1 as `currentDay_` does, so that the day picked here is the one that a new page
    // opens on.
    const int day = pickCurrentDay(states, 1);
    // The backdrop goes in first; the icons follow it.
    std::vector<std::string> pictures{backdropOf(day)};
    for (int each = 1; each <= SEVEN_LOGIN_DAYS; ++each) {
        if (auto icon = dayIcon(each)) pictures.push_back(std::move(*icon));
    }
    GoodsModel::addLooseIcons(pictures, rewardsOfDay(day));
    return pictures;
}

void SevenDayLoginView::build() {
    if (!hasAtlas_) return;
    rewards_ = place("rewards", ui::newRewardStrip({}, {.gap = SEVEN_DAY_LOGIN_VIEW_REWARD_GAP}));
    claim_ = place("claim", ui::newRed1Button("领取奖励",
                                              [this] {
                                                  // A button can be live for a role that is still too
                                                  // low, so the level is checked at the tap and no
                                                  // request is sent.
                                                  if (myRole().level() < sevenDayLoginViewModel().openLevel)
                                                      return NotifyOnScreen::add(HtmlUtil::format(
                                                          "{}级可领取", sevenDayLoginViewModel().openLevel));
                                                  // `currentDay_` is read at the tap, so the claim
                                                  // follows later updates, and it ignores which day is
                                                  // being looked at.
                                                  OpenServerGiftController::m_welfare_fetch_tos(
                                                      OpenServerGiftModel::SEVEN_DAY_WELFARE, currentDay_);
                                              }))
                 .kind(ButtonKind::Claims);
    if (offersCelebration_)
        place("celebration", ui::opensPanel(ui::newBlue3Button("激情开服"), EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW));
    for (int day = 1; day <= SEVEN_LOGIN_DAYS; ++day) {
        auto& button = place(dayName(day), ui::newView("SevenDayLoginView.day"));
        button.setText("caption", fmt::format("第 {} 天", day));
        if (const auto icon = dayIcon(day)) button.setPicture("icon", *icon);
        // Hidden until `onClickCallBack` knows which day is shown and how each one stands.
        button.setShown({"selected", "state"}, false);
        ui::onTap(button, [this, day] { onClickCallBack(day); });
    }
    // The listeners come after the nodes that they redraw, and before the query whose answer they
    // wait for.
    listen<EventType::UPDATE_7_DAY_LOGIN_VIEW>(&SevenDayLoginView::updateView);
    listen<EventType::UPDATA_GET_BTN_7_DAY_VIEW>(&SevenDayLoginView::claimed);
    // States already known are drawn at once; the query below then brings them up to date.
    if (const auto& days = sevenDayLoginViewModel().sevenDay.get()) updateView({.data = *days});
    OpenServerGiftController::m_welfare_query_tos(OpenServerGiftModel::SEVEN_DAY_WELFARE);
}

void SevenDayLoginView::updateView(const SevenDayUpdate& update) {
    // An empty list is ignored and the page keeps the states that it had.
    if (update.data.reward_status().empty()) return;
    states_.emplace(update.data.reward_status().begin(), update.data.reward_status().end());
    currentDay_ = pickCurrentDay(*states_, currentDay_);
    // An update also brings the view back to the current day if another was being looked at.
    onClickCallBack(currentDay_);
}

void SevenDayLoginView::claimed() {
    // The event can come before any list, or with a list too short to hold the current day; there
    // is nothing to mark then.
    if (!states_ || currentDay_ > std::ssize(*states_)) return;
    // Marked here without asking the server again: {2, 1, 0} becomes {2, 2, 0}, and day 3 is
    // picked next.
    states_->at(currentDay_ - 1) = CLAIM_CLAIMED;
    currentDay_ = pickCurrentDay(*states_, currentDay_);
    onClickCallBack(currentDay_);
}

int SevenDayLoginView::stateOf(int day) const {
    // A day beyond the list counts as not due. Days start at 1, so 0 must not be passed.
    return states_ && day <= std::ssize(*states_) ? states_->at(day - 1) : 0;
}

void SevenDayLoginView::onClickCallBack(int day) {
    shownDay_ = day;
    // Taken away even if the new day has no animation, so the last day's figure never stays behind
    // and only one node bears the name.
    if (auto* effect = getChildByName("showcase")) effect->removeFromParent();
    const auto row = OpenServerGiftModel::get7DayConfig(day);
    if (row && !row->anim().empty()) {
        auto& effect = AnimationManager::showEffect(row->anim(), *this,
                                                    {.position = day == 4 ? SHOWCASE_OF_DAY4 : SHOWCASE, .loop = true});
        effect.setName("showcase");
    }
    setPicture("bg", backdropOf(day));
    setPicture("caption", fmt::format("#sevenDayLogin/caption_{}.png", day));
    rewards_->show(rewardsOfDay(day));
    for (int each = 1; each <= SEVEN_LOGIN_DAYS; ++each) {
        auto& button = get<BaseLayer>(dayName(each));
        button.setShown({"selected"}, each == day);
        const int state = stateOf(each);
        button.setShown({"state"}, state == CLAIM_CLAIMABLE || state == CLAIM_CLAIMED);
        if (state == CLAIM_CLAIMABLE || state == CLAIM_CLAIMED)
            button.setPicture("state", state == CLAIM_CLAIMABLE ? "#sevenDayLogin/klq.png" : "#sevenDayLogin/ylq.png");
    }
    // The claim is drawn from `currentDay_`, not from the `day` tapped.
    updateRewarteBtnState();
}

void SevenDayLoginView::updateRewarteBtnState() {
    // With no states known, the button keeps the look that it was built with.
    if (!states_) return;
    const int state = stateOf(currentDay_);
    claim_->setString(state == CLAIM_CLAIMED ? "已领取" : "领取奖励");
    claim_->setGrey(state != CLAIM_CLAIMABLE);
    claim_->enable(state == CLAIM_CLAIMABLE);
}
