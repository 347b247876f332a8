#include "ui/windows/BackKey.h"

#include "engine/Stage.h"

void ui::closeOnBackKey(Node& view, std::function<void()> close) {
    Stage::getInstance().addKeyListener(view, [close = std::move(close)](const KeyEvent& event) {
        if (event.key != Key::Back) return false;
        close();
        return true;
    });
}
