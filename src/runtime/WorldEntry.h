#pragma once

#include <functional>
#include <string_view>
#include <vector>

class Owner;

struct WorldEntryRequest {
    /// The request's name, as the schema gives it.
    std::string_view name;
    std::function<void()> send;
    /// Seconds after the entry, for what the server answers better once the role stands on its map.
    double delay = 0;
};

/// What the client asks the server for each time the role enters the world, after a reconnect too, in one place. A
/// feature adds its own requests in its `init`; they go out in the order added, which is that of the feature list.
///
///     WorldEntry::ask(*this, {"m_guaji_info_tos", send::m_guaji_info_tos});
///     WorldEntry::ask(*this, {.name = "m_rune_info_tos", .send = send::m_rune_info_tos, .delay = 1});
namespace WorldEntry {

/// It ends with its owner.
void ask(Owner& owner, WorldEntryRequest request);
/// The names of what goes out on entering, in order.
std::vector<std::string_view> names();

}  // namespace WorldEntry
