#pragma once

#include <vector>

#include "config/derived/Bosses.h"
#include "runtime/time/TimerManager.h"
#include "ui/windows/BaseLayer.h"

class Label;

/// The creation gods' tab of the all-bosses panel: the kinds, the chosen kind's drops and figure, and a button for
/// each of its places that shows whether its boss is up or how long until it is, and takes the role there.
class ChuangshiBossView : public BaseLayer {
public:
    ChuangshiBossView();

    /// Up, waiting, or never reported.
    enum State { UP = 1, WAITING = 2, UNKNOWN = 3 };

protected:
    void build() override;
    void onExit() override;

private:
    struct Place {
        gameconfig::chuangshiboss_monsterRow boss;
        int64_t bornTime = 0;
        State state = UNKNOWN;
        Label* text = nullptr;
    };

    void updateContentView();
    void createShowItems(const gameconfig::chuangshiboss_typeRow& kind);
    void updateTimer();
    void enter(const Place& place);

    std::vector<gameconfig::chuangshiboss_typeRow> kinds_;
    int curIndex_ = 1;
    std::vector<Place> places_;
    Timer timer_;
};
