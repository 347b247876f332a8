/*
 * Connects the bag's signals to what should follow from them. A new record goes through
 * checkAutoTip(), which uses it, offers it or lets it be, while changes in the contents refresh
 * the main screen's pushes. Purchases and the making of room wait behind timers, so that many
 * signals in a row end in one look at the bag as it is by then. init() makes all these
 * connections; the free functions above it hold the rules about privileges, fitness and comparison
 * that the methods share.
 */
#include "features/inventory/reactions/BagReactions.h"

#include <fmt/format.h>

#include "config/derived/Shops.h"
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/itemUse/ItemUseController.h"
#include "features/inventory/recycle/RecycleModel.h"
#include "features/inventory/shop/ShopController.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ShopPrices.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/role/SkillModel.h"
#include "game/scene/Travel.h"
#include "game/settings/SettingModel.h"
#include "game/util/Equipment.h"
#include "runtime/Hook.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/util/UserKeys.h"
#include "tables/equipAttrVO.h"
#include "tables/sysVipOpenLevel.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(BagReactions)

namespace {

/// Rows of `sysVipOpenLevel`.
enum Privilege { BAG_REACTIONS_REMOTE_RECYCLE = 3, BUY_MEDICINE = 5, BUY_GINSENG = 6 };
/// The player's switches for the two purchases.
constexpr int MEDICINE_SWITCH = 4, GINSENG_SWITCH = 5;

// Room is made from 20 free cells down and the push appears from 10 down, so recycling and
// composing get their turn before the player is bothered.
constexpr int NEARLY_FULL_CELLS = 10, MAKE_ROOM_CELLS = 20;
constexpr int AUTO_BUY_LEVEL = 30, MEDICINE_PUSH_LEVEL = 50;
constexpr double CHECK_DELAY = 0.5;
constexpr int64_t MEDICINE_GOODS_ID = 3001001, MEDICINE_BATCH = 500;
constexpr int64_t GINSENG = 20300103;
constexpr int64_t LEVEL_DRUG = 22010004, LEVEL_DRUG_KIND = 200, LEVEL_DRUG_LEVEL_LIMIT = 3000;
constexpr int64_t BAG_REACTIONS_RECYCLE_NPC = 10000216;
constexpr int64_t LAST_AUTO_RECYCLE_ID = 20;
constexpr int AUTO_COMPOSE_COUNT = 30;

// One kind of equipment that can be composed by itself: the setting that allows it, the test that
// counts its pieces, and the number sent with the order.
struct ComposeLine {
    const char* option;
    bool (GoodsModel::*holds)() const;
    int64_t titleType;
};
constexpr ComposeLine COMPOSE_LINES[] = {
    {"auto_compose_qinglong", &GoodsModel::isQinglongEquip, 38},
    {"auto_compose_shengxiao", &GoodsModel::isZodiac, 21},
};

BagModel& bag() {
    return BagModel::getInstance();
}

int64_t vipNeededFor(Privilege privilege) {
    return gameconfig::sysVipOpenLevel().at(privilege).vip();
}

bool hasPrivilege(Privilege privilege) {
    return myRole().free_vip_level() >= vipNeededFor(privilege);
}

bool mayAutoBuy(Privilege privilege, int playerSwitch) {
    // These are all plain reads, so a purchase can be ruled out before any shop row is looked up;
    // a full bag rules it out too.
    return myRole().level() >= AUTO_BUY_LEVEL && hasPrivilege(privilege) && !bag().isBagFull() &&
           SettingModel::getInstance().getSystemReserved_ByIndex(playerSwitch);
}

/// Every cell is 0 for equipment without requirements.
gameconfig::equipAttrVORow requirementsOf(const GoodsModel& goods) {
    return gameconfig::equipAttrVO().find(goods.typeId()).value_or(gameconfig::equipAttrVORow());
}

bool fitsMyClassAndFaction(const GoodsModel& goods) {
    const int faction = myRole().faction_id();
    // A role without a faction has id 0 and fails for faction equipment even if the item's own
    // cell is 0 as well.
    return goods.fitsMyClass() &&
           (!goods.isZhenYingEqiup() || (faction != 0 && faction == goods.itemConfig().faction_id()));
}

/// Nothing while the slot is empty.
std::optional<bool> beatsWorn(const GoodsModel& goods) {
    const GoodsPtr worn = WornModel::getInstance().getEquipModelOnSameLoadposition(goods);
    if (!worn) return std::nullopt;
    // Strictly less: a piece as strong as the worn one doesn't beat it.
    return worn->itemConfig().combatPower() < goods.itemConfig().combatPower();
}

// Decides whether new goods open the quick-use panel. An empty slot counts as beaten here, so a
// first piece for it is offered, while earnsRedDot() reads the same case as not beaten.
bool isWorthOffering(const GoodsModel& goods, bool noCompare) {
    // A skill book for the role's class is settled here by whether its skill is still unknown,
    // whatever isOpenFrame() says.
    if (goods.kind() == ItemKind::SKILL_BOOK && goods.fitsMyClass())
        return !SkillModel::getInstance().hasSkill(SkillModel::getSidByBookid(goods.typeId()));
    if (!goods.itemConfig().isOpenFrame()) return false;
    // With noCompare set, equipment skips this whole block: not just the comparison with the worn
    // piece but also grade, level, class and faction.
    if (goods.isEquipGoods() && !noCompare) {
        const auto need = requirementsOf(goods);
        return myRole().grade() >= need.equipGrade() && myRole().level() >= need.equipLv() &&
               fitsMyClassAndFaction(goods) && beatsWorn(goods).value_or(true);
    }
    return !goods.isSkillBook() || goods.fitsMyClass();
}

bool earnsRedDot(const GoodsModel& goods) {
    if (!goods.isEquipGoods() || !fitsMyClassAndFaction(goods)) return false;
    const auto need = requirementsOf(goods);
    // A grade requirement takes the place of the level one; the level counts only where the needed
    // grade is 0.
    const bool wearable =
        need.equipGrade() > 0 ? myRole().grade() >= need.equipGrade() : myRole().level() >= need.equipLv();
    return wearable && beatsWorn(goods).value_or(false);
}

void openRecycleOrVip() {
    // The privilege is looked up when the button is pressed, so a VIP level gained while the alert
    // stood open already leads to the recycle panel.
    openPanel(hasPrivilege(BAG_REACTIONS_REMOTE_RECYCLE) ? EventType::OPEN_CLOSE_EQUIP_RECYCLE_VIEW
                                                         : EventType::OPEN_CLOSE_VIP_VIEW);
}

void onBagFullPush() {
    // Those who may recycle from afar go straight to the panel; the alert is for the others and
    // names the level they need.
    if (hasPrivilege(BAG_REACTIONS_REMOTE_RECYCLE)) return openPanel(EventType::OPEN_CLOSE_EQUIP_RECYCLE_VIEW);
    const std::string hint =
        fmt::format("（提升到VIP{}可以远程回收装备，无需回城）", vipNeededFor(BAG_REACTIONS_REMOTE_RECYCLE));
    ui::createAlertView({.desc = "背包空间不足，多余装备可以回收获得经验和魂值，是否返回主城回收装备？<br/>" +
                                 HtmlUtil::colored(hint, ui::color::green),
                         .btns = {{.label = "返回主城",
                                   .action = [] { GameUtil::carryOrWalkToNpcAndOpen(BAG_REACTIONS_RECYCLE_NPC); },
                                   .face = ui::newYellow1Button},
                                  {.label = "提升VIP", .action = openRecycleOrVip, .face = ui::newYellow1Button}},
                         .alertTag = "goBtnInBagModel",
                         .needCheckBox = false});
}

}  // namespace

void BagReactions::init() {
    bag().offerDue.connect(*this, checkAutoTip);
    // Only an addition can bring the bag closer to full, so making room hangs on this signal and
    // not on removals.
    bag().goodsAdded.connect(*this, [this] {
        updatePushes();
        makeRoomSoon();
    });
    bag().goodsRemoved.connect(*this, [this] { updatePushes(); });
    // The beads are looked for among all the goods: once for a whole list, not after each of its records.
    bag().goodsUpdated.connect(*this, [] {
        if (!bag().isApplyingList()) updatePush_jingyanzhu();
    });
    bag().beadClaimsChanged.connect(*this, updatePush_jingyanzhu);
    bag().gridChanged.connect(*this, updatePush_grid);
    bag().listApplied.connect(*this, [this] {
        updatePush_grid();
        updatePush_medicine();
        updatePush_jingyanzhu();
    });

    // Entering the game checks the ginseng alone; the medicine gets its check when a goods list
    // has been applied.
    listen<EventType::GAME_ENTER>(&BagReactions::updatePush_medicine2);
    listen<EventType::CHECK_AUTOBUY_MEDICINE>([this](const MedicineCheck& check) {
        check.type == MedicineCheck::GINSENG ? updatePush_medicine2() : updatePush_medicine();
    });

    FuncNotices::add("bag", isNotice);
    // The dot compares the bag with what is worn, so it can change while the bag itself stays the
    // same.
    listenAny({EventType::ROLE_EQUIP_CHANGED}, [] { FuncNotices::refresh({"bag"}); });
}

void BagReactions::checkAutoTip(const RecordPtr& record, GoodsChange change) {
    const GoodsPtr goods = GoodsModel::createWithPGoods(record);
    // Comes before the test for initial goods: what is to be used automatically is used even when
    // it arrives with the first contents, whereas offers are left out for those.
    if (BagModel::isAutoUse(*goods)) return ItemUseController::getInstance().useGoods(goods, {.wholeStack = true});
    if (change.initial) return;
    // From the level limit on, the drug isn't dropped but falls through to the general rule below.
    if (goods->typeId() == LEVEL_DRUG && goods->kind() == LEVEL_DRUG_KIND &&
        myRole().level() < LEVEL_DRUG_LEVEL_LIMIT) {
        openPanel<EventType::OPEN_CLOSE_LEVELDRUG_AUTO_COMPOSE_PANEL>(goods);
    } else if (isWorthOffering(*goods, change.noCompare)) {
        openPanel<EventType::OPEN_CLOSE_QUICK_USE_PANEL>(goods);
    }
}

void BagReactions::removenewNeedShowGoods(int index) {
    // nth() is asked first, so an index without an element changes nothing; index 1 erases begin()
    // + 0.
    if (nth(newNeedShowGoods_, index)) newNeedShowGoods_.erase(newNeedShowGoods_.begin() + index - 1);
}

bool BagReactions::isNotice() {
    return !bag().getAllGodds(earnsRedDot).empty();
}

void BagReactions::updatePushes() {
    updatePush_grid();
    updatePush_medicine();
    // In the middle of a list this is left to the listApplied handler.
    if (!bag().isApplyingList()) updatePush_jingyanzhu();
}

void BagReactions::updatePush_grid() {
    auto& mainUI = MainUIModel::getInstance();
    if (bag().getRemainingSpace() > NEARLY_FULL_CELLS) return mainUI.removePush(PUSH_TYPE_BAG_FULL);
    mainUI.addPush({PUSH_TYPE_BAG_FULL, onBagFullPush});
}

void BagReactions::updatePush_jingyanzhu() {
    auto& mainUI = MainUIModel::getInstance();
    // The push keeps this search rather than its result and runs it again when tapped, as the
    // beads found now may be used or emptied by then.
    const auto fullBeads = [] { return bag().getAllBagGoods(&GoodsModel::isFullBead); };
    if (bag().getJingYanZhuTime() <= 0 || fullBeads().empty()) return mainUI.removePush(PUSH_TYPE_EXP_BEAD);
    mainUI.addPush({PUSH_TYPE_EXP_BEAD, [fullBeads] {
                        if (const auto beads = fullBeads(); !beads.empty())
                            openPanel<EventType::USE_GOODS_TIPS_VIEW>(beads.front());
                    }});
}

void BagReactions::updatePush_medicine() {
    // A running timer is left alone, not restarted. Changes at 0, 0.2 and 0.4 seconds give one
    // check at 0.5, and a steady stream of changes can't put it off for good.
    if (!medicine_.pending.running()) medicine_.pending = after(CHECK_DELAY, &BagReactions::checkMedicine);
}

void BagReactions::updatePush_medicine2() {
    if (!ginseng_.pending.running()) ginseng_.pending = after(CHECK_DELAY, &BagReactions::checkGinseng);
}

void BagReactions::checkMedicine() {
    // Loose medicine and packs both count, so a single pack left in the bag holds the purchase
    // back.
    const bool runOut =
        bag().getAllGoodsBy410(ItemId::MEDICINE) == 0 && bag().getAllGoodsBy410(ItemId::MEDICINE_PACK) == 0;
    if (runOut && mayAutoBuy(BUY_MEDICINE, MEDICINE_SWITCH) &&
        buy(medicine_, gameconfig::shop3().find(MEDICINE_GOODS_ID), MEDICINE_BATCH))
        return;
    // Reached also when a purchase was due but buy() refused it for want of a row or of money.
    if (myRole().level() >= MEDICINE_PUSH_LEVEL && !GameUtil::isNeedAlert("push_yaopinbuzu"))
        MainUIModel::getInstance().removePush(PUSH_TYPE_MEDICINE);
}

void BagReactions::checkGinseng() {
    // While the buff lasts no further ginseng is bought, whatever the bag holds.
    if (mayAutoBuy(BUY_GINSENG, GINSENG_SWITCH) && !MainUIModel::getInstance().hasWanNianRenSenBuff())
        buy(ginseng_, gameconfig::shop4().find(GINSENG), 1);
}

// Returns true once the request has been sent, which doesn't yet mean that goods arrived; a
// missing row or too little money gives false.
bool BagReactions::buy(AutoBuy& purchase, const gameconfig::shop2Row* goods, int64_t count) {
    if (!goods) return false;
    // The whole batch has to be affordable: 500 pieces at a price of 2 need 1000, and no smaller
    // number is tried.
    if (getHasMoney(goods->currency(), goods->price() * count)) {
        ShopController::buyGoodsHandler(goods->shopId(), goods->goodsId(), count);
        return true;
    }
    // The exchange sets the flag and tells its former value, so the tip shows once for each of the
    // two purchases and the later shortages pass silently.
    if (!std::exchange(purchase.shortageShown, true))
        ui::showTip(HtmlUtil::escape("元宝不足，无法自动购买" + goods->goodName()));
    return false;
}

bool BagReactions::getHasMoney(int64_t currency, int64_t amount) {
    const MoneyType type = moneyTypeOfCurrency(currency);
    // MONEY_TYPE_BSILVER is measured against allSilver(); other types are measured against their
    // own balance.
    return amount <= (type == MONEY_TYPE_BSILVER ? myRole().allSilver() : myRole().money(type));
}

// Once for all the goods of a message, or the same pieces would be sent to be recycled again and again.
void BagReactions::makeRoomSoon() {
    if (bag().getRemainingSpace() > MAKE_ROOM_CELLS || makingRoom_.running()) return;
    // The zero delay moves the work behind the current call, and the running timer swallows the
    // requests of the other goods added meanwhile.
    makingRoom_ = after(0, [] {
        autoRecyleEquip();
        autoComposeEquip();
    });
}

// Also called by the recycle panel when the switch is turned on there, so it tests the month card
// and the setting itself.
void BagReactions::autoRecyleEquip() {
    const auto& settings = SettingModel::getInstance();
    if (dataGlobal().month_vip_lv < RecycleModel::UNLIMITED_MONTH_CARD || !settings.getSystemIsAutoRecyle()) return;
    std::vector<int64_t> goodsIds;
    for (const GoodsPtr& goods : RecycleModel::getInstance().getRecycleList()) {
        const int64_t recycleId = RecycleModel::recycleIdOf(*goods);
        // A piece needs a kind within the automatic range and a tick for that kind; a tick on a
        // kind beyond the range has no effect here.
        if (GameUtil::isBetweenArea(1, LAST_AUTO_RECYCLE_ID, recycleId) && settings.getSystemRecyle_ByIndex(recycleId))
            goodsIds.push_back(goods->id());
    }
    // With nothing to recycle the hook isn't called, so no empty request goes out.
    if (!goodsIds.empty()) callHook(BagHooks::getInstance().sendEquipsHandler, goodsIds);
}

void BagReactions::autoComposeEquip() {
    if (!dataGlobal().zhanlingMax) return;
    for (const ComposeLine& line : COMPOSE_LINES) {
        // Each line is counted by itself: 29 pieces of one and 29 of the other compose nothing,
        // the 30th of either gives the order for that line.
        if (SettingModel::getInstance().isOn(line.option) && bag().getAllBagGoodsNum(line.holds) >= AUTO_COMPOSE_COUNT)
            dispatchEvent<EventType::AUTO_COMPOSE_DO>({line.titleType});
    }
}
