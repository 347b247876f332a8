#include <gtest/gtest.h>

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "proto/blood2.pb.h"
#include "proto/disillusion.pb.h"
#include "proto/fairy.pb.h"
#include "proto/guanwei.pb.h"
#include "proto/guzhou.pb.h"
#include "proto/hat.pb.h"
#include "proto/jingling.pb.h"
#include "proto/login.pb.h"
#include "proto/qiege.pb.h"
#include "proto/role.pb.h"
#include "proto/school.pb.h"
#include "proto/zhanshen.pb.h"
#include "proto/zhenyao.pb.h"
#include "support/Sandbox.h"
#include "tables/blood.h"

namespace growthLinesTest {

namespace {

using namespace devserver;

constexpr int AWAKENING_OF_THE_FIRST_REBIRTH = 100001, FIRST_SCHOOL = 601;

struct Figures {
    int64_t attack = 0, defence = 0, magicDefence = 0, life = 0, power = 0;

    static Figures of(const moxproto::p_role_detail& role) {
        const auto& fight = role.fight();
        return {fight.attack(), fight.defence(), fight.magic_defence(), fight.max_hp(), role.attr().combat_power()};
    }
    bool operator==(const Figures&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Figures& f) {
        return out << "attack " << f.attack << ", defences " << f.defence << "/" << f.magicDefence << ", life "
                   << f.life << ", power " << f.power;
    }
};

/// A request of that kind, filled by `fill`.
template <class Request>
std::shared_ptr<const Message> ask(const std::function<void(Request&)>& fill = {}) {
    auto request = std::make_shared<Request>();
    if (fill) fill(*request);
    return request;
}

struct Raise {
    const char* line;
    std::shared_ptr<const Message> request;
    /// What the role must hold first, beside what the veteran has.
    std::function<void(Server&, Player&)> prepare = {};
    /// The pet and the dog are fighters of their own: no table gives the role a share of their rows.
    bool addsToRole = true;
};

// Each growth line raised once by its request, as its panel asks: the role's attributes and power change as the
// server then tells its client, and the role's record brings them back at the next login, after the server restarts.
TEST(GrowthLines, ARaiseReachesTheRolesAttributesAndPowerAsToldAndALaterLoginSeesThem) {
    using namespace moxproto;
    const Raise raises[] = {
        {"the blood line", ask<m_blood2_up_tos>(),
         [](Server& server, Player& player) {
             const config::Item cost = gameconfig::blood().at(0).need_item();
             server.domain<Bag>().add(player, cost.typeid_, cost.num);
         }},
        {"the official rank", ask<m_guanwei_upgrade_tos>()},
        {"the hat", ask<m_hat_upgrade_quick_tos>([](auto& hat) { hat.set_use_gold(true); })},
        {"the fairy", ask<m_fairy_upgrade_tos>()},
        {"awakening",
         ask<m_disillusion_active_tos>([](auto& skill) { skill.set_skill_id(AWAKENING_OF_THE_FIRST_REBIRTH); })},
        {"the college", ask<m_school_upgrade_tos>([](auto& school) {
             school.set_item_type(FIRST_SCHOOL);
             school.set_op_type(1);
         })},
        {"the gu curse", ask<m_guzhou_upgrade_tos>()},
        {"the demon seal", ask<m_zhenyao_upgrade_tos>()},
        {"the cut", ask<m_qiege_upgrade_tos>()},
        {"the battle pet", ask<m_zhanshen_upgrade_tos>(), {}, false},
        {"the spirit dog", ask<m_jingling_upgrade_tos>(), {}, false},
    };

    const ServerOptions options{.dataFolder = scratchFolder()};
    Figures raised;
    {
        Server server(options);
        LocalPeer peer(server);
        Player& veteran = server.domain<Accounts>().veteran();
        peer.play(veteran);
        for (const Raise& raise : raises) {
            SCOPED_TRACE(raise.line);
            if (raise.prepare) raise.prepare(server, veteran);
            peer.take<m_role_attr_change_toc>();
            moxproto::p_role_detail told = Roles::of(veteran);
            const Figures before = Figures::of(told);

            peer.send(*raise.request);
            for (const auto& change : peer.take<m_role_attr_change_toc>()) {
                told.mutable_fight()->MergeFrom(change.fight());
                told.mutable_attr()->MergeFrom(change.attr());
            }
            const Figures kept = Figures::of(Roles::of(veteran));
            EXPECT_EQ(Figures::of(told), kept) << "the client is told what the server keeps";
            if (raise.addsToRole) {
                EXPECT_GT(kept.power, before.power);
            } else {
                EXPECT_EQ(kept, before);
            }
        }
        raised = Figures::of(Roles::of(server.domain<Accounts>().veteran()));
    }

    Server server(options);
    LocalPeer peer(server);
    peer.send(server.domain<Accounts>().loginRequest(Accounts::VETERAN));
    const auto chosen = peer.take<moxproto::m_role_chose_toc>();
    ASSERT_EQ(chosen.size(), 1U);
    EXPECT_EQ(Figures::of(chosen[0].role_details()), raised);
}

}  // namespace

}  // namespace growthLinesTest
