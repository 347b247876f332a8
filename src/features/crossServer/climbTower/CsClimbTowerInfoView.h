#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"

namespace moxproto {
class m_cross_climb_notify_toc;
}  // namespace moxproto

/// The side panel of the tower's floors: the exit of this floor, the lucky pet, the time left, the chest and boss
/// waves, and the greetings on each arrival.
class CsClimbTowerInfoView : public FbBaseView {
public:
    CsClimbTowerInfoView() : FbBaseView({.size = {293, 273}}) {}

protected:
    void build() override;

private:
    /// Counts to the lucky pet's next refresh, a time on the server's clock; a new one replaces the count.
    void updateLuckPigRefresTime(int64_t time);
    void showExit();
    void changedMap();
    void showArrival(const moxproto::m_cross_climb_notify_toc& notice);

    bool revived_ = false;
};
