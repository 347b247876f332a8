#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ChengZhanView;

/// The city siege panel: who holds the royal city, which guilds have applied, the rules, and the application and
/// reward requests.
class ChengZhanController : public Controller<ChengZhanController> {
public:
    void init();

    /// 1 applies the own guild for the siege, 2 fetches the siege reward.
    static void m_siege_operate_tos(int opType);

private:
    PanelOpener<ChengZhanView> panel_;
};
