#pragma once

#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

class AdvancePane;

/// The advance of one worn piece, opened from its tip. It follows the wear position it was opened for.
class EquipAdvanceView : public BasePanel {
public:
    explicit EquipAdvanceView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void refresh();

    int64_t curloadposition_ = 0;
    int64_t curEquipId_ = 0;
    AdvancePane* pane_ = nullptr;
};
