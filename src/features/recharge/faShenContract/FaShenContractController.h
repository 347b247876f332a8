#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FaShenContractView;

/// The war-god contracts: the state that the server pushes, the purchase, the panel and its main-screen icon's
/// count-down.
class FaShenContractController : public Controller<FaShenContractController> {
public:
    void init();

    static void m_zhanshen_contract_buy_tos(int64_t id);

private:
    PanelOpener<FaShenContractView> panel_;
};
