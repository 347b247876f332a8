#include "gallery/Inspection.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <unordered_map>

#include "base/Containers.h"
#include "base/Utf8.h"
#include "engine/ClippingNode.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "gallery/Screen.h"
#include "platform/Files.h"
#include "platform/window/Image.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/UIButton.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/GuideTip.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/BasePanel.h"
#include "ui/windows/NoThroughLayer.h"

namespace gallery {
namespace {

/// Pictures have transparent rims and letters do not fill their lines, so boxes may meet by this much.
constexpr float SLACK = 5;
constexpr size_t QUOTED_CHARACTERS = 16;
/// A share of the main screen's scale that a part beside it may be drawn larger by, as rounding leaves it.
constexpr float SCALE_SLACK = 0.01f;

enum class Kind { Text, Button, Picture };

/// A text, a button or a picture, as far as it can be seen, with its place in the order of drawing.
struct Piece {
    Node* node;
    Rect box;
    Kind kind;
    size_t drawn = 0;

    bool isButton() const { return kind == Kind::Button; }
    bool isPicture() const { return kind == Kind::Picture; }
};

/// The node itself or the nearest above it that is of one of the kinds.
template <class... Kinds>
const Node* enclosing(const Node& node) {
    const Node* each = &node;
    while (each && !(dynamic_cast<const Kinds*>(each) || ...)) each = each->getParent();
    return each;
}

/// Where the letters are, which for a label of fixed size is less than its box.
Rect inkBox(const Label& label) {
    const TextStyle& style = label.getStyle();
    const auto lines = font::breakLines(utf8::decode(label.getString()), style.fontSize, style.width);
    const Size ink{std::ranges::max(lines, {}, &TextLine::width).width,
                   lines.size() * (font::lineHeight(style.fontSize) + style.lineSpacing) - style.lineSpacing};
    const float left = (label.getWidth() - ink.width) * static_cast<int>(style.align) / 2;
    const float top = label.getHeight() - (label.getHeight() - ink.height) * static_cast<int>(style.verticalAlign) / 2;
    const Rect corner(label.convertToWorldSpace({left, top}), Size());
    return corner.united(Rect(label.convertToWorldSpace({left + ink.width, top - ink.height}), Size()));
}

Rect visiblePart(const Node& node, Rect box) {
    for (Node* above = node.getParent(); above; above = above->getParent()) {
        if (dynamic_cast<ClippingNode*>(above)) box = box.intersection(above->getWorldBox());
    }
    return box;
}

/// Numbers the visible nodes in the order that they are drawn: a node's children of negative z before the node itself.
void numberDrawn(Node& node, std::unordered_map<const Node*, size_t>& order) {
    if (!node.isVisible() || node.getOpacity() == 0) return;
    const std::vector<Node*> children = node.getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getZOrder() < 0; ++child) numberDrawn(**child, order);
    order.emplace(&node, order.size());
    for (; child != children.end(); ++child) numberDrawn(**child, order);
}

/// Whether a picture is part of a button's own look: within it, and inside its box. A guide's hand on a button is not:
/// it may hide the caption.
bool isButtonsLook(const Node& picture, const Rect& box) {
    const Node* button = picture.getParent() ? enclosing<UIButton>(*picture.getParent()) : nullptr;
    return button && !enclosing<GuideTip>(picture) && button->getWorldBox().grown(SLACK).contains(box);
}

/// A text of spaces only, which keeps room for pictures beside it, has nothing to cover.
bool isBlank(const std::string& text) {
    return std::ranges::all_of(utf8::decode(text), [](char32_t each) { return each == U' ' || each == U'\u3000'; });
}

std::vector<Piece> collectPieces(Node& view) {
    std::vector<Piece> pieces;
    std::unordered_map<const Node*, size_t> order;
    numberDrawn(view, order);
    screen::walkVisible(view, [&](Node& node) {
        if (node.getOpacity() == 0) return false;
        const auto* label = dynamic_cast<Label*>(&node);
        const auto* digits = dynamic_cast<DigitLabel*>(&node);
        std::optional<Kind> kind;
        if (dynamic_cast<UIButton*>(&node)) {
            kind = Kind::Button;
        } else if ((label && !isBlank(label->getString())) || (digits && !isBlank(digits->getString()))) {
            kind = Kind::Text;
        } else if (dynamic_cast<Sprite*>(&node)) {
            kind = Kind::Picture;
        }
        const Rect box = kind ? visiblePart(node, label ? inkBox(*label) : node.getWorldBox()) : Rect();
        if (kind && !box.empty() && !(kind == Kind::Picture && isButtonsLook(node, box)))
            pieces.push_back({&node, box, *kind, order.at(&node)});
        // A red badge's count belongs to it.
        return !dynamic_cast<RedPoint*>(&node);
    });
    return pieces;
}

std::string describe(const Piece& piece, const Node& view) {
    const auto words = screen::texts(*piece.node);
    const Node* named = piece.node;
    while (named != &view && named->getName().empty()) named = named->getParent();
    const Vec2 corner = view.convertToNodeSpace(piece.box.origin());
    const auto* picture = dynamic_cast<const Sprite*>(piece.node);
    const std::string shows = piece.isPicture() ? (picture ? picture->getPicture() : "")
                              : words.empty()   ? ""
                                                : utf8::substr(words.front(), 0, QUOTED_CHARACTERS);
    constexpr const char* KINDS[] = {"text", "button", "picture"};
    return fmt::format("{} {} \"{}\" ({:.0f},{:.0f} {:.0f}x{:.0f})", KINDS[static_cast<int>(piece.kind)],
                       named->getName(), shows, corner.x, corner.y, piece.box.width, piece.box.height);
}

const Node* windowOf(const Piece& piece) {
    return enclosingWindow(*piece.node);
}

bool liesOutside(const Piece& piece, const Node& view) {
    if (!Stage::getInstance().getVisibleRect().grown(SLACK).contains(piece.box)) return true;
    // Tabs and close buttons hang on the window's edge.
    if (enclosing<TabBar>(*piece.node) || piece.node->getName() == "closeBtn") return false;
    const Node* window = windowOf(piece);
    const Rect frame = (window ? *window : view).getWorldBox();
    return !frame.empty() && !frame.grown(SLACK).contains(piece.box);
}

/// Whether a node is a popup: a layer that stops taps, as a list opened from a card or a tip, or a box that is laid
/// over the page beside it (drawn above its siblings) and takes touches, as an emoticon picker.
bool isPopup(const Node& node) {
    if (dynamic_cast<const NoThroughLayer*>(&node)) return true;
    return node.getZOrder() > 0 && node.isTouchEnabled() && !dynamic_cast<const UIButton*>(&node);
}

/// A popup that a panel holds, however deep, and that panel.
struct HeldPopup {
    Node* popup = nullptr;
    const Node* panel = nullptr;
    Rect box;
};

/// The outermost popup between the node and the panel that holds it, if any.
std::optional<HeldPopup> popupHolding(Node& node) {
    Node* popup = nullptr;
    for (Node* each = &node; each; each = each->getParent()) {
        if (dynamic_cast<const BasePanel*>(each)) return popup ? std::optional(HeldPopup{popup, each}) : std::nullopt;
        if (isPopup(*each)) popup = each;
    }
    return std::nullopt;
}

/// The popups of a panel that hang past it, whatever they show (a list's texts, a picker's pictures): one line for
/// each, with the box of all that it shows.
void findPopupsPastTheirPanels(const std::vector<Piece>& pieces, const Node& view, std::vector<std::string>& findings) {
    std::vector<HeldPopup> popups;
    for (const Piece& piece : pieces) {
        const auto held = popupHolding(*piece.node);
        if (!held) continue;
        const auto known = std::ranges::find(popups, held->popup, &HeldPopup::popup);
        if (known == popups.end()) {
            popups.push_back({held->popup, held->panel, piece.box});
        } else {
            known->box = known->box.united(piece.box);
        }
    }
    for (const HeldPopup& each : popups) {
        const Rect panel = each.panel->getWorldBox();
        if (panel.empty() || panel.grown(SLACK).contains(each.box)) continue;
        const auto words = screen::texts(*each.popup);
        const Vec2 corner = view.convertToNodeSpace(each.box.origin());
        findings.push_back(fmt::format("popup {} \"{}\" ({:.0f},{:.0f} {:.0f}x{:.0f}) hangs past its panel",
                                       each.popup->getName(),
                                       words.empty() ? "" : utf8::substr(words.front(), 0, QUOTED_CHARACTERS), corner.x,
                                       corner.y, each.box.width, each.box.height));
    }
}

bool overlap(const Piece& lower, const Piece& upper) {
    const Rect shared = lower.box.intersection(upper.box);
    if (shared.width <= SLACK || shared.height <= SLACK || windowOf(lower) != windowOf(upper)) return false;
    if (upper.node->isWithin(*lower.node)) return false;
    // A caption need not be its button's child.
    return !(lower.isButton() && !upper.isButton() && lower.box.grown(SLACK).contains(upper.box));
}

/// Reads how much of a picture is opaque where it lies over something, from its file: a frame or a highlight is
/// clear in its middle, a stamp or a bubble is not. Each file is read once a page.
class Opacity {
public:
    /// The share of the part of `box` (in world space) that the picture covers with pixels at least half opaque, read
    /// the way the picture is drawn, mirrored or upside down. A picture that is not read from a file, or that its atlas
    /// stores turned, counts as opaque.
    float shareOpaque(const Sprite& picture, const Rect& box) {
        const SpriteFrame& frame = picture.getSpriteFrame();
        const Image* pixels = frame && !frame.rotated ? imageOf(fileOf(picture)) : nullptr;
        if (!pixels) return 1;
        const Size size = picture.getContentSize();
        if (size.width <= 0 || size.height <= 0) return 0;
        const Rect trimmed = frame.trimmedBox();
        const int columns = std::clamp(static_cast<int>(box.width), 1, MAX_SAMPLES);
        const int rows = std::clamp(static_cast<int>(box.height), 1, MAX_SAMPLES);
        int opaque = 0;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const Vec2 world{box.x + (column + 0.5f) * box.width / columns,
                                 box.y + (row + 0.5f) * box.height / rows};
                Vec2 local = picture.convertToNodeSpace(world);
                if (picture.isFlippedX()) local.x = size.width - local.x;
                if (picture.isFlippedY()) local.y = size.height - local.y;
                // Into the untrimmed picture, y upwards, and then into the region that the atlas keeps of it.
                const float u = local.x * frame.size.width / size.width - trimmed.x;
                const float v = local.y * frame.size.height / size.height - trimmed.y;
                if (u < 0 || v < 0 || u >= trimmed.width || v >= trimmed.height) continue;
                const int x = static_cast<int>(frame.rect.x + u);
                const int y = static_cast<int>(frame.rect.y + frame.rect.height - v);
                if (x < 0 || y < 0 || x >= pixels->width || y >= pixels->height) continue;
                opaque += pixels->at(x, y)[3] >= HALF_OPAQUE;
            }
        }
        return static_cast<float>(opaque) / static_cast<float>(columns * rows);
    }

private:
    static constexpr int MAX_SAMPLES = 48;
    static constexpr uint8_t HALF_OPAQUE = 128;

    /// The file of a loose picture or of its atlas's page; empty for one of a figure's sheets.
    std::string fileOf(const Sprite& picture) {
        const std::string& name = picture.getPicture();
        if (!name.empty() && !name.starts_with('#')) return pathOf(name);
        if (pages_.empty()) {
            for (const std::string& atlas : SpriteFrameCache::getInstance().getLoadedAtlases()) {
                const std::string page = SpriteFrameCache::texturePathOf(atlas);
                if (const TexturePtr texture = TextureCache::getInstance().getTextureForKey(page))
                    pages_.emplace(texture.get(), pathOf(page));
            }
        }
        return valueOr(pages_, picture.getSpriteFrame().texture.get());
    }

    static std::string pathOf(std::string_view name) {
        const auto file = Files::getInstance().find(name);
        return file ? file->string() : "";
    }

    const Image* imageOf(const std::string& file) {
        if (file.empty()) return nullptr;
        auto [kept, isNew] = images_.try_emplace(file);
        if (isNew) {
            try {
                kept->second = Image::load(file);
            } catch (const std::exception&) {
                // A picture that cannot be read is reported where it is drawn.
            }
        }
        return kept->second.empty() ? nullptr : &kept->second;
    }

    std::unordered_map<std::string, Image> images_;
    std::unordered_map<const Texture*, std::string> pages_;
};

/// A guide's hand reaches this far left of the spot that it points to, which may lie beside a button's end.
constexpr float HAND_REACH = 26;
/// Pictures that hide less than this share of what they lie over leave it readable: a frame, a ring of light.
constexpr float COVERING_SHARE = 0.1f;

/// The button that the piece is or is the caption of, else the piece itself.
const Node& buttonOf(const Piece& piece) {
    const Node* button = enclosing<UIButton>(*piece.node);
    return button ? *button : *piece.node;
}

/// The button that a guide points at: the one that holds it, else the nearest whose box is within the hand's reach of
/// the spot; null for one that points at no button.
const Node* targetOf(const Node& guide, const std::vector<Piece>& pieces) {
    const Node* parent = guide.getParent();
    if (!parent) return nullptr;
    if (const Node* button = enclosing<UIButton>(*parent)) return button;
    const Vec2 spot = parent->convertToWorldSpace(guide.getPosition());
    const auto distance = [&spot](const Piece& piece) {
        const Rect& box = piece.box;
        return std::hypot(std::max({box.x - spot.x, 0.f, spot.x - box.right()}),
                          std::max({box.y - spot.y, 0.f, spot.y - box.top()}));
    };
    const Piece* nearest = nullptr;
    for (const Piece& piece : pieces) {
        if (piece.isButton() && distance(piece) <= HAND_REACH && (!nearest || distance(piece) < distance(*nearest)))
            nearest = &piece;
    }
    return nearest ? nearest->node : nullptr;
}

/// Whether a picture drawn after a text or a button hides part of it; see docs/testing.md for what belongs.
bool covers(const Piece& picture, const Piece& piece, const std::vector<Piece>& pieces, Opacity& opacity) {
    if (picture.drawn < piece.drawn || !overlap(piece, picture)) return false;
    // A text that stands on it: a badge's count, a caption on a banner.
    if (piece.node->isWithin(*picture.node)) return false;
    const Node& button = buttonOf(piece);
    if (const auto* guide = enclosing<GuideTip>(*picture.node)) {
        // A guide's hand and bubble lie on the button that they point at by design, but neither on its caption, which
        // says what the tap does, nor on anything beside it. Its own words and count are its own, and its glow and
        // rings only add light.
        if (piece.node->isWithin(*guide) || (piece.isButton() && piece.node == targetOf(*guide, pieces)) ||
            picture.node->getName() == ui::GUIDE_LIGHT)
            return false;
    } else if (picture.node->isWithin(button)) {
        // Its own: the button's icon or the red dot on its corner.
        return false;
    } else if (dynamic_cast<const UIButton*>(&button) && picture.node->getParent() &&
               picture.node->getParent() != windowOf(picture) && button.isWithin(*picture.node->getParent())) {
        // A stamp laid on its own card's button, such as 已售罄 on the button that can no longer buy.
        return false;
    }
    const auto* sprite = dynamic_cast<const Sprite*>(picture.node);
    if (!sprite) return true;
    // A frame or a highlight around it, clear in its middle, as a selected cell's.
    const Rect middle(picture.box.center() - Vec2(picture.box.width, picture.box.height) / 4,
                      picture.box.size() * 0.5f);
    if (picture.box.grown(SLACK).contains(piece.box) && opacity.shareOpaque(*sprite, middle) < COVERING_SHARE)
        return false;
    return opacity.shareOpaque(*sprite, picture.box.intersection(piece.box)) >= COVERING_SHARE;
}

/// Whether a guide's hand or bubble is hidden in part by a text, a button or a picture drawn after it, on it or beside
/// it: a pointer is drawn over what it points at, never under it. Its own words, count and pictures and its glow are
/// left out, and so is a picture that is clear where it lies over the guide.
bool isHiddenGuide(const Piece& picture, const Piece& piece, Opacity& opacity) {
    const auto* guide = enclosing<GuideTip>(*picture.node);
    if (!guide || picture.drawn > piece.drawn || picture.node->getName() == ui::GUIDE_LIGHT ||
        piece.node->isWithin(*guide) || !overlap(picture, piece))
        return false;
    const Rect shared = picture.box.intersection(piece.box);
    const auto* over = dynamic_cast<const Sprite*>(piece.node);
    if (piece.isPicture() && (!over || opacity.shareOpaque(*over, shared) < COVERING_SHARE)) return false;
    const auto* sprite = dynamic_cast<const Sprite*>(picture.node);
    return !sprite || opacity.shareOpaque(*sprite, shared) >= COVERING_SHARE;
}

bool isWhite(Color color) {
    return color.r == 255 && color.g == 255 && color.b == 255;
}

/// Whether a coloured text is tinted as well: a node's colour multiplies the text's own, so that a red text tinted
/// green shows neither, but a dark olive that can hardly be read. A text changes its colour with `setTextColor`.
bool isTintedTwice(const Piece& piece) {
    const auto* label = dynamic_cast<const Label*>(piece.node);
    return label && !isWhite(label->getColor()) && !isWhite(label->getStyle().color);
}

/// Whether a text shows a tag as words, "<b>霜刃</b>": a name that a sample or the local server gave with markup in it
/// to make a point, which the page rightly escapes but which no player sees.
bool showsTags(const Piece& piece) {
    static const std::regex TAG("</?[A-Za-z]+[^<>]*>");
    const auto* label = dynamic_cast<const Label*>(piece.node);
    return label && std::regex_search(label->getString(), TAG);
}

/// Whether a text shows a whole number with a fraction's zeros, "1.0倍" or "伤害 +50.0": a value written out as a
/// floating-point number without asking whether it is whole, where a whole number prints as such. A reading that
/// writes all its numbers to the same places ("0.0MB/1006.5MB") is not one, nor are the thousandths after a clock's
/// seconds ("10:10:00.0"), a count of their own.
bool showsWholeNumberWithZeros(const Piece& piece) {
    static const std::regex DECIMAL("(^|[^0-9.:])[0-9]+\\.([0-9]+)(?![0-9.])");
    const auto* label = dynamic_cast<const Label*>(piece.node);
    if (!label) return false;
    const std::string& text = label->getString();
    std::set<size_t> zeroPlaces, otherPlaces;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), DECIMAL); match != std::sregex_iterator();
         ++match) {
        const std::string fraction = (*match)[2];
        const bool zeros = fraction.find_first_not_of('0') == std::string::npos;
        (zeros ? zeroPlaces : otherPlaces).insert(fraction.size());
    }
    return std::ranges::any_of(zeroPlaces, [&](size_t places) { return !otherPlaces.contains(places); });
}

/// Whether a text shows a slot of its format that was never filled, "剩余%d次" or "获得{0}经验": a table's or a
/// line's template put on the page as it stands.
bool showsAnEmptySlot(const Piece& piece) {
    static const std::regex SLOT("%[sd]|\\{[0-9]\\}");
    const auto* label = dynamic_cast<const Label*>(piece.node);
    return label && std::regex_search(label->getString(), SLOT);
}

/// The characters of a text, without the spaces at its end.
std::u32string trimmedText(const Piece& piece) {
    const auto* label = dynamic_cast<const Label*>(piece.node);
    std::u32string text = label ? utf8::decode(label->getString()) : std::u32string();
    while (!text.empty() && (text.back() == U' ' || text.back() == U'\u3000')) text.pop_back();
    return text;
}

/// Whether a text is a caption that asks for a value after it: "剩余时间：", "我的积分:".
bool isCaption(const Piece& piece) {
    const std::u32string text = trimmedText(piece);
    return !text.empty() && (text.back() == U'：' || text.back() == U':');
}

/// Whether a caption's value is left empty: nothing follows it on its line, where a text that shows nothing stands
/// ("我的积分：" and an empty count) or where a time belongs ("剩余时间：" before its clock is set). A caption over
/// what follows it on the lines below ("击杀要点：") has neither.
bool valueLeftEmpty(const Piece& caption, const std::vector<Piece>& pieces, const std::vector<Rect>& blanks) {
    const Rect& at = caption.box;
    const auto onItsLine = [&at](const Rect& box) {
        return box.x >= at.right() - SLACK && box.top() >= at.y && box.y <= at.top();
    };
    const std::u32string text = trimmedText(caption);
    const bool namesATime = text.size() >= 3 && text.substr(text.size() - 3, 2) == U"时间";
    if (!namesATime && !std::ranges::any_of(blanks, onItsLine)) return false;
    return std::ranges::none_of(pieces, [&](const Piece& other) {
        return other.node != caption.node && !other.isPicture() && onItsLine(other.box);
    });
}

/// How far in from a card's side its frame is read, in pixels.
constexpr float CARD_EDGE = 3;

/// The card that a text of a window stands on but runs past at its side: a nine-slice drawn before it, at least as
/// large as the letters, that holds their middle and their height but not their width, with its frame opaque where
/// they cross it ("神石兑换" over a column's edge). A badge or a strip smaller than its text, a band that fades out at
/// its ends, a progress bar's filling and a guide's words are not cards that a text must keep within.
const Piece* cardRunPast(const Piece& text, const std::vector<Piece>& pieces, Opacity& opacity) {
    const Rect& ink = text.box;
    if (!windowOf(text) || enclosing<GuideTip>(*text.node)) return nullptr;
    for (const Piece& card : pieces) {
        const auto* slice = dynamic_cast<const NineSlice*>(card.node);
        if (!slice || card.drawn >= text.drawn || enclosing<ProgressBar>(*slice)) continue;
        const Rect& box = card.box;
        if (box.width < ink.width || !box.contains(ink.center()) || windowOf(card) != windowOf(text)) continue;
        const Rect across = box.grown(SLACK);
        if (ink.y < across.y || ink.top() > across.top()) continue;
        const float left = ink.x < across.x ? box.x : ink.right() > across.right() ? box.right() - CARD_EDGE : -1;
        if (left >= 0 && opacity.shareOpaque(*slice, Rect(left, ink.y, CARD_EDGE, ink.height)) > 0.5f) return &card;
    }
    return nullptr;
}

}  // namespace

const Node* enclosingWindow(const Node& node) {
    return enclosing<BasePanel, AlertView, NoThroughLayer>(node);
}

std::vector<std::string> inspectLayout(Node& view) {
    std::vector<std::string> findings;
    const std::vector<Piece> pieces = collectPieces(view);
    Opacity opacity;
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        if (piece->isPicture()) {
            for (const Piece& covered : pieces) {
                if (covered.isPicture()) {
                    if (isHiddenGuide(*piece, covered, opacity))
                        findings.push_back(describe(*piece, view) + " lies under " + describe(covered, view));
                    continue;
                }
                if (covers(*piece, covered, pieces, opacity))
                    findings.push_back(describe(*piece, view) + " lies over " + describe(covered, view));
                else if (isHiddenGuide(*piece, covered, opacity))
                    findings.push_back(describe(*piece, view) + " lies under " + describe(covered, view));
            }
            continue;
        }
        if (liesOutside(*piece, view)) findings.push_back(describe(*piece, view) + " lies outside its window");
        if (const Piece* card = piece->isButton() ? nullptr : cardRunPast(*piece, pieces, opacity))
            findings.push_back(describe(*piece, view) + " runs past the edge of " + describe(*card, view));
        if (showsTags(*piece)) findings.push_back(describe(*piece, view) + " shows markup as words");
        if (showsWholeNumberWithZeros(*piece))
            findings.push_back(describe(*piece, view) + " shows a whole number with zeros after its point");
        if (showsAnEmptySlot(*piece))
            findings.push_back(describe(*piece, view) + " shows a slot of its format unfilled");
        if (isTintedTwice(*piece)) {
            const auto& label = static_cast<const Label&>(*piece->node);
            findings.push_back(fmt::format("{} is tinted {} over its own colour {}", describe(*piece, view),
                                           label.getColor().hex(), label.getStyle().color.hex()));
        }
        for (auto lower = pieces.begin(); lower != piece; ++lower) {
            if (lower->isPicture() || !overlap(*lower, *piece)) continue;
            findings.push_back(describe(*piece, view) + " lies over " + describe(*lower, view));
        }
    }
    findPopupsPastTheirPanels(pieces, view, findings);
    return findings;
}

namespace {

/// Under this ratio of lightness, a plain text cannot be told from what lies beneath it at a glance.
constexpr double LEAST_CONTRAST = 1.8;
/// How far outside its letters the backdrop of a text is read, in pixels.
constexpr int BACKDROP_RING = 3;

/// The relative lightness of a colour, from 0 (black) to 1 (white), as the eye weighs its parts.
double lightness(double r, double g, double b) {
    const auto linear = [](double channel) {
        const double c = channel / 255;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(double one, double other) {
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

/// The colour in which the label's letters are drawn: its own, tinted by the node's.
double lightnessOfLetters(const Label& label) {
    const Color own = label.getStyle().color, tint = label.getColor();
    return lightness(own.r * tint.r / 255.0, own.g * tint.g / 255.0, own.b * tint.b / 255.0);
}

/// The lightness of what lies around the box on the screen: the median of a thin ring just outside it, where the
/// letters do not reach. None when the ring is off the picture.
std::optional<double> lightnessAround(const Rect& box, const Image& shot) {
    const Rect visible = VisibleRect::getVisibleRect();
    const double across = shot.width / visible.width, down = shot.height / visible.height;
    const int left = static_cast<int>((box.x - visible.x) * across) - BACKDROP_RING;
    const int right = static_cast<int>((box.right() - visible.x) * across) + BACKDROP_RING;
    const int top = static_cast<int>((visible.top() - box.top()) * down) - BACKDROP_RING;
    const int bottom = static_cast<int>((visible.top() - box.y) * down) + BACKDROP_RING;
    if (left < 0 || top < 0 || right >= shot.width || bottom >= shot.height) return std::nullopt;
    std::vector<double> ring;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool inside = x >= left + BACKDROP_RING && x <= right - BACKDROP_RING && y >= top + BACKDROP_RING &&
                                y <= bottom - BACKDROP_RING;
            if (inside) continue;
            const uint8_t* pixel = shot.at(x, y);
            ring.push_back(lightness(pixel[0], pixel[1], pixel[2]));
        }
    }
    if (ring.empty()) return std::nullopt;
    std::ranges::nth_element(ring, ring.begin() + static_cast<std::ptrdiff_t>(ring.size() / 2));
    return ring[ring.size() / 2];
}

}  // namespace

std::vector<std::string> inspectContrast(Node& view, const Image& shot) {
    std::vector<std::string> findings;
    if (shot.empty()) return findings;
    for (const Piece& piece : collectPieces(view)) {
        const auto* label = dynamic_cast<const Label*>(piece.node);
        if (!label || piece.kind != Kind::Text) continue;
        const TextStyle& style = label->getStyle();
        // An outline or a shadow keeps the letters apart from any backdrop; a gradient has no one colour.
        if (style.outline > 0 || style.shadow || style.gradientTo) continue;
        // Of words that show no letter (the room of a picture in a line), there is nothing to read.
        if (screen::texts(*piece.node).empty()) continue;
        const auto around = lightnessAround(piece.box, shot);
        if (!around) continue;
        const double ratio = contrast(lightnessOfLetters(*label), *around);
        if (ratio < LEAST_CONTRAST)
            findings.push_back(
                fmt::format("{} stands out from its backdrop by {:.2f} only", describe(piece, view), ratio));
    }
    return findings;
}

std::vector<std::string> inspectDrawn(Node& view) {
    // As a show that draws its first sparks a while after it opens is, pictured at once.
    if (collectPieces(view).empty()) return {"nothing of it is drawn: not a text, a button or a picture"};
    return {};
}

std::vector<std::string> inspectScale(const Node& view) {
    // Only a view that an opener set beside the main screen, on its layer, and smaller than the screen: the main
    // screen's own view spreads its parts over the whole and scales each of them.
    const float hud = VisibleRect::hudScale();
    if (view.getParent() != &LayerManager::uiLayer() || hud >= 1 || !view.isShown()) return {};
    const Rect box = view.getWorldBox();
    const Size screen = VisibleRect::size();
    if (box.width >= screen.width && box.height >= screen.height) return {};
    if (view.getScaleX() <= hud * (1 + SCALE_SLACK)) return {};
    return {fmt::format("is drawn at {:.2f} beside the main screen's parts, which this screen draws at {:.2f}",
                        view.getScaleX(), hud)};
}

std::vector<std::string> inspectFlights(Node& view) {
    // The bag's flights of gained goods, which set out from the middle of the screen.
    constexpr std::string_view GAINED_GOODS = "gainedGoods";
    std::vector<std::string> findings;
    const Rect window = view.getWorldBox();
    for (Node* flight : LayerManager::topLayer().getChildren()) {
        if (flight->getName() != GAINED_GOODS || !flight->isShown() || flight->getOpacity() == 0) continue;
        const Rect box = flight->getWorldBox();
        if (!box.intersects(window)) continue;
        findings.push_back(
            fmt::format("an item gained before the picture still flies over the page ({:.0f},{:.0f} "
                        "{:.0f}x{:.0f})",
                        box.x, box.y, box.width, box.height));
    }
    return findings;
}

std::vector<std::string> inspectSidePanel(Node& view) {
    std::vector<std::string> findings;
    // What holds room as a side panel of the map: the view, or the part of it that slides.
    std::vector<Rect> panels;
    view.forEachNode([&panels](Node& node) {
        if (node.isShown() && ScreenRoom::getInstance().rankOf(node) == RoomRank::Side)
            panels.push_back(node.getWorldBox());
    });
    const auto meetsPanel = [&panels](const Rect& box) {
        return std::ranges::any_of(panels, [&box](const Rect& panel) { return panel.intersects(box); });
    };
    if (panels.empty()) return findings;
    Opacity opacity;
    screen::walkVisible(LayerManager::uiLayer(), [&](Node& node) {
        if (&node == &view) return false;
        auto* button = dynamic_cast<UIButton*>(&node);
        if (!button || view.isWithin(node)) return true;
        // What is drawn of the button, its pictures and its caption's ink, rather than its box, which has a margin.
        bool covered = false;
        screen::walkVisible(*button, [&](Node& part) {
            if (const auto* label = dynamic_cast<const Label*>(&part)) covered = covered || meetsPanel(inkBox(*label));
            const auto* sprite = dynamic_cast<const Sprite*>(&part);
            for (const Rect& panel : panels) {
                if (sprite && sprite->getWorldBox().intersects(panel))
                    covered = covered ||
                              opacity.shareOpaque(*sprite, sprite->getWorldBox().intersection(panel)) >= COVERING_SHARE;
            }
            return true;
        });
        if (covered) {
            const Rect box = button->getWorldBox();
            findings.push_back(
                fmt::format("the side panel lies over the screen's button {} ({:.0f},{:.0f} {:.0f}x{:.0f})",
                            button->getName(), box.x, box.y, box.width, box.height));
        }
        return false;
    });
    return findings;
}

std::vector<std::string> inspectSidePanelValues() {
    std::vector<std::string> findings;
    std::vector<Node*> panels;
    for (Node* layer : {&LayerManager::uiLayer(), &LayerManager::windowLayer()}) {
        screen::walkVisible(*layer, [&panels](Node& node) {
            if (ScreenRoom::getInstance().rankOf(node) != RoomRank::Side) return true;
            panels.push_back(&node);
            return false;
        });
    }
    for (Node* panel : panels) {
        const std::vector<Piece> pieces = collectPieces(*panel);
        std::vector<Rect> blanks;
        screen::walkVisible(*panel, [&blanks](Node& node) {
            if (const auto* label = dynamic_cast<const Label*>(&node); label && isBlank(label->getString()))
                blanks.push_back(label->getWorldBox());
            return true;
        });
        for (const Piece& piece : pieces) {
            if (isCaption(piece) && valueLeftEmpty(piece, pieces, blanks))
                findings.push_back("a side panel shows nothing after " + describe(piece, *panel));
        }
    }
    return findings;
}

}  // namespace gallery
