#pragma once

#include "ui/windows/BasePanel.h"

/// What a specialisation covers and rolls, and the button that chooses it, free the first time, or switches to it.
class SpecializationDetailView : public BasePanel {
public:
    explicit SpecializationDetailView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void onChoose();

    int64_t index_ = 1;
    int64_t price_ = 0;
};
