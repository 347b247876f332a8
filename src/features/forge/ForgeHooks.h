#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "runtime/Hook.h"
#include "runtime/events/EventArgs.h"

class Node;

/// The forge's tabs that belong to other features, which fill these in their `init`. A tab whose page is unfilled
/// says "该功能暂未开放".
struct ForgeHooks : HooksOf<ForgeHooks> {
    /// The soul bead's page, from role level 30.
    HOOK(soulBeadPage, std::unique_ptr<Node>(const OpenCloseRequest& request));
    /// Whether the soul bead can be raised now; the tab's red dot. Emit `soulBeadChanged` when it may have changed.
    HOOK(isSoulBeadNotice, bool());
    Signal<> soulBeadChanged;
    /// The gem inlay's page.
    HOOK(gemPage, std::unique_ptr<Node>(const OpenCloseRequest& request));
    /// The loose pictures that the gem page draws as it is first shown, for its opener to have decoded ahead.
    HOOK(gemPagePictures, std::vector<std::string>());
};

inline ForgeHooks& forgeHooks() {
    return ForgeHooks::getInstance();
}
