#pragma once

#include <optional>

#include "base/FunctionRef.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/render/KeptQuads.h"

/// A picture: "#dir/name.png" is a frame of a loaded atlas, any other name a file, "" nothing. A missing picture is
/// reported and draws nothing. The box takes the picture's size; setContentSize stretches the picture.
class Sprite : public Node {
public:
    explicit Sprite(std::string_view picture = {});
    explicit Sprite(SpriteFrame frame);
    static std::unique_ptr<Sprite> create(std::string_view picture = {});
    static std::unique_ptr<Sprite> create(SpriteFrame frame);

    void setPicture(std::string_view picture);
    /// The name last given; empty after setSpriteFrame.
    const std::string& getPicture() const { return picture_; }
    void setSpriteFrame(SpriteFrame frame);
    const SpriteFrame& getSpriteFrame() const { return frame_; }

protected:
    void draw(Painter& painter) override;
    /// The size that the box takes when the picture changes.
    virtual Size sizeForNewPicture() const { return frame_.size; }
    /// Whether the picture is painted at once rather than kept: one on a shared page is painted every time, and one
    /// that moved since the frame before is painted without comparing its content. Else keepPicture paints it with
    /// `body`, or adds the quads that it added when neither the picture nor the box has changed since.
    bool paintsAtOnce(Painter& painter);
    void keepPicture(Painter& painter, FunctionRef<void()> body);

private:
    SpriteFrame frame_;
    std::string picture_;
    KeptQuads kept_;
};

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// A picture whose corners keep their size while its edges and middle stretch. It keeps its size when the picture
/// changes.
class NineSlice : public Sprite {
public:
    /// An empty size is the picture's own. Without insets the corners are a third of each side.
    explicit NineSlice(std::string_view picture, Size size = {}, std::optional<Insets> insets = {});
    static std::unique_ptr<NineSlice> create(std::string_view picture, Size size = {},
                                             std::optional<Insets> insets = {});

protected:
    void draw(Painter& painter) override;
    Size sizeForNewPicture() const override;

private:
    void drawSlices(Painter& painter) const;

    std::optional<Insets> insets_;
};
