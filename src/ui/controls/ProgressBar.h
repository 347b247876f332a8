#pragma once

#include <cstdint>

#include "engine/Label.h"
#include "engine/Sprite.h"

struct ProgressBarOptions {
    Size size{240, 20};
    std::string bar = "#common/proImg.png";
    std::string track = "#common/proBj.png";
    float percentage = 0;
    /// Fills from the bottom up rather than from the left, as a standing gauge does.
    bool upward = false;
};

/// A bar in a groove with a text on it; anchored at its centre. The engine's `ProgressTimer` reveals any picture.
class ProgressBar : public NineSlice {
public:
    explicit ProgressBar(const ProgressBarOptions& options);

    /// Kept within 0 to 100. It gets there in `seconds`.
    void setPercentage(double percentage, float seconds = 0);
    float getPercentage() const { return percentage_; }
    /// Fills by the share and shows "value/total". A total of 0 is a full bar.
    void setValue(int64_t value, int64_t total, float seconds = 0);
    void setString(std::string text) { label_.setString(std::move(text)); }

protected:
    void onResize() override { fill(percentage_); }

private:
    void fill(float percentage);

    NineSlice& bar_;
    Label& label_;
    float percentage_ = 0;
    bool upward_ = false;
};

struct SliderOptions {
    float width = 240;
    float percentage = 0;
    std::function<void(float percentage)> onChange;
    std::function<void(float percentage)> onRelease;
};

/// A bar whose end the player drags; anchored at its centre.
class Slider : public Node {
public:
    explicit Slider(SliderOptions options);

    /// Without a report.
    void setPercentage(float percentage);
    float getPercentage() const { return bar_.getPercentage(); }
    bool hitTest(Vec2 world) const override;

protected:
    void onResize() override;

private:
    void follow(const Touch& touch);

    SliderOptions options_;
    ProgressBar& bar_;
    Sprite& thumb_;
};

namespace ui {
std::unique_ptr<ProgressBar> newProgress(const ProgressBarOptions& options = {});
std::unique_ptr<Slider> newSlider(SliderOptions options);
}  // namespace ui
