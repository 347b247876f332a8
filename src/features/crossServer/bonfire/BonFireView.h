#pragma once

#include <cstdint>

#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

namespace moxproto {
class m_cross_bonfire_info_toc;
}  // namespace moxproto

/// "篝火": what the picked bonfire yields, what it has left, how long it burns, and the role's gains left today.
class BonFireView : public BasePanel {
public:
    explicit BonFireView(const OpenCloseRequest& request);

    /// Shows a report of this panel's bonfire; one of another fire is ignored.
    void updateView(const moxproto::m_cross_bonfire_info_toc& info);

protected:
    void build() override;

private:
    void startCountDown(int64_t lifeTime);
    void showLeft(int64_t seconds);
    void showSpent();
    void onMonsterRemoved(int64_t id);

    int64_t monsterId_;
    Deadline life_;
};
