/*
 * Builds the markup of chat lines from server messages, split into channel tag, sender and
 * content. Players' words are escaped, after which only emoticons, an exact position link and a
 * shown item are given markup again; guild notices and broadcasts keep the rich text of the
 * server. Sender parts are assembled from faction, VIP, title and name marks. The link targets
 * written here are read back by followChatLink, so their format must change on both sides
 * together.
 */
#include "features/mainScreen/chat/ChatMarkup.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/fixed/GameConstants.h"
#include "game/util/Names.h"
#include "proto/broadcast.pb.h"
#include "runtime/state/DataGlobal.h"
#include "tables/titleVO.h"
#include "ui/text/HtmlUtil.h"

namespace chat {
namespace {

using HtmlUtil::escape;
using HtmlUtil::font;
using moxproto::p_chat_role;

constexpr char WHITE[] = "#ffffff", ORANGE[] = "#f39800", NEARBY_COLOR[] = "#e1c59d", PRIVATE_COLOR[] = "#ff4a79";
constexpr int BANNER_FONT = 18;

// Ties a server channel to the tab under which its lines are filed and to its tag and colours.
// lookOf returns null for a channel without a row.
struct ChannelLook {
    int channel_type;
    int tab;
    const char *tag, *tagColor, *textColor;
    bool showsVip;
};

constexpr ChannelLook CHANNEL_LOOKS[] = {
    {CHANNEL_SIGN::WORLD, CHANNEL::WORLD, "【世】", ORANGE, ORANGE, true},
    {CHANNEL_SIGN::FAMILY, CHANNEL::FAMILY, "【帮】", "#8cf72e", "#8cf72e", true},
    {CHANNEL_SIGN::CROSS, CHANNEL::CROSS, "【跨】", "#12CC12", ORANGE, false},
    {CHANNEL_SIGN::NEARBY, CHANNEL::NEAR, "【近】", NEARBY_COLOR, NEARBY_COLOR, false},
};

const ChannelLook* lookOf(int channel_type) {
    return findIf(CHANNEL_LOOKS, [=](const ChannelLook& look) { return look.channel_type == channel_type; });
}

// --- The sender

std::string cleaned(std::string name, std::string_view unwanted = "<>\"") {
    // Each unwanted character becomes one asterisk, so A<B is shown as A*B. Only the shown name is
    // changed; link targets are given the real one.
    std::ranges::replace_if(
        name, [=](char c) { return unwanted.find(c) != unwanted.npos; }, '*');
    return name;
}

Markup factionMark(int faction, int size) {
    constexpr int GODS = 2;
    if (faction == 0) return {};
    return font("[" + GameConstants::factionName2(faction) + "]", faction == GODS ? "#52a3db" : "#c52405", size);
}

/// A super VIP has a badge instead.
Markup vipMark(const p_chat_role& role, int size) {
    // The blank is returned even without a badge, so that what follows stays set apart from the
    // tag.
    if (role.super_vip_level() > 0 || role.free_vip_level() <= 0) return " ";
    return font("VIP" + text::number(role.free_vip_level()), "#FFD700", size) + " ";
}

Markup titleMark(const p_chat_role& role, int size) {
    constexpr int64_t HIDDEN = 2;
    std::optional<gameconfig::titleVORow> best;
    for (const int64_t id : role.titles()) {
        const auto title = gameconfig::titleVO().find(id);
        // Titles without a table row, hidden ones and those of weight 0 are passed over.
        if (!title || title->isvisible() == HIDDEN || title->weight() == 0) continue;
        // Being strict, the comparison keeps the earlier of two equal titles: weights 5, 9, 9 give
        // the second.
        if (!best || title->weight() > best->weight()) best = *title;
    }
    return best ? font("★" + best->name() + "★", "#" + best->color(), size) : Markup();
}

Markup linkToRole(const std::string& shown, const std::string& name, int64_t roleId, bool underline = true) {
    return HtmlUtil::link(shown, somebodyTarget(name, text::number(roleId)), underline);
}

Markup bracketedName(const std::string& shown, const std::string& name, int64_t roleId, bool underline) {
    const std::string label = "[" + shown + "]";
    // The player's own name is plain text, as there is nothing to do with a link to oneself.
    return roleId == dataGlobal().myId ? escape(label) : linkToRole(label, name, roleId, underline);
}

Markup namePart(const p_chat_role& role, int size) {
    return factionMark(role.faction_id(), size) +
           font(bracketedName(cleaned(role.rolename()), role.rolename(), role.roleid(), true), WHITE, size);
}

Markup partnerPart(const p_chat_role& role, int size) {
    // Unlike namePart this sets no brackets and does not check for the player's own id;
    // formatPrivateLine passes the other party of the talk.
    return factionMark(role.faction_id(), size) +
           font(linkToRole(cleaned(role.rolename(), "<>"), role.rolename(), role.roleid()), WHITE, size);
}

// --- What was said

/// Our own link to the position that the words share, if they are exactly what this client writes for it.
std::optional<Markup> sharedPosition(const std::string& words) {
    const auto pieces = text::split(HtmlUtil::getLinkHref(words), "_");
    // The href must split into the word and three numbers, which also makes the places 1 to 3 read
    // below valid.
    if (pieces.size() != 4) return std::nullopt;
    // A piece that is no number becomes 0 and needs no test of its own: the rebuilt link then has
    // 0 in that place and differs from the words.
    const auto number = [&](size_t place) { return text::toInt(pieces[place]).value_or(0); };
    Markup link = positionLink(number(1), {static_cast<int>(number(2)), static_cast<int>(number(3))});
    // The whole text is compared, label included. A link to map 12 that bears another map's name,
    // or has further words around it, is therefore treated as ordinary text.
    return words == link.str() ? std::optional(std::move(link)) : std::nullopt;
}

/// A player's words, of which only emoticons and a shared position come to life.
Markup admitWords(const std::string& words) {
    // Tried before escaping, which would turn the link into visible text.
    if (auto position = sharedPosition(words)) return *std::move(position);
    return HtmlUtil::createHtmlExpression(escape(words));
}

/// The goods id in the link that `createHtmlChatItem` wrote.
std::optional<int64_t> shownGoodsId(std::string_view linked) {
    constexpr std::string_view OPENING = "chat_item=";
    const size_t begin = linked.find(OPENING);
    if (begin == linked.npos) return std::nullopt;
    // From chat_item=501=77 this takes 501; the owner behind it is ignored, since admitShownItem
    // puts the sender there.
    const auto fields = text::split(linked.substr(begin + OPENING.size()), "=");
    return fields.empty() ? std::nullopt : text::toInt(fields[0]);
}

/// Keeps the words and the first link, which then leads to the sender's item whatever it named before.
Markup admitShownItem(const std::string& words, const moxproto::m_chat_in_channel_toc& line, int size) {
    const int64_t sender = line.role_info().roleid();
    const std::string linked = HtmlUtil::createHtmlChatItem(words, sender);
    // Each search starts where the one before ended. If one finds nothing, its npos makes the
    // later ones fail too, so testing end covers all three.
    const size_t begin = linked.find("<a");
    const size_t label = linked.find('>', begin);
    const size_t end = linked.find("</a>", label);
    const auto goodsId = shownGoodsId(linked.substr(0, label));
    // Without a complete item link and a readable goods id, the message is handled like any other
    // words.
    if (linked == words || end == linked.npos || !goodsId) return admitWords(words);

    const auto wordsOf = [&](size_t from, size_t to) {
        // Reduces a stretch to plain text, escapes it and then adds emoticons. Other tags in the
        // message, a second link among them, are lost and only their text remains.
        return HtmlUtil::createHtmlExpression(escape(HtmlUtil::plainText(linked.substr(from, to - from))));
    };
    // The three stretches are the words before the link, its label and the words after it; the 4
    // skips the closing tag. The link between them is written anew.
    return wordsOf(0, begin) +
           HtmlUtil::chatItemLink(HtmlUtil::fontOfGrade(wordsOf(label + 1, end), line.color(), size), *goodsId,
                                  sender) +
           wordsOf(end + 4, linked.size());
}

Markup channelContent(const moxproto::m_chat_in_channel_toc& line, int size) {
    const std::string& name = line.role_info().rolename();
    // The sender's name is also replaced inside the message, so that it reads there as it does in
    // the name part. An empty name offers nothing to search for.
    const std::string words = name.empty() ? line.msg() : text::replaceAll(line.msg(), name, cleaned(name));
    // A colour of 1 or more marks a line that shows an item, and is the grade in which its label
    // is coloured.
    return line.color() >= 1 ? admitShownItem(words, line, size) : admitWords(words);
}

}  // namespace

std::string targetPiece(std::string_view text) {
    // Escaping must come first, or it would escape the reference that stands for the underscore.
    // The underscore is replaced because it separates the pieces of a target.
    return text::replaceAll(escape(text).str(), "_", "&#95;");
}

std::string somebodyTarget(std::string_view name, std::string_view roleId) {
    return "somebody_" + targetPiece(name) + "_" + targetPiece(roleId);
}

// sharedPosition compares received words with exactly this text, label and underline included, and
// walkToPoint reads map, x and y from pieces 2 to 4. A change here alters which shared positions
// are recognised.
Markup positionLink(int64_t mapId, Cell cell) {
    return HtmlUtil::link(fmt::format("[{},{},{}]", GameUtil::getMapName(mapId), cell.x, cell.y),
                          fmt::format("mappos_{}_{}_{}", mapId, cell.x, cell.y), true);
}

Markup systemPrefix(int size) {
    return font("【系】", "0xf40600", size);
}

std::optional<int> tabOfChannel(int channel_type) {
    const ChannelLook* look = lookOf(channel_type);
    return look ? std::optional(look->tab) : std::nullopt;
}

ChatTexts formatChannelLine(const moxproto::m_chat_in_channel_toc& line, int size) {
    // The channel type must have a row in CHANNEL_LOOKS, which is the case when tabOfChannel
    // returns a tab for it.
    const ChannelLook& look = *lookOf(line.channel_type());
    const Markup tag = font(escape(look.tag), look.tagColor, size);
    if (look.tab == CHANNEL::FAMILY && line.system_flag()) {
        // The guild's own notices, which the server writes.
        return {tag, "", font(HtmlUtil::createHtmlExpression(HtmlUtil::fromServer(line.msg())), look.textColor, size)};
    }
    const p_chat_role& sender = line.role_info();
    return {tag, (look.showsVip ? vipMark(sender, size) : Markup()) + titleMark(sender, size) + namePart(sender, size),
            font(channelContent(line, size), look.textColor, size)};
}

ChatTexts formatBroadcastLine(const Markup& markup, int size) {
    // The size applies to the tag alone; the broadcast keeps the fonts in its own markup.
    return {font("【系统】", ORANGE, size), "", markup};
}

ChatTexts formatPrivateLine(const moxproto::m_chat_in_pairs_toc& line, int size) {
    const auto run = [size](const HtmlUtil::Content& text) { return font(text, PRIVATE_COLOR, size); };
    // The direction follows from the sender: the player's own line names the receiver, any other
    // line names its sender.
    const bool mine = line.from_role_info().roleid() == dataGlobal().myId;
    return {font("【私】", "#e27fff", size),
            mine ? run("你对") + partnerPart(line.to_role_info(), size) + run("说：")
                 : partnerPart(line.from_role_info(), size) + run("对你说："),
            run(admitWords(line.msg()))};
}

ChatTexts formatNearbyLine(const moxproto::m_bubble_msg_toc& line, int size) {
    // A bubble carries only the actor's name, id and faction, so there are no VIP or title marks
    // here. The link is not underlined.
    const Markup name = bracketedName(line.actor_name(), line.actor_name(), line.actor_id(), false);
    return {font("【近】", NEARBY_COLOR, size), factionMark(line.actor_faction_id(), size) + font(name, WHITE, size),
            font(admitWords(line.msg()), NEARBY_COLOR, size)};
}

ChatTexts onFormatLabaMsg(const moxproto::m_broadcast_laba_toc& line) {
    constexpr int PLAYERS_HORN = 0, SIZE = HtmlUtil::DEFAULT_SIZE;
    // Any other horn type gives three empty parts.
    if (line.type() != PLAYERS_HORN) return {};
    return {"", vipMark(line.role_info(), SIZE) + namePart(line.role_info(), SIZE), admitWords(line.content())};
}

Markup formatGeneralBroadcast(const Markup& markup) {
    // Text with font tags keeps them, and each merely gains the banner's face. Text without such
    // tags is wrapped whole in white at size 18.
    return systemPrefix(BANNER_FONT) + (text::contains(markup.str(), "<font")
                                            ? HtmlUtil::replaceAll(markup, "<font", "<font face='font18'")
                                            : font(markup, WHITE, BANNER_FONT));
}

}  // namespace chat
