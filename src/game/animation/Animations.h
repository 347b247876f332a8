#pragma once

#include "game/animation/AnimationView.h"
#include "game/animation/Appearance.h"

/// A figure with its feet at the node's position: a role of body, weapon, mount and wings that move as one, or a
/// monster, NPC or other thing of one skin.
///
///     auto& mc = addChild(Animations::create(AnimationManager::TYPE_PLAYER));
///     mc.setBaseInfo(sex, category);
///     mc.updateSkin(skin);
///     mc.startPlay(AnimationManager::ACTION_ATTACK, dir, false, [this] { stand(); });
class Animations : public Node {
public:
    explicit Animations(std::string typeName);
    static std::unique_ptr<Animations> create(std::string typeName);

    /// These two take effect at the next `updateSkin`.
    void setBaseInfo(int sex, int category);
    void changeToOtherType(std::string typeName) { typeName_ = std::move(typeName); }
    /// Layers whose skin stays the same go on undisturbed. A figure that is no player shows `skinid` alone.
    void updateSkin(const RoleSkin& skin);
    /// For skins that are named by a word, as those of NPCs are.
    void updateSkin(const std::string& skinName);
    /// For a role's look that is named by its skins (`AnimationManager::appearanceOfSkins`).
    void updateSkin(const AnimationManager::Appearance& appearance) { dress(appearance); }

    /// Goes on with a looping action that is already playing, only turning; anything else starts afresh.
    void setActionInfo(std::string_view action, int dir, bool loop = true);
    /// An action that does not loop stays on its last frame and calls `onEnd`, unless another has replaced it.
    void startPlay(std::string_view action, int dir, bool loop = true, std::function<void()> onEnd = {});
    void setDirection(int dir);
    void setGray(bool gray) { setGrey(gray); }
    void setWingVisible(bool visible);

    const std::string& action() const { return action_; }
    int direction() const { return dir_; }
    int sex() const { return sex_; }
    int category() const { return category_; }
    /// The seconds of one play of an action.
    double durationOf(std::string_view action) const;
    /// What the standing body and its mount cover, in this node's space: for picking, and to put a name above.
    Rect bodyBox() const { return bodyBox_; }
    /// The body's layer; null before the first `updateSkin`.
    AnimationView* fashionAnimate() const { return body_.view.get(); }

private:
    struct Layer {
        AnimationManager::PartSkin skin;
        Handle<AnimationView> view;
    };

    void dress(const AnimationManager::Appearance& appearance);
    /// True when the layer has changed.
    bool dress(Layer& layer, const AnimationManager::PartSkin& skin);
    void playBody();
    void stackLayers();
    void keepInStep();

    std::string typeName_;
    int sex_ = 1, category_ = 1;
    std::string action_ = AnimationManager::ACTION_STAND;
    int dir_ = AnimationManager::DIR_DOWN;
    bool loop_ = true;
    bool wingVisible_ = true;
    std::function<void()> onEnd_;
    Layer body_, weapon_, mount_, wing_, light_;
    Rect bodyBox_;
};
