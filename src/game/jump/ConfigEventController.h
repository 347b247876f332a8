#pragma once

#include "game/jump/ConfigEvents.h"
#include "runtime/Controller.h"

/// The jump router: turns a code from a data cell, a link or a feature into the event or call that does the work.
class ConfigEventController : public Controller<ConfigEventController> {
public:
    void init();

private:
    void onConfigEvent(const ConfigEventArgs& command);
    void onHref(const HrefRequest& request);
    void onLink(const std::string& markup);
};
