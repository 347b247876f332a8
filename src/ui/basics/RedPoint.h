#pragma once

#include <cstdint>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"

/// The red badge that asks for attention: a plain dot, or one with a letter or a count.
class RedPoint : public Sprite {
public:
    explicit RedPoint(std::string text = {});

    void setString(std::string text);
    /// Shows the count, and nothing at all for 0.
    void setCount(int64_t count);

private:
    Label& numLabel_;
};

namespace ui {

/// The corner of a node at which its red dot sits.
enum class DotCorner { TopRight, TopLeft };

std::unique_ptr<RedPoint> newRedPoint(std::string text = {});
/// Shows or hides a dot at the top right corner of any node.
void setRedPoint(Node& node, bool shown);
/// The same with a letter in it, such as "N", at the corner given.
void setRedPoint(Node& node, bool shown, std::string text, DotCorner corner = DotCorner::TopRight);
/// The same with a count in it.
void changeRedPoint(Node& node, int64_t count);
bool hasRedPoint(const Node& node);

}  // namespace ui
