#include "config/codes/RoleConstants.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "features/growth/fairy/FairyModel.h"
#include "features/mainScreen/FuncNotices.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/ShopEvents.h"
#include "proto/fairy.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/BagFixture.h"
#include "support/PicturesAhead.h"
#include "support/RoleFigures.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "tables/fairy.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/UIButton.h"

namespace fairyTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::HasSubstr;

FairyModel& model() {
    return FairyModel::getInstance();
}

/// A client whose server the test plays, with the fairy's window open.
class Fairy : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        skip(10);
        openPanel(EventType::OPEN_CLOSE_FAIRY_VIEW);
        frame();
    }

    void record(const std::string& fields) {
        deliver<m_fairy_info_toc>(fields);
        frame();
    }
};

TEST_F(Fairy, TheFirstLevelShowsItsSummonsAndChances) {
    EXPECT_THAT(requests(), Contains("m_fairy_info_tos"));
    record("level: 0 add_list: [0, 0, 0] call_count: 2");
    EXPECT_EQ(textOf("calls"), "5");
    EXPECT_EQ(textOf("left"), "今日剩余召唤次数：3");
    EXPECT_TRUE(shows("召唤仙女概率：4%"));
    EXPECT_TRUE(shows("红包掉落概率：40%"));
    tap("升级");
    EXPECT_EQ(requests(), Texts{"m_fairy_upgrade_tos"});
    deliver<m_fairy_upgrade_toc>("level: 1");
    EXPECT_EQ(model().getFairyInfo().level(), 1);
}

TEST_F(Fairy, ActiveSkillsAddTheirValues) {
    record("level: 0 add_list: [1, 1, 1] call_count: 0");
    EXPECT_EQ(textOf("calls"), "5:2");
    EXPECT_EQ(textOf("left"), "今日剩余召唤次数：7");
    EXPECT_TRUE(shows("召唤仙女概率：4%+2%"));
    EXPECT_FALSE(shows("红包掉落概率：40%"));
    EXPECT_TRUE(shows("红包掉落概率：100%"));
    tap("skill3");
    EXPECT_TRUE(shows("仙女必爆"));
    EXPECT_FALSE(shows("购买"));
}

TEST_F(Fairy, AnInactiveSkillOffersItsPurchaseUnlessItsItemIsHeld) {
    constexpr int64_t BLESSING_ITEM = 31710002;  // what activates 仙女祝福, the first skill
    record("level: 0 add_list: [0, 0, 0]");
    int buys = 0;
    listen<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(this, [&buys](const OpenCloseRequest&) { ++buys; });
    tap("skill1");
    EXPECT_TRUE(shows("仙女祝福"));
    tap("购买");
    EXPECT_EQ(buys, 1);
    EXPECT_FALSE(shows("技能名称：仙女祝福"));
    tap("取 消");  // the quick-buy dialog

    hold(1, BLESSING_ITEM);
    tap("skill1");
    EXPECT_TRUE(shows("技能名称：仙女祝福"));
    EXPECT_FALSE(shows("购买")) << "the item is in the bag, waiting to be used";
}

TEST_F(Fairy, TheTopLevelHasNoStepAndTheDotWeighsBoundDiamonds) {
    setDiamonds(0, 9999);
    record("level: 0");
    EXPECT_FALSE(model().isNotice());
    setDiamonds(0, 10000);
    EXPECT_TRUE(model().isNotice());
    EXPECT_TRUE(FuncNotices::get("fairy").shown);
    record("level: 100");
    EXPECT_FALSE(model().isNotice());
    EXPECT_TRUE(shows("已达最高等级"));
    EXPECT_FALSE(static_cast<UIButton*>(find("upBtn"))->isEnabled());
    for (const char* absurd : {"level: -3 add_list: [9, 1]", "level: 2000000000 call_count: -5"}) {
        record(absurd);
        EXPECT_FALSE(model().isNotice()) << absurd;
    }
}

// With every skill on, the summon line of the last levels wraps; the lines of both boxes stay inside their boxes.
TEST_F(Fairy, TheChancesOfTheLastLevelsWithEverySkillStayInsideTheirBoxes) {
    record("level: 99 add_list: [1, 1, 1]");
    ASSERT_TRUE(shows("红包掉落概率：100%"));
    for (const std::string box : {"current", "next"}) {
        const Rect outer = find(box + "Box")->getBoundingBox(), inner = find(box + "Effect")->getBoundingBox();
        EXPECT_GT(inner.height, 0) << box;
        EXPECT_TRUE(outer.contains(inner)) << box;
    }
}

/// In the world, the fairy's window not yet open.
class FairyAhead : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
    }
};

// Its skills are drawn grey until they are learnt, from its own atlas: an opener has their small grey copy made with
// the atlas, so that the page is not held hidden for it once the panel opens.
TEST_F(FairyAhead, AnOpenerHasTheSkillsGreyCopyDecodedWithTheAtlas) {
    offerFromAnOpener(EventType::OPEN_CLOSE_FAIRY_VIEW);
    const std::string atlas = ui::atlasTexture("allPlist/fairy.plist");
    ASSERT_TRUE(decodedAhead(atlas));
    openPanel(EventType::OPEN_CLOSE_FAIRY_VIEW);
    ASSERT_TRUE(framesUntil([] { return find("skill1") != nullptr; }));
    const TexturePtr texture = TextureCache::getInstance().getTextureForKey(atlas);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->getGreyParts()) << "a small grey copy of the skills";
    EXPECT_EQ(texture->getGreyByteCount(), 0u) << "no whole grey copy";
    EXPECT_EQ(Stage::getInstance().getPicturesLeftOut(), 0);
}

/// On the local server, the veteran's fairy raised a level from its main-screen button.
class FairyInWorld : public WorldTest {};

TEST_F(FairyInWorld, ALevelIsPaidForAndShownAndItsAttackIsTheRoles) {
    tap("menuArrow");
    settle();
    tap("fairy");
    settle();
    ASSERT_THAT(panels(), Contains("FairyPanel"));
    const int level = model().getFairyInfo().level();
    const int64_t diamonds = myRole().allGold();
    const RoleFigures before = RoleFigures::ofServer(player());
    tap("升级");
    settle();
    EXPECT_EQ(model().getFairyInfo().level(), level + 1);
    EXPECT_LT(myRole().allGold(), diamonds);
    // The new level's row takes the place of the old one's.
    const int64_t attack = gameconfig::fairy().at(level + 1).attack();
    const RoleFigures gain = RoleFigures::ofServer(player()) - before;
    EXPECT_EQ(gain.attack, attack - gameconfig::fairy().at(level).attack());
    EXPECT_GT(gain.power, 0);
    expectToldAndShown(player());
    EXPECT_THAT(textOf("current"), HasSubstr(text::number(attack)));
}

// The note's purchase buys the skill's item, and using it from the bag activates the skill once; a second one is
// refused and stays in the bag.
TEST_F(FairyInWorld, ASkillBoughtFromItsNoteIsActivatedByUsingItsItem) {
    constexpr int64_t WISH = 31710001;  // 仙女祈愿, the second skill
    domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_GOLD, 1'000'000);
    openPanel(EventType::OPEN_CLOSE_FAIRY_VIEW);
    settle();
    ASSERT_EQ(model().getFairyInfo().add_list(1), 0);
    tap("skill2");
    tap("购买");
    settle();
    tap("购 买");
    settle();
    ASSERT_TRUE(BagModel::getInstance().findFirst(WISH)) << "bought";
    dispatchEvent<EventType::REQUEST_USE_GOODS>(BagModel::getInstance().findFirst(WISH));
    settle();
    EXPECT_EQ(model().getFairyInfo().add_list(1), 1);
    EXPECT_TRUE(shows("召唤仙女概率：4%+2%")) << "the panel follows";
    EXPECT_FALSE(BagModel::getInstance().findFirst(WISH)) << "the item is used up";

    ASSERT_TRUE(domain<devserver::Bag>().add(player(), WISH, 1));
    settle();
    dispatchEvent<EventType::REQUEST_USE_GOODS>(BagModel::getInstance().findFirst(WISH));
    settle();
    EXPECT_TRUE(shows("该技能已激活"));
    EXPECT_TRUE(BagModel::getInstance().findFirst(WISH)) << "a skill active already takes nothing";
}

}  // namespace

}  // namespace fairyTest
