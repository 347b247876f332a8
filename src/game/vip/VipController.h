#pragma once

#include "runtime/Controller.h"

/// Keeps VipModel current. The VIP and month-card panels, which take real money, are not part of this client.
class VipController : public Controller<VipController> {
public:
    void init();

    /// GET_SUPER_VIP_INFO follows the answer.
    static void onRequestSuperVipInfo();
    static void m_vip_frechange_info_tos();
};
