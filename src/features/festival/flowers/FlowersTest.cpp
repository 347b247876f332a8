#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "engine/Stage.h"
#include "features/festival/FestivalEvents.h"
#include "features/festival/flowers/FlowerViews.h"
#include "game/role/RoleModel.h"
#include "proto/chat.pb.h"
#include "proto/item.pb.h"
#include "proto/jieri_txdq.pb.h"
#include "runtime/net/ProtoManager.h"
#include "support/FullBag.h"
#include "support/WorldTest.h"
#include "ui/windows/PanelOpener.h"

namespace flowersTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// The role's letters of the flower boards, as `mailed` shows them.
std::vector<std::string> flowerLetters(devserver::Player& player) {
    std::vector<std::string> letters = mailed(player);
    std::erase_if(letters, [](const std::string& letter) { return !letter.starts_with("鲜花排行奖励"); });
    return letters;
}

/// The veteran, and a friend of the holiday in the main city who plays from inside the server.
class Flowers : public WorldTest {
protected:
    void SetUp() override {
        enterWorld();
        friend_ = &domain<devserver::Accounts>().create("rosefriend", {"采薇"});
        peer_.emplace(server());
        peer_->send(domain<devserver::Accounts>().loginRequest("rosefriend"));
        domain<devserver::Maps>().moveTo(*friend_, 100003);
        server().enterGame(*friend_);
        settle();
    }

    /// The use of bunches from the bag's stack of that id, given to the role.
    static m_item_use_tos givingTo(const devserver::Player& to, int64_t goodsId, int mode, int bunches = 1) {
        m_item_use_tos use;
        use.set_itemid(goodsId);
        use.set_usenum(bunches);
        use.add_effect_ids(to.id);
        use.add_effect_ids(mode);
        use.add_extra_params(to.name);
        return use;
    }

    /// The friend gives the veteran bunches from its bag.
    void friendGives(int64_t typeId, int mode, int bunches = 1) {
        ASSERT_TRUE(domain<devserver::Bag>().add(*friend_, typeId, bunches));
        const int64_t goodsId = devserver::Bag::container(*friend_).goods().rbegin()->id();
        peer_->send(givingTo(player(), goodsId, mode, bunches));
        settle();
    }

    static void typeName(const std::string& name) {
        tap("name");
        Stage::getInstance().typeText(name);
        Stage::getInstance().pressKey(Key::Enter);
    }

    devserver::Player* friend_ = nullptr;
    std::optional<devserver::LocalPeer> peer_;
};

TEST_F(Flowers, AFriendsNineHundredNinetyNineRosesAreThankedAndTheThanksReachHer) {
    friendGives(roses::ROSE_999, roses::NAMED);
    EXPECT_THAT(panels(), Contains("ReceiveFlowerView"));
    EXPECT_TRUE(shows("采薇被你的魅力倾倒，送上了999朵玫瑰, 无比幸福的你要怎么感谢ta呢"));

    tap("谢 谢");
    settle();
    EXPECT_THAT(panels(), Not(Contains("ReceiveFlowerView")));
    const auto lines = peer_->take<m_chat_in_pairs_toc>();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().msg(), "谢谢你送我的花哦~");
}

TEST_F(Flowers, GiftsComeOneBoxAtATimeAndAnAnonymousOneHidesItsGiverButStillReachesHer) {
    friendGives(roses::ROSE_9, roses::ANONYMOUS);
    friendGives(roses::ROSE_99, roses::NAMED);
    EXPECT_TRUE(shows("一位爱慕者被你的魅力倾倒，送上了9朵玫瑰"));
    EXPECT_FALSE(find("联 系"));
    tap("回 吻");
    settle();
    EXPECT_TRUE(shows("采薇被你的魅力倾倒，送上了99朵玫瑰"));
    EXPECT_TRUE(find("联 系"));
    tap("谢 谢");
    settle();
    EXPECT_THAT(panels(), Not(Contains("ReceiveFlowerView")));
    EXPECT_EQ(peer_->take<m_chat_in_pairs_toc>().back().msg(), "谢谢你送我的花哦~");
}

TEST_F(Flowers, TheVeteranSendsABunchByNameAndHerNameStaysPlain) {
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), roses::ROSE_99));
    settle();
    openPanel(EventType::OPEN_SELECT_FLOWER_TARGET_VIEW, {.type = roses::ROSE_99});
    settle();
    tap("送 花");
    EXPECT_THAT(toasts(), Contains("名字不能为空"));
    typeName(myRole().role_name());
    tap("送 花");
    EXPECT_THAT(toasts(), Contains("不能给自己送花"));
    tap("name");
    Stage::getInstance().pressKey({.key = Key::Character, .character = 'a', .control = true});
    Stage::getInstance().pressKey(Key::Backspace);
    typeName("采薇");
    tap("送 花");
    settle();
    EXPECT_THAT(panels(), Contains("FlowerView"));
    EXPECT_TRUE(shows("采薇"));

    // Of the kinds, only the chosen one counts: there are no 999 roses.
    tap("kind3");
    tap("立即送出");
    EXPECT_THAT(toasts(), Contains("该类型的玫瑰不足"));
    tap("kind2");
    tap("匿名");
    tap("立即送出");
    settle();
    const auto gifts = peer_->take<m_jieri_txdq_toc>();
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].num(), 99);
    EXPECT_EQ(gifts[0].model(), roses::ANONYMOUS);
    EXPECT_EQ(gifts[0].role_id(), player().id);
}

TEST_F(Flowers, TheRoseShopShowsThePriceInTheMoneyThatThePurchaseCharges) {
    // Before, every rose showed the diamond's picture, and the quick-buy dialog then charged ingots.
    openPanel(EventType::OPEN_CLOSE_BUY_FLOWER_VIEW);
    settle();
    Node* card = find("rose1");
    ASSERT_TRUE(card);
    EXPECT_GT(pictureBox(*card, "#common/silver.png").width, 0);
    EXPECT_EQ(pictureBox(*card, "#common/gold.png").width, 0);
    tap("购买");
    settle();
    ASSERT_THAT(panels(), Contains("GoodsBuyView"));
    const int64_t ingots = myRole().silver();
    tap("购 买");
    settle();
    EXPECT_LT(myRole().silver(), ingots);
}

TEST_F(Flowers, ATooLongOrMarkedNameIsEmptiedWithItsTips) {
    openPanel(EventType::OPEN_SELECT_FLOWER_TARGET_VIEW, {.type = roses::ROSE_9});
    settle();
    typeName("<b>六个汉字名字</b>");
    EXPECT_THAT(toasts(), Contains("角色名字包含特殊字符"));
    EXPECT_THAT(toasts(), Contains("名字长度超过显示，请重新输入"));
    tap("送 花");
    EXPECT_THAT(toasts(), Contains("名字不能为空"));
}

/// The flower boards rank the roses of the event's round (ten days from the opening), received and given, a place a
/// tier of the table that reaches the tier's threshold: the panel shows them as the server counts them, and as the
/// round ends each ranked role receives its tier's reward by mail, once. A role below the threshold gets nothing.
TEST_F(Flowers, TheBoardsRankTheRoundsRosesAndItsEndMailsEachPlaceItsTiersRewardOnce) {
    // The veteran came with 60,000 of each; the friend's 59 bunches of 999 are 58,941, past the threshold of 58,888.
    friendGives(roses::ROSE_999, roses::NAMED, 59);
    tap("谢 谢");
    // A passer-by receives nine roses from the veteran, far below it.
    devserver::Player& passerBy = domain<devserver::Accounts>().create("passerby", {"路人"});
    devserver::LocalPeer passerPeer(server());
    passerPeer.play(passerBy);
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), roses::ROSE_9));
    settle();
    const auto& goods = devserver::Bag::container(player()).goods();
    const auto rose = std::ranges::find(goods, roses::ROSE_9, &p_goods::typeid_);
    ASSERT_NE(rose, goods.end());
    ProtoManager::send(givingTo(passerBy, rose->id(), roses::NAMED));
    settle();

    openPanel(EventType::OPEN_CLOSE_MISC_RANK_VIEW);
    settle();
    EXPECT_EQ(textOf("myRank"), "1");
    EXPECT_TRUE(shows("我的魅力值：118941"));
    EXPECT_FALSE(shows("路人"));
    tap("魄力榜");
    settle();
    // Two of the four places taken, the third's threshold enters the board.
    for (const char* shown : {"采薇", "58941", "我的魄力值：60009", "魄力值达到58888可进入排名"})
        EXPECT_TRUE(shows(shown)) << shown;

    devserver::GameMaster& commands = domain<devserver::GameMaster>();
    ASSERT_EQ(commands.run(player(), "day 11"), "");
    settle();
    EXPECT_THAT(flowerLetters(player()), ElementsAre("鲜花排行奖励 4200006×3", "鲜花排行奖励 28610610×1"));
    EXPECT_THAT(
        devserver::Letters::inbox(player()).letters(),
        Contains(testing::Property(&p_letter::text, "恭喜你在天香斗艳活动的魅力榜中获得第1名，排行奖励请查收附件。")));
    ASSERT_THAT(flowerLetters(*friend_), ElementsAre("鲜花排行奖励 4200006×2"));
    EXPECT_EQ(devserver::Letters::inbox(*friend_).letters(0).text(),
              "恭喜你在天香斗艳活动的魄力榜中获得第2名，排行奖励请查收附件。");
    EXPECT_THAT(mailed(passerBy), testing::IsEmpty());

    // The new round starts its boards empty, and neither the day turning, the clock moved back and on, a reconnect
    // nor the next round's end sends more.
    openPanel(EventType::OPEN_CLOSE_MISC_RANK_VIEW, {.tag = OpenCloseRequest::Tag::Close});
    openPanel(EventType::OPEN_CLOSE_MISC_RANK_VIEW);
    settle();
    EXPECT_EQ(textOf("myRank"), "未上榜");
    for (const char* day : {"day 12", "day 10", "day 11", "day 21"}) {
        ASSERT_EQ(commands.run(player(), day), "");
        settle();
    }
    server().dropConnections();
    ASSERT_TRUE(advanceUntil([] { return shows("网络断开是否进行重新连接"); }));
    tap("重连");
    ASSERT_TRUE(advanceUntil([this] { return server().isInGame(player()); }));
    settle();
    EXPECT_EQ(flowerLetters(player()).size(), 2u);
    EXPECT_EQ(flowerLetters(*friend_).size(), 1u);
    EXPECT_THAT(mailed(passerBy), testing::IsEmpty());
}

}  // namespace

}  // namespace flowersTest
