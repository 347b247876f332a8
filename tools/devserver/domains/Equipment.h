#pragma once

#include "devserver/core/Domain.h"
#include "devserver/domains/Container.h"
#include "proto/equip.pb.h"

namespace devserver {

/// What a role wears, and the look and attributes that follow from it.
class Equipment : public Domain {
public:
    static google::protobuf::RepeatedPtrField<Goods>& worn(Player& player);
    /// Dresses a role, before it enters the world, in a new piece at the wear position of its kind.
    static void wearNew(Player& player, int64_t typeId);

    /// A role has put something on by its own request.
    Signal<Player&, const Goods&> loaded;

private:
    void init() override;
    void onCreateVeteran(Player& player) override;

    void list(Player& player, const moxproto::m_equip_list_tos&);
    void load(Player& player, const moxproto::m_equip_load_tos& request);
    void unload(Player& player, const moxproto::m_equip_unload_tos& request);

    void restyle(Player& player, int position, int64_t typeId);
};

}  // namespace devserver
