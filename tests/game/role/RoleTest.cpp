/*
 * Checks the role, its money, skills and settings from both ends: a test changes the state in the
 * local server or hands the client a server message, then reads the client's models and events.
 * The account tests leave the client out and speak to a server of their own through peers, whose
 * replies are taken by message type. Where something must outlast a restart, two servers run one
 * after the other on the same folder. The last test needs no world and checks how a table cell is
 * read for a class.
 */
#include <fmt/format.h>

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Roles.h"
#include "game/role/RoleController.h"
#include "game/role/RoleModel.h"
#include "game/role/SkillController.h"
#include "game/role/SkillModel.h"
#include "game/settings/SettingController.h"
#include "game/settings/SettingModel.h"
#include "platform/LaunchOptions.h"
#include "proto/role.send.h"
#include "proto/setting.pb.h"
#include "proto/system.pb.h"
#include "runtime/state/DataGlobal.h"
#include "support/WorldTest.h"

namespace {

using devserver::Roles;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Subscribes one shared recorder to each event of the template list, by a fold over the comma. All
// of them write to the same list, so its order is the order in which the events were raised. The
// list is held by reference and must still exist when an event arrives.
template <EventType... Events>
void recordChanges(Owner* owner, Texts& changes) {
    const auto record = [&changes](const RoleFieldChange& change) {
        changes.push_back(fmt::format("{} {}>{}", change.fieldName, change.oldValue, change.newValue));
    };
    (listen<Events>(owner, record), ...);
}

using Role = BeginnerTest;

TEST_F(Role, AChangeRaisesOnlyTheEventsOfWhatDiffers) {
    // The starting values come before the listeners, so that their own changes are not recorded.
    deliver<moxproto::m_role_attr_change_toc>("attr { gold: 5 silver: 9 skin { weapon: 1 hat: 2 } }");
    Texts changes;
    recordChanges<EventType::ROLE_GOLD_CHANGED, EventType::ROLE_SILVER_CHANGED, EventType::ROLE_LEVEL_CHANGED,
                  EventType::ROLE_MONTH_VIP_LEVEL_CHANGE>(this, changes);

    // Gold is sent as an explicit 0 and counts as a change from 5, while silver arrives as the 9
    // it already was and raises nothing. The level is not in the message and stays 1. The skin is
    // taken over as a whole: the new one has no hat, so the old hat 2 is gone.
    deliver<moxproto::m_role_attr_change_toc>("attr { gold: 0 silver: 9 month_vip_level: 2 skin { weapon: 1 } }");
    EXPECT_THAT(changes, ElementsAre("gold 5>0", "month_vip_level 0>2"));
    EXPECT_EQ(myRole().level(), 1);
    EXPECT_EQ(myRole().skin().hat(), 0);
    EXPECT_TRUE(dataGlobal().month_vip);
}

TEST_F(Role, ExperienceRaisesLevelsAndBringsSkills) {
    Texts changes;
    recordChanges<EventType::ROLE_LEVEL_CHANGED, EventType::ROLE_EXP_CHANGED>(this, changes);
    int64_t oldExp = 0;
    // The experience before the level-up travels in a field that the recorder leaves out, so it is
    // caught separately.
    listen<EventType::ROLE_LEVEL_CHANGED>(this, [&](const RoleFieldChange& change) { oldExp = change.oldExp; });
    const int64_t firstLife = myRole().fight().max_hp();

    domain<Roles>().addExp(player(), 40);
    // The first 40 points and these 2 fill level 1, 88 fill level 2, and 5 are left over at level
    // 3. Both levels come in one grant and are told as a single change, 1>3, and no experience
    // event accompanies it.
    domain<Roles>().addExp(player(), 2 + 88 + 5);
    settle();
    EXPECT_THAT(changes, ElementsAre("exp 0>40", "level 1>3"));
    EXPECT_EQ(oldExp, 40);
    EXPECT_EQ(myRole().exp(), 5);
    // More life than the maximum at level 1, so the level-ups raised the current life and not just
    // its limit.
    EXPECT_GT(myRole().fight().hp(), firstLife);
    EXPECT_EQ(SettingModel::getInstance().getSystemSkillkeyByIndex(1), 0);

    // At level 3 the first shortcut was still empty. Level 10 brings skill 102 and puts it there,
    // while 103 is not yet learnt.
    domain<Roles>().setLevel(player(), 10);
    settle();
    EXPECT_EQ(SettingModel::getInstance().getSystemSkillkeyByIndex(1), 102);
    EXPECT_FALSE(SkillModel::getInstance().hasSkill(103));
}

TEST_F(Role, BoundMoneyIsSpentFirstAndNothingWhenItIsNotEnough) {
    // The role may start with bound silver, so the sums below are counted from what it has.
    const int64_t bound = myRole().silver_bind();
    domain<Roles>().addMoney(player(), MONEY_TYPE_SILVER, 100);
    // The role owns the bound silver plus 100, so this price is one too high. It must be refused
    // as a whole: had any part been taken, the final amounts would not fit. The result 0 means
    // paid, anything else is an error.
    EXPECT_NE(domain<Roles>().pay(player(), MONEY_TYPE_BSILVER, bound + 101), 0);
    EXPECT_NE(domain<Roles>().pay(player(), MONEY_TYPE_SILVER, -1), 0);
    // The price uses up the bound silver first and takes the other 30 from the unbound 100, which
    // leaves 70.
    EXPECT_EQ(domain<Roles>().pay(player(), MONEY_TYPE_BSILVER, bound + 30), 0);
    settle();
    EXPECT_EQ(myRole().money(MONEY_TYPE_BSILVER), 0);
    EXPECT_EQ(myRole().money(MONEY_TYPE_SILVER), 70);
}

TEST_F(Role, TheHealerWantsHisFee) {
    // A negative amount wounds the role, so that there is something to heal. Without the fee the
    // request changes nothing but brings a toast; with the money added, the same request fills the
    // life up.
    domain<Roles>().restore(player(), -50);
    send::m_role2_npc_recure_tos();
    frame();
    EXPECT_LT(myRole().fight().hp(), myRole().fight().max_hp());
    EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr("元宝不足")));

    domain<Roles>().addMoney(player(), MONEY_TYPE_SILVER, 200'000);
    send::m_role2_npc_recure_tos();
    frame();
    EXPECT_EQ(myRole().fight().hp(), myRole().fight().max_hp());
}

TEST_F(Role, OptionsOverrideTheirDefaultsAndReachTheServer) {
    const SettingModel& settings = SettingModel::getInstance();
    // Nothing has been stored for this option yet, so its default answers. A key that has neither
    // a stored value nor a default gives an empty result.
    EXPECT_TRUE(settings.isOn("auto_pick16"));
    EXPECT_FALSE(settings.getConfigExt("auto_pick99"));

    // Fields left out keep their defaults, so the first entry, with no val3, switches its option
    // off. In the last, rules are split at commas and each at its bar: "7|50" gives a rule, while
    // "x|1" has no numeric id and "9" no second part, and both are dropped without harm to the
    // first.
    dispatchEvent<EventType::REQUEST_SYSTEM_CONFIG_EXT_CHANGE>(
        {{.key = "auto_pick16"},
         {.key = SettingModel::shortcutKey(2), .val1 = 101, .val3 = true},
         {.key = "auto_use_hp", .val2 = "7|50,x|1,9", .val3 = true}});
    // These hold without a frame in between: the client applies the change at once and does not
    // wait for the server's answer.
    EXPECT_FALSE(settings.isOn("auto_pick16"));
    EXPECT_EQ(settings.getSystemSkillkeyByIndex(2), 101);
    EXPECT_THAT(settings.getHpAutoUseGoodsTypeIds(), ElementsAre(AutoUseRule{7, 50}));

    SkillController::clearShortCutList();
    frame();
    EXPECT_EQ(settings.getSystemSkillkeyByIndex(2), 0);
    // Clearing the shortcut rewrites its entry and adds none, so the server keeps the three keys
    // that were sent.
    EXPECT_EQ(player().saved<moxproto::m_system_config_ext_toc>().list_size(), 3);
}

TEST_F(Role, AStoredHideOptionReachesTheScene) {
    std::optional<HideSetting> heard;
    listen<EventType::HIDE_SETTING_UPDATE>(this, [&](const HideSetting& setting) { heard = setting; });
    deliver<moxproto::m_system_config_ext_toc>("list { key: 'monster' val3: true }");
    // Stops here when nothing was heard, since the next line reads the optional's value.
    ASSERT_TRUE(heard);
    EXPECT_TRUE(heard->hideType == HideType::Monster && heard->isHide);
}

// The empty set-up keeps the usual world from starting, because the test must first fill the data
// folder with an earlier server and then start the world on it.
class SavedRole : public WorldTest {
    void SetUp() override {}
};

TEST_F(SavedRole, ComesBackAfterTheServerRestarts) {
    const devserver::ServerOptions options{.dataFolder = scratchFolder()};
    {
        // The block ends the earlier server before the world starts on the same folder. The peer
        // is declared after the server it is connected to and so is destroyed before it.
        devserver::Server earlier(options);
        devserver::LocalPeer peer(earlier);
        devserver::Player& veteran = earlier.domain<devserver::Accounts>().veteran();
        earlier.logIn(peer.session(), veteran);
        earlier.domain<Roles>().setLevel(veteran, 77);
        // The option comes without val3 and is thereby switched off, which is what the restarted
        // world must still know.
        peer.send(parse<moxproto::m_system_config_ext_change_tos>("list { key: 'back_sound' }"));
    }
    startWorld(options);
    enterWorld();
    EXPECT_EQ(myRole().level(), 77);
    EXPECT_FALSE(SettingModel::getInstance().back_sound());
}

class Accounts : public testing::Test {
protected:
    void logIn(devserver::LocalPeer& peer, const std::string& account) {
        peer.send(server.domain<devserver::Accounts>().loginRequest(account));
    }

    // Sends the request and reads the answer straight away, which works because the server replies
    // within the send. The default category is one that the server accepts.
    bool create(devserver::LocalPeer& peer, const std::string& name, int category = 2) {
        moxproto::m_role_add_tos request;
        request.set_role_name(name);
        request.set_category(category);
        request.set_sex(SEX_FEMALE);
        peer.send(request);
        return peer.take<moxproto::m_role_add_toc>().at(0).succ();
    }

    // The server comes before the peers: members are built in this order and destroyed in reverse,
    // so it outlives both connections.
    devserver::Server server;
    devserver::LocalPeer first{server}, second{server};
};

TEST_F(Accounts, AnAccountMakesOneRoleOfAFreeName) {
    // Refused for want of a login. Neither this nor the unknown category 4 below uses up the name,
    // which is still free for the valid request after them.
    EXPECT_FALSE(create(first, "听雪"));
    logIn(first, "one");
    EXPECT_EQ(first.take<moxproto::m_role_auth_toc>().at(0).role_infos_size(), 0);
    EXPECT_FALSE(create(first, "听雪", 4));
    EXPECT_TRUE(create(first, "听雪"));
    // Making the role also enters the game with it, without a further request. The second role
    // fails although its name is free, since the account has one already.
    EXPECT_EQ(first.take<moxproto::m_role_chose_toc>().at(0).role_details().attr().category(), 2);
    EXPECT_FALSE(create(first, "听雨"));

    logIn(second, "two");
    EXPECT_FALSE(create(second, "听雪"));
}

TEST_F(Accounts, ASecondLoginTakesTheRoleOver) {
    logIn(first, devserver::Accounts::VETERAN);
    logIn(second, devserver::Accounts::VETERAN);
    // The older connection is told the reason before it is cut, and the message can still be taken
    // afterwards.
    EXPECT_EQ(first.take<moxproto::m_system_error_toc>().at(0).error_no(), 10002);
    EXPECT_FALSE(first.isConnected());
    EXPECT_EQ(second.take<moxproto::m_role_chose_toc>().at(0).role_details().attr().level(), Roles::VETERAN_LEVEL);
}

TEST_F(Accounts, OnlyTheKeyThatTheLoginServiceIssuedLogsIn) {
    logIn(first, devserver::Accounts::VETERAN);
    ASSERT_EQ(first.take<moxproto::m_role_chose_toc>().size(), 1);
    const std::string issued = server.domain<devserver::Accounts>().loginToken();
    // The wrong keys differ from the issued one in length or in content. The last begins with the
    // whole right key, so a comparison that looked only at the issued length would let it in.
    for (const std::string& key : {std::string(), std::string("000"), std::string(issued.size(), '0'), issued + "0"}) {
        devserver::LocalPeer intruder(server);
        moxproto::m_role_auth_tos request;
        request.set_account_name(devserver::Accounts::VETERAN);
        request.set_key(key);
        intruder.send(request);
        EXPECT_EQ(intruder.take<moxproto::m_role_auth_toc>().at(0).reason(), "登录验证失败，请重新登录") << key;
        EXPECT_THAT(intruder.take<moxproto::m_role_chose_toc>(), IsEmpty());
    }
    // A failed attempt under the same account must not push out the role that is playing, as a
    // successful second login does.
    EXPECT_TRUE(first.isConnected());
    EXPECT_THAT(first.take<moxproto::m_system_error_toc>(), IsEmpty());
}

TEST(LoginService, KeepsItsKeyForItsOwnerAndNamesOnlyTheFileToTheClient) {
    const devserver::ServerOptions options{.dataFolder = scratchFolder()};
    std::string issued;
    std::vector<std::string> clientOptions;
    {
        devserver::Server server(options);
        issued = server.domain<devserver::Accounts>().loginToken();
        clientOptions = server.clientOptions();
    }
    const auto file = scratchFolder() / "login-token";
    // Compared for equality, so any further right, for the group or for others, fails the test.
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_THAT(clientOptions, Not(Contains(issued)));
    // A second server on the folder takes over the stored token and does not issue a new one.
    EXPECT_EQ(devserver::Server(options).domain<devserver::Accounts>().loginToken(), issued);

    // The first argument is the program's name, as a real command line has it. The pointers lead
    // into clientOptions, which must stay unchanged until the parse is done. The token itself is
    // not among the options, so the parse gets it by way of the file.
    std::vector<const char*> argv{"embersong"};
    for (const std::string& option : clientOptions) argv.push_back(option.c_str());
    LaunchOptions::getInstance().parse(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(LaunchOptions::getInstance().loginToken, issued);
}

TEST(PerClassCells, ASingleValueIsEveryClasssAndAListIsReadByTheClasssPlace) {
    struct Case {
        std::vector<int64_t> cell;
        int64_t category;
        int64_t expected;
    };
    const Case cases[] = {
        // One value is every class's.
        {{552}, 1, 552},
        {{552}, 2, 552},
        {{552}, 3, 552},
        // One for each class.
        {{10, 20, 30}, 1, 10},
        {{10, 20, 30}, 2, 20},
        {{10, 20, 30}, 3, 30},
        // A class past the list, and no class yet.
        {{10, 20}, 3, 0},
        {{}, 2, 0},
        {{552}, 0, 0},
        {{10, 20, 30}, 0, 0},
    };
    // Classes count from 1, so class 2 reads 20 out of {10, 20, 30}. A list with one value serves
    // each class, but class 0 gets nothing even from that. Where there is no value the result is
    // the type's default: 0 for numbers, an empty text for strings.
    for (const Case& c : cases) {
        EXPECT_EQ(ofClass(c.cell, c.category), c.expected)
            << testing::PrintToString(c.cell) << " for class " << c.category;
    }
    const std::vector<std::string> names{"战士", "法师"};
    EXPECT_EQ(ofClass(names, 2), "法师");
    EXPECT_EQ(ofClass(names, 3), "");
    EXPECT_EQ(ofClass(std::vector<std::string>{"积分"}, 3), "积分");
}

}  // namespace
