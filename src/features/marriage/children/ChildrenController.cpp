/*
 * Connects the children feature: it binds panels to their open events, sends requests for
 * equipping and renaming, and spreads the server's replies. A reply typically updates the children
 * or bag model first and then informs an open panel or raises an event. Panels are fetched when a
 * reply arrives and may be absent, so the models hold the lasting state. The one value kept
 * between a request and its reply is the new name of a child.
 */
#include "features/marriage/children/ChildrenController.h"

#include "features/marriage/children/ChildrenDialogs.h"
#include "features/marriage/children/ChildrenEquipViews.h"
#include "features/marriage/children/ChildrenEvents.h"
#include "features/marriage/children/ChildrenMainView.h"
#include "features/marriage/children/ChildrenModel.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemConstant.h"
#include "proto/children.send.h"
#include "proto/marriage.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"
#include "runtime/state/DataGlobal.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(ChildrenController)

namespace {

constexpr const char* CHILDREN_CONTROLLER_ATLAS = "allPlist/children.plist";

ChildrenModel& childrenControllerModel() {
    return ChildrenModel::getInstance();
}

/// The replies that say they failed by `is_succ` show their reason.
template <class Reply>
bool succeeded(const Reply& reply) {
    // Shows the refusal here, so callers need only return on false and must not change any model
    // before asking.
    if (!reply.is_succ()) Helper::showRefusal(0, reply.reason());
    return reply.is_succ();
}

// An id of 0 means that no child is fighting, which is how the rest reply uses it. The id is
// stored before the event, so listeners already read the new one.
void setFighting(int64_t childId) {
    MarriageModel::getInstance().battleChildrenId.set(childId);
    dispatchEvent<EventType::CHILDREN_BATTLE_AND_RESET>();
}

// Brings the main bag in line with one item from a reply. Items of other bags are ignored, a count
// of zero removes the item, and the rest are updated in place or added if the bag does not have
// them yet. An item with count 0 must not reach the update, or it would stay listed.
void takeIntoBag(const moxproto::p_goods& goods) {
    if (goods.bagid() != BAG_ID_MAIN) return;
    auto& bag = BagModel::getInstance();
    if (goods.num() == 0) return bag.removeGoods(goods.id());
    if (!bag.updateGoods(makeRecord(goods))) bag.addGoods(makeRecord(goods), {.initial = true});
}

void m_children_skill_learn_toc(const moxproto::m_children_skill_learn_toc& reply) {
    if (!succeeded(reply)) return;
    childrenControllerModel().setChildrenSkill(reply.children_id(), reply.update_skill());
    ui::showTip("恭喜您的子女学会了新技能");
}

void m_children_add_talent_toc(const moxproto::m_children_add_talent_toc& reply) {
    // The last argument is the experience gained, and a talent brings none.
    if (succeeded(reply))
        childrenControllerModel().setOneChildrenInfo(reply.children(), ChildrenModel::Change::Talent, 0);
}

void m_children_equip_unload_toc(const moxproto::m_children_equip_unload_toc& reply) {
    ui::showTip("卸载成功");
    // The piece taken off goes straight into the bag as a new entry, and the child is then
    // replaced by the server's state without it.
    BagModel::getInstance().addGoods(makeRecord(reply.unload_equip()), {.initial = true});
    childrenControllerModel().loadEquip(reply.new_children());
}

}  // namespace

// Panels are bound before the message handlers, and handlers that need no controller state are
// free functions or lambdas. A new reply needs its handler registered here, or it has no effect in
// this feature.
void ChildrenController::init() {
    const PanelRules withAtlas{.atlases = {CHILDREN_CONTROLLER_ATLAS}};
    born_.opensOn(EventType::OPEN_CLOSE_CHILDREN_BORN_VIEW, withAtlas);
    sexSelect_.opensOn(EventType::OPEN_CLOSE_CHILDREN_SEX_SELECT_VIEW, withAtlas);
    bornDesc_.opensOn(EventType::OPEN_CLOSE_CHILDREN_BORN_DESC_VIEW, {.atlases = {"allPlist/childrenBornDesc.plist"}});
    changeName_.opensOn(EventType::OPEN_CLOSE_CHILDREN_CHANGE_NAME_VIEW);
    discard_.opensOn(EventType::OPEN_CLOSE_CHILDREN_DISCARD_VIEW);
    getItem_.opensOn(EventType::OPEN_CLOSE_GOTO_GET_ITEM_VIEW);
    main_.opensOn(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW, withAtlas);
    equipUpgrade_.opensOn(EventType::OPEN_CLOSE_CHILDREN_EQUIP_UPGRADE_VIEW, withAtlas);
    equipFenJie_.opensOn(EventType::OPEN_CLOSE_CHILDREN_EQUIP_FENJIE_VIEW, withAtlas);
    listen<EventType::CHILDREN_EQUIP_LOAD>(&ChildrenController::loadChildrenEquip);
    listen<EventType::CHILDREN_EQUIP_UNLOAD>(&ChildrenController::unloadChildrenEquip);
    WorldEntry::ask(*this, {.name = "m_children_info_tos", .send = send::m_children_info_tos, .delay = 6});

    // A birth is shown by opening the marriage view; the reply's content is not used.
    onMessage<moxproto::m_children_birth_toc>([] { openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW); });
    onMessage(&ChildrenController::m_children_open_birth_toc);
    onMessage(&ChildrenController::m_children_refresh_toc);
    onMessage(&ChildrenController::m_children_rename_open_toc);
    onMessage(&ChildrenController::m_children_rename_toc);
    onMessage<moxproto::m_children_info_toc>(
        [](const moxproto::m_children_info_toc& reply) { childrenControllerModel().setChildrenInfo(reply); });
    onMessage<moxproto::m_children_skill_num_add_toc>([](const moxproto::m_children_skill_num_add_toc& reply) {
        childrenControllerModel().setChildrenSkillHole(reply.children_id(), reply.skill_hole_num());
        ui::showTip("恭喜技能孔位开启成功");
    });
    onMessage(m_children_skill_learn_toc);
    onMessage<moxproto::m_children_skill_del_toc>([](const moxproto::m_children_skill_del_toc& reply) {
        childrenControllerModel().delChildrenSkill(reply.children_id(), reply.del_skill());
    });
    onMessage<moxproto::m_children_add_exp_toc>([](const moxproto::m_children_add_exp_toc& reply) {
        // Experience, level and talent replies all replace the whole child. The Change value tells
        // the model which of them happened, and the gained experience is passed along.
        childrenControllerModel().setOneChildrenInfo(reply.children(), ChildrenModel::Change::Experience,
                                                     reply.add_exp());
    });
    onMessage<moxproto::m_children_up_level_toc>([](const moxproto::m_children_up_level_toc& reply) {
        childrenControllerModel().setOneChildrenInfo(reply.children(), ChildrenModel::Change::Level, reply.add_exp());
    });
    onMessage(m_children_add_talent_toc);
    onMessage<moxproto::m_children_battle_toc>(
        [](const moxproto::m_children_battle_toc& reply) { setFighting(reply.cur_battle_id()); });
    onMessage<moxproto::m_children_rest_toc>([] { setFighting(0); });
    onMessage<moxproto::m_children_hualing_toc>([] {
        // The child this dialog was about has been dealt with, so it closes, and the marriage data
        // is requested again to pick up the change.
        closePanel(EventType::OPEN_CLOSE_CHILDREN_DISCARD_VIEW);
        send::m_marriage_info_tos();
    });
    onMessage(&ChildrenController::m_children_equip_load_toc);
    onMessage(m_children_equip_unload_toc);
    onMessage<moxproto::m_children_equip_exp_info_toc>([](const moxproto::m_children_equip_exp_info_toc& reply) {
        // The values are replaced as a whole before the event, so its listeners find the new list.
        childrenControllerModel().zhulinzhi.set({reply.exp_list().begin(), reply.exp_list().end()});
        dispatchEvent<EventType::UPDATE_CHILDREN_EQUIP_ZHULING>();
    });
    // These three are members because they reach the upgrade and dismantling panels, which belong
    // to the controller.
    onMessage(&ChildrenController::m_children_equip_up_level_toc);
    onMessage(&ChildrenController::m_children_equip_up_grade_toc);
    onMessage(&ChildrenController::m_children_equip_urecycle_toc);
}

void ChildrenController::rename(int64_t childId, const std::string& name) {
    // Kept because the success handler announces the name from here and reads none from the reply.
    pendingName_ = name;
    send::m_children_rename_tos(childId, name);
}

// Works in two ways depending on where the item lies. From outside the children's bag it only
// leads to the equipment tab, or shows a tip if there are no children. From the children's bag it
// puts the item on the selected child.
void ChildrenController::loadChildrenEquip(const GoodsPtr& goods) {
    if (!goods->isInChildrenBag) {
        if (dataGlobal().childrenNum <= 0) return ui::showTip("请先生育子女");
        return openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW, {.index = ChildrenMainView::EQUIP_TAB});
    }
    const int64_t childId = *childrenControllerModel().curSelectChildren;
    // Zero means no child is selected, and nothing is sent.
    if (childId == 0) return;
    // Child and item ids are fixed now, so choosing another child while the question is open does
    // not change who gets the item.
    const auto load = [childId, id = goods->id()] { send::m_children_equip_load_tos(childId, id); };
    // An item that is already bound loses nothing by being worn, so it skips the question.
    if (goods->record()->bind) return load();
    ui::confirm("穿戴后将变为绑定装备，是否现在穿戴？", load, "children_load_equip");
}

void ChildrenController::unloadChildrenEquip(const GoodsPtr& goods) {
    // As with loading, an unselected child (id 0) means that no request is sent.
    if (const int64_t childId = *childrenControllerModel().curSelectChildren)
        send::m_children_equip_unload_tos(childId, goods->id());
}

// The list goes into the model even when the panel is closed. The false passed to the view sets
// this first list apart from a refresh, which passes true.
void ChildrenController::m_children_open_birth_toc(const moxproto::m_children_open_birth_toc& reply) {
    childrenControllerModel().bornList.set({reply.refresh_list().begin(), reply.refresh_list().end()});
    if (auto* view = born_.get()) view->updateView(false);
}

void ChildrenController::m_children_refresh_toc(const moxproto::m_children_refresh_toc& reply) {
    childrenControllerModel().bornList.set({reply.refresh_list().begin(), reply.refresh_list().end()});
    if (auto* view = born_.get()) view->updateView(true);
}

void ChildrenController::m_children_rename_open_toc(const moxproto::m_children_rename_open_toc& reply) {
    if (auto* view = changeName_.get()) view->updateView(reply);
}

void ChildrenController::m_children_rename_toc(const moxproto::m_children_rename_toc& reply) {
    // After a refusal the dialog stays open, so the player can try another name.
    if (!succeeded(reply)) return;
    changeName_.close();
    // The marriage data is requested again, while the event below gives listeners the new name
    // without waiting for that answer.
    send::m_marriage_info_tos();
    ui::showTip("恭喜您的子女改名成功！");
    dispatchEvent<EventType::CHILDREN_CHANGE_NAME_SUCC>({pendingName_});
}

void ChildrenController::m_children_equip_load_toc(const moxproto::m_children_equip_load_toc& reply) {
    ui::showTip("穿戴成功");
    // The piece that was replaced returns to the bag before the child is updated with its new
    // equipment.
    takeIntoBag(reply.unload_equip());
    childrenControllerModel().loadEquip(reply.new_children());
}

// For a piece outside the main bag takeIntoBag changes nothing, yet the view is still told. It
// gets just the id and the bag id, so the bag is updated first, in case the view looks the piece
// up there.
void ChildrenController::m_children_equip_up_level_toc(const moxproto::m_children_equip_up_level_toc& reply) {
    takeIntoBag(reply.new_equip());
    if (auto* view = equipUpgrade_.get()) view->fleshUiAfterZhuLin(reply.new_equip().id(), reply.new_equip().bagid());
}

void ChildrenController::m_children_equip_up_grade_toc(const moxproto::m_children_equip_up_grade_toc& reply) {
    takeIntoBag(reply.new_equip());
    if (auto* view = equipUpgrade_.get()) view->fleshUiAfterFengLin(reply.new_equip().id(), reply.new_equip().bagid());
}

void ChildrenController::m_children_equip_urecycle_toc(const moxproto::m_children_equip_urecycle_toc&) {
    // Both panels are told independently, as dismantling can affect the upgrade panel too. The
    // reply's content is not read.
    if (auto* view = equipFenJie_.get()) view->fleshUiAfterFenJie();
    if (auto* view = equipUpgrade_.get()) view->fleshViewAfterDestory();
}
