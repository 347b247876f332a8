/*
 * Edits one string of code points with a caret, an unfinished composition and an all-or-nothing
 * selection. While editing, the stage sends typed text, composition and keys to the callbacks
 * given in `beginEditing`; these change `text_` through `insert` and `erase`, and `redraw` then
 * lays everything out afresh from the state. Editing ends through the stage as well: `endEditing`
 * only asks it to stop, and `editingEnded` does the clearing up. `caretIndex_` counts characters
 * of `text_` and must stay within 0 and its size.
 */
#include "ui/controls/EditBox.h"

#include "base/Utf8.h"
#include "engine/ClippingNode.h"
#include "engine/Stage.h"
#include "ui/basics/Nodes.h"

namespace {
constexpr Vec2 PADDING{10, 4};
constexpr float CARET_WIDTH = 2;
constexpr float BLINK_SECONDS = 0.5f;
constexpr char32_t DELETE_CHARACTER = 0x7f;
}  // namespace

EditBox::EditBox(EditBoxOptions options)
    : NineSlice(options.background, options.size),
      options_(std::move(options)),
      window_(ui::addChild(*this, ClippingNode::create({}), PADDING)),
      selection_(ui::addChild(window_, ui::newLayer(ui::color::blue.withAlpha(90), {}), {}, anchor::TOP_LEFT)),
      label_(ui::addChild(window_, ui::newLabel({}, options_.fontSize), {}, anchor::TOP_LEFT)),
      caret_(ui::addChild(window_, ui::newLayer(ui::color::def, {CARET_WIDTH, font::lineHeight(options_.fontSize)}), {},
                          anchor::TOP_LEFT)) {
    setString(options_.text);
    setTouchHandler({.ended = [this](const Touch& touch) {
        if (!ui::isTap(touch)) return;
        moveCaretTo(touch.location);
        beginEditing();
    }});
}

std::string EditBox::getString() const {
    return utf8::encode(text_);
}

// The new text passes the same filter and length limit as typing, and the caret ends up after it.
void EditBox::setString(std::string_view text) {
    erase(0, text_.size());
    insert(text);
}

void EditBox::setPlaceHolder(std::string placeholder) {
    options_.placeholder = std::move(placeholder);
    redraw();
}

void EditBox::setMaxLength(int characters) {
    options_.maxLength = characters;
    // Entering the text again cuts it to the new limit: "12345" with a limit of 3 becomes "123".
    // The caret moves to the end.
    setString(getString());
}

void EditBox::beginEditing() {
    if (editing_ || !isOnScreen()) return;
    auto& stage = Stage::getInstance();
    stage.startTextInput(*this, {.insert =
                                     [this](const std::string& text) {
                                         // A copy, because `insert` may drop all or part of the
                                         // text; only a comparison afterwards tells whether the
                                         // player changed anything.
                                         const auto before = text_;
                                         insert(text);
                                         reportChange(before);
                                     },
                                 .compose =
                                     [this](const std::string& text) {
                                         composition_ = utf8::decode(text);
                                         redraw();
                                     },
                                 .key = [this](const KeyEvent& event) { return handleKey(event); },
                                 .ended = [this] { editingEnded(); }});
    editing_ = true;
    // Tied to `editingSession_`, whose life is restarted when editing ends, so that each session
    // listens for touches outside the box only while it lasts.
    stage.touchBegan.connect(editingSession_, [this](Vec2 point) {
        if (!hitTest(point)) endEditing();
    });
    redraw();
    if (options_.onBegan) options_.onBegan();
}

void EditBox::endEditing() {
    Stage::getInstance().stopTextInput(*this);
}

void EditBox::editingEnded() {
    // The state is reset before `onEnded` runs, so a handler finds the box already out of editing.
    // A box that has left the screen or was removed ends without a report.
    editing_ = allSelected_ = false;
    editingSession_.restartLife();
    composition_.clear();
    redraw();
    if (options_.onEnded && isOnScreen() && !isRemoved()) options_.onEnded(getString());
}

void EditBox::insert(std::string_view text) {
    // Typing or pasting over a full selection replaces it; the erase also puts the caret at 0.
    if (allSelected_) erase(0, text_.size());
    composition_.clear();
    for (const char32_t character : utf8::decode(text)) {
        // The limit counts code points, not bytes. Text that is too long is cut there rather than
        // refused whole.
        if (std::ssize(text_) >= options_.maxLength) break;
        // With `digitsOnly`, "12a4" becomes "124". Otherwise control characters, line breaks among
        // them, are skipped and the rest is kept.
        const bool allowed = options_.digitsOnly ? character >= '0' && character <= '9'
                                                 : character >= ' ' && character != DELETE_CHARACTER;
        if (allowed) text_.insert(caretIndex_++, 1, character);
    }
    redraw();
}

void EditBox::erase(size_t begin, size_t end) {
    // While everything is selected, the range asked for gives way to the whole text, so Backspace
    // and Delete clear the box. The selection ends in either case.
    if (std::exchange(allSelected_, false)) std::tie(begin, end) = std::pair(size_t{0}, text_.size());
    text_.erase(begin, end - begin);
    caretIndex_ = begin;
}

bool EditBox::handleKey(const KeyEvent& event) {
    if (!composition_.empty()) return true;  // the input method is using the keys
    const auto before = text_;
    // Both neighbours stop at the ends of the text, so Backspace at the start and Delete at the
    // end erase an empty range.
    const size_t previous = caretIndex_ > 0 ? caretIndex_ - 1 : 0;
    const size_t next = std::min(caretIndex_ + 1, text_.size());
    switch (event.key) {
        case Key::Backspace: erase(previous, caretIndex_); break;
        case Key::Delete: erase(caretIndex_, next); break;
        case Key::Left: caretIndex_ = previous; break;
        case Key::Right: caretIndex_ = next; break;
        case Key::Home: caretIndex_ = 0; break;
        case Key::End: caretIndex_ = text_.size(); break;
        case Key::Back: endEditing(); break;
        case Key::Enter:
            endEditing();
            // `onEnded` may run during `endEditing` and take the box away, hence the check before
            // the second report.
            if (options_.onReturn && !isRemoved()) options_.onReturn(getString());
            return true;
        case Key::Character:
            if (event.control) handleShortcut(event.character);
            break;
        default: return true;
    }
    // Character keys are left out because Ctrl+A has just set the flag; any other key handled
    // above drops the selection.
    if (event.key != Key::Character) allSelected_ = false;
    redraw();
    reportChange(before);
    return true;
}

void EditBox::handleShortcut(char letter) {
    auto& stage = Stage::getInstance();
    if (letter == 'a') allSelected_ = !text_.empty();
    if (letter == 'v') insert(stage.getClipboard());
    // Pasting is done by now, as it needs no selection. Copy and cut work only on the whole text,
    // and a password never reaches the clipboard.
    if (!allSelected_ || options_.password) return;
    if (letter == 'c' || letter == 'x') stage.setClipboard(getString());
    if (letter == 'x') erase(0, text_.size());
}

void EditBox::reportChange(const std::u32string& before) {
    if (text_ != before && options_.onChange) options_.onChange(getString());
}

void EditBox::moveCaretTo(Vec2 world) {
    // The stops mark the top of the caret, so half its height is added: a touch in the middle of a
    // line then lies level with that line's stops.
    const Vec2 point = window_.convertToNodeSpace(world) - label_.getPosition() + Vec2{0, caret_.getHeight() / 2};
    const auto stops = caretStops(shownText());
    const auto nearest = std::ranges::min_element(stops, {}, [point](Vec2 stop) { return stop.distanceTo(point); });
    // The stops also cover the composition, so the nearest one can lie beyond the end of `text_`.
    caretIndex_ = std::min<size_t>(nearest - stops.begin(), text_.size());
    allSelected_ = false;
    redraw();
}

std::u32string EditBox::shownText() const {
    std::u32string shown = text_;
    shown.insert(caretIndex_, composition_);
    // One asterisk for each character keeps the caret stops in step with the text.
    return options_.password ? std::u32string(shown.size(), U'*') : shown;
}

std::vector<Vec2> EditBox::caretStops(const std::u32string& shown) const {
    const auto lines = font::breakLines(shown, options_.fontSize, options_.wraps ? window_.getWidth() : 0);
    std::vector<Vec2> stops;
    Vec2 stop;
    // Runs one past the last character, so "ab" has three stops and an empty text has one;
    // `redraw` relies on this when it indexes with the caret at the end.
    for (size_t i = 0, nextLine = 1; i <= shown.size(); ++i) {
        // A new line starts again at x 0, one caret height lower for each line before it.
        if (nextLine < lines.size() && i == lines[nextLine].begin) stop = {0, -caret_.getHeight() * nextLine++};
        stops.push_back(stop);
        if (i < shown.size()) stop.x += font::advance(shown[i], options_.fontSize);
    }
    return stops;
}

void EditBox::redraw() {
    const Size room{getWidth() - 2 * PADDING.x, getHeight() - 2 * PADDING.y};
    window_.setContentSize(room);
    const auto shown = shownText();
    const bool hinting = shown.empty() && !editing_;
    label_.setDimensions(options_.wraps ? room.width : 0);
    label_.setString(hinting ? options_.placeholder : utf8::encode(shown));
    label_.setTextColor(hinting ? options_.placeholderColor.value_or(ui::color::dim) : options_.color);

    // The text moves as far as is needed to keep the caret in view.
    const Vec2 caret = editing_ ? caretStops(shown)[caretIndex_ + composition_.size()] : Vec2();
    // Normally the text starts at the top of the room. With a room 36 high, a caret 20 high and
    // its top at -60, the origin rises to 80, which puts the caret's bottom exactly at 0.
    Vec2 origin{0, std::max(room.height, caret_.getHeight() - caret.y)};
    if (!options_.wraps) {
        const float indent = options_.centered ? std::max(0.f, (room.width - label_.getWidth()) / 2) : 0;
        // In a room 220 wide, a caret at x 300 pulls the origin to 220 - 2 - 300 = -82, so the
        // caret is drawn at 218, just inside. A short text keeps its indent.
        origin = {std::min(indent, room.width - CARET_WIDTH - caret.x), (room.height + caret_.getHeight()) / 2};
    }
    label_.setPosition(origin);
    selection_.setPosition(origin);
    selection_.setContentSize(label_.getContentSize());
    selection_.setVisible(allSelected_);
    caret_.setPosition(origin + caret);
    caret_.setVisible(editing_);
    // Each redraw starts the blink anew: the caret shows steadily right after a key, and timers
    // don't pile up.
    caret_.stopAllActions();
    if (editing_) caret_.runEvery(BLINK_SECONDS, [this] { caret_.setVisible(!caret_.isVisible()); });
}

std::unique_ptr<EditBox> ui::newEditBox(EditBoxOptions options) {
    return Node::make<EditBox>(std::move(options));
}
