/*
 * Checks what an item model derives from its record and the config tables: its name and picture,
 * its star level, whether it counts as equipment, and its attributes. Tests that depend on exact
 * figures substitute small tables first and create the items afterwards. Changes of the record
 * reach listeners through recordChanged, and two tests pin down what a listener may rely on at
 * that moment.
 */
#include "game/items/GoodsModel.h"

#include <gmock/gmock.h>

#include "config/derived/Forge.h"
#include "game/items/ItemHooks.h"
#include "runtime/state/DataGlobal.h"
#include "tables/equipTipin.h"

namespace {

GoodsPtr goodsOf(GoodsRecord record) {
    return GoodsModel::createWithPGoods(makeRecord(std::move(record)));
}

// Collects the lines by key, so the order in which the model lists them does not matter and an
// attribute that is left out shows up as a missing key.
std::map<std::string, int64_t> baseValues(const GoodsModel& goods) {
    std::map<std::string, int64_t> values;
    for (const auto& line : goods.getEquipBaseAttr()) values[line.key] = line.baseVal;
    return values;
}

TEST(GoodsModel, AListenerFindsTheRowOfTheNewRecord) {
    const GoodsPtr goods = GoodsModel::create();
    EXPECT_EQ(goods->getImgPath(), "");
    std::string seen;
    // The listener reads the config while the change is being announced, so the model must have
    // switched to the new row before it calls anyone. The returned subscription is held in a
    // variable to keep it alive until then.
    const auto following = goods->recordChanged.subscribe([&](const auto&...) { seen = goods->itemConfig().name(); });
    goods->setRecord(makeRecord({.typeid_ = ItemId::MEDICINE}));
    EXPECT_EQ(seen, "金创药");

    goods->setRecord(makeRecord({.typeid_ = 987}));
    EXPECT_FALSE(goods->hasConfig());
    EXPECT_EQ(goods->getImgPath(), "#common/1.png");
}

TEST(GoodsModel, AChangeInPlaceIsAnnouncedWithTheRecordItKeeps) {
    const GoodsPtr goods = goodsOf({.typeid_ = ItemId::MEDICINE});
    const GoodsRecord* kept = goods->record().get();
    // Addresses are stored rather than copies, because the point is identity: after a change in
    // place, the new and the old record are the same object.
    std::vector<std::pair<const GoodsRecord*, const GoodsRecord*>> seen;
    const auto following =
        goods->recordChanged.subscribe([&](const GoodsRecord& now, const GoodsRecord& old, bool force) {
            if (force) seen.emplace_back(&now, &old);
        });
    goods->notifyChanged();
    ASSERT_EQ(goods->record().get(), kept);
    EXPECT_THAT(seen, testing::ElementsAre(std::pair{kept, kept}));
    EXPECT_EQ(goods->itemConfig().name(), "金创药");
}

TEST(GoodsModel, TheTenthStarBelongsToTheLevelBelow) {
    // Levels have ten stars, counted from 1: for 20 the level is (20 - 1) / 10 = 1 and the star 20
    // - 10 = 10. Zero is a case of its own, with no star at all.
    const std::pair<int, LevelStar> cases[] = {{0, {0, 0}}, {10, {0, 10}}, {11, {1, 1}}, {20, {1, 10}}};
    for (const auto& [progress, expected] : cases)
        EXPECT_EQ(goodsOf({.reinforce_result = progress})->getStrengthLevelStar(), expected);
}

TEST(GoodsModel, SoulArtifactsAndTheCauldronAreNoEquipment) {
    config::substitute(gameconfig::itemVO, "typeid,kind\n140,140\n143,143\n903,903\n940,940\n941,941\n");
    for (const int64_t kind : {140, 903, 940}) EXPECT_TRUE(GoodsModel::create(kind)->isEquipGoods()) << kind;
    for (const int64_t kind : {143, 941}) EXPECT_FALSE(GoodsModel::create(kind)->isEquipGoods()) << kind;
}

TEST(GoodsModel, BaseAttributesFollowClassAndQualityRaise) {
    using Values = std::map<std::string, int64_t>;
    // Category 3 reads its health from hp3, so item 1 has 300 and not 100. Item 2 has hp 0 and
    // gets no health line, although its hp3 is 300.
    config::substitute(gameconfig::itemVO, "typeid,kind,attack,hp,hp3\n1,101,5,100,300\n2,101,5,0,300\n");
    // The raise level picks from the list counting from 1, so level 2 replaces attack 5 with 68.
    // Level 4 lies past the three entries and leaves no attributes.
    config::substitute(gameconfig::equipTipin, "type_id,attack,defense\n1,28|68|92,0\n");
    dataGlobal().myCategory = 3;
    EXPECT_EQ(baseValues(*GoodsModel::create(1)), (Values{{"attack", 5}, {"hp", 300}}));
    EXPECT_EQ(baseValues(*GoodsModel::create(2)), (Values{{"attack", 5}}));
    EXPECT_EQ(baseValues(*goodsOf({.typeid_ = 1, .tipin_level = 2})), (Values{{"attack", 68}}));
    EXPECT_EQ(baseValues(*goodsOf({.typeid_ = 1, .tipin_level = 4})), Values{});
}

TEST(GoodsModel, TheSlotsBonusIsCappedByTheItem) {
    config::substitute(gameconfig::itemVO, "typeid,kind,attack,mofang,hp,maxReinforceLevel\n1,101,5,5,5,3\n");
    // The slot has level 5 but the item allows 3, so the bonus expected below is that of row 3 for
    // slot 101.
    ItemHooks::getInstance().slotLevels = [](int64_t, bool) { return SlotLevels{.reinforce_lv = 5}; };
    const auto third = gameconfig::equipSlotReinforceBySlot().at(101).at(3);
    const GoodsPtr worn = goodsOf({.id = 9, .typeid_ = 1, .loadposition = 101, .roleid = dataGlobal().myId});
    EXPECT_THAT(worn->getEquippedReinforceAttr(), testing::ElementsAre(third.attack(), third.defense(), 0));
    // An item that nobody wears has no slot to take a bonus from, so the list is empty rather than
    // filled with zeros.
    EXPECT_THAT(GoodsModel::create(1)->getEquippedReinforceAttr(), testing::IsEmpty());
}

}  // namespace
