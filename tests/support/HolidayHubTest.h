#pragma once

#include <optional>
#include <string_view>

#include "support/WorldTest.h"
#include "ui/windows/PanelOpener.h"

/// The veteran in the world with the local server's holiday, for the tests of the hub and its pages.
class HolidayHubTest : public WorldTest {
protected:
    /// Opens the hub once the holiday list has come (a second after entering), and turns to an activity as a link
    /// does: the later tabs lie below the fold of its list.
    void openHub(std::optional<int64_t> activity = std::nullopt) {
        advance(1.5);
        openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW);
        settle();
        if (!activity) return;
        openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = *activity});
        settle();
    }

    /// The requests of one family, without those that other features send by themselves meanwhile.
    Texts requestsOf(std::string_view prefix) {
        Texts found;
        for (const std::string& request : requests()) {
            if (request.starts_with(prefix)) found.push_back(request);
        }
        return found;
    }
};
