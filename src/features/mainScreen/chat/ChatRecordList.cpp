/*
 * Shows one tab's records as rows in a scroll view. addMsg chooses between full-width text, for
 * system lines and broadcasts, and a player's row of portrait, title line and bubble, and hands
 * rows_ a closure that builds the row later. Links in these texts go to followChatLink together
 * with their line, while a touched portrait calls onRole_ directly. The view stays at the newest
 * row only while follows_ is set.
 */
#include "features/mainScreen/chat/ChatRecordList.h"

#include "base/Text.h"
#include "engine/SpriteFrameCache.h"
#include "features/mainScreen/chat/ChatLine.h"
#include "features/mainScreen/chat/ChatLinks.h"
#include "features/mainScreen/chat/ChatWidgets.h"
#include "game/role/RoleModel.h"
#include "ui/basics/Stack.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/LabelContentUtil.h"
#include "ui/text/HtmlLabel.h"

namespace {

constexpr Size LIST_SIZE{715, 410};
constexpr float MAX_HEIGHT = 4100;
// A full bubble is 545 + 2 * 26 = 597 wide and starts at 104, so it ends at 701, inside the list's
// 715.
constexpr float CHAT_RECORD_LIST_ROW_HEIGHT = 110, MESSAGE_WIDTH = 545;
// Measured from a row's top left corner, downwards.
constexpr Vec2 PORTRAIT{52, 54}, TITLE{106, 20}, BUBBLE{104, 38};
constexpr Vec2 BUBBLE_PADDING{26, 9};

/// "h" is the frame of the portrait and "c" that of the bubble. One that is newer than our art shows as the plain one.
std::string framePicture(const std::string& kind, int number) {
    const std::string picture = "#chat/" + kind + text::number(number) + ".png";
    return SpriteFrameCache::getInstance().hasPicture(picture) ? picture : "#chat/" + kind + "0.png";
}

}  // namespace

ChatRecordList::ChatRecordList(std::function<void(const OtherRole&)> onRole)
    : ScrollView({.size = LIST_SIZE, .scrollBar = true}),
      onRole_(std::move(onRole)),
      rows_(setContent(Node::make<LabelContentUtil>())) {
    rows_.setSize(LIST_SIZE);
    rows_.setMaxHeight(MAX_HEIGHT);
    rows_.setOnAdded([this] {
        // follows_ was settled before the rows went in, because a new row itself moves the bottom
        // away from the reader.
        if (follows_) scrollToBottom();
    });
}

void ChatRecordList::addMsg(const ChatModel::Record& record) {
    // Whoever has scrolled back to read is left there.
    if (!rows_.hasWaiting()) follows_ = isAtBottom() && !isDragging();
    const ChatLine& line = *record.msg;
    if (record.channelIndex == CHANNEL::SYSTEM || line.isBroadcast || line.system_flag) {
        // The record is captured by value, so its line survives even if the model drops it before
        // the row is built.
        rows_.addLater([this, record] {
            return newLinkedText(record.msg, record.msg->panel.channeltag + record.msg->panel.contentmsg,
                                 LIST_SIZE.width);
        });
    } else {
        rows_.addLater([this, record] { return newPlayerRow(record); });
    }
}

std::unique_ptr<HtmlLabel> ChatRecordList::newLinkedText(const ChatLinePtr& line, Markup markup, float width) const {
    // The label's handler holds the line too, since a link may need its sender or parameters long
    // after the row was made.
    const auto onLink = [this, line](const std::string& target) { chat::followChatLink(target, *line, onRole_); };
    return ui::newHtmlLabel(std::move(markup), {.width = width, .fontSize = ChatLine::PANEL_FONT, .onLink = onLink});
}

std::unique_ptr<Node> ChatRecordList::newPlayerRow(const ChatModel::Record& record) const {
    const ChatLine& line = *record.msg;
    // Built first, because the measured text decides the size of the bubble and of the row.
    auto message = newLinkedText(record.msg, line.panel.contentmsg, MESSAGE_WIDTH);
    const Size bubble{message->getTextWidth() + 2 * BUBBLE_PADDING.x, message->getHeight() + 2 * BUBBLE_PADDING.y};
    // A text 30 high ends at 38 + 48 = 86, so the row keeps its 110; one 100 high ends at 156 and
    // stretches the row to that.
    auto row = ui::newNode({LIST_SIZE.width, std::max(CHAT_RECORD_LIST_ROW_HEIGHT, BUBBLE.y + bubble.height)});
    // Positions count upwards from the row's bottom: the title, 20 below the top, lies at 90 in a
    // row of 110.
    const auto at = [&row](Vec2 fromTop) { return Vec2{fromTop.x, row->getHeight() - fromTop.y}; };

    const int headFrame = line.role_info ? line.role_info->clothes_head() : 0;
    const int bubbleFrame = line.role_info ? line.role_info->clothes_chat() : 0;
    ui::addChild(*row, newPortrait(record.msg), at(PORTRAIT));
    // Frame 0 lies behind the portrait; other frames are drawn over it.
    ui::addChild(*row, ui::newSpr(framePicture("h", headFrame)), at(PORTRAIT), anchor::CENTER, headFrame == 0 ? -1 : 0);
    ui::addChild(*row, newTitleLine(record), at(TITLE), anchor::LEFT);
    ui::addChild(*row, ui::new9Spr(framePicture("c", bubbleFrame), bubble), at(BUBBLE), anchor::TOP_LEFT);
    ui::addChild(*row, std::move(message), at(BUBBLE + BUBBLE_PADDING), anchor::TOP_LEFT);
    return row;
}

std::unique_ptr<Node> ChatRecordList::newTitleLine(const ChatModel::Record& record) const {
    const ChatLine& line = *record.msg;
    auto title = ui::newRow(4);
    if (record.channelIndex == LABA_TYPE) {
        title->addItem(ui::newSpr("#common/laba.png"));
    } else {
        title->addItem(ui::newHtmlLabel(line.panel.channeltag));
    }
    chat::addBadges(*title, line);
    title->addItem(newLinkedText(record.msg, line.panel.titlemsg));
    if (!line.voice_guid.empty()) {
        chat::addVoiceMark(*title, line,
                           ui::newButton({.pictures = {"#chat/kuoyin_dark.png", "#chat/kuoyin_light.png"}}));
    }
    return title;
}

std::unique_ptr<Node> ChatRecordList::newPortrait(const ChatLinePtr& line) const {
    auto portrait =
        ui::newCustomButton(RoleModel::getRoleImg(line->category, RoleModel::PORTRAIT_TILE, line->sex), [this, line] {
            // Lines without a known sender, such as nearby talk, ignore the touch.
            if (line->role_info)
                onRole_({.role_id = line->role_info->roleid(), .role_name = line->role_info->rolename()});
        });
    portrait->setName("portrait");
    return portrait;
}
