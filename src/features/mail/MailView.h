#pragma once

#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

/// The mail panel: the inbox, with the letter chosen in it, and the page for writing a letter to another role.
class MailView : public BasePanel {
public:
    explicit MailView(const OpenCloseRequest& request) : BasePanel({.style = 1}), request_(request) {}

protected:
    void build() override;

private:
    OpenCloseRequest request_;
};
