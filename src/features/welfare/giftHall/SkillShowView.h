#pragma once

#include "ui/windows/BaseLayer.h"

class Animations;
class AnimationView;

/// The player's class as a figure that plays one of the class's skills on itself again and again: the figure acts,
/// the skill plays, and every 3.3 seconds the cycle repeats. A panel embeds it with the kind of skill to show.
class SkillShowView : public BaseLayer {
public:
    /// 1 the class's showcase skill; any other kind its ultimate skill.
    explicit SkillShowView(int kind) : BaseLayer({.size = {400, 200}}), kind_(kind) {}

    struct Showcase {
        int sex;
        const char* action;
        int64_t weapon;
        int64_t clothes;
        const char* skill;  ///< the kind-1 effect
        int64_t word;       ///< the ultimate's skill word
        const char* ultimate;
    };
    static const Showcase& showcaseOf(int category);

protected:
    void build() override;

private:
    void playSkill();
    void replayFigure();

    int kind_;
    Handle<Animations> figure_;
    Handle<AnimationView> kept_;
};
