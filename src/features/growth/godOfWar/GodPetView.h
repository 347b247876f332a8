#pragma once

#include "ui/windows/BasePanel.h"

/// The battle pet's window: the pet tab and the spirit-dog tab, on side tabs with their red dots. While it is open
/// the automatic quest steps wait.
class GodPetView : public BasePanel {
public:
    enum Tab { PET = 1, DOG = 2 };

    explicit GodPetView(const OpenCloseRequest& request);

    /// Points at the close button, "点击关闭", once a guided step is done.
    void addGuideCloseCatAni();

protected:
    void build() override;
    void onEnter() override;
    void onExit() override;

private:
    OpenCloseRequest request_;
};
