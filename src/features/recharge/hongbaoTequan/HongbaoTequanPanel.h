#pragma once

#include "ui/windows/BasePanel.h"

/// The privilege's window "福运", of one tab.
class HongbaoTequanPanel : public BasePanel {
public:
    explicit HongbaoTequanPanel(const OpenCloseRequest& request) : BasePanel({.style = 1}), index_(request.index) {}

protected:
    void build() override;

private:
    std::optional<int> index_;
};

/// The two privileges side by side: picture, description, rewards, what is left to recharge, and the button.
class HongbaoTequanView : public BaseLayer {
public:
    HongbaoTequanView() : BaseLayer({.layout = "HongbaoTequanPanel.privileges"}) {}

protected:
    void build() override;

private:
    void updateButtons();
};
