#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"
#include "ui/basics/Stack.h"

class Label;

/// The row of a creation god's places: a button each with the map's name and whether the boss is up, or how long
/// until it is.
class CreationBossButtons : public Stack {
public:
    CreationBossButtons();

    /// Adds a place's button; its state text is set apart.
    Label& add(int64_t mapId, std::function<void()> onClick);
    static void showUp(Label& state, bool up);
    static void showLeft(Label& state, int64_t secondsLeft);
};
