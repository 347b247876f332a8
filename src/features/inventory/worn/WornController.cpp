/*
 * Carries equipment changes between the client's events and the server. An event to put on or take
 * off only sends a request; the model of worn equipment changes when the server's reply arrives,
 * so a request without a reply leaves it untouched. The full list is asked for on entering the
 * world.
 */
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "proto/equip.pb.h"
#include "proto/equip.send.h"
#include "runtime/Controller.h"
#include "runtime/WorldEntry.h"

namespace {

/// Puts equipment on and takes it off. The role's look and attributes follow by the server's own messages.
class WornController : public Controller<WornController> {
public:
    void init() {
        WorldEntry::ask(*this, {"m_equip_list_tos", send::m_equip_list_tos});
        listen<EventType::REQUEST_LOAD_EQUIP>(request<send::m_equip_load_tos>);
        listen<EventType::REQUEST_UNLOAD_EQUIP>(request<send::m_equip_unload_tos>);
        onMessage(&WornController::m_equip_list_toc);
        onMessage(&WornController::m_equip_load_toc);
        onMessage(&WornController::m_equip_unload_toc);
    }

private:
    // The send function is a template argument, so each use gives a plain static handler for one
    // message and needs no captured state.
    template <void (*send)(std::int64_t equipid)>
    static void request(const GoodsPtr& goods) {
        // An event may come without goods, or with goods whose id is 0; neither has anything to
        // name to the server, so no request goes out.
        if (goods && goods->id() != 0) send(goods->id());
    }

    void m_equip_list_toc(const moxproto::m_equip_list_toc& reply) {
        std::vector<RecordPtr> worn;
        for (const auto& equip : reply.equips()) worn.push_back(makeRecord(equip));
        // Hands over the complete list from the reply, where the two handlers below change a
        // single piece.
        WornModel::getInstance().setEquips(worn);
    }

    void m_equip_load_toc(const moxproto::m_equip_load_toc& reply) {
        WornModel::getInstance().putOn(makeRecord(reply.equip()));
    }

    void m_equip_unload_toc(const moxproto::m_equip_unload_toc& reply) {
        WornModel::getInstance().takeOff(reply.equipid());
    }
};

}  // namespace

FEATURE_ENTRY(WornController)
