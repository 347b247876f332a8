#pragma once

#include <string>

#include "base/Lifetime.h"

class Node;

/// The line below the role that says what it is doing by itself.
class AutomationTip {
public:
    /// An empty text takes it away.
    void show(const std::string& text);

private:
    std::string text_;
    Handle<Node> line_;
};
