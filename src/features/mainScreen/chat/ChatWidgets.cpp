/*
 * Builds small pieces for the chat views: a grid of emoticons to tap, and the badges and voice
 * mark that are appended to a row. The picker rests on one numbering: addFace computes a cell from
 * an emoticon's number, and pickAt turns a touched point back into that number to find the key.
 * The two row functions only append, so the order of calls is the order of the items.
 */
#include "features/mainScreen/chat/ChatWidgets.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "config/fixed/ExpressionConfig.h"
#include "engine/Stage.h"
#include "features/mainScreen/chat/ChatLine.h"
#include "game/util/Decorations.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Stack.h"
#include "ui/text/Labels.h"

namespace chat {
namespace {

class EmoticonPicker : public Node {
public:
    explicit EmoticonPicker(std::function<void(std::string_view)> onPick)
        : Node({SIDE, SIDE}), onPick_(std::move(onPick)) {}

protected:
    void build() override {
        ui::addCentered(*this, ui::newLayer(Color::rgb(0x1c140e), getContentSize()));
        drawGrid();
        // Without the atlas no faces are drawn, but the grid still opens and still answers
        // touches.
        if (ui::usePlist(*this, Expression::ATLAS)) {
            for (const Expression& emoticon : ExpressionKeyConfig()) addFace(emoticon);
        }
        setTouchHandler({.ended = [this](const Touch& touch) { pickAt(touch.location); }});
        // The stage reports touches anywhere, so this also hears those that miss the grid and
        // closes it.
        Stage::getInstance().touchBegan.connect(*this, [this](Vec2 point) {
            if (!hitTest(point)) removeFromParent();
        });
    }

private:
    static constexpr int COLUMNS = 6;
    static constexpr float CELL = 60, SIDE = COLUMNS * CELL;

    void drawGrid() {
        auto& grid = add<DrawNode>();
        for (int line = 1; line < COLUMNS; ++line) {
            grid.drawLine({line * CELL, 0}, {line * CELL, SIDE}, Color::rgb(0x4a3a26));
            grid.drawLine({0, line * CELL}, {SIDE, line * CELL}, Color::rgb(0x4a3a26));
        }
        grid.drawRect({0, 0, SIDE, SIDE}, ui::color::brown, 2);
    }

    void addFace(const Expression& emoticon) {
        std::vector<std::string> frames;
        for (int frame = 1; frame <= emoticon.frames; ++frame) frames.push_back("#" + emoticon.frameName(frame));
        // Numbers start at 1 and fill the grid row by row from the top. Number 8 gives column 1
        // and row 1, so its centre is x 90 and y 360 - 90 = 270.
        const int column = (emoticon.number - 1) % COLUMNS, row = (emoticon.number - 1) / COLUMNS;
        auto& face = ui::addChild(*this, ui::newAnimation(frames, emoticon.seconds / emoticon.frames),
                                  {(column + 0.5f) * CELL, SIDE - (row + 0.5f) * CELL});
        face.setName("emoticon" + text::number(emoticon.number));
        ui::shrinkToFit(face, CELL - 12);
    }

    void pickAt(Vec2 world) {
        if (!hitTest(world)) return;
        const Vec2 point = convertToNodeSpace(world);
        // A touch right on the far edge, at distance 360, would give lane 6; the clamp keeps it in
        // lane 5.
        const auto lane = [](float distance) { return std::clamp(static_cast<int>(distance / CELL), 0, COLUMNS - 1); };
        const auto emoticons = ExpressionKeyConfig();
        // The reverse of addFace: the point (90, 270) gives 1 * 6 + 1 + 1 = 8. This is a place in
        // the list, so the list must be in the order of the numbers. A cell behind the last
        // emoticon picks nothing.
        if (const auto* picked = nth(emoticons, lane(SIDE - point.y) * COLUMNS + lane(point.x) + 1))
            onPick_(picked->key);
    }

    std::function<void(std::string_view)> onPick_;
};

constexpr float SUPER_VIP_SLOT_WIDTH = 72;

std::unique_ptr<Node> newMonthCardIcon(int vip) {
    constexpr int CARD_KINDS = 3;
    return ui::newSpr("#common/yuekaicon" + text::number(std::clamp(vip, 1, CARD_KINDS)) + ".png");
}

}  // namespace

std::unique_ptr<Node> newEmoticonPicker(std::function<void(std::string_view)> onPick) {
    return Node::make<EmoticonPicker>(std::move(onPick));
}

void addBadges(Stack& row, const ChatLine& line) {
    if (!line.role_info) return;
    // MainUIChatView's newSpokenLine repeats these two conditions to reserve room for the badges,
    // so both places must change together.
    if (line.role_info->vip() != 0) row.addItem(newMonthCardIcon(line.role_info->vip()));
    if (line.role_info->super_vip_level() > 0) {
        // The badge's picture and its sparkle hang out at the left of its node: the slot takes all of the sparkle,
        // which would otherwise lie over the month card's badge.
        auto slot = ui::newNode({SUPER_VIP_SLOT_WIDTH, 20});
        ui::addChild(*slot, GameUtil::getSVipNode(line.role_info->super_vip_level()), {16, 5});
        row.addItem(std::move(slot));
    }
}

void addVoiceMark(Stack& row, const ChatLine& line, std::unique_ptr<Node> speaker) {
    speaker->setScale(0.6f);
    row.addItem(std::move(speaker));
    row.addItem(ui::newLabel(text::number(line.voice_len) + "''", ChatLine::BOX_FONT, Color::rgb(0xffdf5f)));
}

}  // namespace chat
