#pragma once

#include "ui/windows/BasePanel.h"

/// Explains the guild instance map, whose copy each guild has for its own members, and takes a member there.
class FamilyMapEnterView : public BasePanel {
public:
    explicit FamilyMapEnterView(const OpenCloseRequest& request = {});

private:
    void build() override;
    void onCloseClickedHandler() override;
    void enter();
};
