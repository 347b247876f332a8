#pragma once

#include "runtime/time/TimerManager.h"
#include "ui/windows/BaseLayer.h"

/// The divine-artifact tab: a strip of the sets, of which the chosen one's view is shown below.
class HeirloomEquipView : public BaseLayer {
public:
    int getSelectIndex() const { return selectIndex_; }
    /// Shows that set's view; the shown set changes nothing.
    void updateView(int type);

protected:
    void build() override;

private:
    void updateItems();
    void requestUpdate();

    int selectIndex_ = 0;
    Timer refresh_;
};
