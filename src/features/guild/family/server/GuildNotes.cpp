// The guild's event log and its horn.

#include <algorithm>

#include "config/codes/ChatChannels.h"
#include "devserver/domains/Chat.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"

namespace devserver {
namespace {

constexpr size_t LOG_LENGTH = 100, PAGE_LENGTH = 10;
constexpr int64_t HORN_PRICE = 100;
// Compared with the string's size, so this counts bytes and not characters: in UTF-8, where a
// Chinese character usually takes three bytes, it allows about 30 of them.
constexpr size_t HORN_BYTES = 90;

void refuseHorn(Player& player, const char* reason) {
    moxproto::m_chat_in_channel_toc reply;
    reply.set_reason(reason);
    player.send(reply);
}

}  // namespace

void Guilds::note(const moxproto::p_family_info& guild, FamilyNoteKind type, const std::string& roleName,
                  std::vector<int64_t> args) {
    auto& log = logs_[guild.family_id()];
    moxproto::p_family_log entry;
    entry.set_time(now());
    entry.set_type(type);
    entry.set_role_name(roleName);
    entry.mutable_args()->Add(args.begin(), args.end());
    // The newest entry goes to the front, so the resize below cuts off the oldest, and noteItem
    // finds the entry it has just written with front().
    log.insert(log.begin(), std::move(entry));
    if (log.size() > LOG_LENGTH) log.resize(LOG_LENGTH);
}

void Guilds::noteItem(const moxproto::p_family_info& guild, FamilyNoteKind type, const std::string& roleName,
                      const moxproto::p_goods& goods) {
    note(guild, type, roleName, {goods.typeid_()});
    // This relies on note having put its entry first, so nothing may be logged between the two
    // lines.
    auto& entry = logs_[guild.family_id()].front();
    entry.set_ronglian(goods.ronglian());
    entry.set_is_suit(goods.is_suit());
}

void Guilds::notes(Player& player, const moxproto::m_family_note_tos& request) {
    moxproto::m_family_note_toc reply;
    const auto* guild = guildOf(player);
    const auto& log = guild ? logs_[guild->family_id()] : std::vector<moxproto::p_family_log>{};
    // The division rounds up: 21 entries give (21 + 9) / 10 = 3 pages. An empty log still has one
    // page, which keeps the clamp's upper bound from falling below its lower one.
    const int pages = std::max<int>(1, static_cast<int>((log.size() + PAGE_LENGTH - 1) / PAGE_LENGTH));
    const int page = std::clamp(request.page(), 1, pages);
    reply.set_total_page(pages);
    reply.set_cur_page(page);
    for (size_t i = (page - 1) * PAGE_LENGTH; i < log.size() && i < page * PAGE_LENGTH; ++i) *reply.add_logs() = log[i];
    player.send(reply);
}

void Guilds::horn(Player& player, const moxproto::m_family_marquee_tos& request) {
    if (!guildOf(player)) return refuseHorn(player, "您还没有加入帮派");
    if (request.msg().empty() || request.msg().size() > HORN_BYTES) return refuseHorn(player, "喇叭内容不正确");
    // Payment is the last condition, so a horn refused for its guild or its text costs nothing.
    if (domain<Roles>().pay(player, MONEY_TYPE_GOLD, HORN_PRICE) != 0) return refuseHorn(player, "钻石不足");
    domain<Chat>().say(player, CHANNEL_SIGN::FAMILY, request.msg());
}

}  // namespace devserver
