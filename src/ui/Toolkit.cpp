/*
 * Connects the user interface to the rest of the client. `init` creates the Toolkit singleton,
 * whose constructor loads the common atlas, declares the grey pictures, fills the function slots
 * of Prompts, sets up two popups that open on events and listens for game entry and keys. Code
 * that uses Prompts reaches the widgets through those slots, so `init` has to run before the first
 * prompt is shown.
 */
#include "ui/Toolkit.h"

#include "engine/Stage.h"
#include "runtime/Helper.h"
#include "runtime/Prompts.h"
#include "runtime/events/PlayerIntent.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/Buttons.h"
#include "ui/layout/LayoutEditor.h"
#include "ui/notices/BroadcastMessage.h"
#include "ui/notices/CodeReason.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/Dialogs.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"
#include "ui/windows/RuleDescView.h"
#include "ui/windows/WaitingView.h"

namespace ui {
namespace {

Node* showPromptAlert(const Prompts::Alert& prompt) {
    // The description is read as HTML, so plain text has to be escaped or a "<" in it would be
    // taken for markup.
    AlertViewOptions options{.desc = HtmlUtil::escape(prompt.text), .alertTag = prompt.tag, .needCheckBox = false};
    // With a cancel label there are two buttons, and the cancelling one has no action of its own.
    if (!prompt.cancelLabel.empty()) {
        options.btns = {{prompt.cancelLabel}, {prompt.confirmLabel, prompt.onConfirm}};
        return &createAlertView(std::move(options));
    }
    options.btns = {{.label = prompt.confirmLabel, .action = prompt.onConfirm, .face = newBlueButton}};
    auto& alert = createAlertView(std::move(options));
    // The only button here carries onConfirm, so closing the alert another way would skip that
    // action.
    alert.forbidClosing();
    return &alert;
}

void fillPrompts() {
    auto& prompts = Prompts::getInstance();
    prompts.showRefusal = [](int64_t code, const std::string& reason) {
        // A reason that came with the refusal takes precedence and is shown literally. Only
        // without one is the text for the code used, and that text goes through fromDesign instead
        // of being escaped.
        const std::string text = readableErrorText(Helper::errorText(code));
        showTip(reason.empty() ? HtmlUtil::fromDesign(text) : HtmlUtil::escape(reason));
    };
    prompts.showToast = [](const std::string& text) {
        NotifyOnScreen::add(HtmlUtil::escape(text), {.parent = &LayerManager::fullLayer()});
    };
    prompts.panelMissing = [] {
        // Stays silent when the panel was not requested by an action of the player, for example
        // when an event tried to open it.
        if (PlayerIntent::isActing()) showNotOpenTip();
    };
    prompts.showAlert = showPromptAlert;
    prompts.showSpinner = [](float dimming) { return &WaitingView::show(dimming); };
}

/// The pictures of the shared atlas that the toolkit's widgets show grey: a theme button that cannot be pressed yet,
/// the close button of a panel that cannot be left yet, a ranking list's row.
void declareSharedGrey() {
    // A new theme button that can be shown grey belongs in this list, as only the pictures named
    // here are declared.
    for (const ThemeButton& theme :
         {newYellow1Button, newYellow2Button, newYellow3Button, newGreen1Button, newGreen2Button, newGreen3Button,
          newRed1Button, newRed2Button, newRed3Button, newBlueButton, newBlue2Button, newBlue3Button}) {
        PanelsAhead::showsSharedGrey(theme.pictures().normal);
    }
    for (const char* picture : {"#common/closebtn1.png", "#common/listBg.png"}) PanelsAhead::showsSharedGrey(picture);
}

// Returns false on each path, even after acting on a key.
bool handleKey(const KeyEvent& event) {
    // Repeats are dropped so that holding the keys down does not switch the editor on and off
    // continually.
    if (event.key != Key::Character || event.repeat) return false;
    if (event.character == 'c' && !event.control) {
        dispatchEvent<EventType::WINDOWS_PRESS_KEY_C>();
    } else if (event.character == 'e' && event.control) {
        // Control and "e" toggle the layout editor for the last view of PanelManager, or for the
        // stage's root when there is none.
        const auto panels = PanelManager::views();
        LayoutEditor::setEditEnable(panels.empty() ? Stage::getInstance().getRoot() : *panels.back(),
                                    !LayoutEditor::current());
    }
    return false;
}

// Serves as the Owner of the atlas use and the listeners set up in the constructor, so these are
// tied to the life of the singleton.
class Toolkit : public Singleton<Toolkit>, public Owner {
public:
    Toolkit() {
        usePlist(*this, "common");
        declareSharedGrey();
        fillPrompts();
        // Both popups are set to rebuild when their event arrives while they are open, so a second
        // request can show other content.
        rulePopup_.opensOn(EventType::OPEN_CLOSE_RULE_DESC_VIEW, {.whenOpen = WhenOpen::Rebuild});
        itemSources_.opensOn(EventType::OPEN_CLOSE_GUIDE_GET_ITEM_VIEW, {.whenOpen = WhenOpen::Rebuild});
        // Runs at each GAME_ENTER and not in the constructor, because these notices belong to the
        // running game.
        listenAny(this, {EventType::GAME_ENTER}, [] {
            NotifyOnScreen::holdBackdropAhead();
            BroadcastMessage::notifyOn();
            BroadcastMessageVer::notifyOn();
        });
        Stage::getInstance().addKeyListener(*this, handleKey);
    }

private:
    PanelOpener<RuleDescView> rulePopup_;
    PanelOpener<GuideGetItemView> itemSources_;
};

}  // namespace

// Calling it again has no further effect, since the setup is done in the constructor of the one
// instance.
void init() {
    Toolkit::getInstance();
}

// A view that PanelManager lists has to leave through popView, so that the manager takes part in
// closing it; other nodes are simply detached from their parent.
void dismiss(Node& view) {
    if (contains(PanelManager::views(), &view)) {
        PanelManager::popView(&view);
    } else {
        view.removeFromParent();
    }
}

}  // namespace ui
