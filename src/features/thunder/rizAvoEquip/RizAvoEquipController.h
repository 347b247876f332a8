#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class RizAvoEquipView;

/// The thunder equipment: its panel and the recycle of its pieces. Making goes through the forge's compose, the
/// advance through the equipment advance.
class RizAvoEquipController : public Controller<RizAvoEquipController> {
public:
    void init();

    static void m_role2_thunder_equip_divide_tos(const std::vector<int64_t>& goodsIds);

private:
    PanelOpener<RizAvoEquipView> panel_;
};
