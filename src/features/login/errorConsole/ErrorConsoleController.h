#pragma once

#include <set>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ErrorView;

/// Brings up the error console on the first error text and feeds it, and tells the log service.
class ErrorConsoleController : public Controller<ErrorConsoleController> {
public:
    void init();

private:
    void onErrorMsg(const std::string& text);
    void report(const std::string& text);

    PanelOpener<ErrorView> console_;
    std::set<std::string> reported_;
};
