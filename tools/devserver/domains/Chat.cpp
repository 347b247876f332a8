/*
 * Turns what players write, show and blow into messages for other clients. Channel lines from
 * `talk`, `say` and `showGoods` meet in `carry`, which adds the speaker's description and sends
 * them to those for whom `hears` agrees; whispers go to their two sides only, and horns and
 * announcements to everybody. Two kinds of marks on the players are the state behind this: one on
 * the listener silences a speaker, the other on an owner opens goods to `describeGoods`.
 */
#include "devserver/domains/Chat.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/ChatLimits.h"
#include "config/codes/ChatChannels.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "game/items/ItemConstant.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

using namespace moxproto;

// Rows of showOff.
constexpr int64_t WELCOME = 20, MILESTONE = 21;
constexpr int LEVELS_PER_MILESTONE = 100;
constexpr char TOO_LONG[] = "聊天消息过长";

// Built anew for each line, so that level, VIP and title are those of the moment of speaking.
p_chat_role chatDescribe(Player& player) {
    const p_role_detail& role = Roles::of(player);
    p_chat_role sender;
    sender.set_roleid(player.id);
    sender.set_rolename(role.base().role_name());
    sender.set_faction_id(role.base().faction_id());
    sender.set_sex(role.base().sex());
    sender.set_category(role.attr().category());
    sender.set_level(role.attr().level());
    sender.set_vip(role.attr().vip_level());
    sender.set_free_vip_level(role.attr().free_vip_level());
    sender.set_super_vip_level(role.attr().super_vip_level());
    *sender.mutable_titles() = role.cur_title();
    return sender;
}

// Looks in the bag first, then among the worn pieces, and gives null when the goods are in
// neither. The pointer leads into the owner's own goods, so use it before they change.
const Goods* findGoods(Player& owner, int64_t id) {
    if (const Goods* inBag = Bag::container(owner).find(id)) return inBag;
    return findIf(Equipment::worn(owner), [id](const Goods& goods) { return goods.id() == id; });
}

// Shares one set of marks with `shownMark`; the differing words keep a role 7 and goods 7 apart.
std::string blacklistMark(int64_t roleId) {
    return "blacklisted " + text::number(roleId);
}

/// On the owner: others may look at goods that a chat line links to, and at no other.
std::string shownMark(int64_t goodsId) {
    return "shown goods " + text::number(goodsId);
}

// A refusal is the normal reply with a reason and `succ` left at false. The default type is the
// channel's reply, which refused horns and goods links use too.
template <class Reply = m_chat_in_channel_toc>
void chatRefuse(const Player& player, const char* reason) {
    Reply reply;
    reply.set_reason(reason);
    player.send(reply);
}

m_broadcast_show_off_toc showOffMessage(int64_t templateId, const std::vector<std::string>& params) {
    m_broadcast_show_off_toc message;
    message.set_template_(templateId);
    message.mutable_params()->Add(params.begin(), params.end());
    return message;
}

}  // namespace

void Chat::init() {
    on(&Chat::talk);
    on(&Chat::whisper);
    on(&Chat::showGoods);
    on(&Chat::describeGoods);
    on(&Chat::blowHorn);
    on(&Chat::blacklist);
    domain<Roles>().levelChanged.connect(*this, [this](Player& player) {
        const int level = Roles::of(player).attr().level();
        // Levels 100 and 200 are told, 105 is not, and neither is 100 when a role jumps from 99 to
        // 101. Roles that are not in the game yet stay unmentioned.
        if (level % LEVELS_PER_MILESTONE != 0 || !server().isInGame(player)) return;
        showOff(MILESTONE, {player.name, text::number(player.id), text::number(level)});
    });
}

void Chat::onEnterGame(Player& player) {
    player.send(showOffMessage(WELCOME, {}));
}

void Chat::showOff(int64_t templateId, const std::vector<std::string>& params) {
    server().broadcast(showOffMessage(templateId, params));
}

void Chat::announce(const std::string& markup) {
    m_broadcast_general_toc message;
    message.add_type(BROADCAST_CHAT);
    message.set_sub_type(BROADCAST_CHAT_WORLD);
    message.set_content(markup);
    server().broadcast(message);
}

void Chat::talk(Player& player, const m_chat_in_channel_tos& request) {
    // The limit counts bytes, not characters: in UTF-8 a Chinese character mostly takes three.
    if (request.msg().size() > MAX_CHAT_LINE_BYTES) return chatRefuse(player, TOO_LONG);
    // Comes before the channel test, so a command works from any channel, and a line that is
    // answered here reaches nobody else.
    if (domain<GameMaster>().answerChat(player, request.msg())) return;
    // Asks whether the speaker would hear the line himself, which fails for the guild or team
    // channel without a guild or team, and for an unknown channel.
    if (!hears(player, player, request.channel_type())) return chatRefuse(player, "您不在该频道中");
    m_chat_in_channel_toc line;
    line.set_channel_type(request.channel_type());
    line.set_msg(request.msg());
    line.set_voice_guid(request.voice_guid());
    line.set_voice_len(request.voice_len());
    carry(player, std::move(line));
}

// Skips the checks of `talk`: no limit of length, no commands, no refusal. For a speaker without a
// guild, a guild line simply reaches nobody.
void Chat::say(Player& speaker, int channel, const std::string& msg) {
    m_chat_in_channel_toc line;
    line.set_channel_type(channel);
    line.set_msg(msg);
    carry(speaker, std::move(line));
}

void Chat::carry(Player& speaker, m_chat_in_channel_toc line) {
    line.set_succ(true);
    *line.mutable_role_info() = chatDescribe(speaker);
    // The speaker is among the listeners, and this is how his own line comes back to him.
    for (Player* listener : server().playersInGame()) {
        if (hears(*listener, speaker, line.channel_type())) listener->send(line);
    }
}

bool Chat::hears(Player& listener, Player& speaker, int channel) const {
    // Only the listener's list counts, and it counts in each channel; the speaker still hears
    // those he has silenced himself, unless they are on his own list.
    if (listener.marks.contains(blacklistMark(speaker.id))) return false;
    const p_role_base &mine = Roles::of(listener).base(), &theirs = Roles::of(speaker).base();
    switch (channel) {
        case CHANNEL_SIGN::WORLD:
        case CHANNEL_SIGN::CROSS: return true;
        // The test for 0 matters: without it all the roles that have no guild would share one
        // channel.
        case CHANNEL_SIGN::FAMILY: return mine.family_id() != 0 && mine.family_id() == theirs.family_id();
        case CHANNEL_SIGN::TEAM: return mine.team_id() != 0 && mine.team_id() == theirs.team_id();
        // Nearby means the same copy of a map, at whatever distance.
        case CHANNEL_SIGN::NEARBY: return domain<Maps>().copyOf(listener) == domain<Maps>().copyOf(speaker);
        default: return false;
    }
}

void Chat::whisper(Player& player, const m_chat_in_pairs_tos& request) {
    if (request.msg().size() > MAX_CHAT_LINE_BYTES) return chatRefuse<m_chat_in_pairs_toc>(player, TOO_LONG);
    Player* partner = server().findPlayer(request.to_role_id());
    if (!partner || !server().isInGame(*partner)) return chatRefuse<m_chat_in_pairs_toc>(player, "对方不在线");
    // The world channel is open to all, so only the blacklist can make this fail.
    if (!hears(*partner, player, CHANNEL_SIGN::WORLD))
        return chatRefuse<m_chat_in_pairs_toc>(player, "对方已将您加入黑名单");
    m_chat_in_pairs_toc line;
    line.set_succ(true);
    line.set_msg(request.msg());
    *line.mutable_from_role_info() = chatDescribe(player);
    *line.mutable_to_role_info() = chatDescribe(*partner);
    player.send(line);
    // A whisper to oneself has already been sent by the line above and must not come twice.
    if (partner != &player) partner->send(line);
}

void Chat::showGoods(Player& player, const m_chat_show_goods_tos& request) {
    // A list that is too short gives null and is refused like unknown goods.
    const int64_t* id = nth(request.goods_list(), 2);
    const Goods* goods = id ? findGoods(player, *id) : nullptr;
    if (!goods) return chatRefuse(player, "物品不存在");
    const auto item = gameconfig::itemVO().at(goods->typeid_());
    const int grade = std::max<int>(1, item.color());
    m_chat_in_channel_toc line;
    line.set_channel_type(CHANNEL_SIGN::WORLD);
    line.set_color(grade);
    // The link holds goods, type, owner and grade: goods 5012 of type 3001 of player 77 with grade
    // 3 give `event:5012=3001=77=3`.
    line.set_msg(fmt::format("<font><a href='event:{}={}={}={}'>[{}]</a></font>", goods->id(), goods->typeid_(),
                             player.id, grade, item.name()));
    // Set before the line goes out, so that a listener who asks at once is already let in.
    player.marks.insert(shownMark(goods->id()));
    carry(player, std::move(line));
    player.send(m_chat_show_goods_toc());
}

void Chat::describeGoods(Player& player, const m_chat_get_goods_tos& request) {
    m_chat_get_goods_toc reply;
    Player* owner = server().findPlayer(request.owns_role_id());
    // Owners need no mark for their own goods. The goods are then searched for again, so a link to
    // goods that the owner no longer has finds nothing.
    const bool linked = owner && (owner == &player || owner->marks.contains(shownMark(request.goods_id())));
    if (const Goods* goods = linked ? findGoods(*owner, request.goods_id()) : nullptr) {
        reply.set_succ(true);
        *reply.mutable_goods_info() = *goods;
        reply.mutable_goods_info()->set_roleid(owner->id);
    }
    player.send(reply);
}

void Chat::blowHorn(Player& player, const m_broadcast_laba_tos& request) {
    if (request.content().size() > MAX_CHAT_LINE_BYTES) return chatRefuse(player, TOO_LONG);
    const Goods* horn = Bag::container(player).find(request.laba_id());
    // The id comes from the client, so the type is checked before anything is consumed.
    if (!horn || horn->typeid_() != ItemId::HORN) return chatRefuse(player, "您没有小喇叭");
    domain<Bag>().consume(player, request.laba_id(), 1);
    m_broadcast_laba_toc line;
    line.set_content(request.content());
    *line.mutable_role_info() = chatDescribe(player);
    // Goes past `hears`, so a blacklist does not silence horns.
    server().broadcast(line);
}

void Chat::blacklist(Player& player, const m_chat_add_black_tos& request) {
    // `talk` relies on `hears` for the speaker himself; a mark against oneself would shut a player
    // out of all channels.
    if (request.role_id() != player.id) player.marks.insert(blacklistMark(request.role_id()));
    player.send(m_chat_add_black_toc());
}

DEVSERVER_DOMAIN(Chat);

}  // namespace devserver
