#pragma once

#include "ui/windows/BasePanel.h"

class TabHost;

/// The forge window: seven side tabs, each a page built afresh when it is chosen, with their gates and red dots.
class ForgeBaseView : public BasePanel {
public:
    explicit ForgeBaseView(const OpenCloseRequest& request) : BasePanel({.style = 1}), param_(request) {}

    /// Points at the close button, as the last step of the strengthening guide.
    void addGuideCloseCatAni();
    /// The page shown offers its buttons to the tutorial.
    void setGuideObject() override;

protected:
    void build() override;

private:
    OpenCloseRequest param_;
    TabHost* tabs_ = nullptr;
};
