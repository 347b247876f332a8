#pragma once

#include <cstdint>
#include <string>

#include "base/Lifetime.h"

class BaseLayer;
class LabelContentUtil;

struct DrawLogOptions {
    /// The popup's layout: its size and background, an `area` for the lines, and a `close` where it has a button.
    std::string layout;
    bool closeButton = false;
};

/// The log of everyone's draws in a lucky draw, in a popup that a tap outside closes: a line a draw, "12-29 20:05
/// 名字抽到了100钻石" on the device's clock, a prize of a hundred diamonds or more in gold.
class DrawLog {
public:
    /// Opens the popup over `host` at its layout's `logPopupAt`, in place of one opened before.
    void open(BaseLayer& host, const DrawLogOptions& options);
    /// Adds a reply's draws, which it lists from the newest; nothing once the popup has closed.
    template <class Draws>
    void add(const Draws& draws) {
        for (int i = draws.size() - 1; i >= 0; --i) addLine(draws[i].time(), draws[i].rolename(), draws[i].rewards());
    }

private:
    void addLine(int64_t time, const std::string& roleName, int64_t diamonds);

    Handle<LabelContentUtil> lines_;
};
