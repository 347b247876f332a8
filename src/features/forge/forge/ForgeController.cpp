/*
 * Links the forge to the server and to the rest of the client. Requests leave through static
 * senders, and the replies reach free functions that update the slot, bag or worn models, show a
 * tip or send an event on. init ties this together and has to run before replies, red dots or the
 * panel can work. A compose request leaves its type in the controller, where the success reply
 * picks it up to choose its wording. The automatic compose turns an event into a short queue,
 * which a timer empties through that same compose request.
 */
#include "features/forge/forge/ForgeController.h"

#include <algorithm>
#include "base/Text.h"

#include "config/derived/Forge.h"
#include "features/forge/ForgeHooks.h"
#include "features/forge/forge/ForgeBaseView.h"
#include "features/forge/forge/ForgeModel.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "game/items/BagModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemHooks.h"
#include "game/items/SuitModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "proto/baoshi_recycle.pb.h"
#include "proto/baoshi_recycle.send.h"
#include "proto/equip_inheritance.pb.h"
#include "proto/equip_inheritance.send.h"
#include "proto/equip_lucky_upgrade.pb.h"
#include "proto/equip_lucky_upgrade.send.h"
#include "proto/equip_reinforce.send.h"
#include "proto/equip_ronglian.pb.h"
#include "proto/equip_ronglian.send.h"
#include "proto/equip_slot_foster.pb.h"
#include "proto/equip_slot_foster.send.h"
#include "proto/furnace.send.h"
#include "proto/item_compose.pb.h"
#include "proto/item_compose.send.h"
#include "proto/tipin.send.h"
#include "runtime/Helper.h"
#include "tables/errorCode.h"
#include "tables/itemVO.h"
#include "tables/systemOpenLevel.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr int64_t FORGE_OPEN_ROW = 38;
constexpr int TYPE_STRENGTHEN = 1;

// The automatic compose: one run per three seconds at most, ten recipes queued at most, one request a tick.
constexpr int64_t AUTO_COMPOSE_GAP_MS = 3000;
// At one request a tick, ten entries take about a second, so a run is normally finished before the
// three-second gap allows the next.
constexpr size_t AUTO_COMPOSE_MOST = 10;
constexpr double AUTO_COMPOSE_TICK = 0.1;
constexpr int64_t AUTO_COMPOSE_DEFAULT_TITLE = 38;

ForgeModel& forgeControllerModel() {
    return ForgeModel::getInstance();
}

// The panel's gate: true lets it open, false keeps it shut after the tip has named the level. A
// role exactly at the open level gets in.
bool isForgeOpenOrTip(const OpenCloseRequest&) {
    const int64_t openLevel = gameconfig::systemOpenLevel().at(FORGE_OPEN_ROW).openLevel();
    if (myRole().level() >= openLevel) return true;
    NotifyOnScreen::add(HtmlUtil::escape("人物等级达到" + text::number(openLevel) + "才开放"));
    return false;
}

std::vector<EquipSlotRecord> recordsOf(const google::protobuf::RepeatedPtrField<moxproto::p_equip_slot>& list) {
    std::vector<EquipSlotRecord> records;
    for (const auto& slot : list) records.push_back(ForgeModel::recordOf(slot));
    return records;
}

/// A list reply replaces everything, then announces its last record as the one update that the views animate.
void replaceSlots(const google::protobuf::RepeatedPtrField<moxproto::p_equip_slot>& list) {
    // The order of the reply is kept, so back() below is the server's last record.
    const auto records = recordsOf(list);
    forgeControllerModel().setSlotData(records);
    // The full set goes in first, so views that react to the single update already read the new
    // levels of the other slots. An empty reply has no last record, and back() on it would be
    // undefined.
    if (!records.empty()) forgeControllerModel().updateSlotData(records.back());
}

// Only fills the model and announces no single slot, unlike the replies to a strengthening.
void m_equip_slot_foster_info_toc(const moxproto::m_equip_slot_foster_info_toc& reply) {
    forgeControllerModel().setSlotData(recordsOf(reply.datas()));
}

void m_equip_slot_foster_toc(const moxproto::m_equip_slot_foster_toc& reply) {
    // A failure leaves the slot data as it was. Any type other than strengthening is worded as a
    // failed sublimation.
    if (!reply.is_succ()) return ui::showTip(reply.type() == TYPE_STRENGTHEN ? "强化失败" : "升华失败");
    forgeControllerModel().updateSlotData(ForgeModel::recordOf(reply.data()));
}

void m_equip_slot_foster_all_toc(const moxproto::m_equip_slot_foster_all_toc& reply) {
    replaceSlots(reply.list());
}

void m_equip_slot_foster_batch_toc(const moxproto::m_equip_slot_foster_batch_toc& reply) {
    replaceSlots(reply.list());
}

/// The text of a refused compose: the first span of the code's text between two bars names the product.
std::string composeRefusal(const std::string& reason, int64_t productId) {
    // Both bars go along with the text between them: "Need |x| more" with a product called Ruby
    // becomes "Need Ruby more". A text with fewer than two bars is returned whole, and an unknown
    // product leaves the gap empty.
    const size_t open = reason.find('|');
    if (open == std::string::npos) return reason;
    const size_t close = reason.find('|', open + 1);
    if (close == std::string::npos) return reason;
    const auto product = gameconfig::itemVO().find(productId);
    return reason.substr(0, open) + (product ? product->name() : "") + reason.substr(close + 1);
}

void m_item_compose_toc(const moxproto::m_item_compose_toc& reply) {
    auto& controller = ForgeController::getInstance();
    if (reply.err_code() == 0 && reply.succ()) {
        // Must be read before takeComposeType sets it back to 0, or an exchange would be announced
        // as a compose.
        const bool exchanged = controller.lastComposeType() != 0;
        controller.takeComposeType();
        ui::showTip(exchanged ? "恭喜，兑换成功！" : "恭喜，合成成功！");
        return dispatchEvent<EventType::ITEM_COMPOSE_SUCC>();
    }
    // Code 0 without success carries no reason to look up, so the tip is a general one.
    if (reply.err_code() == 0) return ui::showTip("合成失败啦~~");
    // The server's own words take precedence over the table's. They are escaped as plain text,
    // while the table's text below goes through fromDesign.
    if (!reply.reason().empty()) return ui::showTip(HtmlUtil::escape(reply.reason()));
    const auto row = gameconfig::errorCode().find(reply.err_code());
    // A code that the table lacks shows no tip at all.
    if (row) ui::showTip(HtmlUtil::fromDesign(composeRefusal(row->codeReason(), reply.compos_item().typeid_())));
}

void m_equip_ronglian_toc(const moxproto::m_equip_ronglian_toc& reply) {
    if (reply.succ()) ui::showTip("恭喜您!熔炼成功！");
    // Sent after a failure too, with the flag telling the view which it was.
    dispatchEvent<EventType::UPDATE_SMELT_VIEW_RESULT>({reply.succ()});
}

void m_baoshi_recycle_toc(const moxproto::m_baoshi_recycle_toc&) {
    forgeControllerModel().gemsRecycled.emit();
}

void m_equip_lucky_upgrade_toc(const moxproto::m_equip_lucky_upgrade_toc& reply) {
    // Sent for every reply, failed ones included, and ahead of the returns below that would skip
    // it.
    dispatchEvent<EventType::LUCKY_UPGRADE_SUCC>();
    // Widened before the subtraction. Going from 5 to 4 gives -1, and a failed try then reads
    // 幸运-1.
    const int64_t change = int64_t{reply.new_level()} - reply.old_level();
    if (reply.result()) return ui::showTip(HtmlUtil::escape("升级成功,幸运+" + text::number(change)));
    if (change == 0) return ui::showTip("升级失败，幸运不变");
    // The minus sign is part of the text, so only the size of the change is added.
    ui::showTip(HtmlUtil::escape("升级失败，幸运-" + text::number(change < 0 ? -change : change)));
}

void storeGoods(const moxproto::p_goods& goods) {
    const RecordPtr record = makeRecord(goods);
    // A load position other than 0 means the piece is worn; 0 means it lies in the bag.
    if (goods.loadposition() != 0) {
        WornModel::getInstance().putOn(record);
    } else {
        BagModel::getInstance().updateGoods(record);
    }
}

// Either piece may be worn or in the bag, so each is stored by its own position.
void m_equip_inheritance_toc(const moxproto::m_equip_inheritance_toc& reply) {
    storeGoods(reply.source_equip());
    storeGoods(reply.target_equip());
    ui::showTip("继承成功");
}

SlotLevels slotLevels(int64_t kind, bool ofOtherRole) {
    const EquipSlotRecord* record = ofOtherRole ? forgeControllerModel().getOtherSlotDataByKind(kind)
                                                : forgeControllerModel().getSlotInfoByKind(kind);
    // A slot without a record yields default levels, so callers need no check of their own.
    if (!record) return {};
    return {record->reinforce_lv, record->shenghua_lv};
}

}  // namespace

FEATURE_ENTRY(ForgeController)

void ForgeController::init() {
    forge_.opensOn(EventType::OPEN_CLOSE_FORGE_VIEW, {.atlases = {"forge", "equipicon", "sealBead", "gemstone"},
                                                      .picturesAhead =
                                                          [](const OpenCloseRequest& request) {
                                                              // Only the gem tab has pictures to load ahead; the
                                                              // other tabs get an empty list.
                                                              return request.index == FORGE_TAB_GEM
                                                                         ? callHook(forgeHooks().gemPagePictures)
                                                                         : std::vector<std::string>{};
                                                          },
                                                      .gate = isForgeOpenOrTip});
    listenAny({EventType::ROLE_SILVER_CHANGED, EventType::ROLE_BSILVER_CHANGED},
              [] { forgeControllerModel().checkComposeIcon(); });
    listen<EventType::AUTO_COMPOSE_DO>(&ForgeController::onComposeAuto);

    onMessage(m_equip_inheritance_toc);
    onMessage(m_equip_slot_foster_info_toc);
    onMessage(m_equip_slot_foster_toc);
    onMessage(m_equip_slot_foster_all_toc);
    onMessage(m_equip_slot_foster_batch_toc);
    // Marked as handled because the handler words refusals itself, from the reply's reason or its
    // error code.
    onMessage(m_item_compose_toc, Refusal::Handled);
    onMessage(m_equip_ronglian_toc, Refusal::Handled);
    onMessage(m_baoshi_recycle_toc);
    onMessage(m_equip_lucky_upgrade_toc);

    // Every change of the bag may make or unmake a recipe.
    auto& bag = BagModel::getInstance();
    // Covers single changes as well as a whole list being applied. Many may arrive together, and
    // checkComposeIcon merges them into one delayed check.
    for (Signal<>* change : {&bag.goodsAdded, &bag.goodsUpdated, &bag.goodsRemoved, &bag.listApplied})
        change->connect(*this, [] { forgeControllerModel().checkComposeIcon(); });
    mainUIHooks().checkComposeIcon = [] { forgeControllerModel().checkComposeIcon(); };
    // The skill bar follows the compose panel's categories, whereas the forge's dot below follows
    // those of the forge tab, so one can be lit without the other.
    skillBarHooks().isComposeNotice = [] { return forgeControllerModel().isNotice4(); };
    // One makeable recipe, one slot notice or one piece ready for a quality raise is enough to
    // light the dot.
    FuncNotices::add("forge", [] {
        return forgeControllerModel().isNotice1() || forgeControllerModel().isNotice2() ||
               forgeControllerModel().isNotice3() || SuitModel::getInstance().hasCanTiPinEquip();
    });
    // The dot's conditions depend on slots and suits, so changes to either must ask for it to be
    // worked out again.
    forgeControllerModel().slotsChanged.connect(*this, [] { FuncNotices::refresh({"forge"}); });
    SuitModel::getInstance().slotInfoChanged.connect(*this, [] { FuncNotices::refresh({"forge"}); });
    listen<EventType::EQUIP_SLOT_UPDATE_SINGLE>([] { FuncNotices::refresh({"forge"}); });
    // Lets item code read a slot's levels, for this role or the other one being viewed, through a
    // hook.
    ItemHooks::getInstance().slotLevels = slotLevels;
}

// --- Requests

void ForgeController::m_equip_slot_foster_tos(int type, int64_t slot, int isUseGold, int level) {
    send::m_equip_slot_foster_tos(type, slot, isUseGold, level);
}

void ForgeController::m_equip_slot_foster_all_tos() {
    send::m_equip_slot_foster_all_tos();
}

void ForgeController::m_equip_slot_foster_batch_tos() {
    send::m_equip_slot_foster_batch_tos();
}

void ForgeController::sendCastingRequest(int64_t composeId, int64_t number, int type) {
    // Stored before sending, so it is in place when the reply comes. Only one type is remembered,
    // and the success text follows the latest request.
    getInstance().composeType_ = type;
    // The message takes the type before the number, the reverse of this function's parameters.
    // Both are integers, so a swap would still compile.
    send::m_item_compose_tos(composeId, type, number);
}

void ForgeController::m_equip_ronglian_tos(int64_t itemId, int64_t destroyItemId) {
    send::m_equip_ronglian_tos(itemId, destroyItemId);
}

void ForgeController::m_baoshi_recycle_tos(const std::vector<int64_t>& ids) {
    send::m_baoshi_recycle_tos(ids);
}

void ForgeController::m_equip_lucky_upgrade_tos(int64_t kind) {
    send::m_equip_lucky_upgrade_tos(kind);
}

void ForgeController::sendInheritRequest(const GoodsModel& source, const GoodsModel& target) {
    // Each piece travels as its id and whether it is worn, so a worn piece can inherit from one in
    // the bag and the other way round.
    send::m_equip_inheritance_tos(source.id(), source.p_goods().loadposition != 0, target.id(),
                                  target.p_goods().loadposition != 0);
}

void ForgeController::sendStrengthEquipRequest(const GoodsModel& item, bool isReset, bool useGold) {
    // The fourth argument is fixed at false for every caller; only the reset and gold choices can
    // vary.
    send::m_equip_reinforce_tos(item.id(), item.p_goods().loadposition != 0, isReset, false, useGold);
}

void ForgeController::sendSmelterRequest(const std::vector<int64_t>& equipIds) {
    send::m_furnace_request_tos(equipIds);
}

void ForgeController::sendTidyDepot() {
    send::m_furnace_depot_tidy_tos();
}

void ForgeController::sendSemlterDepotFetch(int64_t goodsId) {
    send::m_furnace_depot_fetch_tos(goodsId);
}

void ForgeController::sendGetDepotInfo(int64_t npcId) {
    send::m_furnace_depot_info_tos(npcId);
}

void ForgeController::sendSmelterCount() {
    send::m_furnace_amount_tos();
}

void ForgeController::m_tipin_upgrade_tos(int64_t goodsId) {
    send::m_tipin_upgrade_tos(goodsId);
}

void ForgeController::m_tipin_restore_tos(int64_t goodsId) {
    send::m_tipin_restore_tos(goodsId);
}

// --- The automatic compose

void ForgeController::onComposeAuto(const AutoCompose& order) {
    const int64_t now = getTimer();
    // The flag lets the first order through whatever the timer reads; comparing with an initial 0
    // would drop it during the first three seconds. After a run at 10000, an order at 12999 is
    // dropped and not kept, while one at 13000 runs.
    if (autoRunDone_ && now - lastAutoRun_ < AUTO_COMPOSE_GAP_MS) return;
    autoRunDone_ = true;
    lastAutoRun_ = now;
    // A title of 0 in the order stands for the default category.
    autoComposeEquip(order.titleType != 0 ? order.titleType : AUTO_COMPOSE_DEFAULT_TITLE);
}

void ForgeController::autoComposeEquip(int64_t titleType) {
    const auto byTitle = gameconfig::compose5();
    const auto* recipes = byTitle->find(titleType);
    // A full bag could not take any product, so nothing is queued.
    if (!recipes || BagModel::getInstance().getRemainingSpace() <= 0) return;
    for (const gameconfig::composeRow& recipe : *recipes) {
        int64_t allowed = 0;
        // `allowed` starts at 0, so the first material has to replace it; a minimum would stay at
        // 0. A recipe without materials keeps the 0 and is passed over.
        bool first = true;
        // Reads the materials only up to the first empty column, unlike makeableCount.
        for (const config::Item& material : materialsOf(recipe, true)) {
            const int64_t pair = BagModel::getInstance().getAllGoodsBy410(material.typeid_) / material.num;
            allowed = first ? pair : std::min(allowed, pair);
            first = false;
            if (allowed <= 0) break;
        }
        if (allowed <= 0) continue;
        queue_.push_back({recipe.composeId(), allowed});
        // Entries still waiting from an earlier run count towards the limit.
        if (queue_.size() >= AUTO_COMPOSE_MOST) break;
    }
    // Smallest numbers go first, leftovers included: 5, 2, 3 are sent as 2, 3, 5. Being stable,
    // the sort keeps recipes with equal numbers in table order.
    std::ranges::stable_sort(queue_, {}, &QueuedCompose::num);
    // A timer already running picks up the new entries by itself; starting another would upset the
    // pace.
    if (!pacing_.running() && !queue_.empty()) pacing_ = every(AUTO_COMPOSE_TICK, &ForgeController::onComposeDo);
}

void ForgeController::onComposeDo() {
    if (queue_.empty()) return pacing_.stop();
    const QueuedCompose next = queue_.front();
    // Taken off before the room is checked. When the bag is full this entry is dropped and the
    // timer stops, while the rest stay queued for a later run.
    queue_.pop_front();
    const int64_t room = BagModel::getInstance().getRemainingSpace();
    if (room <= 0) return pacing_.stop();
    // Counts one free cell per product as the upper bound: 30 makeable with 12 cells free asks for
    // 12. The room is read anew each tick, since earlier requests may have filled cells.
    sendCastingRequest(next.composeId, std::min(next.num, room));
    // Stops along with the last request, without waiting for an idle tick.
    if (queue_.empty()) pacing_.stop();
}
