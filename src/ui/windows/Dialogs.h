#pragma once

#include "runtime/events/EventArgs.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

/// The rules box: a title and a rich text that scrolls. Only its close button closes it.
class IntroduceView : public BasePanel {
public:
    /// `layout`: one of the caller's own size, with the box's "scrollview"; empty: the common one.
    IntroduceView(std::string title, Markup markup, std::string layout = {});

protected:
    void build() override;

private:
    std::string title_;
    Markup markup_;
};

struct TimeDialogOptions {
    struct Button {
        std::string label;  ///< empty: "取消" or "确定"
        std::function<void()> action;
    };

    int64_t time = 0;  ///< seconds
    std::string msg;
    Button cancel;
    Button confirm;
};

/// A question that answers itself with yes when its time has run out.
class TimeDialog : public BasePanel {
public:
    explicit TimeDialog(TimeDialogOptions options);

protected:
    void build() override;

private:
    void answer(const TimeDialogOptions::Button& button);

    TimeDialogOptions options_;
    Deadline countDown_;
};

/// One way to obtain something.
struct ItemSource {
    std::string desc;
    std::string btnName;
    std::function<void()> callback;
};

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_GUIDE_GET_ITEM_VIEW, std::vector<ItemSource>);

/// Lists the ways to obtain something, each with a button that leads there.
class GuideGetItemView : public BasePanel {
public:
    explicit GuideGetItemView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    std::vector<ItemSource> items_;
};

namespace ui {

/// Both stand in the middle of the screen, above the panels, and the back key closes them before the panel behind.
IntroduceView& createIntroduceView(std::string title, Markup markup, std::string layout = {});
/// With no time to count it confirms at once, shows nothing and gives null.
TimeDialog* createTimeDialog(TimeDialogOptions options);

}  // namespace ui
