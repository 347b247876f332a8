#pragma once

#include <vector>

#include "engine/Node.h"

/// A modal box above everything, made of the engine's nodes and loose pictures, so that it works before the core has
/// booted. A button removes the box and acts.
class SystemDialog : public Node {
public:
    struct Line {
        std::string text;
        Color color = Color::rgb(0xf0e2c0);
    };
    struct Button {
        std::string caption;
        std::function<void()> action;
    };

    static SystemDialog& show(const std::string& title, const std::vector<Line>& lines,
                              const std::vector<Button>& buttons);

    /// Makes this the platform's exit dialog, and lets a request to exit end the frame loop.
    static void serveExit();

private:
    void addButton(const Button& button, Vec2 position);
};
