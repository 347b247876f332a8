#pragma once

#include "engine/ProgressTimer.h"

class Label;

struct SlotLook {
    std::string frame = "#common/skillbj2.png";
    /// How much lower than the frame the icon is.
    float iconMargin = 12;
    float pressedScale = 0.8f;
    std::string pressEffect = "skillpresssmall";
};

/// A round button of the skill bar: the icon of a skill or item under its cool-down.
class ShortcutSlot : public Sprite {
public:
    /// `onPress` gets the id, and is not called while the slot is empty, locked or cooling.
    ShortcutSlot(SlotLook look, std::function<void(int64_t id)> onPress);

    /// An icon that does not exist leaves the slot empty.
    void show(int64_t id, const std::string& icon, bool locked);
    /// The pictures of the shared atlas that a slot shows grey: its cool-down and its lock.
    static constexpr const char* COOLING = "#common/skillcd.png";
    static constexpr const char* LOCK = "#common/lock3.png";
    void clear();
    /// Keeps the icon, but acts on nothing until it is shown anew.
    void forget() { acts_ = false; }

    /// What it shows; 0 when empty.
    int64_t id() const { return id_; }
    bool actsOn(int64_t id) const { return acts_ && id_ == id; }
    /// Null when empty.
    Node* btnImg() const { return btnImg_.get(); }

    void showUses(int64_t uses);
    void showCooling(int64_t totalMs, int64_t goneMs);
    bool isCooling() const { return overlay_ && overlay_->getPercentage() > 0; }
    /// The glow of a skill whose switch is on.
    void showSwitchedOn(bool on);

private:
    void press();
    void release(bool inside);

    SlotLook look_;
    std::function<void(int64_t)> onPress_;
    int64_t id_ = 0;
    bool acts_ = false;
    Handle<Node> btnImg_, lockSpr_, glow_;
    Handle<ProgressTimer> overlay_;
    Handle<Label> numLab_;
};
