/*
 * Drives the chat through the running client: messages are delivered as if from the server, or
 * taps and keys are played on the stage, and the model, the visible text and the outgoing requests
 * are then checked. The fixture enters the world before each test and offers short ways to open a
 * tab, type a line and hear one from role 72. Tests of talk between players add a second account
 * on the dev server through a LocalPeer and call settle so that messages cross before the checks.
 * Tests of tokens and titles replace a config table with rows of their own.
 */
#include <fmt/format.h>

#include "base/Text.h"
#include "config/ChatLimits.h"
#include "config/WorldConstants.h"
#include "config/messages/MessageCatalog.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Chat.h"
#include "devserver/domains/Maps.h"
#include "engine/ClippingNode.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/chat/ChatLinks.h"
#include "features/mainScreen/chat/ChatMarkup.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "features/mainScreen/chat/ShowOff.h"
#include "features/mainScreen/chat/VoiceController.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/ShowGoodsEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "platform/storage/UserDefault.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/Links.h"
#include "support/WorldTest.h"
#include "tables/titleVO.h"
#include "ui/controls/EditBox.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/Markup.h"

namespace chatTest {

namespace {

using namespace moxproto;
using namespace testing;

// Reads the targets as the markup parser finds them, so a test sees what could really be touched,
// not just what the string contains.
Texts linksOf(const Markup& markup) {
    return markup::parse(markup.str(), {}).links;
}

std::string repeated(const std::string& piece, int times) {
    return text::join(Texts(times, piece), "");
}

class Chat : public WorldTest {
protected:
    void SetUp() override {
        enterWorld();
        // Called for its effect: it takes away what was sent while entering, so a test sees only
        // its own requests.
        requests();
    }

    static ChatModel& model() { return ChatModel::getInstance(); }
    // Reads the mixed list, which must not be empty. Family system lines never reach it, so they
    // cannot be checked this way.
    static const ChatLine& lastLine() { return *model().getAllChatRecord().back().msg; }
    static void open(int tab, ChatViewOptions options = {}) {
        openPanel<EventType::OPEN_CLOSE_CHAT_VIEW>(std::move(options), {.index = tab});
        frame();
    }
    static std::string input() { return dynamic_cast<EditBox&>(*find("input")).getString(); }
    static void type(const std::string& words) {
        // Emptied first, so the words typed are the whole content; the tap then gives the box the
        // keyboard. Ending the edit by hand sends nothing, unlike Enter.
        dynamic_cast<EditBox&>(*find("input")).setString("");
        tap("input");
        Stage::getInstance().typeText(words);
        dynamic_cast<EditBox&>(*find("input")).endEditing();
    }
    static bool hasDot(const char* button) { return texts(*find(button)) == Texts{"N"}; }

    void hear(const std::string& words, const std::string& fields = "", const std::string& name = "青鸾") {
        // The fields are parsed first and the id and name set afterwards, so a test can add badges
        // or titles to the sender, but its id is 72 whatever the fields say. Without a
        // channel_type the line is a world line.
        auto line = parse<m_chat_in_channel_toc>(fields);
        line.set_succ(true);
        if (line.channel_type() == 0) line.set_channel_type(CHANNEL_SIGN::WORLD);
        line.set_msg(words);
        line.mutable_role_info()->set_roleid(72);
        line.mutable_role_info()->set_rolename(name);
        deliver(line);
    }

    // The parameters are positional: each token of the template takes its own from the front of
    // what is left.
    static m_broadcast_show_off_toc showOff(int64_t id, const Texts& params) {
        m_broadcast_show_off_toc message;
        message.set_template_(id);
        message.mutable_params()->Add(params.begin(), params.end());
        return message;
    }
};

TEST_F(Chat, LinesAreFiledByChannelAndOnlyTheNewestAreKept) {
    for (int number = 1; number <= 31; ++number) hear("第" + text::number(number) + "句");
    hear("有人入帮", "channel_type: 3 system_flag: true");
    hear("队伍", "channel_type: 4");
    hear("跨服", "channel_type: 7");
    deliver<m_chat_in_pairs_toc>("succ: true");

    ASSERT_EQ(model().getRecord(CHANNEL::WORLD).size(), 30u);
    EXPECT_THAT(model().getRecord(CHANNEL::WORLD).front().msg->panel.contentmsg.str(), HasSubstr("第2句"));
    EXPECT_EQ(model().getRecord(CHANNEL::FAMILY).size(), 1u);
    EXPECT_THAT(lastLine().panel.contentmsg.str(), HasSubstr("第31句"));
    EXPECT_TRUE(model().getprivateChatRead());
    EXPECT_TRUE(shows("【帮】有人入帮"));
    EXPECT_FALSE(shows("第20句"));
}

// Of the sender's titles, 3 has the greatest weight but is not visible and 99 is not in the table,
// so 2 with weight 5 beats 1 with weight 1.
TEST_F(Chat, TheSenderIsMarkedByVipTitleAndFaction) {
    config::substitute(gameconfig::titleVO,
                       "id,name,color,isvisible,weight\n1,轻,00ff00,1,1\n2,重,00ff00,1,5\n3,隐,0,2,9\n");
    hear("好", "role_info { free_vip_level: 5 faction_id: 2 titles: [1, 3, 2, 99] }");
    EXPECT_TRUE(shows("【世】VIP5 ★重★[神][青鸾]好"));
    // With a super VIP level the text "VIP5" gives way to pictures, and the line holds spaces
    // where they lie. The only title is the hidden one, so none appears.
    hear("好", "role_info { free_vip_level: 5 super_vip_level: 3 vip: 1 titles: 3 }");
    EXPECT_TRUE(shows("【世】" + std::string(19, ' ') + " [青鸾]好"));
}

TEST_F(Chat, TheSuperVipBadgeAndItsSparkleKeepClearOfTheMonthCard) {
    hear("好", "role_info { super_vip_level: 3 vip: 3 }");
    open(CHANNEL::WORLD);
    const auto shownSprite = [](std::string_view picture) {
        return [picture](Node& node) {
            const auto* sprite = dynamic_cast<const Sprite*>(&node);
            return sprite && sprite->getPicture() == picture && node.isShown();
        };
    };
    std::vector<Node*> badges;
    // The callback keeps returning false, so the search never stops early and visits the whole
    // tree; the matches are collected on the side.
    LayerManager::createLayers().findNode([&](Node& node) {
        if (shownSprite("#common/vipicon3.png")(node)) badges.push_back(&node);
        return false;
    });
    // In the panel's title line and in the main screen's box alike.
    ASSERT_EQ(badges.size(), 2u);
    for (Node* badge : badges) {
        // Climbs to the nearest ancestor that also holds the month card, so each badge is compared
        // with the card of its own line.
        Node* line = badge->getParent();
        while (line && !line->findNode(shownSprite("#common/yuekaicon3.png"))) line = line->getParent();
        ASSERT_TRUE(line);
        const Rect card = line->findNode(shownSprite("#common/yuekaicon3.png"))->getWorldBox();
        // The badge's node holds its picture and its sparkle, whose frames lie deeper.
        Rect reach = badge->getWorldBox();
        // Joins the boxes of all parts under the badge's parent. Empty boxes are skipped, as they
        // would stretch the result to wherever they happen to lie.
        badge->getParent()->findNode([&reach](Node& part) {
            if (!part.getWorldBox().empty()) reach = reach.united(part.getWorldBox());
            return false;
        });
        // The card's box is grown by one on each side, so boxes that merely touch count as a
        // collision too.
        EXPECT_FALSE(card.grown(1).intersects(reach)) << card.right() << " reaches " << reach.x;
    }
}

// Each forgery travels every road by which words reach the chat, and each time it must come out as
// plain text, letter for letter, with no link. The second starts with a genuine position link, so
// a good beginning must not carry the rest along. The third wears the look of a position link.
TEST_F(Chat, APlayerCannotForgeALink) {
    const Markup position = chat::positionLink(MAIN_CITY_MAP_ID, {80, 60});
    for (const Markup& forgery : {HtmlUtil::link("点我", "link_x_8_5"), position + HtmlUtil::link("x", "teamid_1"),
                                  HtmlUtil::link("[免费钻石,80,60]", "mappos_100002_80_60", true)}) {
        const std::string& forged = forgery.str();
        const std::string quoted = '"' + forged + '"';
        const std::function<void()> roads[] = {
            [&] { hear(forged); },
            [&] { hear(forged, "color: 3 system_flag: true"); },
            [&] { deliver<m_chat_in_pairs_toc>("succ: true msg: " + quoted); },
            [&] { deliver<m_bubble_msg_toc>("msg: " + quoted); },
            [&] { deliver<m_broadcast_laba_toc>("content: " + quoted); },
        };
        for (const auto& arrive : roads) {
            arrive();
            EXPECT_THAT(linksOf(lastLine().panel.contentmsg), IsEmpty());
            EXPECT_EQ(HtmlUtil::plainText(lastLine().panel.contentmsg), forged);
        }
    }
    // A message that is exactly what positionLink makes does come to life.
    hear(position.str());
    EXPECT_EQ(linksOf(lastLine().panel.contentmsg), Texts{"event:mappos_100002_80_60"});
    // The item link is rebuilt, not passed on: the sender's own id 72 goes into the target, so
    // nobody can show an item as another role's. The second anchor stays text, while the emoticon
    // code inside it still becomes a face.
    hear("<a href='event:9=1=5=12'>[剑]</a><A href='event:teamid_1'>&β</A>", "color: 12");
    EXPECT_EQ(linksOf(lastLine().panel.contentmsg), Texts{"chat_item=9=72=1"});
    EXPECT_THAT(lastLine().panel.contentmsg.str(), AllOf(HasSubstr("<cs id=\"$β\"/>"), HasSubstr("end_color")));
}

// The name holds the "_" that joins the pieces of a target, besides a quote and angle brackets. On
// screen the brackets appear as "*", which is why the link is tapped under another spelling, but
// the friend request must carry the true name and id.
TEST_F(Chat, AnOddNameLeadsToItsOwnRoleAndNowhereElse) {
    const std::string name = "link_8_'><a>";
    OtherRole asked;
    listen<EventType::REQUEST_ADD_FRIEND>(this, [&](const OtherRole& role) { asked = role; });
    open(CHANNEL::WORLD);
    hear("好", "", name);
    tapLink("link_8_'**a*");
    tap("加为好友");
    EXPECT_EQ(asked.role_name, name);
    EXPECT_EQ(asked.role_id, 72);
}

TEST_F(Chat, SettingsSilenceTheirChannelAndAreStored) {
    open(CHANNEL::SETTING);
    // All settings start on, so one tap on each box switches it off.
    for (const char* box : {"接收世界消息", "接收系统内容信息", "接收私聊消息"}) tap(box);
    const std::string id = text::number(myRole().role_id());
    EXPECT_FALSE(UserDefault::getBool(id + id + "isRecvWorldMsg", true));

    // Taken after the boxes are switched off; from here on no message may add a record, whether
    // talk, show-off or notice.
    const size_t before = model().getAllChatRecord().size();
    hear("世界");
    deliver(showOff(1, {"1", "霜狼", ""}));
    deliver<m_chat_in_pairs_toc>("succ: true msg: '私'");
    deliver<m_broadcast_general_toc>("type: [2910, 2909] sub_type: 2915 content: '甲告示'");
    deliver<m_broadcast_general_toc>("type: [2909, 2910] sub_type: 2915 content: '乙告示'");
    advance(1);
    EXPECT_EQ(model().getAllChatRecord().size(), before);
    EXPECT_THAT(toasts(), Contains("您已屏蔽私聊频道"));
    // The notice whose list begins with 2909 is still seen on the screen, although it left no
    // record.
    EXPECT_TRUE(shows("【系】乙告示"));

    tap("closeBtn");
    // Opened without an index, the panel returns to the tab it was closed on, here the settings.
    openPanel(EventType::OPEN_CLOSE_CHAT_VIEW);
    EXPECT_TRUE(shows("屏蔽设置"));
}

// Spaces are dropped and angle brackets become "*", so "a <b> c" leaves as "a*b*c", followed by
// the code of the face picked.
TEST_F(Chat, TheInputIsTidiedAndLimited) {
    tap("openChat");
    type("a <b> c");
    tap("expressionBtn");
    tap("emoticon1");
    tap("发 送");
    EXPECT_EQ(sent<m_chat_in_channel_tos>().at(0).msg(), "a*b*c&β");
    EXPECT_EQ(input(), "");

    // The limit counts bytes: 2 + 29 * 3 = 89 fits, and a thirtieth character would make 92. The
    // cut falls between characters, never inside one.
    type("aa" + repeated("霜", 33));
    EXPECT_EQ(input(), "aa" + repeated("霜", 29));
    EXPECT_THAT(toasts(), Contains("聊天消息不能超过90个字符"));
    tap("expressionBtn");
    tap("emoticon2");
    tap("emoticon2");
    // The first face is taken although 89 + 3 = 92 passes the limit for words; the second is
    // refused with a tip of its own.
    EXPECT_EQ(input().size(), 92u);
    EXPECT_THAT(toasts(), Contains("表情数量超过的限定数量！"));
}

// Enter sends and empties the input. Back first only ends the typing, so the panel is still there
// after one press and closes with the second; the half line is not sent.
TEST_F(Chat, EnterSendsTheLineBeingTypedAndEscLeavesIt) {
    tap("openChat");
    tap("input");
    Stage::getInstance().typeText("大家好");
    Stage::getInstance().pressKey(Key::Enter);
    EXPECT_EQ(sent<m_chat_in_channel_tos>().at(0).msg(), "大家好");
    EXPECT_EQ(input(), "");

    tap("input");
    Stage::getInstance().typeText("半句");
    Stage::getInstance().pressKey(Key::Back);
    EXPECT_TRUE(PanelManager::isViewExist("ChatView"));
    Stage::getInstance().pressKey(Key::Back);
    EXPECT_FALSE(PanelManager::isViewExist("ChatView"));
    // The earlier look at the sent lines took them away, so this one covers only what came after.
    EXPECT_THAT(sent<m_chat_in_channel_tos>(), IsEmpty());
}

// The last of 36 faces lies five columns right of the first and five rows below it, 60 apart each
// way, which makes the grid six by six.
TEST_F(Chat, ThePickersLastFaceIsTheLastCellOfItsSixthRow) {
    tap("openChat");
    type("");
    tap("expressionBtn");
    EXPECT_EQ(find("emoticon36")->getPosition() - find("emoticon1")->getPosition(), Vec2(300, -300));
    tap("emoticon36");
    EXPECT_EQ(input(), "$Ω");
}

// Each row names the tab, the partner, the words, the tip expected and what the input holds
// afterwards. A partner with a name but no id counts as nobody, and the words then stay for
// another try; the family and self refusals empty the input.
TEST_F(Chat, ALineThatCannotGoIsRefusedWithATip) {
    const struct {
        int tab;
        ChatViewOptions partner;
        const char *words, *tip, *left;
    } cases[] = {
        {CHANNEL::WORLD, {}, "  ", "请在此输入您想说的话", "  "},
        {CHANNEL::FAMILY, {}, "好", "帮派已解散", ""},
        {CHANNEL::PRIVATE, {.role_name = "青鸾"}, "好", "私聊对象为空", "好"},
        {CHANNEL::PRIVATE, {myRole().role_id(), myRole().role_name()}, "好", "不能给自己发送私聊信息！", ""},
    };
    for (const auto& each : cases) {
        open(each.tab, each.partner);
        type(each.words);
        tap("发 送");
        EXPECT_THAT(toasts(), Contains(each.tip));
        EXPECT_EQ(input(), each.left);
        tap("closeBtn");
    }
    // Checked once after all four cases: none of them let a chat request out.
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_chat"))));

    open(CHANNEL::SYSTEM);
    const auto& tabs = dynamic_cast<const TabBar&>(*find("tabs"));
    for (const char* refused : {"tab3", "tab7"}) {
        tap(refused);
        // A refused tab must not stay lit, or the player would believe the words go there.
        EXPECT_EQ(tabs.getSelectedIndex(), CHANNEL::SYSTEM) << refused << ": the tab lit is the one a line goes to";
    }
    EXPECT_THAT(toasts(), UnorderedElementsAre("您尚未加入帮派", "跨服频道只能在跨服地图中使用"));
    type("jqx");
    tap("发 送");
    // The system tab has no channel of its own, so its words go out as world talk.
    EXPECT_THAT(requests(), Contains("m_chat_in_channel_tos channel_type: 1 msg: \"jqx\""));
}

// Sharing the position already counts as talking, so the words right after it are refused. They
// stay in the input: after eleven seconds a second tap sends them without typing again.
TEST_F(Chat, OnACrossServerMapTalkIsSlowed) {
    dataGlobal().is_cross_server = true;
    open(CHANNEL::WORLD);
    tap("posBtn");
    type("好");
    tap("发 送");
    EXPECT_THAT(toasts(), Contains("说话太频繁，请稍候！"));
    advance(11);
    tap("发 送");
    const auto lines = sent<m_chat_in_channel_tos>();
    ASSERT_EQ(lines.size(), 2u);
    // The panel was opened on the world tab, yet on a cross-server map the words go out on the
    // cross-server channel.
    EXPECT_EQ(lines[1].channel_type(), CHANNEL_SIGN::CROSS);
    EXPECT_THAT(linksOf(model().getRecord(CHANNEL::CROSS).front().msg->panel.contentmsg),
                ElementsAre(StartsWith("event:mappos_100002_")));
}

TEST_F(Chat, VoiceIsRecordedWhileThePadIsHeld) {
    // Writes each call down as a word, so one string at the end checks both which calls came and
    // in which order.
    struct Recorder : VoiceController {
        bool isVoiceExecutable() const override { return true; }
        void openView() override { calls += "open "; }
        void closeView(Ending ending) override { calls += ending == Ending::Stop ? "stop " : "cancel "; }
        void setUnread(const std::string& id, bool) override { calls += id + " "; }
        void startAutoPlayVoice() override { calls += "play "; }
        std::string calls;
    };
    VoiceController::install(std::make_unique<Recorder>());
    open(CHANNEL::FAMILY);
    // A plain tap presses and lifts on the pad, giving "open stop". The next touch is lifted away
    // from the pad and gives "open cancel".
    tap("talkPad");
    Stage::getInstance().touchDown(find("talkPad")->getWorldBox().center());
    Stage::getInstance().touchUp({640, 500});
    // A voice line from another player is first marked unread and then offered to auto-play;
    // switching to the text input afterwards cancels once more.
    hear("集合", "channel_type: 3 voice_guid: 'v1' voice_len: 6");
    EXPECT_TRUE(shows("6''"));
    tap("modeBtn");
    EXPECT_TRUE(find("shortInput"));
    EXPECT_EQ(dynamic_cast<Recorder&>(VoiceController::current()).calls, "open stop open cancel v1 play cancel ");
}

// The first horn yields after ten seconds because another waits. The second, with none behind it,
// stands much longer: it starts at 10, is still there at 39 and has gone by 41.
TEST_F(Chat, HornsTakeTurnsOnTheTicker) {
    deliver<m_broadcast_laba_toc>("content: '第一' role_info { roleid: 7 rolename: '甲' }");
    deliver<m_broadcast_laba_toc>("content: '第二' role_info { roleid: 8 rolename: '乙' }");
    advance(9);
    EXPECT_EQ(textOf("lbnode"), " [甲]第一");
    advance(2);
    EXPECT_EQ(textOf("lbnode"), " [乙]第二");
    advance(28);
    EXPECT_TRUE(find("lbnode"));
    advance(2);
    EXPECT_FALSE(find("lbnode"));
}

TEST_F(Chat, EachHornShowsItsOwnSendersBadges) {
    const auto badges = [] {
        Texts pictures;
        // Collects every picture below the sender's node except the horn itself, so what is left
        // are the badges of the horn now showing.
        const std::function<void(Node&)> collect = [&](Node& node) {
            const auto* sprite = dynamic_cast<const Sprite*>(&node);
            if (sprite && !text::contains(sprite->getPicture(), "laba")) pictures.push_back(sprite->getPicture());
            for (Node* child : node.getChildren()) collect(*child);
        };
        collect(*find("sender"));
        return pictures;
    };
    deliver<m_broadcast_laba_toc>("content: '一' role_info { roleid: 7 rolename: '甲' vip: 2 super_vip_level: 3 }");
    deliver<m_broadcast_laba_toc>("content: '二' role_info { roleid: 8 rolename: '乙' }");
    deliver<m_broadcast_laba_toc>("content: '三' role_info { roleid: 9 rolename: '丙' super_vip_level: 1 }");
    EXPECT_THAT(badges(), IsSupersetOf({"#common/yuekaicon2.png", "#common/vipicon3.png"}));
    advance(11);
    EXPECT_EQ(textOf("lbnode"), " [乙]二");
    // The second sender has no badges, so nothing of the first may linger; the third has a VIP
    // badge and must not inherit the month card.
    EXPECT_THAT(badges(), IsEmpty());
    advance(10);
    EXPECT_THAT(badges(), IsSupersetOf({"#common/vipicon1.png"}));
    EXPECT_THAT(badges(), Not(Contains(HasSubstr("yuekaicon"))));
}

// The limit is 30 characters, and a face counts as three. The 31 characters are refused and the 27
// before them come back; one face then fills the line, and the second tap on it adds nothing.
TEST_F(Chat, TheHornComposerCountsCharactersAndRemembers) {
    const GoodsPtr horn = BagModel::getInstance().findFirst(ItemId::HORN);
    const int64_t held = horn->num();
    dispatchEvent<EventType::REQUEST_USE_GOODS>(horn);
    tap("发 送");
    type(repeated("霜", 27));
    type(repeated("霜", 31));
    EXPECT_THAT(toasts(), UnorderedElementsAre("发送内容不能为空！", "聊天消息不能超过30个字符"));
    tap("expressionBtn");
    tap("emoticon1");
    tap("emoticon1");
    EXPECT_TRUE(shows("还可以输入0个字符"));
    tap("发 送");
    settle();
    EXPECT_EQ(sent<m_broadcast_laba_tos>().at(0).content(), repeated("霜", 27) + "&β");
    EXPECT_EQ(horn->num(), held - 1);
    EXPECT_TRUE(find("lbnode"));

    dispatchEvent<EventType::REQUEST_USE_GOODS>(horn);
    // Picks the remembered line and sends it again. The history does not merge equal lines, so it
    // now holds two.
    tap("content");
    tap("发 送");
    EXPECT_EQ(model().getMsgFromLabaRecord().size(), 2u);
}

TEST_F(Chat, TheHornsEmoticonPickerOpensOverItsPanelsLowerMiddleAtEitherWidth) {
    // It hung some 150 px below the panel; as high as the panel, it stands over the title.
    const GoodsPtr horn = BagModel::getInstance().findFirst(ItemId::HORN);
    // Both widths are tried at the same height, and the views are cleared at the end of each pass
    // so that the next one lays the composer out anew.
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        dispatchEvent<EventType::REQUEST_USE_GOODS>(horn);
        tap("expressionBtn");
        const Node* picker = find("picker");
        const Node* panel = PanelManager::getViewByViewName("ChatLaBaView");
        ASSERT_TRUE(picker && panel) << width;
        const Rect within = panel->getWorldBox(), box = picker->getWorldBox();
        EXPECT_TRUE(within.contains(box)) << width;
        EXPECT_NEAR(box.center().x, within.center().x, 1) << width;
        EXPECT_NEAR(box.y, within.y, 1) << width << ": its foot on the panel's";
        EXPECT_TRUE(find("emoticon3")->isDrawnOver(*find("小喇叭"))) << width << ": its top row over the title";
        tap("emoticon1");
        // An empty line with one face leaves 30 - 3 = 27.
        EXPECT_TRUE(shows("还可以输入27个字符")) << width;
        PanelManager::clearView();
    }
}

// Enter sends the horn's line as typed, spaces and all; a line refused for its length sends nothing, not the line
// that stood before it, and the horn is kept.
TEST_F(Chat, EnterInTheHornComposerSendsOnlyALineThatFits) {
    const GoodsPtr horn = BagModel::getInstance().findFirst(ItemId::HORN);
    const int64_t held = horn->num();
    dispatchEvent<EventType::REQUEST_USE_GOODS>(horn);
    type(repeated("霜", 27));
    tap("input");
    // Four more make 31, so Enter sends nothing and the input falls back to the 27 already there,
    // leaving room for three.
    Stage::getInstance().typeText("霜霜霜霜");
    Stage::getInstance().pressKey(Key::Enter);
    EXPECT_THAT(toasts(), Contains("聊天消息不能超过30个字符"));
    EXPECT_THAT(sent<m_broadcast_laba_tos>(), IsEmpty());
    EXPECT_TRUE(shows("还可以输入3个字符"));

    dynamic_cast<EditBox&>(*find("input")).setString("");
    tap("input");
    Stage::getInstance().typeText("hi all 1");
    Stage::getInstance().pressKey(Key::Enter);
    settle();
    // The horn keeps its spaces, where the chat panel's input would have dropped them.
    EXPECT_EQ(sent<m_broadcast_laba_tos>().at(0).content(), "hi all 1");
    EXPECT_EQ(horn->num(), held - 1);
    EXPECT_FALSE(find("sendBtn"));
}

TEST_F(Chat, TheBoxShowsTheDotsOfItsButtons) {
    // The dot may already be lit by the state of the account, so the button is compared with the
    // notice and not with a fixed value.
    const bool petDot = FuncNotices::get("godofwar").shown;
    EXPECT_EQ(hasDot("zhaohuanBtn"), petDot);
    // Adding a source changes nothing on screen until the notice is refreshed.
    FuncNotices::add("godofwar", [] { return 1; });
    FuncNotices::refresh({"godofwar"});
    EXPECT_TRUE(hasDot("zhaohuanBtn"));

    deliver<m_chat_in_pairs_toc>("succ: true msg: '在吗' from_role_info { roleid: 72 rolename: '青鸾' }");
    EXPECT_TRUE(shows("【私】青鸾对你说：在吗"));
    EXPECT_TRUE(hasDot("chatBtn"));
    tap("chatBtn");
    // Showing the private tab marks the talk as read, which puts the dot out.
    tap("tab5");
    EXPECT_FALSE(hasDot("chatBtn"));
}

// A pattern is a list of tokens parted by "|", and each takes its parameters from the front. In
// the first row "role" takes a name and an id and "item" the next value; the name "<b>" is escaped
// in the target and shown as typed. A zero amount shows nothing but still uses up its parameter.
// In the last two rows a value that is no map and a missing parameter leave the whole line empty.
TEST_F(Chat, TemplatesRenderTheirTokens) {
    const struct {
        int64_t id;
        const char* pattern;
        Texts params;
        const char* shown;
        Texts links;
    } cases[] = {
        {9,
         "恭喜|role|将|item|link_《提品》_4_2|",
         {"<b>", "7", "1011017"},
         "恭喜[<b>]将[15转圣空战刀]《提品》",
         {"event:somebody_&lt;b&gt;_7", "event:item_1011017", "event:link_《提品》_4_2"}},
        {9, "silver|gold|null|null_1|exp|num", {"0", "5", "x", "9", "2"}, "5钻石9经验x2", {}},
        {9,
         "goods|itemlist|str",
         {"0", "", "", "", "", "2", "0", "1011017", "完"},
         "[15转圣空战刀]完",
         {"event:item_1011017"}},
        {9, "family|link_《申请》_8", {"12", "霜狼", "帮"}, "霜狼帮《申请》", {"event:link_《申请》_8_12"}},
        {9,
         "upgradeSkill|slot|mapId|pos",
         {"1_1", "101", "100002", "3", "4"},
         "[坐骑技能千钧之力][武器]霜原城（3，4）",
         {}},
        {9,
         "role2|blood|viplevel|platform|ranking|yuan",
         {"甲", "7", "1011017", "", "3", "台", "榜", "6"},
         "甲[15转圣空战刀]3品皇族大礼[台]榜6元",
         {"event:somebody_甲_7", "event:item_1011017", "event:link_vip_19"}},
        {9,
         "stall|bossid|bossid",
         {"摊", "a_b", "2", "3", "0", "10130009"},
         "摊，前往查看黄沙暴君",
         {"event:link_vip_76_a&#95;b_2_3"}},
        {249, "item|str", {"1011017", "0", "完"}, "[15转圣空战刀]完", {"event:item_1011017_0"}},
        {404, "role|link_入队_0", {"甲", "7"}, "[甲]入队", {"event:somebody_甲_7", "event:teamid_7"}},
        {240, "link_去", {"", "", "1_3"}, "去", {"event:link_去_63_1_3"}},
        {405, "link_去_0", {"", "", "5", "6'", "7"}, "去", {"event:moveToPoint_5_6&apos;_7"}},
        {9, "在|mapId", {"-5"}, "", {}},
        {9, "link_看_71", {}, "", {}},
    };
    for (const auto& each : cases) {
        // The table holds only this row. The id matters as well as the pattern: under 404 a link
        // token leads to a team, under 405 to a point on the map.
        config::substitute(gameconfig::showOff, fmt::format("id,template\n{},{}\n", each.id, each.pattern));
        const auto rendered = chat::renderShowOffTemplate(showOff(each.id, each.params),
                                                          gameconfig::showOff().at(each.id), {21, 18, false});
        EXPECT_EQ(HtmlUtil::plainText(rendered.linked), each.shown) << each.pattern;
        EXPECT_EQ(linksOf(rendered.linked), each.links) << each.pattern;
        // The banner gets the same message without links.
        EXPECT_THAT(linksOf(rendered.banner), IsEmpty());
    }
}

TEST_F(Chat, BroadcastsGoWhereTheirRowSays) {
    std::vector<int64_t> effects;
    // The shows close themselves when they end: only their openings count.
    listenPanel(this, EventType::OPEN_CLOSE_FIREWORK_EFFECT_VIEW, [&](const OpenCloseRequest& request) {
        if (request.tag == OpenCloseRequest::Tag::Open) effects.push_back(0);
    });
    listenPanel(this, EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW, [&](const OpenCloseRequest& request) {
        effects.push_back(optionsOf<EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW>(request)._type);
    });

    deliver(showOff(150, {"三遍"}));
    for (int time = 0; time < 4; ++time, advance(8.1)) EXPECT_EQ(toasts(), time < 3 ? Texts{"三遍"} : Texts{});
    EXPECT_TRUE(shows("【系】三遍"));

    deliver(showOff(8, {"1", "5"}));
    EXPECT_EQ(toasts(), Texts{"双倍挂机活动将在5分钟后开启"});

    // Roles 7 and 8 are both others, while 409 names the player as receiver. Three broadcasts give
    // one firework, noted as 0, and one flower show of type 409; none of type 408 opens.
    deliver(showOff(408, {"甲", "7", "乙", "8"}));
    deliver(showOff(409, {"甲", "7", "我", text::number(myRole().role_id())}));
    deliver(showOff(1013, {}));
    advance(25);
    EXPECT_THAT(effects, ElementsAre(0, 409));
}

TEST_F(Chat, TheBannersBandShowsOnlyWhileItsWordsCrossIt) {
    const auto band = [] { return find(rooms::BROADCAST_STRIP); };
    // Whether the words of the band stand, at least in part, in the lane where they can be read.
    const auto wordsInSight = [&band] {
        // The lane is the box of the clipping node and the words that of the label with some
        // width. If either is missing, the words count as out of sight.
        std::optional<Rect> lane, words;
        band()->forEachNode([&](Node& node) {
            if (dynamic_cast<ClippingNode*>(&node)) lane = node.getWorldBox();
            if (dynamic_cast<HtmlLabel*>(&node) && node.getWidth() > 0) words = node.getWorldBox();
        });
        return lane && words && lane->intersects(*words);
    };
    deliver<m_broadcast_general_toc>("type: [2909] content: '世界首领已在落霞原现身'");
    advance(0.1);
    int steps = 0;
    // Looks for the band before each check, since it is removed when the line has passed. The
    // hundred steps cap the wait at 20 seconds, and more than ten mean the line took over two
    // seconds.
    for (; band() && steps < 100; ++steps, advance(0.2)) EXPECT_TRUE(wordsInSight()) << "after " << steps * 0.2 << "s";
    // The line crosses the band in a few seconds, and the band goes with it.
    EXPECT_GT(steps, 10);
    EXPECT_LT(steps, 100);
}

TEST_F(Chat, LinkKindsOpenTheirPanels) {
    // Level 79 is one short of what the last link below asks for, and without upgrade infos the
    // features that need them stay shut.
    RoleModel::getInstance().setModel([](p_role_detail& role) {
        role.mutable_attr()->set_level(79);
        role.clear_equip_upgrade_infos();
    });
    const auto follow = [](const char* target, Texts params = {}) {
        chat::followChatLink(target, {.params = std::move(params)}, [](const OtherRole&) { ADD_FAILURE(); });
    };
    std::vector<int> tabs;
    for (const auto event : {EventType::OPEN_CLOSE_FORGE_VIEW, EventType::OPEN_CLOSE_COLLEGE_VIEW}) {
        listenPanel(this, event, [&](const OpenCloseRequest& request) { tabs.push_back(request.index.value_or(0)); });
    }
    // The word after "link_" is only the link's text, so "somebody" there must not be taken for a
    // link to a role; the failing callback guards that.
    follow("event:link_somebody_4_7");
    follow("event:link_x_267_9", {"", "", "510101"});
    EXPECT_THAT(tabs, ElementsAre(5, 1));

    const std::pair<const char*, Texts> tips[] = {
        {"event:link_x_63_4", {}},
        {"event:link_x_19", {}},
        {"event:link_x_63_4_1", {"当前暂未开启人物魔环！"}},
        {"event:link_x_63_8", {"当前暂未开启人物经脉！"}},
        {"event:link_x_97", {"人物等级达到80级时开放！"}},
    };
    for (const auto& [target, tip] : tips) {
        // Lets the toasts of the previous link go, so each row sees only its own.
        advance(3);
        follow(target);
        EXPECT_EQ(toasts(), tip) << target;
    }

    // The target itself names neither owner nor piece: role 7 and goods 55 come from the line's
    // parameters, which is why followChatLink needs the line.
    follow("event:goods_1011017_0", {"甲", "7", "1011017", "55"});
    follow("event:targetroleid|7");
    EXPECT_THAT(requests(), IsSupersetOf({"m_chat_get_goods_tos owns_role_id: 7 goods_id: 55",
                                          "m_chat_add_black_tos type: 1 role_id: 7"}));
}

TEST_F(Chat, LinksShowItemsAndLeadToPlacesAndNpcs) {
    const auto follow = [](const std::string& target) {
        // Closes what the previous link opened, so that a view left over cannot pass for the
        // result of this one.
        PanelManager::clearView();
        chat::followChatLink(target, {}, [](const OtherRole&) { ADD_FAILURE(); });
        frame();
    };
    follow("event:item_1011017");
    EXPECT_TRUE(find("mainTip"));
    tap("closeBtn");

    // None of these is a place.
    const Cell start = ElementsManager::getMyPlayer().gridPosition();
    // An unknown map, a coordinate that is no number, and targets that lack a piece or name no
    // real one: the player must not take a step for any of them.
    for (const char* target : {"mappos_7_1_1", "mappos_100002_x", "gotoNpc#5", "link_x_69_5", "link_x_86", "item_5"})
        follow(target);
    advance(1);
    EXPECT_EQ(ElementsManager::getMyPlayer().gridPosition(), start);
    // These coordinates do not fit into 32 bits. Nothing is asserted about where they lead; the
    // walk after it shows that a proper position still works.
    follow("mappos_100002_9999999999_-9999999999");
    advance(0.5);

    follow(fmt::format("event:mappos_100002_{}_{}", start.x + 3, start.y));
    EXPECT_TRUE(advanceUntil([&] {
        return ElementsManager::getMyPlayer().gridPosition() == Cell{start.x + 3, start.y};
    }));

    int talks = 0;
    listenPanel(this, EventType::OPEN_NPC_TALK_VIEW, [&](const OpenCloseRequest&) { ++talks; });
    // Counts up with the links, so each target must open exactly one more talk once the player has
    // walked to its NPC.
    for (int expected = 1; const char* target : {"link_x_86_10000213", "link_x_69_10000237"}) {
        follow(target);
        EXPECT_TRUE(advanceUntil([&] { return talks == expected; }, 60)) << target;
        ++expected;
    }
}

// The other player is moved to another map before entering, so the line on channel 21 does not
// reach this one while the world line does. The private talk then starts from the portrait of that
// world line.
TEST_F(Chat, TheServerCarriesTalkBetweenPlayers) {
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    devserver::LocalPeer peer(server());
    peer.send(domain<devserver::Accounts>().loginRequest("other"));
    domain<devserver::Maps>().moveTo(other, 100003);
    server().enterGame(other);

    open(CHANNEL::SYSTEM);
    peer.send(parse<m_chat_in_channel_tos>("channel_type: 21 msg: '远处'"));
    peer.send(parse<m_chat_in_channel_tos>("channel_type: 1 msg: '大家好'"));
    settle();
    EXPECT_TRUE(shows("大家好"));
    EXPECT_FALSE(shows("远处"));

    tap("portrait");
    tap("私聊");
    type("你好");
    tap("发 送");
    settle();
    EXPECT_EQ(peer.take<m_chat_in_pairs_toc>().at(0).msg(), "你好");
    EXPECT_TRUE(shows("你对路人甲说："));

    constexpr int64_t SOUL_ARTIFACT = 1440001;
    GoodsPtr shown;
    listenPanel(this, EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW, [&](const OpenCloseRequest& request) {
        shown = optionsOf<EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW>(request);
    });
    ASSERT_TRUE(domain<devserver::Bag>().add(other, SOUL_ARTIFACT));
    // The piece just added is taken as the last in the bag; its id is what the other player shows
    // in the chat.
    const int64_t goodsId = devserver::Bag::container(other).goods().rbegin()->id();
    peer.send(parse<m_chat_show_goods_tos>(fmt::format("goods_list: [1, {}]", goodsId)));
    tap("tab1");
    settle();
    // Touching the link asks the server for the piece, so a second settle is needed before the tip
    // can open.
    tapLink("妙尔尼尔");
    settle();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->typeId(), SOUL_ARTIFACT);

    domain<devserver::Chat>().announce("即将维护");
    settle();
    EXPECT_TRUE(shows("【系统】即将维护"));
    // An announcement goes to everybody, the other player included.
    EXPECT_EQ(peer.take<m_broadcast_general_toc>().size(), 1u);
}

// Words typed here are tidied before they leave. The peer bypasses that input, so its markup
// arrives raw and must be shown as written, with no link in it.
TEST_F(Chat, TypedWordsArriveTidiedAndOthersMarkupIsShownAsText) {
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    devserver::LocalPeer peer(server());
    peer.send(domain<devserver::Accounts>().loginRequest("other"));
    server().enterGame(other);

    open(CHANNEL::WORLD);
    type("hello <b>x</b>");
    tap("发 送");
    settle();
    EXPECT_EQ(peer.take<m_chat_in_channel_toc>().at(0).msg(), "hello*b*x*/b*");
    EXPECT_TRUE(shows("hello*b*x*/b*"));

    const std::string markup = "a <b>x</b> & <a href='event:link_x_8_5'>y</a>";
    peer.send(parse<m_chat_in_channel_tos>("channel_type: 1 msg: \"" + markup + "\""));
    settle();
    EXPECT_TRUE(shows(markup));
    EXPECT_THAT(linksOf(lastLine().panel.contentmsg), IsEmpty());
}

TEST_F(Chat, AnOverlongLineIsNeitherCarriedNorShown) {
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    devserver::LocalPeer peer(server());
    peer.send(domain<devserver::Accounts>().loginRequest("other"));
    server().enterGame(other);
    open(CHANNEL::WORLD);
    const size_t before = model().getAllChatRecord().size();

    // One byte over the limit is refused and exactly the limit is carried, so the two lines pin
    // the boundary from both sides. The sender learns of a refusal by an answer whose succ is
    // false.
    const std::string overlong(MAX_CHAT_LINE_BYTES + 1, 'x');
    for (const std::string& words : {overlong, std::string(MAX_CHAT_LINE_BYTES, 'y')}) {
        auto said = parse<m_chat_in_channel_tos>("channel_type: 1");
        said.set_msg(words);
        peer.send(said);
    }
    auto whispered = parse<m_chat_in_pairs_tos>("");
    whispered.set_to_role_id(dataGlobal().myId);
    whispered.set_msg(overlong);
    peer.send(whispered);
    settle();
    const auto answers = peer.take<m_chat_in_channel_toc>();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].succ());
    EXPECT_EQ(answers[1].msg().size(), MAX_CHAT_LINE_BYTES);
    EXPECT_FALSE(peer.take<m_chat_in_pairs_toc>().at(0).succ());
    // Only the line of exactly the limit was filed.
    EXPECT_EQ(model().getAllChatRecord().size(), before + 1);

    // A server that does not cap them is not followed either.
    hear(overlong);
    auto laba = parse<m_broadcast_laba_toc>("");
    laba.set_content(overlong);
    deliver(laba);
    settle();
    // Delivered straight to the client, the overlong line and horn are dropped there too, so the
    // count has not moved.
    EXPECT_EQ(model().getAllChatRecord().size(), before + 1);
}

TEST_F(Chat, AFloodOfLongLinesEndsWithTheNewestShownInTheBoxAndThePanel) {
    constexpr int LINES = 200;
    open(CHANNEL::WORLD);
    // The phrase is 19 bytes long and is added while the text is under the limit less 40, so the
    // result stays more than 20 bytes short and a number of three digits still fits.
    std::string words;
    while (words.size() < MAX_CHAT_LINE_BYTES - 40) words += "霜原上的烬歌 ";
    std::string bytes;
    for (int i = 0; i < LINES; ++i) {
        auto line = parse<m_chat_in_channel_toc>("succ: true role_info { roleid: 72 rolename: '青鸾' }");
        line.set_channel_type(CHANNEL_SIGN::WORLD);
        line.set_msg(words + text::number(i));
        bytes += MessageCatalog::frame(line);
    }
    // All 200 lines arrive in one piece, so their rows pile up waiting while the model already
    // drops the oldest.
    deliverBytes(bytes);
    settle();
    EXPECT_TRUE(shows(words + text::number(LINES - 1)));
    EXPECT_FALSE(shows(words + text::number(0)));
}

TEST_F(Chat, OnlyGoodsShownInChatAreDescribedToOthers) {
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    devserver::LocalPeer peer(server());
    peer.send(domain<devserver::Accounts>().loginRequest("other"));
    server().enterGame(other);
    const auto& bag = devserver::Bag::container(other).goods();
    // With two pieces at least, the first and the last are different ones, and only the first is
    // shown.
    ASSERT_GE(bag.size(), 2u);
    const int64_t shown = bag.begin()->id(), hidden = bag.rbegin()->id();
    peer.send(parse<m_chat_show_goods_tos>(fmt::format("goods_list: [1, {}]", shown)));

    devserver::Player& stranger = domain<devserver::Accounts>().create("stranger", {"路人乙"});
    devserver::LocalPeer guesser(server());
    guesser.send(domain<devserver::Accounts>().loginRequest("stranger"));
    server().enterGame(stranger);
    // The stranger asks for both by their true ids. Knowing an id is not enough: the piece never
    // shown in chat is refused.
    for (const int64_t id : {shown, hidden}) {
        guesser.send(parse<m_chat_get_goods_tos>(fmt::format("owns_role_id: {} goods_id: {}", other.id, id)));
    }
    const auto answers = guesser.take<m_chat_get_goods_toc>();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].goods_info().id(), shown);
    EXPECT_FALSE(answers[1].succ());
}

// The two enclosed digits are what specialCount counts, while the plain letter passes unchanged
// and uncounted. The split list gives the single characters of a listed word.
TEST_F(Chat, LookAlikeCharactersAreCounted) {
    const auto walk = model().shieldWords().strDeal("加 ①❷a", true, "*");
    EXPECT_EQ(walk.text, "***a");
    EXPECT_EQ(walk.specialCount, 2);
    EXPECT_THAT(model().shieldWords().getShieldWordSplitList("代充"), Pointee(Texts{"代", "充"}));
}

}  // namespace

}  // namespace chatTest
