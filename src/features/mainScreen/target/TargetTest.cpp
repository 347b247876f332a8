/*
 * Checks the target head, its player menu, the layered life bar and the nearby list through what
 * the screen shows and what is requested. The fixture puts one monster and one player beside the
 * role by delivering a map message. Each test then locks a target or opens the list, moves time
 * forward with advance, and reads texts, toasts or requests. Server answers are delivered by hand
 * where a test needs them.
 */
#include "engine/ProgressTimer.h"
#include "engine/Stage.h"
#include "features/mainScreen/target/MainUIHeadHp.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/social/SocialModel.h"
#include "proto/friend.pb.h"
#include "proto/map.pb.h"
#include "runtime/screen/LayerManager.h"
#include "support/MainScreenFixture.h"

namespace targetTest {

namespace {

class Target : public MainScreenFixture {
protected:
    static constexpr int64_t BOSS = 9001, STRANGER = 9002;

    // Both elements stand one cell from the role, well within the list's range. The monster starts
    // with 15000 of 20000 life, which the head test relies on.
    void SetUp() override {
        MainScreenFixture::SetUp();
        const Cell here = ElementsManager::getMyPlayer().gridPosition();
        // Doubled braces are literal ones in the message; {2} is the position text, used for both
        // elements.
        deliver<moxproto::m_map_slice_enter_toc>(fmt::format(
            "contents {{ monsters {{ monsterid: {0} typeid: 10130009 monster_name: '沙王' monster_type: 1 hp: 15000 "
            "max_hp: 20000 {2} }} roles {{ role_id: {1} role_name: '路人' level: 88 category: 1 sex: 1 hp: 9999 "
            "max_hp: 9999 {2} }} }}",
            BOSS, STRANGER, fmt::format("pos {{ tx: {} ty: {} }}", here.x + 1, here.y)));
    }

    // The lookup is dereferenced unchecked, so this may be called only while the monster is in the
    // scene, not after removeMonster. The same holds for stranger.
    static MonsterElement& boss() { return *ElementsManager::alreadyHaveMonster(BOSS); }
    static PlayerElement& stranger() { return *ElementsManager::alreadyHavePlayer(STRANGER); }
    // Only rows that are not blacklisted have a "name" label, so this cannot hit a blacklisted
    // row. A failed assertion leaves just this helper, and the test goes on.
    static void tapFirstRow() {
        Node* name = PanelRegistry::find("SelectTargetLayer")->getNode()->findByName("name");
        ASSERT_TRUE(name);
        tap(*name);
    }
    static void foldIcons() { dispatchEvent<EventType::HIDE_MAINUI_ICON>({IconFold::FOLD}); }
};

TEST_F(Target, TheHeadFollowsTheLockedElementWhileTheIconsAreFolded) {
    ElementsManager::lockTarget(boss());
    EXPECT_FALSE(find("elementHead"));
    foldIcons();
    // 15000 is 15 tenths and reads 1.5万; 20000 is 20 tenths and drops the zero, giving 2万.
    EXPECT_EQ(textOf("hplabel"), "1.5万/2万");
    EXPECT_TRUE(find("bossMark"));
    EXPECT_TRUE(boss().targeterEffect);
    deliver<moxproto::m_map_monster_owner_toc>(fmt::format("monsterid: {} owner_name: '张三'", BOSS));
    EXPECT_EQ(textOf("owner"), "张三");

    EXPECT_FALSE(find("前往"));
    // The tip is absent at first and is expected only after about two seconds on the same target.
    // Once tapped it must stay away, even after four more seconds.
    advance(2.1);
    tap("前往");
    advance(4);
    EXPECT_FALSE(find("前往"));

    ElementsManager::lockTarget(stranger());
    EXPECT_EQ(textOf("hplabel"), "9999/9999");
    EXPECT_FALSE(find("bossMark"));
    // Locking another element must also take the marker off the former one, not just change the
    // head.
    EXPECT_FALSE(boss().targeterEffect);
    ElementsManager::clearLockedTarget();
    EXPECT_FALSE(find("elementHead"));
}

TEST_F(Target, TheActTipLeavesTheRoleInTheMiddleInSight) {
    constexpr float TITLE_ROOM = 80;
    ElementsManager::lockTarget(boss());
    foldIcons();
    advance(2.1);
    ASSERT_TRUE(find("前往"));
    const Rect name = ElementsManager::getMyPlayer().headCharacterNode->nameLabel->getWorldBox();
    // The name label's box is stretched upwards by TITLE_ROOM, so the tip must also keep clear of
    // the space for titles above the name.
    const Rect aboveTheRole{name.origin(), {name.width, name.height + TITLE_ROOM}};
    EXPECT_FALSE(find("tipBox")->getWorldBox().intersects(aboveTheRole));
    EXPECT_TRUE(Stage::getInstance().getVisibleRect().contains(find("tipBox")->getWorldBox()));
}

TEST_F(Target, APlayersMenuDependsOnTheMap) {
    foldIcons();
    ElementsManager::lockTarget(stranger());
    int64_t invited = 0;
    listen<EventType::REQUEST_TEAM_INVITE>(this, [&](const TeamInvitation& asked) { invited = asked.role_id; });

    gameGlobal().map.mapId = 21001;
    // The name is drawn again only on a refresh, so time must pass before the masked one can be
    // expected.
    advance(1);
    EXPECT_THAT(texts(part("elementHead")), testing::Contains("蒙面人"));
    tap("headBg");
    EXPECT_FALSE(shows("邀请组队"));

    gameGlobal().map.mapId = 400020;
    // On this map with the cross-server flag set, the menu keeps its team entries only: private
    // talk is gone and the invitation still works.
    dataGlobal().is_cross_server = true;
    tap("headBg");
    EXPECT_FALSE(shows("私聊"));
    tap("邀请组队");
    EXPECT_EQ(invited, STRANGER);
}

TEST_F(Target, TheBlacklistEntriesAskFirstAndShowTheNameAsText) {
    // The name holds markup on purpose: the toast and the question must both show the tag as plain
    // characters.
    stranger().mdata.role_name = "<b>甲";
    foldIcons();
    ElementsManager::lockTarget(stranger());
    // Plays the server's part: requests change this list, and tellBlacklist sends the whole of it
    // back to the game.
    std::vector<int64_t> blacklist;
    listen<EventType::REQUEST_ADD_BLACK>(this, [&](const OtherRole& role) { blacklist.push_back(role.role_id); });
    listen<EventType::REQUEST_DELETE_FRIEND>(this, [&](const OtherRole& role) { std::erase(blacklist, role.role_id); });
    const auto tellBlacklist = [&] {
        moxproto::m_friend_list_toc lists;
        for (const int64_t id : blacklist) {
            lists.add_friend_list()->set_roleid(id);
            lists.mutable_friend_list()->rbegin()->set_type(SocialModel::BLACKLIST);
        }
        deliver(lists);
    };
    // Opens the menu and drags it upwards by 200, starting on an entry that is in view, because
    // the blacklist entries lie further down. The second of waiting lets the scrolling settle
    // before the tap.
    const auto choose = [](const char* entry) {
        tap("headBg");
        const Vec2 last = find("申请入队")->getWorldBox().center();
        Stage::getInstance().touchDown(last);
        for (const float lift : {50, 200}) Stage::getInstance().touchMove(last + Vec2(0, lift));
        Stage::getInstance().touchUp(last + Vec2(0, 200));
        advance(1);
        tap(entry);
    };

    choose("删除黑名单");
    EXPECT_EQ(lastToast(), "<b>甲不在您的黑名单列表中");
    choose("添加黑名单");
    EXPECT_TRUE(shows("你是否确定要将<b>甲加入黑名单?"));
    tap("confirm");
    EXPECT_THAT(blacklist, testing::ElementsAre(STRANGER));
    // Removal checks the social model, so without this message the second attempt would end in the
    // same toast as the first.
    tellBlacklist();
    choose("删除黑名单");
    tap("confirm");
    EXPECT_TRUE(blacklist.empty());
}

TEST_F(Target, ALayeredBarDrainsLayerByLayerAndHealsInOneStep) {
    auto& hp = LayerManager::uiLayer().addChild(Node::make<MainUIHeadHp>(true));
    const auto state = [&hp] {
        return fmt::format("{} {:.0f}", textOf("partNum"), hp.get<ProgressTimer>("hpProgress").getPercentage());
    };
    // 975000 of 1000000 is 19.5 layers: layer 20, half full.
    hp.show(975000, 1000000);
    EXPECT_EQ(state(), "20 50");
    hp.show(770000, 1000000);
    // The new life is 15.4 layers. Steps of 0.4 seconds end at 19 and then 18, so after 0.9
    // seconds the bar is in layer 18 and already draining it.
    advance(0.9);
    EXPECT_EQ(textOf("partNum"), "18");
    advance(1.5);
    // The remaining stops are 17, 16 and 15.4. The fifth step ends at 2.0 seconds, and 2.4 have
    // passed.
    EXPECT_EQ(state(), "16 40");

    // A smaller maximum raises the share to 19.25 layers. The gain takes a single step, so half a
    // second is enough.
    hp.show(770000, 800000);
    advance(0.5);
    EXPECT_EQ(state(), "20 25");
    // A maximum of zero makes the target zero. Draining from 19.25 takes twenty steps, or 8
    // seconds, within the ten allowed.
    hp.show(129999, 0);
    advance(10);
    EXPECT_EQ(state(), "0 0");
    EXPECT_EQ(textOf("hplabel"), "12.9万/0");
}

TEST_F(Target, TheListAttacksOnATapAndTakesTheBlacklistOnEitherTab) {
    ElementsManager::lockTarget(boss());
    openPanel(EventType::OPEN_CLOSE_SELECT_TARGET_VIEW);
    EXPECT_EQ(requests(), Texts{"m_search_around_info_tos"});
    deliver<moxproto::m_search_around_info_toc>("list { role_id: 77 role_name: '仇人' }");
    advance(0.5);
    // The answer arrives while the monster tab is open; it must neither cause another request nor
    // be lost, as the player tab shows later.
    EXPECT_EQ(requests(), Texts{});
    tapFirstRow();
    advance(0.5);
    EXPECT_THAT(requests(), testing::Contains(testing::HasSubstr("m_fight_attack_tos")));

    // A row that has outlived its monster does nothing, and goes a second later.
    ElementsManager::removeMonster(BOSS);
    tapFirstRow();
    // Just over a second, so that the delayed refresh has run and the empty notice has replaced
    // the row.
    advance(1.1);
    EXPECT_TRUE(shows("附近无目标"));

    tap("玩家");
    EXPECT_TRUE(shows("黑名单：仇人"));
    tap("fly");
    EXPECT_THAT(requests(), testing::Contains("m_search_around_skip_tos role_id: 77"));
    deliver<moxproto::m_search_around_skip_toc>("err_code: 25");
    EXPECT_EQ(lastToast(), "对方不在线");
    openPanel(EventType::OPEN_CLOSE_SELECT_TARGET_VIEW);
    EXPECT_FALSE(shows("黑名单"));
}

TEST_F(Target, EscClosesTheListAndAsksNothingAboutLeaving) {
    openPanel(EventType::OPEN_CLOSE_SELECT_TARGET_VIEW);
    ASSERT_TRUE(shows("怪物"));
    Stage::getInstance().pressKey(Key::Back);
    frame();
    // One press must close the list without also reaching the question about leaving the game.
    EXPECT_FALSE(shows("怪物") || shows("你确定要退出游戏吗"));
}

}  // namespace

}  // namespace targetTest
