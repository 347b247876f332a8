#include "gallery/Samples.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/family/server/Guilds.h"
#include "features/guild/familyMap/FamilyMapController.h"
#include "features/guild/familyPanel/FamilyApplyViews.h"
#include "features/guild/familyPanel/FamilyDialogs.h"
#include "features/guild/familySkills/FamilySkillView.h"
#include "game/items/WornModel.h"
#include "proto/fmldepot.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "ui/windows/TopWindows.h"

namespace gallery {
namespace {

/// An unbound item that the depot takes, and another for the depot to hold.
constexpr int64_t DONATABLE = 1011003, DONATED = 1011005;
constexpr int64_t TOKEN_MATERIAL = 23501301;

/// The role leads a guild of three members, with an application waiting, some funds and an item in the depot.
void leadAGuild(LocalWorld& world) {
    auto& peers = world.domain<devserver::Peers>();
    peers.foundGuild(world.player());
    auto& guilds = world.domain<devserver::Guilds>();
    auto* guild = guilds.guildOf(world.player());
    guild->set_money(80'000'000);
    guild->set_private_notice("每晚八点帮派运镖，准时集合。");
    auto& applicant = *guild->add_request_list();
    applicant.set_role_id(peers.peer(world.player(), devserver::Peers::Part::Rival).id);
    applicant.set_role_name("宿敌1");
    applicant.set_level(520);
    applicant.set_combat_power(1'200'000);
}

/// As `leadAGuild`, with an item in the bag to donate and one in the depot.
void stockTheDepot(LocalWorld& world) {
    leadAGuild(world);
    world.domain<devserver::Bag>().addFitted(world.player(), DONATABLE);
    auto& depot = world.player().saved<moxproto::m_fmldepot_info_toc>("family");
    *depot.add_items() = devserver::Bag::make(world.player(), {DONATED, 1});
}

void openGuildPanel(LocalWorld&) {
    // What the guild asks for a second after entering the world has come, the skills among it.
    LocalWorld::advance(1.5);
    LocalWorld::settle();
    LocalWorld::markOpening();
    openFamilyView("my");
}

/// Opens the guild panel and, once it is on the screen as a player sees it before tapping in it, marks the moment from
/// which the player waits for what comes above it.
void seeGuildPanel(LocalWorld& world) {
    openGuildPanel(world);
    LocalWorld::waitUntilShown("FamilyView");
    LocalWorld::settle();
    LocalWorld::markOpening();
}

/// Opens the guild panel, then does `then` above it.
std::function<void(LocalWorld&)> overGuildPanel(std::function<void()> then) {
    return [then = std::move(then)](LocalWorld& world) {
        seeGuildPanel(world);
        then();
    };
}

/// Taps a button of the guild panel's information page.
std::function<void(LocalWorld&)> tapping(std::string button) {
    return overGuildPanel([button = std::move(button)] { LocalWorld::tap(button); });
}

/// The statue after three sacrifices of the highest kind: a log, a total past the second threshold.
void sacrificeThrice(LocalWorld& world) {
    leadAGuild(world);
    world.domain<devserver::Roles>().addMoney(world.player(), MONEY_TYPE_BGOLD, 570000);
}

void openStatue(LocalWorld&) {
    LocalWorld::advance(1.5);
    for (int i = 0; i < 3; ++i) FamilyController::m_family_consume_pay_tos(3);
    LocalWorld::settle();
    LocalWorld::markOpening();
    openPanel(EventType::OPEN_CLOSE_FAMILY_SACRIFICE_VIEW);
}

/// A member who wears the 24th guild token and the first glory token, with material for the next guild token.
void wearTokens(LocalWorld& world) {
    leadAGuild(world);
    world.domain<devserver::Bag>().addFitted(world.player(), TOKEN_MATERIAL, 700);
}

void openDecree(LocalWorld&) {
    LocalWorld::settle();
    WornModel::getInstance().putOn(makeRecord({.id = 80, .typeid_ = 8011024, .loadposition = EQUIP_POS_FAMILY_TOKEN}));
    WornModel::getInstance().putOn(makeRecord({.id = 81, .typeid_ = 8021001, .loadposition = EQUIP_POS_GLORY_TOKEN}));
    openPanel(EventType::OPEN_CLOSE_FAMILY_DECREE_VIEW);
}

/// A member who may start a guild escort.
void readyToEscort(LocalWorld& world) {
    leadAGuild(world);
    world.domain<devserver::Roles>().change(world.player(), [](auto& role) { role.mutable_attr()->set_grade(2); });
    world.domain<devserver::Roles>().addMoney(world.player(), MONEY_TYPE_GOLD, 50000);
    world.domain<devserver::Guilds>().addContribution(world.player(), 20000);
}

/// The older skill page, whose entries no reply fills: the guild has activated two skills and raised one.
void showOlderSkills(LocalWorld& world) {
    seeGuildPanel(world);
    std::vector<moxproto::p_family_skill> entries(3);
    for (int n = 0; n < 3; ++n) entries[n].set_id(n + 1);
    entries[0].set_level(4);
    entries[0].set_active(true);
    entries[1].set_active(true);
    FamilyModel::getInstance().setFamilySkillData(entries);
    // Over the guild panel and at its scale, which shrinks on a narrow screen: on the top layer it kept its full size
    // at 960 and covered the panel's close button.
    ui::addCentered(LayerManager::windowLayer(), Node::make<FamilySkillView>(), PanelManager::getNextOrder());
}

template <class Dialog>
std::function<void(LocalWorld&)> above() {
    return overGuildPanel([] { ui::openOnTop(std::make_unique<Dialog>()); });
}

const Samples guildSamples{
    {.name = "FamilyListView", .open = [](LocalWorld&) { openFamilyView("list"); }},
    {.name = "FamilyCreateView",
     .open =
         [](LocalWorld&) {
             openFamilyView("list");
             LocalWorld::settle();
             LocalWorld::tap("创建帮派");
         },
     .tolerated = {GUIDE_POINTER}},
    {.name = "FamilyView", .prepare = leadAGuild, .open = openGuildPanel},
    {.name = "FamilyShopView", .prepare = leadAGuild, .open = overGuildPanel([] {
                                                          openPanel(EventType::OPEN_CLOSE_FAMILY_SHOP_VIEW);
                                                      })},
    {.name = "FamilyDepotView",
     .prepare = stockTheDepot,
     .open = overGuildPanel([] { FamilyController::getInstance().openDepot(); }),
     .differsOnReopening = "its guide to the donation is shown once"},
    {.name = "FamilyRenameView",
     .prepare =
         [](LocalWorld& world) {
             leadAGuild(world);
             world.domain<devserver::Guilds>().guildOf(world.player())->set_family_name("霜原※2");
         },
     .open = openGuildPanel},
    {.name = "FamilyLevelUpView", .prepare = leadAGuild, .open = tapping("帮派升级")},
    {.name = "FamilyDonateView", .prepare = leadAGuild, .open = tapping("捐  献")},
    {.name = "FamilyExchangeView", .prepare = leadAGuild, .open = above<FamilyExchangeView>()},
    {.name = "FamilyNoticeView", .prepare = leadAGuild, .open = above<FamilyNoticeView>()},
    {.name = "FamilyApplyView", .prepare = leadAGuild, .open = above<FamilyApplyView>()},
    {.name = "FamilyApplySettingView", .prepare = leadAGuild, .open = above<FamilyApplySettingView>()},
    {.name = "FamilyDecree", .prepare = andLanded(wearTokens), .open = openDecree},
    {.name = "FamilySkillView", .prepare = leadAGuild, .open = showOlderSkills},
    {.name = "FamilyMapYunSongTaskInfoView",
     .prepare = readyToEscort,
     .open =
         [](LocalWorld&) {
             LocalWorld::settle();
             // The player waits from the escort's request, as from a tap at the envoy.
             LocalWorld::markOpening();
             FamilyMapController::m_family_yabiao_do_tos(1);
             LocalWorld::advance(3);
             LocalWorld::settle();
         }},
    {.name = "FamilySacrificeView",
     .prepare = sacrificeThrice,
     .open = openStatue,
     .tolerated = {GUIDE_POINTER},
     .differsOnReopening = "its opening sacrifices three times more"},
    {.name = "FamilySacrificeRewardView",
     .prepare = sacrificeThrice,
     .open =
         [](LocalWorld& world) {
             openStatue(world);
             LocalWorld::settle();
             LocalWorld::tap("reward2");
         },
     .tolerated = {GUIDE_POINTER}},
};

}  // namespace
}  // namespace gallery
