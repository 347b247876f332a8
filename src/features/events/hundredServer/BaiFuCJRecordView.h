#pragma once

#include "ui/windows/BasePanel.h"

/// What each draw of a draw of 10 or 100 brought, a line a draw.
class BaiFuCJRecordView : public BasePanel {
public:
    explicit BaiFuCJRecordView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    std::vector<int64_t> cells_;
};
