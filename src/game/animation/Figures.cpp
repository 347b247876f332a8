#include "game/animation/Figures.h"

#include "base/Log.h"
#include "base/Text.h"
#include "config/derived/Monsters.h"
#include "game/animation/Effects.h"
#include "runtime/screen/LayerManager.h"
#include "tables/monsterVO.h"

namespace {

// Lies in the range from 10001 up that RoleSkin gives to monster skins.
constexpr int64_t UNCONFIGURED_MONSTER_SKIN = 10005;

/// Adds the first of the pictures that has a showcase loop on the device. The first is the one asked for: when it has
/// none, that is reported, and the next ones stand in for it.
void addLoop(Node& figure, const std::string& prefix, std::initializer_list<std::string> pictures) {
    // By reference, because the address test below finds the first entry that way; a copy would
    // never match it.
    for (const std::string& picture : pictures) {
        const std::string loop = prefix + picture + "_1";
        // Skins already known to be missing are passed over without another report.
        if (picture.empty() || AnimationManager::isSkinMissing(AnimationManager::TYPE_EFFECT, loop)) continue;
        if (!AnimationManager::descriptorOf(AnimationManager::TYPE_EFFECT, loop)) {
            if (&picture == pictures.begin())
                AnimationManager::reportMissingSkin(AnimationManager::TYPE_EFFECT, loop, "no showcase loop");
            continue;
        }
        AnimationManager::showEffect(loop, figure);
        return;
    }
}

}  // namespace

std::unique_ptr<Node> ui::createPlayerManager(const Outfit& outfit) {
    auto figure = Node::create();
    figure->setName("playerFigure");
    // Any sex but 2 counts as 1, so the prefix is always one of the two.
    const std::string sex = outfit.sex == 2 ? "2" : "1";
    if (outfit.honoured)
        AnimationManager::showEffect("figure_halo", *figure, {.position = {0, 150}, .needblend = true});
    // All layers share the default zOrder of 0, so only the order in which they are added sets
    // them apart.
    if (outfit.longhun_level > 0) AnimationManager::showEffect("figure_soul", *figure, {.needblend = true});
    if (outfit.wing != 0) addLoop(*figure, "", {AnimationManager::pictureOfWornItem(outfit.wing, "wings"), "1230001"});
    // Tried even when no clothes are worn, so that the role has a body: sex 2 and category 3 fall
    // back to "21023001_1", then to "21021002_1".
    addLoop(*figure, sex,
            {AnimationManager::pictureOfWornItem(outfit.clothes, "clothes"), fmt::format("102{}001", outfit.category),
             "1021002"});
    if (outfit.weapon != 0)
        addLoop(*figure, sex, {AnimationManager::pictureOfWornItem(outfit.weapon, "weapon"), "1000101"});
    for (int64_t extra : {outfit.hat, outfit.shield, outfit.knife, outfit.stamp})
        addLoop(*figure, "", {AnimationManager::pictureOfWornItem(extra, "piece")});
    return figure;
}

namespace {

// Look is either a RoleSkin or an Appearance, and updateSkin has to accept both.
template <class Look>
std::unique_ptr<Animations> playerIn(int category, int sex, const Look& look, int dir) {
    auto figure = Animations::create(AnimationManager::TYPE_PLAYER);
    figure->setName("playerFigure");
    figure->setBaseInfo(sex, category);
    figure->setActionInfo(AnimationManager::ACTION_STAND, dir);
    figure->updateSkin(look);
    return figure;
}

}  // namespace

std::unique_ptr<Animations> ui::createPlayer(int category, int sex, const RoleSkin& skin, int dir) {
    return playerIn(category, sex, skin, dir);
}

std::unique_ptr<Animations> ui::createPlayerInSkins(int category, int sex, const AnimationManager::Appearance& looks,
                                                    int dir) {
    return playerIn(category, sex, looks, dir);
}

std::unique_ptr<Animations> ui::createSkinFigure(const RoleSkin& skin, int dir) {
    auto figure = Animations::create(AnimationManager::TYPE_MONSTER);
    figure->setName("monsterFigure");
    figure->setActionInfo(AnimationManager::ACTION_STAND, dir);
    figure->updateSkin(skin);
    return figure;
}

RoleSkin ui::monsterSkin(int64_t monsterTypeId) {
    const auto row = gameconfig::monsterVO().find(monsterTypeId);
    // An unknown type and a picture id that is not a number both end up empty here.
    const auto skinid = row ? text::toInt(row->npcPicId()) : std::nullopt;
    if (!skinid) {
        AnimationManager::reportMissingSkin(AnimationManager::TYPE_MONSTER, "",
                                            fmt::format("{}的怪物没有配置形象", monsterTypeId));
    }
    const bool boss = row && gameconfig::isBoss(*row);
    return {.skinid = skinid.value_or(UNCONFIGURED_MONSTER_SKIN),
            .stone_effect = boss ? AnimationManager::MONSTER_SKIN_BOSS : AnimationManager::MONSTER_SKIN_NOBOSS};
}

Animations& ui::creatMonsterAnimation(int64_t monsterTypeId, Node& parent, Vec2 position, MonsterPose pose) {
    // The parent owns the figure, so the returned reference holds only while the figure stays
    // there.
    auto& figure = parent.addChild(Animations::create(AnimationManager::TYPE_MONSTER));
    figure.setName("monsterFigure");
    figure.setPosition(position);
    figure.setScale(pose.scale);
    figure.setGray(pose.gray);
    figure.setActionInfo(AnimationManager::ACTION_STAND, pose.dir);
    figure.updateSkin(monsterSkin(monsterTypeId));
    return figure;
}

// Each call adds one more figure.
void AnimationManager::showPlayer() {
    constexpr int FACING_RIGHT = 2;
    LayerManager::windowLayer()
        .addChild(ui::createPlayer(1, 1, {.clothes = 1020000, .mounts = 5040001}, FACING_RIGHT))
        .setPosition(400, 400);
}
