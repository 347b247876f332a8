#include "runtime/FeatureList.h"

#include <utility>

#include "base/Containers.h"
#include "base/Failure.h"

void FeatureList::assign(const std::vector<Feature>& features, const std::vector<std::string_view>& startOrder) {
    for (const Feature& feature : features) {
        if (!contains(startOrder, feature.name)) needrequire_.push_back(feature);
    }
    for (const std::string_view name : startOrder) {
        const Feature* feature = findIf(features, [&](const Feature& each) { return each.name == name; });
        if (feature) last_.push_back(*feature);
    }
}

bool FeatureList::loadNext() {
    if (loaded_ == needrequire_.size()) return false;
    const Feature& feature = needrequire_[loaded_++];
    guarded(feature.name, feature.start);
    return true;
}

void FeatureList::init() {
    while (loadNext()) {
    }
    for (const Feature& feature : std::exchange(last_, {})) guarded(feature.name, feature.start);
}
