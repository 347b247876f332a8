#include "features/login/errorConsole/ErrorConsoleController.h"

#include "features/login/errorConsole/ErrorView.h"
#include "runtime/events/RuntimeEvents.h"

void ErrorConsoleController::init() {
    console_.opensOn(EventType::OPEN_CLOSE_ERROR_VIEW,
                     {.layer = LayerManager::alertLayer, .zOrder = 2000, .screenAnchor = anchor::TOP_LEFT});
    listen<EventType::ON_ERROR_MSG>(&ErrorConsoleController::onErrorMsg);
}

void ErrorConsoleController::onErrorMsg(const std::string& text) {
    if (!console_.isOpen()) openPanel(EventType::OPEN_CLOSE_ERROR_VIEW);
    if (ErrorView* console = console_.get()) console->onErrorMsg(text);
}
