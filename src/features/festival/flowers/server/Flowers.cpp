#include "base/Containers.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Server.h"
#include "devserver/domains/ItemUse.h"
#include "proto/jieri_txdq.pb.h"

namespace devserver {
namespace {

/// The bag routes items of this kind to the flower event.
constexpr int64_t ROSE_KIND = 295;
const std::map<int64_t, int64_t> ROSES_IN_BUNCH = {{20503001, 9}, {20503002, 99}, {20503003, 999}};
constexpr int32_t NAMED = 1;

/// Roses given to another role who is in the world, by id or by name: the receiver hears of them with the giver's name
/// unless the gift is anonymous, and both count them (charm received, boldness given) for the flower boards.
class Flowers : public Domain {
    void init() override {
        domain<ItemUse>().setEffect(ROSE_KIND, [this](const ItemUse::Use& use) { return give(use); });
        on(&Flowers::kiss);
    }

    int give(const ItemUse::Use& use) {
        const int64_t* bunch = findIn(ROSES_IN_BUNCH, use.item.typeid_());
        if (!bunch || !use.request) return ERR_GOODS_CANNOT_USE;
        const auto& request = *use.request;
        Player* receiver = use.choice > 0 ? server().findPlayer(use.choice) : nullptr;
        if (!receiver && !request.extra_params().empty()) receiver = server().findPlayerByName(request.extra_params(0));
        if (!receiver || receiver == &use.player || !server().isInGame(*receiver)) return ERR_CONDITION_NOT_MET;
        const int64_t roses = *bunch * use.count;
        const int32_t mode = request.effect_ids_size() > 1 ? static_cast<int32_t>(request.effect_ids(1)) : NAMED;
        receiver->counters["flowers.charm"] += roses;
        use.player.counters["flowers.boldness"] += roses;
        moxproto::m_jieri_txdq_toc notice;
        notice.set_num(roses);
        notice.set_model(mode);
        notice.set_role_id(use.player.id);
        if (mode == NAMED) notice.set_role_name(use.player.name);
        receiver->send(notice);
        return 0;
    }

    /// A kiss in return asks for no answer.
    void kiss(Player&, const moxproto::m_jieri_txdq_hw_tos&) {}
};

}  // namespace

DEVSERVER_DOMAIN(Flowers);

}  // namespace devserver
