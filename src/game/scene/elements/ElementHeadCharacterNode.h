#pragma once

#include <optional>

#include "engine/Label.h"

class AnimationView;
class LifeBar;
struct ElementData;

/// What floats above an element, from the bottom up: life bar, name, guild, title, quest mark.
class ElementHeadCharacterNode : public Node {
public:
    static constexpr Color FAMILY_COLOR{255, 221, 103};

    /// A rule that has the last word whenever a player's tag is drawn; an empty one clears it.
    using PlayerShowStrategy = std::function<void(ElementHeadCharacterNode&, const ElementData&)>;
    static void setPlayerShowStrategyHandler(PlayerShowStrategy rule);
    void applyPlayerShowStrategy(const ElementData& data);

    /// How wide a monster's name and guild line are drawn at most: a role's name holds at most six characters, and
    /// a line no wider than six leaves both clear where the two stand two cells apart (120 pixels). A longer line is
    /// drawn smaller, the monster's rather than the role's.
    static constexpr float LESSER_LINE_WIDTH = 6 * 17 + 2;

    // An empty text or name takes its line away. A line wider than `widest` (when above 0) is drawn smaller to fit.
    void showName(const std::string& name, Color color, float widest = 0);
    /// Has the glyphs of a name rasterised in spare time, before the first frame that shows it.
    static void prepareNameAhead(std::string_view name);
    void showFamily(const std::string& name, Color color = FAMILY_COLOR, float widest = 0);
    void showMark(const std::string& effect);
    /// As its banner, or by its name while the banner is not on the device. An unknown title shows nothing.
    void showTitle(int64_t titleId);
    void showLife(int64_t hp, int64_t maxHp, Color color);
    void showNeigong(int64_t neigong, int64_t maxNeigong);

    /// What its shown lines cover (life bars, name, guild, title, mark), in its parent's space; none while it shows
    /// nothing.
    std::optional<Rect> linesBox() const;

    /// The own role's: its lines and its banner are drawn over every other head's where they meet, its bars too.
    void standInFront();

    void setTitleHidden(bool hidden);
    void setLifeVisible(bool visible);

    // A title's banner is the tag's sibling, so that like banners are drawn together. These two take it along.
    /// `depth` is how far up the map its element's feet stand: where two heads meet, the lower one is drawn in front.
    void hover(Vec2 position, bool visible, float depth);
    void remove();

    /// Null while they have no text.
    Handle<Label> nameLabel, familyName;

    /// A layer for many tags, which it draws in their order of depth.
    static std::unique_ptr<Node> createLayer();

private:
    class Layer;

    void showLine(Handle<Label>& line, const std::string& text, Color color, int fontSize, float widest = 0);
    void showBanner(std::unique_ptr<AnimationView> banner);
    void placeBanner();
    int bannerOrder() const;
    void arranged(int order, bool behindAnother);
    void stack();

    Handle<Label> title_;
    int64_t titleId_ = 0;
    /// The room is the banner's place among the tag's lines; the offset leads from its middle to the banner.
    Handle<Node> banner_, bannerRoom_;
    Vec2 bannerOffset_;
    Handle<Node> mark_;
    Handle<LifeBar> life_, neigong_;
    std::string markEffect_;
    bool titleHidden_ = false;
    bool lifeVisible_ = true;
    bool inFront_ = false;
    float depth_ = 0;
    /// Set by its layer: its head meets a nearer one, whose lines its banner must not cover.
    bool behindAnother_ = false;
};
