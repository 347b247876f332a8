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
    std::ranges::replace_if(
        name, [=](char c) { return unwanted.find(c) != unwanted.npos; }, '*');
    return name;
}

std::string factionMark(int faction, int size) {
    constexpr int GODS = 2;
    if (faction == 0) return {};
    return font("[" + GameConstants::factionName2(faction) + "]", faction == GODS ? "#52a3db" : "#c52405", size);
}

/// A super VIP has a badge instead.
std::string vipMark(const p_chat_role& role, int size) {
    if (role.super_vip_level() > 0 || role.free_vip_level() <= 0) return " ";
    return font("VIP" + text::number(role.free_vip_level()), "#FFD700", size) + " ";
}

std::string titleMark(const p_chat_role& role, int size) {
    constexpr int64_t HIDDEN = 2;
    std::optional<gameconfig::titleVORow> best;
    for (const int64_t id : role.titles()) {
        const auto title = gameconfig::titleVO().find(id);
        if (!title || title->isvisible() == HIDDEN || title->weight() == 0) continue;
        if (!best || title->weight() > best->weight()) best = *title;
    }
    return best ? font("★" + best->name() + "★", "#" + best->color(), size) : "";
}

std::string linkToRole(const std::string& shown, const std::string& name, int64_t roleId, bool underline = true) {
    return HtmlUtil::link(escape(shown), somebodyTarget(name, text::number(roleId)), underline);
}

std::string bracketedName(const std::string& shown, const std::string& name, int64_t roleId, bool underline) {
    const std::string label = "[" + shown + "]";
    return roleId == dataGlobal().myId ? escape(label) : linkToRole(label, name, roleId, underline);
}

std::string namePart(const p_chat_role& role, int size) {
    return factionMark(role.faction_id(), size) +
           font(bracketedName(cleaned(role.rolename()), role.rolename(), role.roleid(), true), WHITE, size);
}

std::string partnerPart(const p_chat_role& role, int size) {
    return factionMark(role.faction_id(), size) +
           font(linkToRole(cleaned(role.rolename(), "<>"), role.rolename(), role.roleid()), WHITE, size);
}

// --- What was said

bool isPositionLink(const std::string& words) {
    const auto pieces = text::split(HtmlUtil::getLinkHref(words), "_");
    if (pieces.size() != 4) return false;
    const auto number = [&](size_t place) { return text::toInt(pieces[place]).value_or(0); };
    return words == positionLink(number(1), {static_cast<int>(number(2)), static_cast<int>(number(3))});
}

std::string admitWords(const std::string& words) {
    return isPositionLink(words) ? words : HtmlUtil::createHtmlExpression(escape(words));
}

/// Keeps the words and the first link, which then leads to the sender's item whatever it named before.
std::string admitShownItem(const std::string& words, const moxproto::m_chat_in_channel_toc& line, int size) {
    const std::string linked = HtmlUtil::createHtmlChatItem(words, line.role_info().roleid());
    const size_t begin = linked.find("<a");
    const size_t label = linked.find('>', begin);
    const size_t end = linked.find("</a>", label);
    if (linked == words || end == linked.npos) return admitWords(words);

    const auto wordsOf = [&](size_t from, size_t to) {
        return HtmlUtil::createHtmlExpression(escape(HtmlUtil::plainText(linked.substr(from, to - from))));
    };
    return wordsOf(0, begin) + linked.substr(begin, label + 1 - begin) +
           HtmlUtil::fontOfGrade(wordsOf(label + 1, end), line.color(), size) + "</a>" + wordsOf(end, linked.size());
}

std::string channelContent(const moxproto::m_chat_in_channel_toc& line, int size) {
    const std::string& name = line.role_info().rolename();
    const std::string words = name.empty() ? line.msg() : text::replaceAll(line.msg(), name, cleaned(name));
    return line.color() >= 1 ? admitShownItem(words, line, size) : admitWords(words);
}

}  // namespace

std::string targetPiece(std::string_view text) {
    return text::replaceAll(escape(text), "_", "&#95;");
}

std::string somebodyTarget(std::string_view name, std::string_view roleId) {
    return "somebody_" + targetPiece(name) + "_" + targetPiece(roleId);
}

std::string positionLink(int64_t mapId, Cell cell) {
    return HtmlUtil::link(fmt::format("[{},{},{}]", GameUtil::getMapName(mapId), cell.x, cell.y),
                          fmt::format("mappos_{}_{}_{}", mapId, cell.x, cell.y), true);
}

std::string systemPrefix(int size) {
    return font("【系】", "0xf40600", size);
}

std::optional<int> tabOfChannel(int channel_type) {
    const ChannelLook* look = lookOf(channel_type);
    return look ? std::optional(look->tab) : std::nullopt;
}

ChatTexts formatChannelLine(const moxproto::m_chat_in_channel_toc& line, int size) {
    const ChannelLook& look = *lookOf(line.channel_type());
    const std::string tag = font(look.tag, look.tagColor, size);
    if (look.tab == CHANNEL::FAMILY && line.system_flag()) {
        return {tag, "", font(HtmlUtil::createHtmlExpression(line.msg()), look.textColor, size)};
    }
    const p_chat_role& sender = line.role_info();
    return {tag, (look.showsVip ? vipMark(sender, size) : "") + titleMark(sender, size) + namePart(sender, size),
            font(channelContent(line, size), look.textColor, size)};
}

ChatTexts formatBroadcastLine(const std::string& markup, int size) {
    return {font("【系统】", ORANGE, size), "", markup};
}

ChatTexts formatPrivateLine(const moxproto::m_chat_in_pairs_toc& line, int size) {
    const auto run = [size](const std::string& text) { return font(text, PRIVATE_COLOR, size); };
    const bool mine = line.from_role_info().roleid() == dataGlobal().myId;
    return {font("【私】", "#e27fff", size),
            mine ? run("你对") + partnerPart(line.to_role_info(), size) + run("说：")
                 : partnerPart(line.from_role_info(), size) + run("对你说："),
            run(admitWords(line.msg()))};
}

ChatTexts formatNearbyLine(const moxproto::m_bubble_msg_toc& line, int size) {
    const std::string name = bracketedName(line.actor_name(), line.actor_name(), line.actor_id(), false);
    return {font("【近】", NEARBY_COLOR, size), factionMark(line.actor_faction_id(), size) + font(name, WHITE, size),
            font(admitWords(line.msg()), NEARBY_COLOR, size)};
}

ChatTexts onFormatLabaMsg(const moxproto::m_broadcast_laba_toc& line) {
    constexpr int PLAYERS_HORN = 0, SIZE = HtmlUtil::DEFAULT_SIZE;
    if (line.type() != PLAYERS_HORN) return {};
    return {"", vipMark(line.role_info(), SIZE) + namePart(line.role_info(), SIZE), admitWords(line.content())};
}

std::string formatGeneralBroadcast(const std::string& markup) {
    return systemPrefix(BANNER_FONT) + (text::contains(markup, "<font")
                                            ? text::replaceAll(markup, "<font", "<font face='font18'")
                                            : font(markup, WHITE, BANNER_FONT));
}

}  // namespace chat
