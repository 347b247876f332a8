#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "ui/windows/PanelsAhead.h"

/// One button of a bar along the bottom of the screen.
struct BottomFuncEntry {
    std::string key;
    std::string name;
    std::string picture;
    std::function<void()> clickEventFunc;
    /// Whether it has a button at all; empty: always.
    std::function<bool()> openFunc{};
    int64_t openlv = 0;
    int64_t openjj = 0;    ///< rebirth grade
    int64_t openday = 0;   ///< the server day from which a tap is accepted
    int64_t opendays = 0;  ///< the server day from which it has no lock
    /// With any, a tap opens a floating window of these.
    std::vector<BottomFuncEntry> childrenConfig{};
    /// The panel and page that a tap opens, if that is all it does: decoded ahead while the button is on screen.
    std::optional<PanelOpening> panel{};

    bool isShown() const { return !openFunc || openFunc(); }
    /// False, with a tip, while the role's level is too low.
    bool checkLevel() const;
    /// What a tap on its button does once it is accepted.
    void run(const Node& button) const;
    /// Lets the panel that a tap on `button` opens be decoded ahead.
    void offerAhead(Node& button) const;
};

/// The functions that fit along the bottom, out of `funcIcons`.
std::vector<BottomFuncEntry> bottomFuncEntries();
