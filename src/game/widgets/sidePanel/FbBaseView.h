#pragma once

#include "game/widgets/sidePanel/SidePanelEvents.h"
#include "ui/text/CountDownLabel.h"
#include "ui/windows/BaseLayer.h"

struct PanelRules;

struct SidePanelOptions {
    Size size{293, 273};  ///< a size in the layout file wins
    std::string layout;   ///< empty: the name of the class
    /// Its leaving does not bring other side panels back in.
    bool isLastDaBao = false;
};

/// The last seconds before an instance is left.
struct ClosingCount {
    int64_t seconds = 30;
    /// Hears each second that is left, from `seconds` - 1 down to 1. Empty: a tip says it.
    std::function<void(int64_t secondsLeft)> announce;
    std::function<void()> leave;
};

/// The information panel at the left edge of an instance, a boss map or a battle: a frame with a title strip and an
/// arrow that slides it away. Content is placed as in any view, right of x = `STRIP_WIDTH`; touches pass through.
///
///     panel_.define(FbBaseView::rules());
class FbBaseView : public BaseLayer {
public:
    static constexpr float STRIP_WIDTH = 34;

    explicit FbBaseView(const SidePanelOptions& options = {});
    /// For its opener: on the main screen's layer, at the left edge.
    static PanelRules rules(float belowTop = 195);

    /// Replaces the picture in the strip.
    void setTitle(std::string_view picture);
    virtual void moveAction(bool show);
    void setLayerVisible(bool shown) { setVisible(shown); }

    /// Runs the time line up to a time of the server's clock. Nothing without a time line, or for 0.
    void updateTime(int64_t endTime);

protected:
    /// Draws the frame, before `build`.
    virtual void init();
    /// What the arrow does.
    void foldAway();

    /// The time line, at the layout's "time". It reads zero until `updateTime`.
    CountDownLabel& placeTimeLine(CountDownOptions options = {.prefix = "副本时间："});
    /// Called again while it runs, it starts from the top. It ends with the panel.
    void startClosingCount(ClosingCount count);
    void stopClosingCount() { closing_.stop(); }
    bool isClosing() const { return closing_.running(); }

    void beforeBuild() override;

private:
    Handle<Sprite> titleSpr_;
    Handle<CountDownLabel> timeLine_;
    /// Where it stands, from where the opener put it (`restX_`): 0 shown, less its width slid away.
    float slide_ = 0;
    float restX_ = 0;
    Deadline closing_;
};
