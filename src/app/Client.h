#pragma once

#include "base/Lifetime.h"
#include "base/Singleton.h"

/// The game as a whole, started alike by the program, the tests and the gallery. It needs no window.
/// `Singletons::destroyAll()` ends it.
class Client : public Singleton<Client>, public Owner {
public:
    /// Starts the core: log, layers, managers and the toolkit. The launch options must be set by now.
    /// A second call does nothing.
    void boot();

    /// Starts every feature at once, as the loading screen does step by step.
    void startFeatures();

    /// Whether the frame loop ended because the game wants to start afresh.
    bool wantsRestart() const { return wantsRestart_; }

private:
    void connectToPlatform();
    void connectToBridges();

    bool booted_ = false;
    bool wantsRestart_ = false;
};
