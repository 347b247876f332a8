#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class NpcLeaderView;

/// Asks for the continents' leaders wherever a statue stands, and has the statues show them.
class StatueController : public Controller<StatueController> {
public:
    void init();

    static void m_city_lingxiu_info_tos();

private:
    PanelOpener<NpcLeaderView> panel_;
};
