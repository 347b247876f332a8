#include "runtime/ControllerManager.h"

#include "engine/Stage.h"
#include "runtime/Helper.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/screen/PanelManager.h"

void ControllerManager::init() {
    // The first key listener is asked last, so a view that uses the key keeps it from us.
    Stage::getInstance().addKeyListener(*this, [](const KeyEvent& event) {
        if (event.repeat) return false;
        if (event.key == Key::Back) dispatchEvent<EventType::KEYBOARD_RELEASE>(KEY_CODE_BACK);
        if (event.key == Key::Character) dispatchEvent<EventType::KEYBOARD_RELEASE>(event.character);
        return false;
    });
    listen<EventType::KEYBOARD_RELEASE>(&ControllerManager::onHandleBackExit);
}

void ControllerManager::onHandleBackExit(int keyCode) {
    // Esc on a desktop is the phone's back key.
    if (keyCode == KEY_CODE_BACK && !PanelManager::closeTopByBackKey()) Helper::exitConfirm();
}
