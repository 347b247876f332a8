/*
 * Builds the login gift's window and settles its claim. Building it stops automatic questing and
 * hides the main screen. The claim button and the close button both end in claimAndClose(), which
 * sends the claim, undoes those two changes and closes the panel.
 */
#include "features/welfare/loginGift/LoginGiftPanel.h"

#include "base/Text.h"
#include "features/login/LoginController.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/AutoMission.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/level_reward.send.h"
#include "proto/login.send.h"
#include "ui/controls/ButtonKind.h"

namespace {

constexpr float LOGIN_GIFT_PANEL_ITEM_STEP = 160;

}  // namespace

LoginGiftPanel::LoginGiftPanel(const OpenCloseRequest& request)
    : BasePanel({.style = 1, .bgImg = "#logingift/bg.png"}),
      offer_(optionsOf<events::OPEN_CLOSE_LOGINGIFT_VIEW>(request)) {}

ItemList LoginGiftPanel::items(std::string_view data) {
    ItemList items;
    for (const std::string& entry : text::split(data, "|")) {
        const auto fields = text::split(entry, ",");
        // A field that is missing or not a number counts as 0: "32700001,7" gives num 7 and no
        // bind, and an entry without a type is dropped below.
        const auto field = [&fields](size_t n) { return n < fields.size() ? text::toInt(fields[n]).value_or(0) : 0; };
        config::Item item{field(0), field(1)};
        item.bind = field(2) > 0;
        if (item.typeid_ > 0) items.push_back(item);
    }
    return items;
}

void LoginGiftPanel::build() {
    playerGuide().STOP_AUTO_DO_MISSION = true;
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_HIDDEN});
    place("items", ui::newRewardPreview({530, 160}, {.gap = LOGIN_GIFT_PANEL_ITEM_STEP - GoodsItem::SIZE}))
        .show(items(offer_.data));
    auto& claim = place("claim", ui::newCustomButton("#logingift/btn.png")).kind(ButtonKind::Claims);
    claim.onClick([this, &claim] {
        claim.setGrey(true);
        claimAndClose();
    });
}

void LoginGiftPanel::claimAndClose() {
    if (claimed_) return;
    // Set before anything is sent, so that a further tap or close returns at once and the claim
    // goes out a single time.
    claimed_ = true;
    send::m_level_reward_fetch_tos(static_cast<int32_t>(offer_.level));
    onNextStep();
    close();
}

void LoginGiftPanel::onNextStep() {
    // Takes back both changes of build(); without this the main screen would stay hidden after the
    // panel has gone.
    playerGuide().STOP_AUTO_DO_MISSION = false;
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
    autoFindTarget();
    send::m_step_record_write_tos(STEP_RECORD_WELCOME_CLOSED);
}
