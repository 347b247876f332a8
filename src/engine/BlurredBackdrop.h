#pragma once

#include "engine/Node.h"
#include "engine/Texture.h"

/// Fills its box with a blurred copy of what lay behind it when it was first drawn. Anchored at its centre.
class BlurredBackdrop : public Node {
public:
    explicit BlurredBackdrop(Size size);
    static std::unique_ptr<BlurredBackdrop> create(Size size);

protected:
    void draw(Painter& painter) override;

private:
    TexturePtr screen_;
    bool screenHolds_ = false;
};
