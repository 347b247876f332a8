#pragma once

#include "engine/Sprite.h"
#include "game/animation/AnimationConstants.h"
#include "game/animation/AnimationDescriptor.h"

struct SheetCacheEntry;
namespace AnimationManager {
class Registry;
}

struct PlayOptions {
    /// How often a play that does not loop runs.
    int times = 1;
    /// Seconds before the first frame.
    double delay = 0;
};

/// Plays the frames of one skin, with the figure's feet at the node's position. The sheets load in the background. A
/// skin that is unknown, not downloaded or damaged is replaced by the default skin of its kind.
class AnimationView : public Node {
public:
    /// `fallback` takes the place of the kind's default skin.
    AnimationView(std::string typeName, std::string fileName, std::string fallback = {});
    ~AnimationView() override;
    static std::unique_ptr<AnimationView> create(std::string typeName, std::string fileName, std::string fallback = {});

    /// An effect that does not loop removes itself at its end; any other skin stays on its last frame.
    void startPlay(std::string_view action, int dir = AnimationManager::DIR_DOWN, bool loop = true,
                   PlayOptions options = {});
    /// Turns without starting the action again.
    void setDirection(int dir);
    /// Has no clock of its own from now on, but shows the frame that matches the leader's: a weapon follows its body.
    /// Its sheets join the leader's on a figures' page.
    void follow(const AnimationView& leader);
    /// Stops, and leaves the parent.
    void remove();

    const std::string& typeName() const { return typeName_; }
    /// The skin that is really shown.
    const std::string& fileName() const { return fileName_; }
    const AnimationDescriptor* config() const { return config_.get(); }
    /// Null until the first frame is up.
    const AnimationFrame* currentFrame() const { return shown_; }
    /// The seconds of one play of an action.
    double durationOf(std::string_view action, int dir) const;
    /// The box of an action's first frame in this node's space, known before the sheets are in.
    Rect boxOf(std::string_view action, int dir) const;
    /// An action's first frame as a still picture, placed as this view would; null while the sheets are not in.
    std::unique_ptr<Sprite> getCurrentInfo(std::string_view action, int dir);

    void loadResourceFinished(double delay);
    void loadResourceFailed();

    /// Both are called when a play that does not loop has ended; the second after an effect has removed itself.
    std::function<void()> timeoutCallBack, endCallBack;
    /// Called whenever another frame goes up.
    std::function<void()> onFrame;
    /// Never mirrored, whatever the direction.
    bool isFixFlipped = false;

protected:
    void update(float dt) override;

private:
    friend class AnimationManager::Registry;

    void useFallback();
    void attach();
    void selectClip();
    bool advanceFrame();
    void showFrame();
    void finish();
    /// Shows the frame of the action at `index`.
    void dress(Sprite& sprite, const AnimationEntry& entry, size_t index, bool mirrored);
    void lookUp(const AnimationEntry& entry);
    /// While its sheets are on their way: in a panel, they are what a shown frame waits for, and are hurried once.
    void hurryInAPanel();

    /// The sheets' group on the figures' pages: the skin that it follows, or its own.
    std::string pageGroup() const;

    std::string typeName_, fileName_, fallback_;
    /// The view last followed, only compared, and its group.
    const AnimationView* leader_ = nullptr;
    std::string leaderGroup_;
    std::shared_ptr<const AnimationDescriptor> config_;
    std::shared_ptr<SheetCacheEntry> sheets_;
    Sprite& picture_;

    std::string action_;
    int dir_ = AnimationManager::DIR_DOWN;
    AnimationClip clip_;
    const AnimationFrame* shown_ = nullptr;
    size_t index_ = 0;
    /// Into the present frame; negative while the start is put off.
    double time_ = 0;
    int playsLeft_ = 0;
    bool loop_ = true;
    bool playing_ = false;
    bool ready_ = false;
    bool hurried_ = false;
};
