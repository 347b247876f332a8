#pragma once

#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

/// The window of the official rank and the official seal, a side tab each, each with its dot.
class GuanWeiPanel : public BasePanel {
public:
    explicit GuanWeiPanel(const OpenCloseRequest& request) : BasePanel({.style = 1}), request_(request) {}

protected:
    void build() override;

private:
    OpenCloseRequest request_;
};

/// The rank tab: the renown held, this rank's and the next one's bonuses, the renown that the next needs, "提升",
/// and the quick purchase of what gives renown.
class GuanWeiView : public BaseLayer {
protected:
    void build() override;

private:
    void refresh();
};

/// The seal tab: a page for each seal, what it gives, the rank and merit that it needs, and its exchange.
class GuanXiView : public BaseLayer {
protected:
    void build() override;

private:
    void rebuild();
    void showPage(int page);
    void toPage(int page);

    int page_ = 1;
};
