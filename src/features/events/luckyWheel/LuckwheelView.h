#pragma once

#include "ui/windows/BasePanel.h"

class CheckBox;
class SpinSelector;

namespace moxproto {
class m_lucky_corona_fetch_toc;
}

/// The lucky wheel's panel: eight prizes of the weekday round a wheel, a pointer that turns onto the first prize won,
/// the spins left and the log of draws. A press spins once, or eight times with "一键8次".
class LuckwheelView : public BasePanel {
public:
    explicit LuckwheelView(const OpenCloseRequest& request);

    /// A spin that the server has drawn.
    void updateInfo(const moxproto::m_lucky_corona_fetch_toc& reply);

protected:
    void build() override;
    void onExit() override;

private:
    void createItems();
    void updatePanel();
    void startPress();

    int64_t reMainNum_ = 0;
    int64_t weekday_ = 0;  ///< the row of prizes, chosen once
    Handle<SpinSelector> wheel_;
    Handle<CheckBox> eight_, skip_;
};
