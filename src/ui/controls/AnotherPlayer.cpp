/*
 * Remembers marked buttons outside the buttons themselves, in a singleton list of handles that
 * concernsAnotherPlayer fills and needsAnotherPlayer searches.
 */
#include "ui/controls/AnotherPlayer.h"

#include <algorithm>
#include <vector>

#include "base/Singleton.h"
#include "ui/controls/UIButton.h"

namespace {

/// The buttons so marked that are still alive; few are built at a time.
class AnotherPlayerButtons : public Singleton<AnotherPlayerButtons> {
public:
    void add(UIButton& button) {
        // Handles of freed buttons are dropped as new ones come, so the list does not keep an
        // entry for every button ever marked.
        std::erase_if(buttons_, [](const Handle<UIButton>& each) { return !each; });
        buttons_.emplace_back(&button);
    }
    bool holds(const UIButton& button) const {
        return std::ranges::any_of(buttons_, [&](const Handle<UIButton>& each) { return each.get() == &button; });
    }

private:
    std::vector<Handle<UIButton>> buttons_;
};

}  // namespace

namespace ui {

UIButton& concernsAnotherPlayer(UIButton& button) {
    AnotherPlayerButtons::getInstance().add(button);
    return button;
}

bool needsAnotherPlayer(const UIButton& button) {
    const auto* buttons = AnotherPlayerButtons::existing();
    // Without a list there are no marks to find, so the answer is false and asking creates
    // nothing.
    return buttons && buttons->holds(button);
}

}  // namespace ui
