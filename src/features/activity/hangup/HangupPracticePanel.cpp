/*
 * Shows two separate things: the offline time, read from the controller on building and pushed by
 * it later, and the practice running now, which count_ keeps and reports through show(). Each idle
 * report from the quests starts that count afresh. The claim button only leads to another panel.
 */
#include "features/activity/hangup/HangupPracticePanel.h"

#include "base/Text.h"
#include "features/activity/hangup/HangupPracticeController.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/Helper.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t REWARD_ITEM = 604004;

}  // namespace

void HangupPracticePanel::build() {
    setTitleLabel("moduleImgs/hangupPractice/guajixiulian.png");
    place("reward", ui::newGoodsIcon({REWARD_ITEM, 1}));
    place("claim", ui::opensPanel(ui::newGreen1Button("领取经验"), EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW));
    updateOfflineView(HangupPracticeController::getInstance().offlineInfo().time);
    show();
    listen<EventType::GUAJI_INFO_GUAJIPARACTICE_VIE>([this](const IdleState& state) { count_.start(state); });
}

void HangupPracticePanel::updateOfflineView(int64_t seconds) {
    setText("offline", Helper::int2time(seconds), ui::color::green);
}

void HangupPracticePanel::show() {
    // Held at zero: 3700 seconds practised against an allowance of 3600 would otherwise leave a
    // negative time.
    setText("remaining", Helper::int2time(std::max<int64_t>(count_.remaining(), 0)), ui::color::green);
    setText("exp", text::number(count_.exp()), ui::color::green);
}
