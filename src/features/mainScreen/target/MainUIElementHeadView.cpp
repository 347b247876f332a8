/*
 * Shows the head panel of the selected player or monster: name, level, health, buffs, owner and
 * drops. It keeps the type and id of its target, not a pointer, and looks the element up each
 * time, since the element may leave the scene. `updateElementHead` changes the target and places
 * what is drawn once; `refresh` runs every second and redraws what changes. The panel removes
 * itself when its target is unselected.
 */
#include "features/mainScreen/target/MainUIElementHeadView.h"

#include "base/Text.h"
#include "config/WorldConstants.h"
#include "features/mainScreen/BuffButton.h"
#include "features/mainScreen/ScreenMaps.h"
#include "features/mainScreen/target/MainUIHeadHp.h"
#include "features/mainScreen/target/TargetMenu.h"
#include "game/animation/Effects.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/widgets/goods/GoodsItem.h"
#include "tables/children_quality.h"
#include "tables/monsterVO.h"
#include "ui/basics/Stack.h"

namespace {

// Counted in refreshes. The first one comes straight from `updateElementHead`, so the tip appears
// at the second tick of the timer after that.
constexpr int ACT_TIP_REFRESH = 3;
constexpr Color PLAYER_NAME_COLOR{234, 232, 214};
constexpr int64_t RED_NAMED_MONSTERS[] = {10000402, 10000502, 10000602};
constexpr float NAME_WIDTH = 190, DROP_SCALE = 0.4f, DROP_GAP = 3;

bool isPlayer(const SceneElement& element) {
    return element.eletype == ElementsManager::TYPE_PLAYER;
}

// A fake player is a monster that gets a player's portrait and no boss mark. It still counts as a
// monster for its drops, its level and its tip.
bool looksLikePlayer(const SceneElement& element) {
    return isPlayer(element) || ElementsManager::isFakePlayer(element.mdata.typeid_);
}

// The first match wins: a god of war is green even if its row has a display colour, and the listed
// monsters are red before quality or row is asked. Whatever has no row to go by is white.
Color monsterNameColor(const ElementData& monster) {
    const auto row = gameconfig::monsterVO().find(monster.typeid_);
    if (row && row->type() == MONSTER_CLASS_GOD_OF_WAR) return ui::color::green;
    if (contains(RED_NAMED_MONSTERS, monster.typeid_)) return ui::color::red;
    if (monster.monster_type == MONSTER_CLASS_CHILD) {
        const auto quality = gameconfig::children_quality().find(monster.children_quality);
        return quality ? ui::goodsColor(quality->color()) : ui::color::white;
    }
    return row ? ui::bossColor(row->displayColor()) : ui::color::white;
}

int64_t levelOf(const SceneElement& element) {
    const auto row = gameconfig::monsterVO().find(element.mdata.typeid_);
    // A monster's level comes from its table row, a player's from the element. Without a row the
    // element's own level serves.
    return row && !isPlayer(element) ? row->level() : element.mdata.level;
}

}  // namespace

void MainUIElementHeadView::build() {
    place("headBg",
          ui::newButton({.pictures = {"#mainui/elementheadbj.png"}, .shrinksWhenPressed = false, .onClick = [this] {
                             onTapped();
                         }}));
    place(get("headBg"), "buffBtn", Node::make<BuffButton>(false));
    every(1, &MainUIElementHeadView::refresh);
    listen<EventType::UPDATE_MONSTER_OWNER>(&MainUIElementHeadView::onOwnerChanged);
    listen<EventType::UNSELECT_ELEMENT_CHANGED>([this](const ReleasedElement& released) {
        // Type and id must both match. After the removal nothing here may touch the panel, which
        // may be gone.
        if (released.eletype == elementType_ && released.id == elementId_) removeFromParent();
    });
}

SceneElement* MainUIElementHeadView::target() const {
    return ElementsManager::getElement(elementType_, elementId_);
}

void MainUIElementHeadView::updateElementHead(int elementType, int64_t elementId) {
    // Selecting the same target again changes nothing, so the count towards the tip does not start
    // over.
    if (elementType == elementType_ && elementId == elementId_) return;
    elementType_ = elementType;
    elementId_ = elementId;
    select_time_ = 0;
    // The health bar goes too, because its look is fixed when it is made and the next target may
    // need the other one.
    for (const char* ofLastTarget : {"tipBox", "drops", "bossMark", "hp"}) removeChildByName(ofLastTarget);
    // `showIdentity` leaves the owner alone for whatever looks like a player, so the last
    // monster's owner would otherwise stay.
    showOwner({});

    if (const SceneElement* element = target()) {
        if (!looksLikePlayer(*element)) place("bossMark", AnimationManager::showEffect("bosstx"));
        if (!isPlayer(*element)) showDropItems(element->mdata.typeid_);
    }
    refresh();
}

void MainUIElementHeadView::refresh() {
    const SceneElement* element = target();
    // With the element gone, the panel keeps what it last showed.
    if (!element) return;
    const ElementData& data = element->mdata;
    // The test is for equality, so a target gets its tip once, even if the player closes it and
    // stays.
    if (!isPlayer(*element) && ++select_time_ == ACT_TIP_REFRESH) showActTip(data.typeid_);
    showIdentity(*element);

    BuffMap buffs;
    // Keyed by id: of two buffs with the same id the later one is shown.
    for (const auto& buff : data.state_buffs) buffs[buff.buff_id()] = buff;
    get<BuffButton>("buffBtn").show(std::move(buffs));
    // Made at the first refresh of a target and then reused; later calls just pass in new values.
    placeOnce("hp", [&] { return Node::make<MainUIHeadHp>(!looksLikePlayer(*element)); }).show(data.hp, data.max_hp);
}

void MainUIElementHeadView::showIdentity(const SceneElement& element) {
    const ElementData& data = element.mdata;
    // Only the label gets the masked name; `onTapped` hands the full one to the menu.
    Label& name = isPlayer(element) ? setText("name", ScreenMaps::maskedName(data.role_name), PLAYER_NAME_COLOR)
                                    : setText("name", data.monster_name, monsterNameColor(data));
    ui::shrinkToFit(name, NAME_WIDTH);
    setText("level", text::number(levelOf(element)));
    setShown({"portrait"}, looksLikePlayer(element));
    if (looksLikePlayer(element)) {
        setPicture("portrait", RoleModel::getRoleImg(data.category, RoleModel::PORTRAIT_HEAD, data.sex));
    } else {
        showOwner(data.owner_name);
    }
}

void MainUIElementHeadView::showOwner(const std::string& name) {
    setText("owner", name);
    setShown({"ownerBg", "ownerCaption", "owner"}, !name.empty());
}

void MainUIElementHeadView::showActTip(int64_t monsterTypeId) {
    const auto row = gameconfig::monsterVO().find(monsterTypeId);
    // A monster whose row names nowhere to jump to gets no tip, even if it has words for one.
    if (!row || row->opera().args.empty()) return;
    auto& tip = place("tipBox", ui::newView("MainUIElementHeadView.actTip"));
    tip.setHtml("words", HtmlUtil::fromDesign(row->tips_words()));
    tip.place("go", ui::newButton({.pictures = {"#common/monster_tips_btn.png"}, .caption = "前往", .fontSize = 18}))
        .onClick([&tip, jump = row->opera()] {
            tip.removeFromParent();
            jumpTo(jump);
        });
}

void MainUIElementHeadView::showDropItems(int64_t monsterTypeId) {
    const auto row = gameconfig::monsterVO().find(monsterTypeId);
    if (!row || row->fall().empty()) return;
    auto drops = ui::newRow(DROP_GAP);
    for (const int64_t typeId : row->fall()) {
        auto icon = Node::make<GoodsItem>(GoodsModel::create(typeId),
                                          GoodsItemOptions{.clickEnable = true, .scale = DROP_SCALE});
        drops->addItem(std::move(icon));
    }
    // The name matters: `updateElementHead` removes the row by it when the target changes.
    place("drops", std::move(drops));
}

void MainUIElementHeadView::onOwnerChanged(const MonsterOwner& owner) {
    if (elementType_ != ElementsManager::TYPE_MONSTER) return;
    // The element is told as well as the label, because the next refresh draws the owner from the
    // element's data again.
    if (auto* monster = ElementsManager::alreadyHaveMonster(owner.monsterid)) monster->updateOwner(owner.owner_name);
    if (owner.monsterid == elementId_) showOwner(owner.owner_name);
}

void MainUIElementHeadView::onTapped() {
    const SceneElement* element = target();
    // The menu is for real players; a tap on a monster, a fake player included, does nothing.
    if (!element || !isPlayer(*element)) return;
    showTargetMenu({.role_id = element->mdata.role_id, .role_name = element->mdata.role_name},
                   get("headBg").convertToWorldSpace({0, 0}));
}
