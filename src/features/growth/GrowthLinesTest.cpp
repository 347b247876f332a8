#include <gtest/gtest.h>

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/Roles.h"
#include "features/growth/arsenal/server/Armoury.h"
#include "proto/blood2.pb.h"
#include "proto/disillusion.pb.h"
#include "proto/equip_fursuit.pb.h"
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
#include "support/RoleFigures.h"
#include "support/Sandbox.h"
#include "tables/blood.h"

namespace growthLinesTest {

namespace {

using namespace devserver;

constexpr int AWAKENING_OF_THE_FIRST_REBIRTH = 100001, FIRST_SCHOOL = 601;
/// The arsenal's cap, which its armourer wears at level 1.
constexpr int CAP = 921;

RoleFigures figuresOf(const moxproto::p_role_detail& role) {
    return RoleFigures::of(role.fight(), role.attr().combat_power());
}

/// Makes the role ready for the raise, beside what the veteran has, and gives the request that asks for it.
using Ask = std::function<std::shared_ptr<const Message>(Server&, Player&)>;

/// A request of that kind, filled by `fill`.
template <class Request>
Ask ask(const std::function<void(Request&)>& fill = {}) {
    return [fill](Server&, Player&) {
        auto request = std::make_shared<Request>();
        if (fill) fill(*request);
        return request;
    };
}

struct Raise {
    const char* line;
    Ask ask;
    /// The pet and the dog are fighters of their own: no table gives the role a share of their rows.
    bool addsToRole = true;
};

// Each growth line raised once by its request, as its panel asks: the role's attributes and power change as the
// server then tells its client, and the next login, after the server restarts, hands the client what the lines give.
TEST(GrowthLines, ARaiseReachesTheRolesAttributesAndPowerAsToldAndALaterLoginSeesThem) {
    using namespace moxproto;
    const Raise raises[] = {
        {"the blood line",
         [](Server& server, Player& player) {
             const config::Item cost = gameconfig::blood().at(0).need_item();
             EXPECT_TRUE(server.domain<Bag>().add(player, cost.typeid_, cost.num));
             return ask<m_blood2_up_tos>()(server, player);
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
        {"the arsenal",
         [](Server& server, Player& player) {
             Armoury::prepareArmourer(server, player);
             const auto& worn = Equipment::worn(player);
             const auto cap = std::ranges::find_if(worn, [](const auto& piece) { return piece.loadposition() == CAP; });
             const int64_t piece = cap == worn.end() ? 0 : cap->id();
             return ask<m_equip_fursuit_upgrade_tos>([piece](auto& upgrade) {
                 upgrade.set_equip_id(piece);
                 upgrade.set_is_load(true);
                 upgrade.set_op_num(1);
             })(server, player);
         }},
        {"the gu curse", ask<m_guzhou_upgrade_tos>()},
        {"the demon seal", ask<m_zhenyao_upgrade_tos>()},
        {"the cut", ask<m_qiege_upgrade_tos>()},
        {"the battle pet", ask<m_zhanshen_upgrade_tos>(), false},
        {"the spirit dog", ask<m_jingling_upgrade_tos>(), false},
    };

    const ServerOptions options{.dataFolder = scratchFolder()};
    RoleFigures raised;
    {
        Server server(options);
        LocalPeer peer(server);
        Player& veteran = server.domain<Accounts>().veteran();
        peer.play(veteran);
        for (const Raise& raise : raises) {
            SCOPED_TRACE(raise.line);
            const auto request = raise.ask(server, veteran);
            peer.take<m_role_attr_change_toc>();
            moxproto::p_role_detail told = Roles::of(veteran);
            const RoleFigures before = figuresOf(told);

            peer.send(*request);
            for (const auto& change : peer.take<m_role_attr_change_toc>()) {
                told.mutable_fight()->MergeFrom(change.fight());
                told.mutable_attr()->MergeFrom(change.attr());
            }
            const RoleFigures kept = figuresOf(Roles::of(veteran));
            EXPECT_EQ(figuresOf(told), kept) << "the client is told what the server keeps";
            if (raise.addsToRole) {
                EXPECT_GT(kept.power, before.power);
            } else {
                EXPECT_EQ(kept, before);
            }
        }
        raised = figuresOf(Roles::of(veteran));
        // Saved as a run whose lines added less would have saved it.
        Roles::of(veteran).mutable_fight()->set_attack(0);
        Roles::of(veteran).mutable_attr()->set_combat_power(0);
    }

    Server server(options);
    LocalPeer peer(server);
    peer.send(server.domain<Accounts>().loginRequest(Accounts::VETERAN));
    const auto chosen = peer.take<moxproto::m_role_chose_toc>();
    ASSERT_EQ(chosen.size(), 1U);
    EXPECT_EQ(figuresOf(chosen[0].role_details()), raised);
}

}  // namespace

}  // namespace growthLinesTest
