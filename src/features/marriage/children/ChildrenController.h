#pragma once

#include "game/items/GoodsModel.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ChildrenBornDescView;
class ChildrenBornView;
class ChildrenChangeNameView;
class ChildrenDiscardView;
class ChildrenEquipFenJieView;
class ChildrenEquipUpgradeView;
class ChildrenGetItemView;
class ChildrenMainView;
class ChildrenSexSelectView;

namespace moxproto {
class m_children_equip_load_toc;
class m_children_equip_up_grade_toc;
class m_children_equip_up_level_toc;
class m_children_equip_urecycle_toc;
class m_children_rename_open_toc;
class m_children_rename_toc;
class m_children_refresh_toc;
class m_children_open_birth_toc;
}  // namespace moxproto

/// The children of a marriage: births, names, fighting and giving up, levels, talent, skills and equipment. The
/// server owns every child; each action is one request, and the replies fill the model.
class ChildrenController : public Controller<ChildrenController> {
public:
    void init();

    /// Asks for the rename; the name is told to the marriage panel once it is done.
    void rename(int64_t childId, const std::string& name);

private:
    void loadChildrenEquip(const GoodsPtr& goods);
    void unloadChildrenEquip(const GoodsPtr& goods);
    void m_children_open_birth_toc(const moxproto::m_children_open_birth_toc& reply);
    void m_children_refresh_toc(const moxproto::m_children_refresh_toc& reply);
    void m_children_rename_open_toc(const moxproto::m_children_rename_open_toc& reply);
    void m_children_rename_toc(const moxproto::m_children_rename_toc& reply);
    void m_children_equip_load_toc(const moxproto::m_children_equip_load_toc& reply);
    void m_children_equip_up_level_toc(const moxproto::m_children_equip_up_level_toc& reply);
    void m_children_equip_up_grade_toc(const moxproto::m_children_equip_up_grade_toc& reply);
    void m_children_equip_urecycle_toc(const moxproto::m_children_equip_urecycle_toc& reply);

    PanelOpener<ChildrenBornView> born_;
    PanelOpener<ChildrenBornDescView> bornDesc_;
    PanelOpener<ChildrenSexSelectView> sexSelect_;
    PanelOpener<ChildrenChangeNameView> changeName_;
    PanelOpener<ChildrenDiscardView> discard_;
    PanelOpener<ChildrenGetItemView> getItem_;
    PanelOpener<ChildrenMainView> main_;
    PanelOpener<ChildrenEquipUpgradeView> equipUpgrade_;
    PanelOpener<ChildrenEquipFenJieView> equipFenJie_;
    std::string pendingName_;
};
