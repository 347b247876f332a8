/*
 * Takes a broadcast, finds its row by the template number, renders its texts and spreads them over
 * tips, banners, the chat and effect panels. Two stages run in turn: showSpecial reacts to
 * particular ids, then route follows the row's mobileShowType. Either can end the work by
 * returning false, and the firework panel opens only after both have passed. The texts are
 * rendered once for both stages, and showInChat renders again for the chat box.
 */
#include "features/mainScreen/chat/ShowOff.h"

#include "base/Log.h"
#include "base/Text.h"
#include "config/WorldConstants.h"
#include "features/mainScreen/chat/ChatLine.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "game/role/RoleModel.h"
#include "proto/broadcast.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"
#include "tables/activity.h"
#include "ui/notices/BroadcastMessage.h"
#include "ui/notices/NotifyOnScreen.h"

namespace chat {
namespace {

using ShowOffMessage = moxproto::m_broadcast_show_off_toc;

/// The values of `mobileShowType`. Any other means the banner and the chat.
enum ShowType { IN_CHAT = 1, ON_BANNER = 2, ON_VERTICAL_BANNER = 4, AS_ACTIVITY_NOTICE = 5 };

constexpr int BOX_FONT = 20, PLAIN_FONT = 18;
constexpr int64_t INVASION_WAVE = 273, FASHION_SHOW = 499, FIREWORKS = 1013;
constexpr int64_t ONLY_AS_TIP = 1;

// An empty text is normal here: a broadcast that could not be rendered has only empty texts.
void showLongTip(const Markup& markup, Size size = {}, std::string background = {}) {
    constexpr float SECONDS = 5;
    if (markup.empty()) return;
    NotifyOnScreen::add(markup, {.holdSeconds = SECONDS, .bgImage = std::move(background), .bgSize = size});
}

// Shows the tip at once and again after 8 and 16 seconds. Each is held for 5, which leaves a pause
// of 3 before the next. The timers keep copies of the text and size.
void showTipOfSpecial(const Markup& markup, Size size = {}) {
    showLongTip(markup, size);
    for (const double seconds : {8, 16}) after(&ChatModel::getInstance(), seconds, [=] { showLongTip(markup, size); });
}

bool isFlowerGift(int64_t id) {
    return (id >= 408 && id <= 413) || isOneOf(id, {423, 424, 428});
}

/// The larger gifts rain flowers on everybody, the others only on giver and receiver.
bool seesFlowers(const ShowOffMessage& message) {
    // Places count from 1; 2 and 4 hold the role ids of the two players. A missing or unreadable
    // parameter matches nobody.
    const auto isMe = [&](int place) {
        const std::string* id = nth(message.params(), place);
        return id && text::toInt(*id) == dataGlobal().myId;
    };
    return isOneOf(message.template_(), {410, 413, 423, 424, 428}) || isMe(2) || isMe(4);
}

/// False when that is all that the broadcast shows.
bool showSpecial(const ShowOffMessage& message, const gameconfig::showOffRow& row, const Markup& tip) {
    switch (row.id()) {
        case 85:
        case 150: showTipOfSpecial(tip); return true;
        case 244:
        case 245:
        case 246: showTipOfSpecial(tip, {730, 55}); return true;
        case 280:
        case 281:
        case 282: showLongTip(tip, {}, "other/tishitiaoBJ2.png"); return true;
        case INVASION_WAVE:
            showTipOfSpecial(tip, {600, 55});
            dispatchEvent<EventType::YIJIERUQING_FLESH_GUIDE>();
            return true;
        case FASHION_SHOW:
            openPanel<EventType::OPEN_CLOSE_FASHION_SHOWOFF_VIEW>({message.params().begin(), message.params().end()});
            return true;
        default:
            // Only ids without a case above get here. A flower gift goes on to route even if its
            // special type is 1.
            if (isFlowerGift(row.id()) || row.specialType() != ONLY_AS_TIP) return true;
            showTipOfSpecial(tip, {520, 50});
            return false;
    }
}

void showOnBanner(const ShowOffMessage& message, const gameconfig::showOffRow& row, const Markup& markup) {
    if (markup.empty()) return;
    if (!isFlowerGift(row.id())) return BroadcastMessage::addMsg(markup);
    // Whether the player sees flowers is decided now and the row is copied, so the callback does
    // not need the message to live on.
    BroadcastMessage::addMsg(markup, row.showTime(), [row, seen = seesFlowers(message)] {
        if (seen) openPanel<EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW>({._type = row.id(), .time = row.showTime()});
    });
}

/// False when the player wants no system messages.
bool showInChat(const ShowOffMessage& message, const gameconfig::showOffRow& row, const Markup& markup) {
    // Asked before the text is looked at, so with the setting off even an empty text returns
    // false, which also stops the firework step.
    if (!ChatModel::getChatSettingVal(ChatSetting::SYSTEM)) return false;
    if (markup.empty()) return true;
    // The panel's text is passed in, while the box needs its own rendering with font size 20.
    const auto line = std::make_shared<ChatLine>(
        ChatLine{.panel = {.contentmsg = markup},
                 .box = {.contentmsg = renderShowOffTemplate(message, row, {BOX_FONT, PLAIN_FONT}).linked},
                 .params = {message.params().begin(), message.params().end()}});
    ChatModel::getInstance().addRecord(line, CHANNEL::SYSTEM);
    dispatchEvent<EventType::MAINUI_CHATMESSAGE_ADD>({.message = line, .isBroadCast = true});
    return true;
}

// Parameter 1 is the activity's id and parameter 2 fills its notice; either counts as 0 when
// missing or unreadable. Players below the activity's level see nothing.
void showActivityNotice(const ShowOffMessage& message) {
    const auto numberAt = [&](int place) {
        const std::string* param = nth(message.params(), place);
        return param ? text::toInt(*param).value_or(0) : 0;
    };
    const auto activity = gameconfig::activity().find(numberAt(1));
    if (activity && myRole().level() >= activity->level()) {
        showLongTip(HtmlUtil::fill(HtmlUtil::fromDesign(activity->refreshNotice()), {numberAt(2)}));
    }
}

/// False when it was refused.
bool route(const ShowOffMessage& message, const gameconfig::showOffRow& row, const ShowOffTexts& texts) {
    // Only the chat can refuse a broadcast; the banners and the notice return true even when they
    // had nothing to show.
    switch (row.mobileShowType()) {
        case IN_CHAT: return showInChat(message, row, texts.linked);
        case ON_BANNER: showOnBanner(message, row, texts.banner); return true;
        case ON_VERTICAL_BANNER:
            if (!texts.banner.empty()) BroadcastMessageVer::addMsg(texts.banner);
            return true;
        case AS_ACTIVITY_NOTICE:
            // The renderer puts this mark in place of the linked text when the template has a
            // notice segment. Without it, this type shows nothing.
            if (texts.linked == ShowOffTexts::ACTIVITY_NOTICE) showActivityNotice(message);
            return true;
        default:
            showOnBanner(message, row, texts.banner);
            // An empty text counts as shown without asking the chat setting, so the steps after
            // route still run.
            return texts.linked.empty() || showInChat(message, row, texts.linked);
    }
}

}  // namespace

void onBroadCastShowOff(const ShowOffMessage& message) {
    const auto row = gameconfig::showOff().find(message.template_());
    if (!row) return gprint(" ShowOffConfig invalid index = {}", message.template_());

    const bool withPrefix = row->mobileShowType() != ON_VERTICAL_BANNER;
    // When rendering fails, all three texts are empty, but steps that need no text still happen,
    // such as the event of 273 and the fashion panel.
    const ShowOffTexts texts = renderShowOffTemplate(message, *row, {ChatLine::PANEL_FONT, PLAIN_FONT, withPrefix});
    // The order matters: a broadcast that is only a tip makes showSpecial return false, and route
    // is then not called.
    if (!showSpecial(message, *row, texts.tip) || !route(message, *row, texts)) return;
    if (row->id() == FIREWORKS && gameGlobal().map.mapId == MAIN_CITY_MAP_ID) {
        openPanel(EventType::OPEN_CLOSE_FIREWORK_EFFECT_VIEW);
    }
}

}  // namespace chat
