/*
 * Decides which buttons an item's tip offers and what each one does when pressed. buttonsFor has
 * getBtnkindName pick one list by what the item is and where its record says it lies, then drops
 * the buttons whose condition rejects the item, so the order written in a list is the order of the
 * result. The actions change nothing themselves: they send an event or open a panel, with the
 * item, its record or a small struct as payload. Where an alert comes between the press and the
 * request, the callback holds a copy of the item made by GoodsTip::copyOf.
 */
#include "game/widgets/tip/GoodsTipConfig.h"

#include "base/Text.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemHooks.h"
#include "game/items/ShowGoodsEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/Travel.h"
#include "game/social/SocialRequests.h"
#include "game/util/Equipment.h"
#include "runtime/Hook.h"
#include "runtime/state/DataGlobal.h"
#include "tables/sysVipOpenLevel.h"
#include "ui/windows/AlertView.h"

namespace {

using enum EventType;
using GameUtil::isBetweenArea;

// Key of the sysVipOpenLevel row whose mvip is the month card level from which putInDepot works
// without a walk to the keeper.
constexpr int64_t REMOTE_DEPOT_PRIVILEGE = 1;
constexpr int64_t DEPOT_KEEPER_NPC = 10000217;
constexpr int STALL_LEVEL = 60;
constexpr int FACTION_RECYCLE_TAB = 4;
constexpr int THUNDER_ADVANCE_TAB = 3, THUNDER_RECYCLE_TAB = 4;

// --- Actions

template <EventType E>
void request(const GoodsPtr& goods) {
    ask<E>(goods);
}

template <EventType E>
void openWithGoods(const GoodsPtr& goods) {
    openPanel<E>(goods);
}

template <EventType E>
void openWithRecord(const GoodsPtr& goods) {
    openPanel<E>(goods->record());
}

// Putting on and taking off share one event; the tag in the payload is what tells them apart.
template <HorcruxWearing::Tag TAG>
void wearHorcrux(const GoodsPtr& goods) {
    ask<M_HORCRUX_PUTON_PUTOUT>(HorcruxWearing{TAG, goods});
}

void wear(const GoodsPtr& goods) {
    // Index 0 means that the item is no special ring and goes on to the ordinary equip request.
    // Any other index opens the ring view at that index, and no request is sent from here.
    const int ring = RoleModel::getSpecialRingIndexByKindid(goods->p_goods().type);
    if (ring != 0) return openPanel(OPEN_CLOSE_SPECIAL_RING_VIEW, {.index = ring});
    request<REQUEST_LOAD_EQUIP>(goods);
}

void use(const GoodsPtr& goods) {
    // Items without a cost to confirm are requested at once; the others only from the alert's
    // second button.
    if (!goods->costNeedShowAlert()) return request<REQUEST_USE_GOODS>(goods);
    const auto& row = goods->itemConfig();
    // The alert may be answered long after this function has returned, so the callback owns a copy
    // of the item instead of referring to goods.
    const auto open = [box = GoodsTip::copyOf(*goods)] { request<REQUEST_USE_GOODS>(box); };
    ui::createAlertView(
        {.desc = HtmlUtil::fill("%s需要消耗%d钻石才能开启，是否确定要开启？", {row.name(), row.reserveField()}),
         .btns = {{}, {"", open}},
         .alertTag = "yanhuatips",
         .needCheckBox = false});
}

void putInDepot(const GoodsPtr& goods) {
    // A player whose month card level reaches the table's value deposits from anywhere. Below it
    // no request is sent: the alert offers to walk to the keeper, and the errand carries a copy of
    // the item for use on arrival.
    if (dataGlobal().month_vip_lv >= gameconfig::sysVipOpenLevel().at(REMOTE_DEPOT_PRIVILEGE).mvip())
        return request<REQUSET_PUT_DEPOT>(goods);
    const auto go = [errand = DepotErrand{GoodsTip::copyOf(*goods)}] {
        GameUtil::findNpcAndOpen(DEPOT_KEEPER_NPC, errand);
    };
    ui::createAlertView({.desc = "你现在还不是至尊月卡会员,不能打开随身仓库，需要在仓库保管员旁边才能放入物品！",
                         .btns = {{"前往仓库", go}},
                         .alertTag = "cangkutag"});
}

void openFactionRecycle(const GoodsPtr&) {
    openPanel(OPEN_CLOSE_FACTION_EQUIP_VIEW, {.index = FACTION_RECYCLE_TAB});
}

void openThunderAdvance(const GoodsPtr&) {
    openPanel(OPEN_CLOSE_LEI_TIN_EQUIP_VIEW, {.index = THUNDER_ADVANCE_TAB});
}

void openThunderRecycle(const GoodsPtr&) {
    openPanel(OPEN_CLOSE_LEI_TIN_EQUIP_VIEW, {.index = THUNDER_RECYCLE_TAB});
}

void openAdvance(const GoodsPtr& goods) {
    // The panel's loadposition is filled with the item's kind; the loadposition in the record is
    // not read here.
    openPanel<OPEN_CLOSE_EQUIPADVANCE_VIEW>({.equipId = goods->typeId(), .loadposition = goods->kind()});
}

void fetchTreasure(const GoodsPtr& goods) {
    ask<FETCH_ITEM_TREASURE_BAG>(goods->id());
}

// --- Conditions

bool canSell(const GoodsModel& goods) {
    // A sell price of 0 marks an item that cannot be sold, whatever else it is.
    return goods.itemConfig().sellPrice() != 0 && !goods.isQinglongEquip();
}

bool canTakeOff(const GoodsModel& goods) {
    return !RoleModel::isSpecialRing(goods.kind()) && !GameUtil::isEquipToken(goods) && !goods.isShenhunEquip();
}

bool canAdvance(const GoodsModel& goods) {
    return goods.isZhenYingEqiup() && !goods.isFangDingEqiup();
}

bool isStack(const GoodsModel& goods) {
    return goods.num() >= 2;
}

bool canBatchUse(const GoodsModel& goods) {
    // Both conditions must hold: a single piece of a batch item keeps only the plain use button,
    // since isStack asks for at least two.
    return goods.itemConfig().batchUse() == 1 && isStack(goods);
}

// --- Buttons that several contexts have

GoodsTipButton depotButton() {
    return {"放入仓库", putInDepot, [](const GoodsModel& goods) { return goods.itemConfig().canDepot() == 1; }};
}

GoodsTipButton stallButton() {
    // Bound items never get this button, and neither does a role below STALL_LEVEL: an unbound
    // piece is left without it at level 59 and has it at level 60.
    return {"上架", request<REQUEST_PUT_STALL_EQUIP>,
            [](const GoodsModel& goods) { return !goods.p_goods().bind && myRole().level() >= STALL_LEVEL; }};
}

GoodsTipButton infusionButton() {
    return {"注灵", openWithRecord<OPEN_CLOSE_ZHULIN_VIEW>,
            [](const GoodsModel& goods) { return isBetweenArea(188, 193, goods.kind()); }};
}

GoodsTipButton showButton(int from) {
    // from is captured by value, because the action runs after this function has returned.
    return {"展示", [from](const GoodsPtr& goods) { ask<REQUEST_SHOW_EQUIP>(GoodsToShow{from, goods}); }};
}

GoodsTipButton discardButton(const char* label) {
    return {label, request<REQUEST_DELETE>,
            [](const GoodsModel& goods) { return goods.itemConfig().isCanDestory() != 0; }};
}

// --- Contexts

GoodsTipButtons equipInBag() {
    // Both recycle buttons carry the same label but open different views; their conditions decide
    // which of them remains. An item that met neither would show no recycle button.
    return {
        {"使用", wear},
        infusionButton(),
        depotButton(),
        stallButton(),
        {"回收", openFactionRecycle, &GoodsModel::isZhenYingEqiup},
        {"回收", openThunderRecycle, &GoodsModel::isRizAvoEquip},
        showButton(SHOW_GOODS_FROM_BAG),
        {"卖出", request<REQUEST_SELL_GOODS>, canSell},
        discardButton("丢弃"),
    };
}

GoodsTipButtons equipInRole() {
    // What is worn can be neither sold, stored, put on the stall nor discarded from its tip; it
    // has to be taken off first, which canTakeOff refuses for special rings, equip tokens and
    // isShenhunEquip pieces.
    return {
        {"升级", openAdvance, canAdvance},
        {"进阶", openThunderAdvance, &GoodsModel::isRizAvoEquip},
        {"卸 下", request<REQUEST_UNLOAD_EQUIP>, canTakeOff},
        infusionButton(),
        showButton(SHOW_GOODS_FROM_ROLE),
    };
}

GoodsTipButtons notEquipInBag() {
    return {
        {"使 用", use},
        {"批 量", openWithGoods<OPEN_CLOSE_GOODS_BATCH_USE_VIEW>, canBatchUse},
        {"拆分", openWithGoods<OPEN_CLOSE_SPLIT_ITEMS_VIEW>, isStack},
        depotButton(),
        discardButton("丢 弃"),
        showButton(SHOW_GOODS_FROM_BAG),
        {"出 售", request<REQUEST_SELL_GOODS>, canSell},
    };
}

GoodsTipButtons childrenEquipInBag() {
    return {
        {"使用", request<CHILDREN_EQUIP_LOAD>},
        {"升级", openWithRecord<OPEN_CLOSE_CHILDREN_EQUIP_UPGRADE_VIEW>},
        depotButton(),
        stallButton(),
        showButton(SHOW_GOODS_FROM_BAG),
        {"卖出", request<REQUEST_SELL_GOODS>, canSell},
        discardButton("丢弃"),
    };
}

GoodsTipButton wardrobeButton(const GoodsRecord& record) {
    if (record.isEquipped) return {"卸下", request<WARDROBE_UNLOAD>};
    return {"使用", request<WARDROBE_LOAD>};
}

GoodsTipButton horcruxButton(const GoodsRecord& record) {
    const ItemHooks& hooks = ItemHooks::getInstance();
    // Sharing is asked first, so while the hook says yes the button neither puts on nor takes off,
    // even for a horcrux that is worn.
    if (callHook(hooks.isSharingHorcrux)) return {"分 享", request<M_HORCRUX_SHARE>};
    if (record.isPutOn) return {"卸 下", wearHorcrux<HorcruxWearing::Tag::PutOut>};
    // Only the put-on button has a guide. Its condition is handed over as a function instead of
    // being called here, so the answer is the one that holds when the tip asks for it.
    return {.labelName = "穿 戴",
            .action = wearHorcrux<HorcruxWearing::Tag::PutOn>,
            .guideText = "点击穿戴魂器",
            .isShowGuideFn = hooks.isHorcruxWearGuideDue.function()};
}

/// All the buttons of the item's context, shown or not.
GoodsTipButtons getBtnkindName(const GoodsModel& goods) {
    const GoodsRecord& record = goods.p_goods();
    const bool worn = record.loadposition != 0;
    // A worn item counts as lying in no bag, whatever its bagid says.
    const auto liesIn = [&](BagId bag) { return !worn && record.bagid == bag; };

    // The first rule that matches wins, so their order matters. An item of kind 520 gets just its
    // wardrobe button, even if its record places it in a bag that a later rule handles.
    if (isBetweenArea(501, 599, goods.kind())) return {wardrobeButton(record)};
    if (liesIn(BAG_ID_TREASURE_DEPOT)) return {{"提取", fetchTreasure}};
    if (goods.isHorcrux()) return {horcruxButton(record)};
    // Before the children's rule: a child's piece in the warehouse could otherwise never be taken out again.
    if (liesIn(BAG_ID_DEPOT)) return {{"取出物品", request<REQUEST_PUT_BAG>}};
    // Both depots have been dealt with above, so a child's piece that is not in the main bag is
    // offered only for taking off.
    if (goods.isChildrenEquip()) {
        return liesIn(BAG_ID_MAIN) ? childrenEquipInBag() : GoodsTipButtons{{"卸下", request<CHILDREN_EQUIP_UNLOAD>}};
    }
    if (liesIn(BAG_ID_MAIN)) return goods.isEquipGoods() ? equipInBag() : notEquipInBag();
    // Anything left over, such as equipment that is neither worn nor in a bag named above, gets an
    // empty list and so a tip without buttons.
    return worn && goods.isEquipGoods() ? equipInRole() : GoodsTipButtons{};
}

}  // namespace

GoodsTipButtons GoodsTipConfig::buttonsFor(const GoodsModel& goods) {
    GoodsTipButtons buttons = getBtnkindName(goods);
    // A button without a condition stays. The conditions are run once, against the item as it is
    // now; a tip that should follow later changes has to call buttonsFor again.
    std::erase_if(buttons, [&](const auto& button) { return button.isShowBtnFn && !button.isShowBtnFn(goods); });
    return buttons;
}

GoodsPtr GoodsTip::copyOf(const GoodsModel& goods) {
    // The copied model is then given a record newly made from the present one, so the copy does
    // not depend on the record that the original holds.
    auto copy = std::make_shared<GoodsModel>(goods);
    copy->setRecord(makeRecord(goods.p_goods()));
    return copy;
}
