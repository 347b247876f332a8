/*
 * Fills the main screen's chat box with rows made from incoming messages and runs a ticker for
 * horn messages. Messages arrive as events; addLine picks a form for each and hands the list a
 * function that builds the row later. Horns wait in ChatModel, and showNextHorn takes one at a
 * time. hornLine_ tells whether one is on screen, so an event starts the ticker only when it is
 * idle, and afterwards the ticker's own actions fetch the next.
 */
#include "features/mainScreen/chat/MainUIChatView.h"

#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/NewsDot.h"
#include "features/mainScreen/chat/ChatLine.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "features/mainScreen/chat/ChatWidgets.h"
#include "game/items/BagModel.h"
#include "game/role/RoleEvents.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Stack.h"
#include "ui/lists/LabelContentUtil.h"
#include "ui/lists/ScrollView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr Color LINE_COLOR = Color::rgb(0x8cf72e);
// Each pass takes this long whatever the text's length, so longer texts run faster.
constexpr float HORN_PASS_SECONDS = 10;
constexpr int HORN_PASSES = 3;

void openChat() {
    openPanel(EventType::OPEN_CLOSE_CHAT_VIEW, {.index = CHANNEL::SYSTEM});
}

std::unique_ptr<HtmlLabel> newBoxText(Markup markup, float width = 0, Color color = LINE_COLOR) {
    return ui::newHtmlLabel(std::move(markup),
                            {.width = width, .fontSize = ChatLine::BOX_FONT, .color = color, .lineGap = 0});
}

/// The sender's badges lie over blanks behind the channel tag, so that the text can wrap under them.
std::unique_ptr<Node> newSpokenLine(const ChatLine& line, float width) {
    constexpr Vec2 BADGES_FROM_TOP_LEFT{52, 11};
    // These two tests must agree with those in chat::addBadges, or room stays empty or a badge
    // covers the text.
    const bool hasCard = line.role_info && line.role_info->vip() != 0;
    const bool isSuperVip = line.role_info && line.role_info->super_vip_level() > 0;
    // The month card takes 5 blanks and the super VIP badge 14, so a sender with both gets 19.
    const std::string blanks((hasCard ? 5 : 0) + (isSuperVip ? 14 : 0), ' ');
    auto label =
        newBoxText(line.box.channeltag + HtmlUtil::escape(blanks) + line.box.titlemsg + line.box.contentmsg, width);
    if (blanks.empty()) return label;

    auto badges = ui::newRow(2);
    chat::addBadges(*badges, line);
    // Heights count from the bottom, so the offset is taken from the label's top: in a label 40
    // high the badges sit at y 29. They stay on the first line however far the text wraps.
    ui::addChild(*label, std::move(badges), {BADGES_FROM_TOP_LEFT.x, label->getHeight() - BADGES_FROM_TOP_LEFT.y},
                 anchor::LEFT);
    return label;
}

}  // namespace

void MainUIChatView::build() {
    ui::usePlist(*this, "mainui");
    window_ = place("contentLayer", ui::newScrollview());
    lines_ = window_->setContent(Node::make<LabelContentUtil>());
    lines_->setSize(window_->getContentSize());
    lines_->setMaxHeight(window_->getHeight());
    lines_->setGap(1);
    // The area grows for a line that is taller than it, and keeps that height.
    lines_->setOnAdded(
        [this] { window_->scrollTo(std::max(0.f, lines_->getRealContentHeight() - window_->getHeight())); });
    // The buttons must exist before updateNotices runs, as it looks two of them up by name.
    placeButtons();

    listen<EventType::MAINUI_CHATMESSAGE_ADD>(&MainUIChatView::addLine);
    // While a horn is running, a new one just waits in the model; the running one looks for it
    // after each pass.
    listen<EventType::CHAT_LABA_DISPLAY>([this] {
        if (!hornLine_) showNextHorn();
    });
    listen<EventType::CHAT_PRIVATE_MSG_UPDATE>(
        [this] { showNewsDot(get("chatBtn"), !ChatModel::getInstance().getprivateChatRead()); });
    listen<EventType::ROLE_MOJING_CHANGE>(&MainUIChatView::updateNotices);
    watch(BagModel::getInstance().listApplied, &MainUIChatView::updateNotices);
    // The signal carries the key of whichever notice changed; only these two have a dot here.
    watch(FuncNotices::getInstance().refreshed, [this](const std::string& key, bool) {
        if (key == "bag" || key == "godofwar") updateNotices();
    });
}

void MainUIChatView::onEnter() {
    updateNotices();
}

void MainUIChatView::placeButtons() {
    // The inner function holds its own copy of the event, so it stays valid after placeButtons has
    // returned.
    const auto opening = [](EventType event) { return [event] { openPanel(event); }; };
    ui::onTap(place("openChat", ui::newNode()), openChat);
    place("chatBtn", ui::newCustomButton("#common/chatbtn.png", openChat));
    place("hideButton",
          ui::newCustomButton("#mainui/mainui_hide.png", opening(EventType::OPEN_CLOSE_HIDE_EFFECT_VIEW)));
    place("bagBtn", ui::opensPanel(ui::newCustomButton("#mainui/mainui_bagicon.png"), EventType::OPEN_CLOSE_BAG_VIEW));
    place("zhaohuanBtn",
          ui::newCustomButton("#mainui/mainui_zhaohuansys.png", opening(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW)));
}

void MainUIChatView::updateNotices() {
    showNewsDot(*getBagBtn(), FuncNotices::get("bag").shown);
    showNewsDot(*getGodWarBtn(), FuncNotices::get("godofwar").shown);
}

// The rows are built later, so the functions keep the shared line and the width by value and do
// not refer to the news itself.
void MainUIChatView::addLine(const ChatBoxLine& news) {
    const ChatLinePtr line = news.message;
    const float width = lines_->getWidth();
    if (news.isBroadCast) {
        lines_->addLater([line, width] { return newBoxText(line->box.contentmsg, width, ui::color::def1); });
    } else if (!line->voice_guid.empty()) {
        addVoiceLine(line);
    } else {
        lines_->addLater([line, width] { return newSpokenLine(*line, width); });
    }
}

// A voice message takes two rows: the sender with the speaker and length, then the text.
void MainUIChatView::addVoiceLine(const ChatLinePtr& line) {
    constexpr float TEXT_WIDTH = 340;
    lines_->addLater([line] {
        auto title = ui::newRow(8, newBoxText(line->box.titlemsg));
        chat::addVoiceMark(*title, *line, ui::newSpr("#common/kuoyin_light.png"));
        return title;
    });
    lines_->addLater([line] { return newBoxText(line->box.contentmsg, TEXT_WIDTH); });
}

// The old line goes first. When no horn is waiting, the ticker therefore ends up empty, and the
// next CHAT_LABA_DISPLAY can start it again.
void MainUIChatView::showNextHorn() {
    ui::removeSelf(hornLine_);
    if (const ChatLinePtr horn = ChatModel::getInstance().getMsgFromTmpLabaRecord()) createLabaNode(*horn);
}

void MainUIChatView::createLabaNode(const ChatLine& horn) {
    constexpr float MAX_SENDER_WIDTH = 190, MARGIN = 5;
    auto& node = place("lbnode", ui::newView("MainUIChatView.horn"));
    hornLine_ = node;

    auto& sender = node.place("sender", ui::newRow(2));
    chat::addBadges(sender, horn);
    sender.addItem(ui::newHtmlLabel(horn.panel.titlemsg));
    ui::shrinkToFit(sender, MAX_SENDER_WIDTH);

    // Read after the shrinking, because the text's window begins where the sender ends. If that is
    // at 190, left is 195, and a node 600 wide leaves a window of 400.
    const float left = sender.getBoundingBox().right() + MARGIN;
    auto& window =
        ui::addChild(node, ClippingNode::create({node.getWidth() - MARGIN - left, node.getHeight()}), {left, 0});
    // With the left anchor, the words begin just outside the window's right edge and are clipped
    // away at first.
    const Vec2 start{window.getWidth(), window.getCenter().y};
    auto& words = ui::addChild(window, ui::newHtmlLabel(horn.panel.contentmsg, {.outline = true}), start, anchor::LEFT);

    // Runs after each pass, so a horn gets all its passes only while no other waits. The position
    // is set first because showNextHorn removes the node that holds the words.
    const auto rewindOrYield = [this, &words, start] {
        words.setPosition(start);
        if (ChatModel::getInstance().isHaveNextTmpLabaRecord()) showNextHorn();
    };
    // The way is the text's width plus the window's, so the words leave completely: 200 and 400
    // make 600 in ten seconds.
    const Action pass = act::sequence(act::moveBy(HORN_PASS_SECONDS, {-words.getWidth() - window.getWidth(), 0}),
                                      act::call(rewindOrYield));
    // The last call clears the ticker after the third pass, or shows a horn that has come in.
    words.runAction(act::sequence(act::repeat(pass, HORN_PASSES), act::call([this] { showNextHorn(); })));
}
