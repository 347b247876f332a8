/*
 * Keeps the slots in step with the saved shortcuts, the bag and the running cool-downs, and turns
 * presses into events. A slot's index, counted from 1, decides its nature: the lower ones cast
 * skills, the rest use items. Setting changes go through `refreshSlots`, which redraws the slots
 * that do not act on their saved id; bag changes go through `refreshItems`, which touches just the
 * grey and the counts. On a map change the bar may start auto-fight, at once or after a
 * count-down.
 */
#include "features/mainScreen/skillBar/SkillBar.h"

#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/skillBar/ShortcutSlot.h"
#include "features/mainScreen/skillBar/SkillBarEvents.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleModule.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/role/SkillModel.h"
#include "game/scene/MapFamilies.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneEvents.h"
#include "game/settings/SettingModel.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/CoolingManager.h"
#include "tables/cdType.h"
#include "tables/skillVO.h"
#include "ui/basics/Atlases.h"
#include "ui/notices/GuideTip.h"

namespace {

constexpr int SLOT_TAG_BASE = 1213;
constexpr int64_t SWITCH_SKILL_IDS[] = {102, 103, 107};
constexpr int64_t MEDICINE = 24000101, MEDICINE_PACK = 20500101;
constexpr int GUIDE_SECONDS = 3, GUIDE_TO_THE_LEFT = 5;

/// An item with several uses, and the shop's goods that replace it.
struct Stone {
    int64_t typeId;
    int64_t goodsId;
};
constexpr Stone STONES[] = {{20200101, 3002003}, {20400101, 3002004}, {23900001, 3002005}};

// Null when the item is no stone; otherwise it points into the constant table and stays valid.
const Stone* findStone(int64_t typeId) {
    return findIf(STONES, [&](const Stone& stone) { return stone.typeId == typeId; });
}

/// A pack stands in for the medicine that it holds.
GoodsPtr findUsable(int64_t typeId) {
    const BagModel& bag = BagModel::getInstance();
    // Loose medicine goes before a pack. For other items both entries are the same id, so the
    // second look finds nothing new.
    for (const int64_t each : {typeId, typeId == MEDICINE ? MEDICINE_PACK : typeId}) {
        if (GoodsPtr goods = bag.findFirst(each)) return goods;
    }
    return nullptr;
}

bool isGuideMap() {
    return GameUtil::isCurrMapNeedGuide(gameGlobal().map.mapId);
}

}  // namespace

SkillBar::SkillBar(const std::string& name) : BaseLayer({.layout = name}), name_(name) {
    ui::usePlist(*this, "mainui");
}

void SkillBar::build() {
    // Slots and button are handed to `arrange`, which is pure virtual here, so this work cannot be
    // done in the constructor.
    createSlots();
    createGuajiBtn();

    listen<EventType::SKILL_CD_START>([this](const CoolingStart& cooling) { updateSkillCD(cooling); });
    listen<EventType::SKILL_OPEN>(&SkillBar::switchSkill);
    listen<EventType::USED_ITEM_SERVER_TIME>(&SkillBar::showItemCooling);
    listenAny({EventType::SYSTEM_CONFIG_CHANGE, EventType::UPDATE_MAIN_UI_SKILL_VIEW}, &SkillBar::refreshSlots);
    listen<EventType::CLEAR_SKILL_SHORT_CUT>([this] {
        // Redrawn and then forgotten, the skills keep their icons but do nothing. The next
        // `refreshSlots` finds that they do not act and redraws them, which brings them back to
        // life.
        for (int index = 1; isSkillSlot(index); ++index) {
            updateSkillButtonIcon(index);
            slot(index).forget();
        }
    });
    listen<EventType::CHANGED_MAP>([this] { onMapChanged(); });
    listen<EventType::TO_AUTO_FIGHT>([this](const AutoFightSwitch& request) { showAutoFight(request.value); });
    listen<EventType::SHOW_GUAJI_BUTTON>(
        [this](const AutoFightButton& button) { autoFightBtn().setVisibleEnable(button.isShow); });
    watch(BagModel::getInstance().listApplied, &SkillBar::refreshItems);
}

bool SkillBar::isSkillSlot(int index) {
    return index <= SkillModel::SKILL_SLOT_COUNT;
}

bool SkillBar::isSwitchSkill(int64_t sid) {
    return contains(SWITCH_SKILL_IDS, sid);
}

void SkillBar::offerToGuide(Node& node, const std::string& tag) const {
    callHook(mainUIHooks().setGuideObject, name_, node, tag);
}

// --- The slots

void SkillBar::createSlots() {
    for (int index = 1; index <= SLOT_COUNT; ++index) {
        auto made = Node::make<ShortcutSlot>(SlotLook{}, [this, index](int64_t id) {
            if (!isSkillSlot(index)) return useItem(id);
            if (gameconfig::skillVO().contains(id)) castSkill(id);
        });
        made->setName(fmt::format("shortcutbtn{}", index));
        made->setTag(SLOT_TAG_BASE + index);
        if (gameGlobal().isDebug) ui::addCentered(*made, ui::newLabel(fmt::format("键{}", index), 18, ui::color::dim));
        // The plain pointer is stored before the slot is moved away, and `slot(index)` below
        // already reads it from this list.
        slots_.push_back(made.get());
        arrange(std::move(made));
        offerToGuide(slot(index), slot(index).getName());
    }
    // Must follow the loop: drawing one item slot runs `refreshItems` over all the item slots, and
    // `at` throws for one not yet made.
    refreshSlots();
}

void SkillBar::refreshSlots() {
    for (int index = 1; index <= SLOT_COUNT; ++index) {
        // A slot that already acts on its saved id is left alone. Redrawing an item slot would
        // wipe its cool-down, which nothing in `updateSkillButtonIcon` restores.
        if (!slot(index).actsOn(SettingModel::getInstance().getSystemSkillkeyByIndex(index)))
            updateSkillButtonIcon(index);
    }
    updateAutoEffect();
}

void SkillBar::updateSkillButtonIcon(int index) {
    slot(index).clear();
    if (isSkillSlot(index)) return drawSkill(index);
    const int64_t typeId = SettingModel::getInstance().getSystemSkillkeyByIndex(index);
    if (typeId != 0) slot(index).show(typeId, itemIcon(typeId), false);
    refreshItems();
}

void SkillBar::drawSkill(int index) {
    const auto defaultList = SkillModel::getDefaultSkillIdList();
    const int64_t* classSkill = nth(defaultList, index);
    // A default skill that is not learnt yet takes the slot over, grey and locked, whatever id is
    // saved for it. Without a default skill at this index the slot is not locked.
    const bool locked = classSkill && !SkillModel::getInstance().hasSkill(*classSkill);
    const int64_t sid = locked ? *classSkill : SettingModel::getInstance().getSystemSkillkeyByIndex(index);
    if (sid == 0) return;

    const auto skill = gameconfig::skillVO().find(sid);
    // An id without a row gets a stock icon, and a press on it casts nothing.
    slot(index).show(sid, skill ? skillIcon(sid) : "icon/skill/1601.png", locked);
    if (Node* icon = slot(index).btnImg(); icon && skill && gameGlobal().isDebug) {
        auto& name =
            ui::addChild(*icon, ui::newStrokeLabel(skill->name(), 19, ui::color::white), {icon->getWidth() / 2, 4});
        ui::shrinkToFit(name, icon->getWidth());
    }
    resumeCooling(slot(index));
}

std::string SkillBar::itemIcon(int64_t typeId) const {
    return fmt::format("icon/skill/{}.png", typeId);
}

void SkillBar::refreshItems() {
    for (int index = SkillModel::SKILL_SLOT_COUNT + 1; index <= SLOT_COUNT; ++index) {
        ShortcutSlot& item = slot(index);
        if (!item.btnImg()) continue;
        // Grey is a matter of looks: the slot still acts, so a press on a missing stone reaches
        // `useItem` and from there `onStoneMissing`.
        item.btnImg()->setGrey(!findUsable(item.id()));
        if (findStone(item.id())) item.showUses(BagModel::getInstance().getGoodsRemainTimesByTypeid(item.id()));
    }
}

void SkillBar::castSkill(int64_t sid) {
    dispatchEvent<EventType::SKILL_START>(sid);
}

void SkillBar::useItem(int64_t typeId) {
    if (const GoodsPtr goods = findUsable(typeId)) {
        dispatchEvent<EventType::REQUEST_USE_GOODS>(goods);
    } else if (const Stone* stone = findStone(typeId)) {
        onStoneMissing(stone->goodsId);
    }
}

void SkillBar::switchSkill(const SkillSwitch& request) {
    const LearntSkill* skill = SkillModel::getInstance().skill_list.find(request.sid);
    if (!skill || !isSwitchSkill(request.sid) || !hearsSwitchOf(request.sid)) return;
    // A request without a value flips the switch, one with a value sets it.
    SkillModel::getInstance().setOpened(request.sid, request.opened.value_or(!skill->opened));
    updateAutoEffect();
}

// --- Cool-downs

void SkillBar::updateSkillCD(const CoolingStart& cooling) {
    for (int index = 1; isSkillSlot(index); ++index) {
        // The loop goes on after a match, because two slots may hold the same skill.
        if (slot(index).id() == cooling.sid) slot(index).showCooling(cooling.totalTime, cooling.hasGoTime);
    }
}

void SkillBar::resumeCooling(ShortcutSlot& slot) {
    if (const auto cooling = CoolingManager::getCoolingByName(CoolingManager::skillName(slot.id()))) {
        // The time gone is worked back from the end: with a total of 2000, an end at 10000 and a
        // clock at 9500, 500 is left, so 1500 has gone.
        slot.showCooling(cooling->totalTime, cooling->totalTime - (cooling->endTime - getTimer()));
    }
}

void SkillBar::showItemCooling(int64_t typeId) {
    const auto item = gameconfig::itemVO().find(typeId);
    const auto group = item ? gameconfig::cdType().find(item->useCD()) : std::nullopt;
    if (!group) return;
    for (int index = SkillModel::SKILL_SLOT_COUNT + 1; index <= SLOT_COUNT; ++index) {
        if (slot(index).id() == typeId) slot(index).showCooling(group->cd(), 0);
    }
}

// --- Auto-fight and maps

void SkillBar::createGuajiBtn() {
    auto button = ui::newCustomButton("#mainui/mainui_guaji.png", [this] {
        BattleModule::toggleAutoFight();
        ui::removeSelf(guajiGuideAni_);
    });
    button->setName("guajiBtn");
    // Kept before the move, since `showAutoFight` below reaches the button through this pointer.
    autoFightBtn_ = button.get();
    arrange(std::move(button));
    showAutoFight(BattleModule::isAutoFight());
}

void SkillBar::showAutoFight(bool on) {
    autoFightBtn().changeBtnImg({.normal = on ? "#mainui/mainui_quxiaoguaji.png" : "#mainui/mainui_guaji.png"});
}

// The order of the tests decides the outcome: a temple map, or an instance that the hook names,
// starts the fight at once, and what remains of the guide maps gets the tip with its count-down. A
// call while a tip is up takes it down and adds no other.
void SkillBar::showAutoFightGuide() {
    const int64_t mapId = gameGlobal().map.mapId;
    if (!isGuideMap() || BattleModule::isAutoFight()) return ui::removeSelf(guajiGuideAni_);
    if (MapFamilies::is(MapFamily::Temple, mapId)) return BattleModule::setAutoFight(true);
    if (guajiGuideAni_) return ui::removeSelf(guajiGuideAni_);
    if (callHook(skillBarHooks().isInstanceWithoutCountDown, mapId)) return BattleModule::setAutoFight(true);

    const GuideCountDown countDown{.cdTime = GUIDE_SECONDS, .cdText = "秒后自动挂机", .cbFunc = [] {
                                       // During the count-down the player may press the button or
                                       // leave the map, so both conditions are asked again at its
                                       // end.
                                       if (!BattleModule::isAutoFight() && isGuideMap())
                                           BattleModule::setAutoFight(true);
                                   }};
    guajiGuideAni_ = ui::addCentered(autoFightBtn(), ui::newGuideTip({.dir = GUIDE_TO_THE_LEFT, .cdInfo = countDown}));
}

void SkillBar::onMapChanged() {
    showAutoFightGuide();
    // A SHOW_GUAJI_BUTTON event may have hidden the button before; arriving in the main city
    // brings it back.
    if (gameGlobal().map.mapId == MAIN_CITY_MAP_ID) autoFightBtn().setVisibleEnable(true);
    setKuaFuMap();
}

void SkillBar::setKuaFuMap() {
    for (int index = SkillModel::SKILL_SLOT_COUNT + 1; index <= SLOT_COUNT; ++index) {
        // Set on each map change, both ways, so that the item slots return after such a map is
        // left.
        slot(index).setVisible(!GameUtil::isKuaFuMap());
    }
}
