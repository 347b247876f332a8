#pragma once

#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"

namespace moxproto {
class m_activity_box_info_toc;
}

/// "当前活动状态": the three waves of boxes, the time to the next, the boxes left and how many more the role may get.
class ActivityBoxView : public BaseLayer {
public:
    explicit ActivityBoxView(const OpenCloseRequest& request);

    void updateView(const moxproto::m_activity_box_info_toc& state);

protected:
    void build() override;
    void onEnter() override;

private:
    void showLeft(int64_t seconds);

    Deadline refresh_;
    bool holdsRoom_ = false;
};
