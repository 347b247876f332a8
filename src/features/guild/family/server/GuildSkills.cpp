// The guild skills, which each member raises with his own contribution and keeps when he leaves.

#include <algorithm>

#include "base/Text.h"
#include "config/codes/GuildTitles.h"
#include "config/derived/Guild.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"

namespace devserver {
namespace {

/// The highest post that may activate an older skill.

std::string levelKey(int64_t skillType) {
    return "family.skill." + text::number(skillType);
}

std::string refreshKey(int64_t skillType) {
    return "family.skill.refresh." + text::number(skillType);
}

}  // namespace

// Puts together what the player and the guild each decide: the level comes from the player's
// counters, while active depends on the guild's level reaching what the first row asks. A player
// without a guild still sees his level, with the skill inactive.
moxproto::p_family_skill Guilds::skillOf(Player& player, int64_t skillType) {
    const auto& rows = gameconfig::familyNewSkill2()[skillType];
    const auto* guild = guildOf(player);
    moxproto::p_family_skill skill;
    skill.set_id(skillType);
    // A skill that was never raised has no counter yet, and reads as level 0.
    skill.set_level(static_cast<int32_t>(player.counters[levelKey(skillType)]));
    skill.set_active(guild && !rows.empty() && guild->level() >= rows.front().familylevel());
    skill.set_next_reflesh_time(player.counters[refreshKey(skillType)]);
    return skill;
}

void Guilds::skills(Player& player, const moxproto::m_family_skill_list_tos&) {
    moxproto::m_family_skill_list_toc reply;
    for (const auto& [skillType, rows] : gameconfig::familyNewSkill2())
        *reply.add_role_list() = skillOf(player, skillType);
    player.send(reply);
}

void Guilds::raiseSkill(Player& player, const moxproto::m_family_skill_upgrade_tos& request) {
    using Reply = moxproto::m_family_skill_upgrade_toc;
    const auto refused = [&](const char* reason) { refuse<Reply>(player, GUILD_REFUSED, reason); };
    const auto& rows = gameconfig::familyNewSkill2()[request.id()];
    // Refused first because rows.back() and the index below need at least one row.
    if (rows.empty()) return refused("技能不存在");
    if (!guildOf(player)) return refused("您还没有加入帮派");
    const moxproto::p_family_skill skill = skillOf(player, request.id());
    if (!skill.active()) return refused("帮派等级不足");
    // Rows are indexed by level, starting at 0, so the highest level is one less than their
    // number: with 11 rows, level 9 may still rise to 10, and level 10 is refused.
    if (skill.level() + 1 >= std::ssize(rows)) return refused("技能已满级");
    // The row of the level to be reached, and not that of the present one, sets the grade and the
    // price.
    const auto& next = rows[skill.level() + 1];
    if (Roles::of(player).attr().grade() < next.needGrade()) return refused("转生等级不足");
    if (Roles::of(player).attr().family_contribute() < next.payvalua()) return refused("帮派贡献不足");
    // addContribution stops at zero, so the check above is what makes sure that the whole price is
    // paid.
    addContribution(player, -next.payvalua());
    // skill is a copy taken before the change, so level() + 1 gives the same new level here and in
    // the reply.
    player.counters[levelKey(request.id())] = skill.level() + 1;
    // The wait is read from the last row, whatever level was reached.
    if (rows.back().CD() > 0) player.counters[refreshKey(request.id())] = now() + rows.back().CD();
    Reply reply;
    reply.set_id(request.id());
    reply.set_level(skill.level() + 1);
    reply.set_next_reflesh_time(player.counters[refreshKey(request.id())]);
    player.send(reply);
}

/// The older skills: the leader or the deputy activates one for the whole guild with the guild's funds.
void Guilds::activateOlderSkill(Player& player, const moxproto::m_family_skill_active_tos& request) {
    using Reply = moxproto::m_family_skill_active_toc;
    const auto refused = [&](const char* reason) { refuse<Reply>(player, GUILD_REFUSED, reason); };
    auto* guild = guildOf(player);
    if (!guild) return refused("您还没有加入帮派");
    // guildOf has confirmed membership, so the title is not 0 here, and the comparison turns away
    // elders, elites and plain members.
    if (titleOf(*guild, player) > FAMILY_TITLE_DEPUTY) return refused("需要帮主或者副帮主激活");
    // The row of level 1 carries the price of activation.
    const auto first = gameconfig::familySkillByLevel()[request.id()].find(1);
    if (!first) return refused("技能不存在");
    auto& active = activeOlderSkills_[guild->family_id()];
    // Keeps the guild from paying twice for one skill; the set lasts until dismiss erases it.
    if (active.contains(request.id())) return refused("技能已激活");
    // With this check the subtraction below cannot take the funds under zero.
    if (guild->money() < first->actvalue()) return refused("帮派资金不足");
    guild->set_money(guild->money() - first->actvalue());
    active.insert(request.id());
    player.send(Reply());
    moxproto::m_family_money_toc funds;
    funds.set_new_money(guild->money());
    tellMembers(*guild, funds);
}

}  // namespace devserver
