#pragma once

#include "tables/funcIcons.h"
#include "ui/windows/NoThroughLayer.h"
#include "ui/windows/PanelsAhead.h"

struct FloatingWindowOptions {
    Vec2 parentPos;  ///< the middle of the pressed icon, on the screen
    Size tItemSize;
    /// Icons in a row, or in a side window's column. 0 is the default: 4, and 5 for `FloatingWindow3`.
    int col = 0;
    float hGap = 5;
    float vGap = 5;
    /// Opens below the icon instead of above, or right of it instead of left.
    bool isNeedRotate = false;
    /// The height of a side window's middle on the screen; its arrow stays level with the icon.
    std::optional<float> fixYpos;
};

struct FloatingIcon {
    std::string key;  ///< the button's name
    ButtonPictures pictures;
    std::function<void()> clickEventFunc;
    bool glows = false;
    bool redPoint = false;
    /// What a tap opens, decoded ahead while the window shows the icon.
    std::optional<PanelOpening> panel{};
};

/// A panel of icons with an arrow that points at the icon which opened it. A tap on an icon, or beside the panel,
/// closes it. The window's position is the arrow's root.
class FloatingWindowBase : public NoThroughLayer {
public:
    bool hitTest(Vec2 world) const override { return panel_.hitTest(world); }
    Node& getPanel() { return panel_; }

protected:
    FloatingWindowBase(const FloatingWindowOptions& options, int defaultCol);

    UIButton& addIcon(const FloatingIcon& icon, Vec2 position);
    void addArrow(std::string_view picture, Vec2 position);

    FloatingWindowOptions window_;
    Node& panel_;
    Handle<Node> arrow_;
};

/// Rows of icons above the pressed one.
class FloatingWindow : public FloatingWindowBase {
public:
    FloatingWindow(const std::vector<FloatingIcon>& config, const FloatingWindowOptions& options);

protected:
    void onEnter() override;

private:
    void createContent(const std::vector<FloatingIcon>& config);
    void adjustBaseLayerPos();
};

/// Rows of `funcIcons` for a side window. Each jumps by its `opera`, also while it is shown as locked.
struct FunctionIcons {
    std::vector<gameconfig::funcIconsRow> rows;
    std::function<bool(const std::string& key)> hasRedNotice;
};

/// Columns of function icons beside the pressed one, locked by rebirth tier and server day.
class FloatingWindow2 : public FloatingWindowBase {
public:
    FloatingWindow2(FunctionIcons config, const FloatingWindowOptions& options, int defaultCol = 4);

    /// Says which pictures of the main screen's atlas the side windows show grey: the icons of functions that are
    /// locked yet (`PanelsAhead::showsSharedGrey`). Once, by the main screen's owner as it starts.
    static void declareShownGrey();

protected:
    void build() override;
    void onEnter() override;
    virtual bool isLocked(const gameconfig::funcIconsRow& row) const;
    virtual bool startsAtRight() const { return true; }

private:
    void addFunctionIcon(const gameconfig::funcIconsRow& row, Vec2 position);
    void adjustBaseLayerPos();

    FunctionIcons config_;
};

/// The same, also locked by level, with the first column next to the arrow on either side.
class FloatingWindow3 : public FloatingWindow2 {
public:
    FloatingWindow3(FunctionIcons config, const FloatingWindowOptions& options)
        : FloatingWindow2(std::move(config), options, COLUMN_LENGTH) {}

    static constexpr int COLUMN_LENGTH = 5;

protected:
    void onEnter() override;
    bool isLocked(const gameconfig::funcIconsRow& row) const override;
    bool startsAtRight() const override { return !window_.isNeedRotate; }
};

namespace ui {

/// Both open above the panels, `offset` away from the middle of the pressed icon; a prompt that comes later stands over
/// them.
FloatingWindow& createFloatingWindow(const std::vector<FloatingIcon>& icons, float offset,
                                     const FloatingWindowOptions& options);
/// A window with less than a full column is only as high as its icons.
FloatingWindow3& createFloatingWindow3(FunctionIcons icons, float offset, FloatingWindowOptions options);
/// Closes the windows open now, as when the icons that opened them leave the screen.
void closeFloatingWindows();

}  // namespace ui
