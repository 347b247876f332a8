#pragma once

#include "ui/windows/BasePanel.h"

class EditBox;

/// Where the player writes one horn message, or picks one sent before.
class ChatLaBaView : public BasePanel {
public:
    explicit ChatLaBaView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void createTableview();
    void initExpressionView();
    void acceptTyped(const std::string& typed);
    void setContent(std::string content);
    void sendHorn();

    int64_t labaId_ = 0;
    std::string content_;
    /// Whether the line last typed was taken; Enter sends only such a line.
    bool typedFits_ = true;
};
