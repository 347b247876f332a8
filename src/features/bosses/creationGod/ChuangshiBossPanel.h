#pragma once

#include <deque>
#include <vector>

#include "runtime/time/Deadline.h"
#include "tables/chuangshiboss_info.h"
#include "ui/windows/BasePanel.h"

class Label;

/// The stand-alone creation-god panel: a tab for each creation god, with its figure, refresh interval, drops and a
/// button for each of its places.
class ChuangshiBossPanel : public BasePanel {
public:
    ChuangshiBossPanel();

protected:
    void build() override;
    void onExit() override;
    void onCloseClickedHandler() override;

private:
    void initView();
    void rightViewinit();
    void updateContentView();
    void stopTimers();

    std::vector<gameconfig::chuangshiboss_infoRow> rows_;
    int curIndex_ = 1;
    std::deque<Deadline> counts_;  ///< one for each place whose boss is not up
};
