/*
 * Keeps a list of functions that each return a hub, and collects from those hubs the names of the
 * hooks still empty. The functions are listed during static initialisation; a hub itself is made
 * when first asked for.
 */
#include "runtime/Hook.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"

namespace {
/// Filled as the program loads, before `main`, and never changed after.
std::vector<HookHub& (*)()>& hubs() {
    // A function-local static is built on first use, so hubs listed from other source files find
    // it ready whatever the initialisation order.
    static std::vector<HookHub& (*)()> listed;
    return listed;
}
}  // namespace

bool HookHub::list(HookHub& (*hub)()) {
    hubs().push_back(hub);
    return true;
}

std::vector<std::string> HookHub::unfilled() const {
    std::vector<std::string> names;
    for (const auto& [hook, filled] : hooks_) {
        if (!filled()) names.push_back(fmt::format("{}.{}", name_, hook));
    }
    return names;
}

std::vector<std::string> HookHub::allUnfilled() {
    std::vector<std::string> names;
    for (HookHub& (*hub)() : hubs()) std::ranges::move(hub().unfilled(), std::back_inserter(names));
    std::ranges::sort(names);
    return names;
}

void HookHub::logUnfilled() {
    const auto names = allUnfilled();
    if (!names.empty()) gprint("尚无功能填写的钩子（{}）：{}", names.size(), text::join(names, ", "));
}
