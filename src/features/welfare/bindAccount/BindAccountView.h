#pragma once

#include "features/welfare/bindAccount/BindAccountEvents.h"
#include "ui/windows/BasePanel.h"

/// The streaming partnership's panel: the draw-code page or the account-binding page, as the open request says.
class BindAccountView : public BasePanel {
public:
    /// The digit strip that the draw code is written with.
    static constexpr const char* DIGITS = "number/choujiangmanum.png";

    explicit BindAccountView(const OpenCloseRequest& request);

    /// Writes the draw code into its label; it shows once the player has asked to see it.
    void showDrawCode(const std::string& code);
    /// The digits of a draw code stored before, which the draw-code page shows at once: decoded ahead with the atlas,
    /// and while the panel is open, once the code has come.
    static std::vector<std::string> picturesAhead();

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void buildDrawCodePage();
    void buildBindPage();
    void bind();

    int64_t showtype_;
};
