/*
 * Keeps one saved list of options per role, sent whole on entering the game and merged by key with
 * each change the client sends.
 */
#include "base/Containers.h"
#include "devserver/core/Domain.h"
#include "proto/setting.pb.h"

namespace devserver {
namespace {

/// Keeps the options that a client stores for its role.
class Settings : public Domain {
    void init() override { on(&Settings::store); }
    void onEnterGame(Player& player) override { player.send(player.saved<moxproto::m_system_config_ext_toc>()); }

    void store(Player& player, const moxproto::m_system_config_ext_change_tos& request) {
        auto& stored = *player.saved<moxproto::m_system_config_ext_toc>().mutable_list();
        for (const auto& option : request.list()) {
            // A known key is overwritten in place and a new one appended, so a key repeated within
            // one request keeps its last value.
            auto* known = findIf(stored, [&](const auto& each) { return each.key() == option.key(); });
            *(known ? known : stored.Add()) = option;
        }
    }
};

DEVSERVER_DOMAIN(Settings);

}  // namespace
}  // namespace devserver
