// The items whose use is something other than the general request.

#include "base/Text.h"
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/itemUse/ItemUseController.h"
#include "game/items/BagModel.h"
#include "game/items/ItemConstant.h"
#include "game/role/RoleModel.h"
#include "runtime/Hook.h"
#include "runtime/state/DataGlobal.h"
#include "tables/buffVO.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int64_t EXCHANGE_TOKEN = ItemId::HOLIDAY_TOKEN, WARDROBE_TOKEN = 20000615, FIRST_FEAST = 20503021,
                  LAST_FEAST = 20503028;
constexpr int ACTIVITY_EXCHANGE_TAB = 3, WARDROBE_TOKEN_TAB = 8, CHILD_SKILL_TAB = 3;
constexpr double FEAST_DELAY = 2;
/// The value of the buff table's `override` with which a buff replaces another of its type.
constexpr int64_t BUFF_REPLACES = 4;

// The id is captured by value because the predicate lives on in the route table after this call.
auto ofType(int64_t typeId) {
    return [typeId](const GoodsModel& goods) { return goods.typeId() == typeId; };
}

auto ofKind(int64_t kind) {
    return [kind](const GoodsModel& goods) { return goods.kind() == kind; };
}

bool isSpecialRing(const GoodsModel& goods) {
    return RoleModel::isSpecialRing(goods.kind());
}

// Goes by the first decimal digit of the kind: 101 and 15 match, 201 does not. The test is broad,
// so narrower ones that may overlap with it have to stand earlier in the table.
bool isOrdinaryWear(const GoodsModel& goods) {
    return text::number(goods.kind()).starts_with('1');
}

bool isSpecialWear(const GoodsModel& goods) {
    return goods.isShenhunEquip() || goods.isShouHunEquip() || goods.isZhenYingEqiup() || goods.isLingEquip();
}

// Both ends of the range count.
bool isFeast(const GoodsModel& goods) {
    return goods.typeId() >= FIRST_FEAST && goods.typeId() <= LAST_FEAST;
}

// Ignores the goods and the count: the panel learns only which tab to show.
auto opensTab(EventType event, int tab) {
    return [event, tab](const GoodsPtr&, int64_t) { openPanel(event, {.index = tab}); };
}

template <EventType Event>
void openWithGoods(const GoodsPtr& goods, int64_t) {
    openPanel<Event>(goods);
}

void wear(const GoodsPtr& goods, int64_t) {
    dispatchEvent<EventType::REQUEST_LOAD_EQUIP>(goods);
}

// Takes the place of plain wearing, so that a seal is refused with a tip until the hook reports
// the system open.
void wearSeal(const GoodsPtr& goods, int64_t count) {
    if (!callHook(BagHooks::getInstance().isMagicSealOpen)) return ui::showTip("魔印系统暂未开启");
    wear(goods, count);
}

void openRing(const GoodsPtr& goods, int64_t) {
    openPanel(EventType::OPEN_CLOSE_SPECIAL_RING_VIEW,
              {.index = RoleModel::getSpecialRingIndexByKindid(goods->kind())});
}

void chooseReceiver(const GoodsPtr& goods, int64_t) {
    openPanel(EventType::OPEN_SELECT_FLOWER_TARGET_VIEW, {.data = goods->typeId()});
}

void giveSpouseFlowers(const GoodsPtr& goods, int64_t) {
    if (dataGlobal().isSingleMan) return ui::showTip("目前单身状态无法献花");
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_FLOWER_VIEW, {.data = goods->typeId()});
}

void openLoginWelfare(const GoodsPtr& goods, int64_t) {
    openPanel(EventType::OPEN_CLOSE_LOGINWELFARE_VIEW, {.id = goods->id()});
}

void teachChild(const GoodsPtr&, int64_t) {
    if (dataGlobal().childrenNum <= 0) return ui::showTip("您还没生育子女");
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW, {.index = CHILD_SKILL_TAB});
}

// The item's attack column holds the id of the buff it gives. The answer is true only if that buff
// is of the replacing sort and a different buff of its type is active: with buff 12 active, an
// item giving buff 11 of the same type would replace it, but another 12 would not. An unknown buff
// id counts as no replacement.
bool wouldReplaceABuff(const GoodsModel& goods) {
    const auto row = gameconfig::buffVO().find(goods.itemConfig().attack());
    if (!row || row->cell("override").asInt() != BUFF_REPLACES) return false;
    const auto* active =
        findIf(myRole().buffs(), [&](const auto& buff) { return buff.buff_type() == row->buff_type(); });
    return active && active->buff_id() != row->buff_id();
}

}  // namespace

// useGoods() takes the first route that applies, so the order below is part of the behaviour.
// Rings stand before ordinary wear, for instance, because a ring whose kind begins with 1 would
// otherwise be worn at once instead of opening its panel. The actions keep this and are stored in
// the controller's own table.
std::vector<ItemRoute> ItemUseController::standardRoutes() {
    // Keeps the id and not the goods, since the stack may be gone by the time the player confirms.
    const auto changeSex = [this](const GoodsPtr& goods, int64_t) {
        ui::confirm("使用后，性别将会改变，是否继续使用？", guard([this, id = goods->id()] { useIfStillHeld(id, 1); }));
    };
    return {
        {isSpecialRing, openRing},
        {isOrdinaryWear, wear},
        {ofType(EXCHANGE_TOKEN), opensTab(EventType::OPEN_CLOSE_EXCHANGE_VIEW, ACTIVITY_EXCHANGE_TAB)},
        {&GoodsModel::isFlower, chooseReceiver},
        {&GoodsModel::isMarriageFlower, giveSpouseFlowers},
        {&GoodsModel::isMoYinEquip, wearSeal},
        {isSpecialWear, wear},
        {isFeast, [this](const GoodsPtr& goods, int64_t) { jieriDacanUseGoods(goods); }},
        {ofKind(ItemKind::BUFF), std::bind_front(&ItemUseController::userBuffItem, this)},
        {ofType(ItemId::HORN), openWithGoods<EventType::OPEN_CLOSE_CHAT_LABA_VIEW>},
        {ofType(WARDROBE_TOKEN), opensTab(EventType::OPEN_CLOSE_WARDROBE_VIEW, WARDROBE_TOKEN_TAB)},
        {ofType(ItemId::TRANSFER_STONE), openWithGoods<EventType::OPEN_CLOSE_TRANSFER_STONE_VIEW>},
        // Only the battle pets' own route can activate one.
        {ofKind(ItemKind::BATTLE_PET), [](const GoodsPtr&, int64_t) { ui::showNotOpenTip(); }},
        {&GoodsModel::isZhaoHuanKind, [this](const GoodsPtr& goods, int64_t) { sendUseGoodsHandler(*goods, 1); }},
        {ofKind(ItemKind::LOGIN_WELFARE), openLoginWelfare},
        {ofKind(ItemKind::TREASURE_MAP), openWithGoods<EventType::OPEN_CLOSE_TREASUREFBMAP_VIEW>},
        {ofKind(ItemKind::SECRET_SCROLL), openWithGoods<EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW>},
        {ofKind(ItemKind::CHILD_SKILL_BOOK), teachChild},
        {ofKind(ItemKind::SEX_CHANGE), changeSex},
        {ofKind(ItemKind::CHOICE_BOX), openWithGoods<EventType::OPEN_CLOSE_BOXSELECT_VIEW>},
    };
}

// Looks the goods up afresh after a question and does nothing if they have left the bag. It calls
// sendUseGoodsHandler() and not useGoods(), because matching the routes again would lead back to
// the same question.
void ItemUseController::useIfStillHeld(int64_t goodsId, int64_t count) {
    if (const GoodsPtr goods = BagModel::getInstance().getBagGoodsById(goodsId)) sendUseGoodsHandler(*goods, count);
}

// Without a conflict the request goes out at once. Otherwise the first button keeps its defaults
// and only the second sends, with the count chosen before the question.
void ItemUseController::userBuffItem(const GoodsPtr& goods, int64_t count) {
    if (!wouldReplaceABuff(*goods)) return sendUseGoodsHandler(*goods, count);
    ui::createAlertView(
        {.desc = HtmlUtil::escape("你已拥有同类型的buff,是否使用" + goods->itemConfig().name() + "来覆盖?"),
         .btns = {{}, {.action = guard([this, id = goods->id(), count] { useIfStillHeld(id, count); })}},
         .alertTag = "d1eleteGoods",
         .needCheckBox = false});
}

void ItemUseController::jieriDacanUseGoods(const GoodsPtr& goods) {
    // The insert fails while a use of this type is waiting, so repeated uses within the delay end
    // in a single request.
    if (!pendingFeastByType_.insert(goods->typeId()).second) return;
    after(FEAST_DELAY, [this, id = goods->id(), typeId = goods->typeId()] {
        // Erased before the lookup, so that the type can be used again even if the stack has
        // vanished.
        pendingFeastByType_.erase(typeId);
        if (const GoodsPtr stack = BagModel::getInstance().getBagGoodsById(id))
            sendUseGoodsHandler(*stack, stack->num());
    });
}
