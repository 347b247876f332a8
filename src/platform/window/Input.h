#pragma once

#include <string>

#include "base/Geometry.h"

/// Back is Esc on a keyboard.
enum class Key { Other, Back, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, Character };

/// A key going down, or repeating while it is held.
struct KeyEvent {
    Key key = Key::Other;
    char character = 0;    // of Key::Character: lower-case ASCII, for shortcuts; typed text comes as text input
    bool control = false;  // or the command key
    bool shift = false;
    bool repeat = false;
};

struct WindowEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        Key,
        Text,
        Composition,
        Resized,
        Exposed,
        FocusLost,
        Background,
        Foreground,
        Quit
    };

    Kind kind;
    Vec2 pixel{0, 0};  // of the pointer, from the top-left
    float notches = 0;
    KeyEvent key;
    std::string text;
};
