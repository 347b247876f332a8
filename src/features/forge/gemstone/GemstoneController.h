#pragma once

#include <cstdint>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GemstonePanel;
class RealmCopyPanel;
class RealmCopyView;

/// The gems of the realm token (the synthesis and inlay panel, and the inlay request), and the realm-token instance:
/// its entry panel and its side panel inside.
class GemstoneController : public Controller<GemstoneController> {
public:
    void init();

    /// Inlays the bag's gem `stoneId` into the piece `equipId`, paying its charms.
    static void sendInlayToServer(int64_t equipId, int64_t stoneId);

private:
    PanelOpener<GemstonePanel> panel_;
    PanelOpener<RealmCopyPanel> realmPanel_;
    PanelOpener<RealmCopyView> realmView_;
};
