#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"

namespace moxproto {
class m_faction_boss_info_toc;
}

/// The time, the bosses and the hints of a faction boss map.
class FactionFbMsgView : public FbBaseView {
protected:
    void build() override;

private:
    void updateInfo(const moxproto::m_faction_boss_info_toc& info);
};
