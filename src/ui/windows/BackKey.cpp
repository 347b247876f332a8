#include "ui/windows/BackKey.h"

#include <algorithm>
#include <vector>

#include "base/Singleton.h"
#include "engine/Stage.h"
#include "runtime/screen/PanelManager.h"

namespace {

/// The windows that answer the back key, and the one rule by which it is dealt: front to back as they are drawn.
class BackKeyWindows : public Singleton<BackKeyWindows>, public Owner {
public:
    void add(Node& window, ui::BackKeyAnswer answer) {
        std::erase_if(windows_, [](const Window& one) { return !one.node; });
        windows_.push_back({window, std::move(answer)});
        // The key listeners are asked newest first: this one comes anew with each window, so that it hears the key
        // before whatever listened before the window opened, the game's question whether to leave among them.
        restartLife();
        Stage::getInstance().addKeyListener(
            *this, [this](const KeyEvent& event) { return event.key == Key::Back && !event.repeat && dispatch(); });
    }

    struct Shown {
        Node* node;
        ui::BackKeyAnswer answer;
    };

    /// The windows shown, front first: the panels of the stack among them as their top one.
    std::vector<Shown> shownFrontFirst() {
        std::vector<Shown> shown;
        for (const Window& window : windows_) {
            if (window.node && window.node->isShown()) shown.push_back({window.node.get(), window.answer});
        }
        if (const auto panels = PanelManager::views(); !panels.empty() && panels.back()->isOnScreen()) {
            shown.push_back({panels.back(), [] { return PanelManager::closeTopByBackKey(); }});
        }
        std::ranges::stable_sort(shown, [](const Shown& a, const Shown& b) { return a.node->isDrawnOver(*b.node); });
        return shown;
    }

private:
    struct Window {
        Handle<Node> node;
        ui::BackKeyAnswer answer;
    };

    /// A window that lets the key go has done nothing, so those behind it are still there to be asked.
    bool dispatch() {
        return std::ranges::any_of(shownFrontFirst(), [](const Shown& window) { return window.answer(); });
    }

    std::vector<Window> windows_;
};

}  // namespace

void ui::answerBackKey(Node& window, BackKeyAnswer answer) {
    BackKeyWindows::getInstance().add(window, std::move(answer));
}

void ui::closeOnBackKey(Node& view, std::function<void()> close) {
    answerBackKey(view, [close = std::move(close)] {
        close();
        return true;
    });
}

Node* ui::backKeyWindow() {
    const auto shown = BackKeyWindows::getInstance().shownFrontFirst();
    return shown.empty() ? nullptr : shown.front().node;
}
