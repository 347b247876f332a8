#pragma once

#include <initializer_list>
#include <string_view>

#include "support/ClientTest.h"
#include "ui/windows/PanelOpener.h"

/// A client in the world whose requests of the entry have gone out, for a feature's tests that look at their own
/// requests among those that other features keep sending on timers.
class SettledClientTest : public ClientTest {
protected:
    /// Longer than the latest delayed request of the entry.
    static constexpr double ENTRY_SECONDS = 5;

    void SetUp() override {
        ClientTest::SetUp();
        enterGame();
        advance(ENTRY_SECONDS);
        requests();
    }

    /// The requests sent since the last look whose names begin with one of these, in order; the others are dropped.
    Texts requestsOf(std::initializer_list<std::string_view> prefixes) {
        Texts kept;
        for (auto& request : requests())
            for (const std::string_view prefix : prefixes)
                if (request.starts_with(prefix)) {
                    kept.push_back(request);
                    break;
                }
        return kept;
    }
};
