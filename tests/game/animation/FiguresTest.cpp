/*
 * Checks how a role's appearance becomes sprite sheets and stacked layers. An item table
 * substituted in the set-up supplies the picture numbers, and small helpers turn sheets, layers
 * and frames into plain strings, so that an expectation reads as a list of names. Some tests only
 * ask which sheets would be preloaded; others put a figure on the layer, let it load, move the
 * clock and look at its layers and frames.
 */
#include "game/animation/Figures.h"

#include "base/Text.h"
#include "game/animation/AnimationTest.h"
#include "runtime/state/DataGlobal.h"
#include "tables/itemVO.h"

namespace figuresTest {

using namespace AnimationManager;

namespace {

constexpr int64_t SWORD = 1, ROBE = 2, HORSE = 3, WINGS = 4, CENTAUR = 5, HEAVY_SWORD = 6, COSTUME = 9901, UNKNOWN = 77;

class Figures : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        // A scene picture is the sex put before the number in the table: row 2 gives 1021004, so
        // sex 1 wears 11021004, and the sheet name adds one more digit, 110210040.
        config::substitute(gameconfig::itemVO,
                           "typeid,s5picName,isRoleMount,tipsshow2\n1,1011003\n2,1021004\n3,1240002\n4,1230002\n"
                           "5,1240003,1,11021009|21021002\n6,1011038\n");
    }

    // Only the player folder is stripped, so a monster's sheet keeps its path and cannot be
    // mistaken for a player's.
    static std::string preloaded(int sex, const RoleSkin& skin) {
        Texts lists;
        for (const auto& sheet : preload_something(sex, skin))
            lists.push_back(text::replaceAll(text::replaceAll(sheet.plist, TYPE_PLAYER, ""), ".plist", ""));
        return text::join(lists, " ");
    }
    // The names come in child order, which is what the stacking tests compare. The cast is
    // unchecked: each child of the figure has to be an AnimationView.
    static Texts layersOf(const Node& figure) {
        Texts names;
        for (const Node* layer : figure.getChildren())
            names.push_back(static_cast<const AnimationView*>(layer)->fileName());
        return names;
    }
    // The layer is looked up by its skin name and used without a null check, so ask only for a
    // skin that the figure wears at that moment.
    static std::string frameOf(const Node& figure, std::string_view skin) {
        return static_cast<AnimationView*>(figure.getChildByName(skin))->currentFrame()->name;
    }
};

// The horse hides the weapon and replaces the robe with a riding body, and the sheets of body and
// wings get an "h". The centaur replaces body and mount by one picture from tipsshow2, the second
// one for sex 2. A skinid gives way to clothes when both are set.
TEST_F(Figures, AnAppearanceNamesItsSheets) {
    const struct {
        int sex;
        RoleSkin skin;
        const char* sheets;
    } cases[] = {
        {2, {}, "210210290"},
        {1,
         {.weapon = SWORD, .clothes = ROBE, .fashion_wing = WINGS, .light_code = {1}},
         "110110030 110210040 12300020 rizavognan0"},
        {1, {.weapon = HEAVY_SWORD}, "110110380 110110381 110110382 110210290"},
        {2,
         {.weapon = SWORD, .clothes = ROBE, .mounts = HORSE, .fashion_wing = WINGS},
         "h210210010 12400020 h12300020"},
        {2, {.weapon = SWORD, .mounts = CENTAUR}, "210210020"},
        {1, {.skinid = 10003}, "scene/monster/100030"},
        {1, {.skinid = 10003, .clothes = ROBE}, "110210040"},
    };
    for (const auto& [sex, skin, sheets] : cases) EXPECT_EQ(preloaded(sex, skin), sheets);
    {
        // What the item table lacks is shown by the stand-ins, and reported.
        const ExpectedFailures unknown;
        EXPECT_EQ(preloaded(2, {.weapon = UNKNOWN, .clothes = UNKNOWN, .fashion_wing = UNKNOWN}),
                  "210001010 210210020 12300010");
        EXPECT_EQ(preloaded(1, {.mounts = UNKNOWN}), "h110210010 12400010");
        EXPECT_EQ(preloaded(1, {.mounts = COSTUME, .fashion_wing = WINGS}), "h110210010");
        for (const char* what : {"weapon 77", "clothes 77", "wings 77", "mount 77", "h19901"})
            EXPECT_TRUE(unknown.mention(what));
    }

    // A sheet whose texture is listed in segCache is passed over: the sword 110110030 becomes
    // 110001010, the robe becomes 110210020, the light is dropped and the monster becomes 500010.
    dataGlobal().segCache = {"scene/player/110110030.pvr.ccz", "scene/player/110210040.pvr.ccz",
                             "scene/player/rizavognan0.pvr.ccz", "scene/monster/100030.pvr.ccz"};
    EXPECT_EQ(preloaded(1, {.weapon = SWORD, .clothes = ROBE, .light_code = {1}}), "110001010 110210020");
    EXPECT_EQ(preloaded(1, {.skinid = 10003}), "scene/monster/500010");
}

TEST_F(Figures, LayersMoveAsOneAndStackByDirection) {
    auto& figure =
        layer().addChild(ui::createPlayer(1, 1, {.weapon = HEAVY_SWORD, .clothes = ROBE, .fashion_wing = WINGS}));
    load();
    EXPECT_EQ(layersOf(figure), (Texts{"1230002", "11021004", "11011038"}));

    figure.setActionInfo(ACTION_RUN, 2);
    // The time spent running in direction 2 has to carry over: after the turn both layers show
    // frame 3 of direction 0, though no time passes in that direction.
    advance(0.225);
    figure.setActionInfo(ACTION_RUN, 0);
    EXPECT_EQ(frameOf(figure, "11021004"), "11021004/run_d0_3.png") << "turning does not restart the stride";
    EXPECT_EQ(frameOf(figure, "11011038"), "11011038/run_d0_3.png") << "by its own timing it would be a frame behind";
    EXPECT_EQ(layersOf(figure), (Texts{"11011038", "11021004", "1230002"}));

    // The new skin names clothes alone, so weapon and wings go, while the body keeps its action,
    // direction and frame.
    figure.updateSkin(RoleSkin{.clothes = ROBE});
    EXPECT_EQ(layersOf(figure), Texts{"11021004"});
    EXPECT_EQ(frameOf(figure, "11021004"), "11021004/run_d0_3.png");
}

TEST_F(Figures, AnActionTellsOfItsEndUnlessReplaced) {
    auto& figure = layer().addChild(ui::createPlayer(1, 1, {}));
    load();
    int ends = 0;
    // The callback starts the next action from inside the end of the last one, so a figure must
    // accept a new action at that point.
    const auto thenStand = [&] {
        ++ends;
        figure.setActionInfo(ACTION_STAND, 3);
    };
    figure.startPlay(ACTION_ATTACK, 3, false, thenStand);
    // The extra 0.3 carries the clock past the end of the attack but leaves the following stand on
    // its first frame.
    advance(figure.durationOf(ACTION_ATTACK) + 0.3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(frameOf(figure, "11021029"), "11021029/stand_d3_1.png");

    // No time passes between the two starts, so the attack is replaced before it can end. Its
    // callback must stay silent even after the clock moves on, and the count remains 1.
    figure.startPlay(ACTION_ATTACK, 3, false, thenStand);
    figure.startPlay(ACTION_DEAD, 3, false);
    advance(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(Figures, PanelsGetStandInsForWhatIsUnknown) {
    EXPECT_EQ(layersOf(*ui::createPlayerManager({.sex = 2, .weapon = SWORD, .clothes = ROBE, .wing = WINGS})),
              (Texts{"1230002_1", "21021004_1", "21011003_1"}));
    const ExpectedFailures unknown;
    EXPECT_EQ(layersOf(*ui::createPlayerManager({.category = 3, .weapon = UNKNOWN})),
              (Texts{"11023001_1", "11000101_1"}));
    EXPECT_EQ(layersOf(ui::creatMonsterAnimation(UNKNOWN, layer(), {})), Texts{"10005"});
    EXPECT_TRUE(unknown.mention("no picture for the weapon 77"));
    EXPECT_TRUE(unknown.mention("77的怪物没有配置形象"));

    auto boss = Animations::create(TYPE_MONSTER);
    // An unknown skin with the boss effect gets 70019, not the 10005 that the unknown monster
    // above received.
    boss->updateSkin(RoleSkin{.skinid = 424242, .stone_effect = MONSTER_SKIN_BOSS});
    EXPECT_EQ(layersOf(*boss), Texts{"70019"});
}

}  // namespace

}  // namespace figuresTest
