/*
 * Joins the features' rules: one yes is enough, and without rules the answer is no.
 */
#include "game/scene/SceneHooks.h"

#include <algorithm>

SceneHooks::SceneHooks() = default;
SceneHooks::~SceneHooks() = default;

bool SceneHooks::asksFirst(const SceneElement& element) const {
    return std::ranges::any_of(asksBeforeFighting, [&element](const auto& asks) { return asks(element); });
}
