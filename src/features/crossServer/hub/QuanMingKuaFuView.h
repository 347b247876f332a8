#pragma once

#include "ui/windows/BasePanel.h"

class TabHost;

/// The hub "全民跨服": the entry page of each scheduled cross-server mode in a tab.
class QuanMingKuaFuView : public BasePanel {
public:
    explicit QuanMingKuaFuView(const OpenCloseRequest& request) : request_(request) {}

protected:
    void build() override;

private:
    OpenCloseRequest request_;
};
