// The royal city of a merged server: the first castellan's reward, claimed by the castellan after the first siege.

#include "features/serverEvents/merge/HeFuHuoDongController.h"
#include "features/serverEvents/merge/HeFuHuoDongEvents.h"
#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "game/role/RoleModel.h"
#include "game/util/SiegeEvents.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"

namespace {

// Builds one page of the merge panel: a reward preview, fixed captions and a single button whose
// meaning follows the siege's state. The page is filled once; after that only the button changes,
// refreshed whenever a siege operation is reported. The refresh reads the merge activity info from
// the model and stores a mode beside the caption, and a tap acts on that stored mode.
constexpr float REWARD_VIEW_WIDTH = 3 * 150;

/// "皇城争霸": the reward of the first castellan, and the button that shows the siege or claims the reward.
class HuangChengZbView : public MergePage {
public:
    HuangChengZbView() : MergePage({.layout = "HuangChengZbView"}) {}

protected:
    void build() override {
        auto& rewards =
            place("rewards", ui::newRewardPreview({REWARD_VIEW_WIDTH, 130}, {.gap = 50, .showNames = true}));
        rewards.show(HeFuHuoDongModel::getInstance().getFirstCastellanRewards());
        setText("timeCaption", "领奖时间：", ui::color::yellow);
        setText("time", "21:00-23:59", ui::color::green);
        setText("hintCaption", "温馨提示：", ui::color::yellow);
        setText("hint", "合服第3天可报名首次攻城战，攻城结束后21:00-23:59城主可领取奖励", ui::color::def1);
        go_ = &place("go", ui::newYellow1Button("查看详情", [this] { onGo(); }));
        // A claim shows as taken only if the controller's listener for the same event has already
        // marked it in the model, since the refresh reads the model and ignores the operation's
        // number.
        listen<EventType::M_SIEGE_OPERATE_TOC>([this](int32_t) { updateStates(); });
        updateStates();
    }

private:
    void updateStates() {
        auto* go = go_.get();
        if (!go) return;
        mode_ = MergeCastellanMode::seeDesc;
        std::string caption = "查看详情";
        bool grey = false;
        const auto& info = HeFuHuoDongModel::getInstance().getMergeActivityInfo();
        // Zero is ruled out first, so an unset id cannot match a role id that is itself still
        // zero.
        if (info.can_fetch_role() != 0 && info.can_fetch_role() == myRole().role_id()) {
            if (info.siege_fetch() == CLAIM_CLAIMABLE) {
                caption = "领取奖励";
                mode_ = MergeCastellanMode::fetchReward;
            } else if (info.siege_fetch() == CLAIM_CLAIMED) {
                // The mode stays at seeDesc here, so the claimed state sends no second claim.
                caption = "已领取";
                grey = true;
            }
        }
        go->setString(caption);
        go->setGrey(grey);
    }

    void onGo() const {
        if (mode_ == MergeCastellanMode::fetchReward) {
            HeFuHuoDongController::m_siege_operate_tos(HeFuHuoDongController::FIRST_CASTELLAN_REWARD);
        } else {
            openPanel(EventType::OPEN_CLOSE_DOMINATE_VIEW, {.index = 1});
        }
    }

    Handle<UIButton> go_;
    MergeCastellanMode mode_ = MergeCastellanMode::seeDesc;
};

}  // namespace

std::unique_ptr<MergePage> newHuangChengZbView() {
    return Node::make<HuangChengZbView>();
}
