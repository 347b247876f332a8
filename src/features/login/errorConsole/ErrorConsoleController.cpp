/*
 * Passes each error text to the console, opening it when needed, and sends a limited number of
 * texts to the log service.
 */
#include "features/login/errorConsole/ErrorConsoleController.h"

#include "features/login/errorConsole/ErrorView.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/util/Reports.h"

namespace {

/// An error that comes back in every frame must not flood the service.
constexpr size_t MAX_REPORTS = 20;

}  // namespace

void ErrorConsoleController::init() {
    console_.opensOn(EventType::OPEN_CLOSE_ERROR_VIEW,
                     {.layer = LayerManager::alertLayer, .zOrder = 2000, .screenAnchor = anchor::TOP_LEFT});
    listen<EventType::ON_ERROR_MSG>(&ErrorConsoleController::onErrorMsg);
}

void ErrorConsoleController::onErrorMsg(const std::string& text) {
    if (!console_.isOpen()) openPanel(EventType::OPEN_CLOSE_ERROR_VIEW);
    if (ErrorView* console = console_.get()) console->onErrorMsg(text);
    report(text);
}

void ErrorConsoleController::report(const std::string& text) {
    // The size is tested before the insert, so the set stops at 20 different texts; a repeated
    // text fails the insert and is not sent.
    if (reported_.size() < MAX_REPORTS && reported_.insert(text).second) GameUtil::sendError(text);
}
