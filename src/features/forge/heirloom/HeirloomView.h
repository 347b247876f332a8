#pragma once

#include <string>
#include <vector>

#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

class TabHost;

/// The divine-artifact window: the sets, and the recycle of spare pieces.
class HeirloomView : public BasePanel {
public:
    explicit HeirloomView(const OpenCloseRequest& request);

    /// The loose pictures that the page opened by the request draws: the sets' page draws the combat power's digits,
    /// whichever set is shown.
    static std::vector<std::string> picturesAhead(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    std::unique_ptr<Node> firstPageOnce(std::unique_ptr<Node> page);

    OpenCloseRequest param_;
    TabHost* tabs_ = nullptr;
};
