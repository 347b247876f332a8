#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FactionEquipView;

/// The faction equipment panel, open to a role that has joined a faction, and the recycle of faction pieces.
/// Making and upgrading go through the forge's compose, the level-up through the equipment advance.
class FactionEquipController : public Controller<FactionEquipController> {
public:
    void init();

    static void m_role2_faction_equip_divide_tos(const std::vector<int64_t>& goodsIds);

private:
    PanelOpener<FactionEquipView> panel_;
};
