#pragma once

#include "engine/Sprite.h"

/// Shows a percentage of a picture, as a bar or as a clock's sweep from twelve. It starts at 0.
class ProgressTimer : public Sprite {
public:
    enum class Kind { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Clockwise, CounterClockwise };

    explicit ProgressTimer(std::string_view picture, Kind kind = Kind::LeftToRight);
    static std::unique_ptr<ProgressTimer> create(std::string_view picture, Kind kind = Kind::LeftToRight);

    /// Kept within 0 to 100; not-a-number counts as 0.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setKind(Kind kind) { setLookField(kind_, kind); }

protected:
    void draw(Painter& painter) override;

private:
    void drawSweep(Painter& painter) const;

    Kind kind_;
    float percentage_ = 0;
};
