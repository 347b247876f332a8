#include "runtime/ControllerManager.h"

#include "engine/Stage.h"
#include "runtime/Helper.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/state/GameGlobal.h"

void ControllerManager::init() {
    // The first key listener is asked last, so a view that uses the key keeps it from us.
    Stage::getInstance().addKeyListener(*this, [](const KeyEvent& event) {
        if (event.repeat) return false;
        if (event.key == Key::Back) dispatchEvent<EventType::KEYBOARD_RELEASE>(KEY_CODE_BACK);
        if (event.key == Key::Character) dispatchEvent<EventType::KEYBOARD_RELEASE>(event.character);
        return false;
    });
    if (gameGlobal().isAndroid) listen<EventType::KEYBOARD_RELEASE>(&ControllerManager::onHandleBackExit);
}

void ControllerManager::onHandleBackExit(int keyCode) {
    if (keyCode == KEY_CODE_BACK) Helper::exitConfirm();
}
