#include "features/activity/hangup/HangupPracticePanel.h"

#include "base/Text.h"
#include "features/activity/hangup/HangupPracticeController.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/Helper.h"
#include "tables/guaji.h"
#include "tables/levelVO.h"

namespace {

constexpr int64_t REWARD_ITEM = 604004;
/// A step of experience comes on every sixth second.
constexpr int64_t STEP_SECONDS = 6;

std::optional<gameconfig::guajiRow> firstRow() {
    for (const auto row : gameconfig::guaji()) return row;
    return std::nullopt;
}

/// The seconds of practice that the role's VIP level allows; 0 where the table has no column for it.
int64_t allowance() {
    const auto row = firstRow();
    if (!row) return 0;
    const auto cell = row->cell("v" + text::number(myRole().vip_level()) + "Time");
    return cell.isAbsent() ? 0 : cell.asInt();
}

int64_t maxExp() {
    const auto row = firstRow();
    return row ? row->max_exp() : 0;
}

int64_t stepExp() {
    const auto row = gameconfig::levelVO().find(myRole().level());
    return row ? row->onlinePracticeExp() : 0;
}

}  // namespace

void HangupPracticePanel::build() {
    setTitleLabel("moduleImgs/hangupPractice/guajixiulian.png");
    place("reward", ui::newGoodsIcon({REWARD_ITEM, 1}));
    place("claim", ui::newGreen1Button("领取经验", [] { openPanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW); }));
    updateOfflineView(HangupPracticeController::getInstance().offlineInfo().time);
    show();
    listen<EventType::GUAJI_INFO_GUAJIPARACTICE_VIE>(&HangupPracticePanel::startCount);
}

void HangupPracticePanel::updateOfflineView(int64_t seconds) {
    setText("offline", Helper::int2time(seconds), ui::color::green);
}

void HangupPracticePanel::startCount(const IdleState& state) {
    count_.stop();
    remaining_ = allowance() - state.time;
    exp_ = state.exp;
    show();
    if (remaining_ <= 0) return;
    count_.lasting(static_cast<double>(remaining_),
                   {.onSecond = [this](int64_t left) { countTo(left); }, .onEnd = [this] { countTo(0); }});
}

bool HangupPracticePanel::countTo(int64_t left) {
    while (remaining_ > left) {
        if (remaining_ % STEP_SECONDS == 0 && exp_ < maxExp()) {
            exp_ += stepExp();
        } else if (exp_ >= maxExp()) {
            count_.stop();
            show();
            return false;
        }
        --remaining_;
    }
    show();
    return true;
}

void HangupPracticePanel::show() {
    setText("remaining", Helper::int2time(std::max<int64_t>(remaining_, 0)), ui::color::green);
    setText("exp", text::number(exp_), ui::color::green);
}
