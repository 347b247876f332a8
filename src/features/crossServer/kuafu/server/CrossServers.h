#pragma once

#include <functional>
#include <vector>

#include "devserver/core/Domain.h"

namespace moxproto {
class m_cross_server_enter_tos;
class m_cross_server_quit_tos;
}  // namespace moxproto

namespace devserver {

/// Takes the role onto any cross-server map and back to the field map it came from. A timed map lets it in only in its
/// window (`TimedMaps`); the modes' other rules are scripts, or entry rules of the modes' own domains.
class CrossServers : public Domain {
public:
    /// The error code with which the way onto that map is refused; 0 lets the role in.
    using EntryRule = std::function<int(Player&, int64_t mapId)>;
    void addEntryRule(EntryRule rule) { entryRules_.push_back(std::move(rule)); }

private:
    void init() override;
    void enter(Player& player, const moxproto::m_cross_server_enter_tos& request);
    void quit(Player& player, const moxproto::m_cross_server_quit_tos&);

    std::vector<EntryRule> entryRules_;
};

}  // namespace devserver
