/*
 * Splits the features into two queues and starts them. loadNext starts one feature of the first
 * queue per call; init drains what is left of it and then starts the second, which holds the
 * features named by the start order. assign must run first, as it fills both.
 */
#include "runtime/FeatureList.h"

#include <utility>

#include "base/Containers.h"
#include "base/Failure.h"
#include "base/Log.h"
#include "runtime/Hook.h"
#include "runtime/state/GameGlobal.h"

void FeatureList::assign(const std::vector<Feature>& features, const std::vector<std::string_view>& startOrder,
                         const std::vector<std::string_view>& expectedLater) {
    for (const Feature& feature : features) {
        if (!contains(startOrder, feature.name)) needrequire_.push_back(feature);
    }
    for (const std::string_view name : startOrder) {
        const Feature* feature = findIf(features, [&](const Feature& each) { return each.name == name; });
        if (feature) last_.push_back(*feature);
        // A name is wrong when found and expected agree: its feature is there though still
        // expected later, or is absent without being expected.
        if (static_cast<bool>(feature) == contains(expectedLater, name)) mismatches_.push_back(name);
    }
    for (const std::string_view name : expectedLater) {
        if (!contains(startOrder, name)) mismatches_.push_back(name);
    }
    for (const std::string_view name : mismatches_) logWarning("启动顺序中的控制器名不对：{}", name);
}

bool FeatureList::loadNext() {
    if (loaded_ == needrequire_.size()) return false;
    // The count moves on before the start, so a feature whose start calls back here is not started
    // twice.
    const Feature& feature = needrequire_[loaded_++];
    guarded(feature.name, feature.start);
    return true;
}

void FeatureList::init() {
    while (loadNext()) {
    }
    for (const Feature& feature : std::exchange(last_, {})) guarded(feature.name, feature.start);
    if (!std::exchange(started_, true) && gameGlobal().isDebug) HookHub::logUnfilled();
}
