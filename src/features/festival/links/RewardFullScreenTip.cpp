#include "features/festival/links/RewardFullScreenTip.h"

#include "features/festival/FestivalEvents.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/CheckBox.h"

namespace {

constexpr int ICONS_A_ROW = 5;
constexpr float REWARD_FULL_SCREEN_TIP_ICON_PITCH = 90;
constexpr uint8_t VEIL_ALPHA = 220;

/// The title of each kind of reward.
const std::map<int, std::string> TITLES = {{1, "#rewardTitle/qixi_reward_title.png"},
                                           {2, "#rewardTitle/guoqing_reward_title.png"}};

}  // namespace

RewardFullScreenTip::RewardFullScreenTip(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}) {
    const auto tip = optionsOf<EventType::OPEN_CLOSE_REWARD_FULLSCREEN_TIP>(request);
    type_ = tip.type;
    for (const HolidayItem& item : tip.itemList) items_.push_back({item.typeId, item.num, item.bind});
}

void RewardFullScreenTip::build() {
    ui::dimScreenBehind(*this, VEIL_ALPHA);
    if (const std::string* title = findIn(TITLES, type_)) place("title", ui::newSpr(*title));
    // Rows of five, centred; each further row stands above the one before, and the rows together are centred
    // between the title and the button, so that a second or third row does not reach into the title.
    auto& icons = place("items", ui::newNode());
    const size_t rows = (items_.size() + ICONS_A_ROW - 1) / ICONS_A_ROW;
    for (size_t i = 0; i < items_.size(); ++i) {
        const size_t row = i / ICONS_A_ROW, inRow = std::min<size_t>(ICONS_A_ROW, items_.size() - row * ICONS_A_ROW);
        const float x = (static_cast<float>(i % ICONS_A_ROW) - static_cast<float>(inRow - 1) / 2) *
                        REWARD_FULL_SCREEN_TIP_ICON_PITCH;
        const float y =
            (static_cast<float>(row) - static_cast<float>(rows - 1) / 2) * REWARD_FULL_SCREEN_TIP_ICON_PITCH;
        ui::addChild(icons, ui::newGoodsIcon(items_[i]), {x, y}, anchor::CENTER);
    }
    place("confirm", ui::newYellow1Button("确 认", [] { closePanel(EventType::OPEN_CLOSE_REWARD_FULLSCREEN_TIP); }));
    place("silence",
          ui::newCheckBoxButton({.label = "本次登录不再提醒", .selected = false, .onChange = [](bool silenced) {
                                     MiscActivityModel::getInstance().setRewardTipSilenced(silenced);
                                 }}));
}
