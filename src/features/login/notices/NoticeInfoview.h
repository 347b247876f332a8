#pragma once

#include "ui/windows/BasePanel.h"

/// The notice board: one tab for each notice that the service has.
class NoticeInfoview : public BasePanel {
public:
    NoticeInfoview() : BasePanel({.style = 2, .closeButton = false}) {}

protected:
    void build() override;

private:
    void showNotices(const std::vector<std::string>& parts);
    void changeTab(int tab);

    std::vector<std::string> contents_;
};
