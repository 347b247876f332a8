#pragma once

#include <fmt/format.h>
#include <google/protobuf/repeated_ptr_field.h>

#include "game/items/GoodsModel.h"
#include "game/items/ItemConstant.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ChangeNameView;
class MaintainEquipView;
class ToFindPlayerView;

namespace moxproto {
class m_role2_rename_time_toc;
class m_role2_rename_toc;
class m_equip_fix_toc;
class m_equip_endurance_change_toc;
class m_item_trace_toc;
class p_equip_endurance;
}  // namespace moxproto

/// The bag's services that lead to messages of their own: renaming the role, repairing equipment and tracing another
/// player.
class MaintainController : public Controller<MaintainController> {
public:
    /// The item that opens the trace input.
    static constexpr int64_t TRACE_ITEM = ItemId::TRACE_CARD;

    void init();

    static void requestRename(const std::string& newName);
    /// One item, or with none every damaged item of the group.
    static void requestMaintainEquip(const GoodsPtr& goods, bool worn);
    static void requestTrace(const std::string& targetName, int64_t goodsId);
    void openToFindPlayerView(int64_t goodsId);

private:
    void openRename();
    void closechangeNameView();
    static void applyEndurance(const google::protobuf::RepeatedPtrField<moxproto::p_equip_endurance>& entries);

    void role2_rename_timeHandler(const moxproto::m_role2_rename_time_toc& reply);
    void role2_renameHandler(const moxproto::m_role2_rename_toc& reply);
    void equipFixedHandler(const moxproto::m_equip_fix_toc& reply);
    void equipEnduranceChangedHandler(const moxproto::m_equip_endurance_change_toc& reply);
    void m_item_trace_toc(const moxproto::m_item_trace_toc& reply);

    PanelOpener<ChangeNameView> rename_;
    PanelOpener<MaintainEquipView> repair_;
    PanelOpener<ToFindPlayerView> trace_;
};
