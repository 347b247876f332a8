#pragma once

#include <functional>
#include <optional>

#include "engine/Sprite.h"
#include "ui/text/Labels.h"

struct KeyEvent;

struct EditBoxOptions {
    Size size{240, 44};
    std::string text;
    std::string placeholder;
    int maxLength = 1000;  ///< in characters
    bool digitsOnly = false;
    bool password = false;
    bool wraps = false;  ///< fills the box line by line instead of running sideways
    bool centered = false;
    int fontSize = ui::FONT_SIZE;
    Color color = ui::color::def1;
    /// Of the placeholder while the box is empty; unsaid, dim.
    std::optional<Color> placeholderColor;
    std::string background = "#common/inputBj.png";
    std::function<void()> onBegan;
    /// After each change that the player makes.
    std::function<void(const std::string& text)> onChange;
    /// When editing ends, by Enter or by a touch elsewhere.
    std::function<void(const std::string& text)> onEnded;
    /// After that, when it was Enter.
    std::function<void(const std::string& text)> onReturn;
};

/// A text field with a caret, input-method composition and the clipboard keys; anchored at its centre.
class EditBox : public NineSlice {
public:
    explicit EditBox(EditBoxOptions options);

    /// What was entered, as the player wrote it: escape it before it goes into markup.
    std::string getString() const;
    /// Without a report.
    void setString(std::string_view text);
    void setPlaceHolder(std::string placeholder);
    void setMaxLength(int characters);

    void beginEditing();
    void endEditing();

protected:
    void onResize() override { redraw(); }

private:
    void insert(std::string_view text);
    void erase(size_t begin, size_t end);
    bool handleKey(const KeyEvent& event);
    void handleShortcut(char letter);
    void reportChange(const std::u32string& before);
    void editingEnded();
    void moveCaretTo(Vec2 world);
    /// The text with its unfinished composition, as it is drawn.
    std::u32string shownText() const;
    /// The top of the caret before each character and after the last, from the label's top left.
    std::vector<Vec2> caretStops(const std::u32string& shown) const;
    void redraw();

    EditBoxOptions options_;
    std::u32string text_;
    std::u32string composition_;
    size_t caretIndex_ = 0;
    bool allSelected_ = false;
    bool editing_ = false;
    Owner editingSession_;
    Node& window_;
    Node& selection_;
    Label& label_;
    Node& caret_;
};

namespace ui {
std::unique_ptr<EditBox> newEditBox(EditBoxOptions options = {});
}
