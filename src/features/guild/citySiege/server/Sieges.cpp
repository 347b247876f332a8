#include <vector>

#include "config/codes/SiegeOperations.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "features/guild/citySiege/server/SiegeNews.h"
#include "features/guild/family/server/Guilds.h"
#include "proto/family.pb.h"
#include "proto/siege.pb.h"

namespace devserver {
namespace {

constexpr int64_t SIEGE_REWARD = 25100401;

struct Applicant {
    int64_t familyId;
    std::string name;
};

/// The city siege: a guild holds the royal city with two of its officers; guilds apply, each once, and every role
/// may fetch the siege reward once a day.
class Sieges : public Domain {
    void init() override {
        // A dismissed guild is signed up no more; the guild that its leader founds again has its id and may sign up.
        domain<Guilds>().dissolved.connect(*this, [this](int64_t familyId) {
            std::erase_if(applicants_,
                          [familyId](const Applicant& applicant) { return applicant.familyId == familyId; });
        });
        on(&Sieges::officeRoles);
        on(&Sieges::query);
        on(&Sieges::operate);
    }

    void officeRoles(Player& player, const moxproto::m_siege_office_roles_tos&) {
        moxproto::m_siege_office_roles_toc reply;
        reply.set_family_name(applicants_.front().name);
        const struct {
            int title, category, sex;
            const char* name;
        } officers[] = {{1, 1, 1, "凌霄剑客"}, {2, 2, 2, "紫霞仙子"}};
        for (const auto& officer : officers) {
            auto& holder = *reply.add_list();
            holder.set_title(officer.title);
            holder.set_category(officer.category);
            holder.set_sex(officer.sex);
            holder.set_rolename(officer.name);
            holder.mutable_skin()->set_weapon(710000);
            holder.mutable_skin()->set_clothes(710001);
        }
        player.send(reply);
    }

    void query(Player& player, const moxproto::m_siege_query_tos&) { player.send(families()); }

    void operate(Player& player, const moxproto::m_siege_operate_tos& request) {
        if (request.op_type() == SIEGE_APPLY) return apply(player);
        if (request.op_type() == siege::FIRST_CASTELLAN_OPERATION)
            return server().changed.emit(player, siege::FIRST_CASTELLAN_CLAIM);
        if (request.op_type() != SIEGE_FETCH_REWARD)
            return refuse<moxproto::m_siege_operate_toc>(player, ERR_CONDITION_NOT_MET);
        if (const int code = domain<Bag>().giveOnce(player, player.daily("siege.reward"), {{SIEGE_REWARD, 1}}))
            return refuse<moxproto::m_siege_operate_toc>(player, code);
        moxproto::m_siege_operate_toc reply;
        reply.set_op_type(SIEGE_FETCH_REWARD);
        player.send(reply);
    }

    void apply(Player& player) {
        const auto* guild = domain<Guilds>().guildOf(player);
        const bool applied = guild && std::ranges::any_of(applicants_, [guild](const Applicant& applicant) {
                                 return applicant.familyId == guild->family_id();
                             });
        if (!guild || applied) return refuse<moxproto::m_siege_operate_toc>(player, ERR_CONDITION_NOT_MET);
        applicants_.push_back({guild->family_id(), guild->family_name()});
        moxproto::m_siege_operate_toc reply;
        reply.set_op_type(SIEGE_APPLY);
        player.send(reply);
        player.send(families());
    }

    moxproto::m_siege_query_toc families() const {
        moxproto::m_siege_query_toc reply;
        for (const Applicant& applicant : applicants_) {
            auto& family = *reply.add_families();
            family.set_family_id(applicant.familyId);
            family.set_family_name(applicant.name);
        }
        return reply;
    }

    /// The holder of the royal city first; guilds of the world that no role founded.
    std::vector<Applicant> applicants_{{9001, "凌霄殿"}, {9002, "逍遥阁"}};
};

}  // namespace

DEVSERVER_DOMAIN(Sieges);

}  // namespace devserver
