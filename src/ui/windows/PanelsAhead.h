#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "runtime/events/EventType.h"

class Node;

/// Decodes ahead, in spare time and on worker threads, the atlases of the panels that what is on screen can open, so
/// that a tap on a button shows its panel at once. Only where the stage decodes in the background.
class PanelsAhead : public Singleton<PanelsAhead>, public Owner {
public:
    PanelsAhead();

    /// While `opener` is on screen, a tap on it may open the panel of `event`: an icon, a menu's button, an NPC's
    /// function, a panel's button that opens another.
    static void mayOpen(Node& opener, EventType event);
    /// Asks for the atlases of the panels that the openers on screen open, the nearest to the front first. Called
    /// in spare time; false once there is nothing to ask for.
    bool wantPictures();

private:
    struct Opener {
        Handle<Node> node;
        EventType event;
    };

    std::vector<Opener> openers_;
    /// The atlas files are read once: the picture that each names.
    std::map<std::string, std::string, std::less<>> atlasTextures_;
    bool scheduled_ = false;
    bool changed_ = false;
};
