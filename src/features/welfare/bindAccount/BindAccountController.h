#pragma once

#include <string>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BindAccountView;

/// The partnership with the Zudad streaming platform: binding an account for its currency, and a draw code for the
/// streams' prize draws. The answers of the web service are handled here, so that one that comes after the panel
/// has closed is still kept.
class BindAccountController : public Controller<BindAccountController> {
public:
    void init();

    /// Asks the service for the role's draw code; the panel, if open, shows it.
    static void requestDrawCode();
    static void requestBind(const std::string& account);

private:
    void drawCodeArrived(const std::string& answer);
    void bindAnswered(const std::string& answer);

    PanelOpener<BindAccountView> panel_;
};
