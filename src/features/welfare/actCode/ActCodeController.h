#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ActCodeView;
struct ActivationCode;

/// Gift codes: the welfare hall's tab, or the same page as a panel of its own, sends a typed code to the server, which
/// delivers its gift by mail.
class ActCodeController : public Controller<ActCodeController> {
public:
    void init();

private:
    static void requestWelfareActivateCodeHandler(const ActivationCode& request);

    PanelOpener<ActCodeView> panel_;
};
