#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/time/TimerManager.h"
#include "ui/windows/BasePanel.h"

class GoodsItem;
class UIButton;
class CountDownLabel;

/// The lottery tower's panel: a pyramid of seven floors of prizes, the keys to claim, the cost of the next
/// exploration and the keys held. An exploration runs a short light over the floor's undrawn slots before it asks the
/// server for the draw.
class LotteryTowerView : public BasePanel {
public:
    LotteryTowerView();

    /// The light stands over this slot: floor and place.
    std::pair<int64_t, int64_t> lightAt() const { return lightAt_; }

protected:
    void build() override;

private:
    void createItemList();
    void updateView();
    void updateDo();
    void fetch();
    void explore();
    void runAni();
    void moveLight(int64_t ceng, int64_t index);

    struct Slot {
        Handle<GoodsItem> icon;
        bool is_good = false;
        bool is_done = false;
    };

    std::map<std::pair<int64_t, int64_t>, Slot> itemList_;
    std::vector<int64_t> emptyList_;  ///< undrawn places of the floor shown, ascending
    int64_t oldLun_ = -1;
    int64_t currLun_ = 0;
    int64_t currCeng_ = 0;
    bool isFirst_ = true;
    bool isFull_ = false;
    bool isEnough_ = false;
    bool timeStarted_ = false;
    bool isRunning_ = false;
    std::pair<int64_t, int64_t> lightAt_{LotteryTowerView::APEX, 1};
    Timer runAni_;
    double aniSeconds_ = 0;
    Handle<UIButton> getBtn_, findBtn_;
    Handle<Node> light_;

    static constexpr int64_t APEX = 7;
};

namespace linglong {
/// The time left as the tower shows it: days, hours and minutes above a minute, else "00:00:59"; "已结束" at 0.
std::string timeLeftText(int64_t seconds);
}  // namespace linglong
