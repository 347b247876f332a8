#pragma once

#include <cstdint>

#include "ui/windows/BasePanel.h"

/// The login welfare of one item: the day, its reward, the description and the claim.
class LoginWelfareView : public BasePanel {
public:
    explicit LoginWelfareView(const OpenCloseRequest& request)
        : BasePanel({.style = 5, .size = {440, 290}}), goodsId_(request.id.value_or(0)) {}

protected:
    void build() override;

private:
    int64_t goodsId_;
};
