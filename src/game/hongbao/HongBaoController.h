#pragma once

#include "runtime/Controller.h"

/// Keeps HongBaoModel current. The panels that hand out and open red packets are not part of this client.
class HongBaoController : public Controller<HongBaoController> {
public:
    void init();

    static void m_hongbao_list_tos();
};
