#pragma once

#include <optional>

#include "game/util/Rewards.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"

/// A caption and its value, as "个人积分：" and "1200".
struct ResultLine {
    std::string caption;
    std::string value;
};

struct ResultPanelOptions {
    bool isWin = true;
    /// Its pages "win" and "loss" place the elements; a panel of its own gives its own layout.
    std::string layout = "ResultPanel";
    std::string message{};  ///< under the banner
    std::vector<ResultLine> lines{};
    ItemList rewards{};
    std::string leaveCaption = "确定";
    /// With it, the button counts the seconds down, "确定(5)", and leaves by itself at 0, and again each second while
    /// the panel stands.
    std::optional<int64_t> leaveIn{};
    /// What the button does; without it, the panel closes.
    std::function<void()> onLeave{};
};

/// The end of a fight or a round: won or lost, what it brought, and a button to leave. It covers the screen and
/// takes every touch until the player leaves. A result view of a feature derives from it and adds to `page()`.
class ResultPanel : public BaseLayer {
public:
    explicit ResultPanel(ResultPanelOptions options);
    /// The request's options are a `ResultPanelOptions`.
    explicit ResultPanel(const OpenCloseRequest& request);

protected:
    void build() override;
    BaseLayer& page() { return get<BaseLayer>("page"); }

private:
    void addLeaveButton(BaseLayer& page);
    void leave();
    void leaveUntilGone();

    ResultPanelOptions options_;
    Deadline leaving_;
};
