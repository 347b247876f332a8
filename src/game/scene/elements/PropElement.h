#pragma once

#include "game/scene/elements/SceneElement.h"

namespace moxproto {
class p_map_prop;
}

/// A flag, a collect or another thing that only stands there.
class PropElement : public SceneElement {
public:
    using SceneElement::SceneElement;

    void updateData(const moxproto::p_map_prop& prop);

protected:
    void dress() override;
    void updateHead() override;

private:
    std::string label_, skinName_;
};
