#pragma once

#include "ui/windows/BasePanel.h"

/// The rule popup: the name and text of the `gameDesc` row whose id is the request's `data`.
class RuleDescView : public BasePanel {
public:
    explicit RuleDescView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    int64_t id_;
};
