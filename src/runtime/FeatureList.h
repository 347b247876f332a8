#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/Singleton.h"

/// Makes a controller known to app/Features.cpp. It stands in the controller's source file, outside any namespace.
#define FEATURE_ENTRY(Controller)         \
    void start##Controller() {            \
        Controller::getInstance().init(); \
    }

struct Feature {
    std::string_view name;
    void (*start)();
};

/// Brings the features to life, step by step, so that the loading screen can show its progress. However often it is
/// asked, each feature starts once.
class FeatureList : public Singleton<FeatureList> {
public:
    /// Those of `features` that `startOrder` names wait for `init`, and start then in that order. A name of the order
    /// that is in `expectedLater` stands for a feature yet to be built, which takes its place once it is.
    void assign(const std::vector<Feature>& features, const std::vector<std::string_view>& startOrder,
                const std::vector<std::string_view>& expectedLater = {});
    /// The names of the start order that match no feature and are not expected later, and those expected later that
    /// have come: each is a mistake in the list.
    const std::vector<std::string_view>& mismatches() const { return mismatches_; }

    std::size_t size() const { return needrequire_.size(); }

    /// Starts the next feature. False when none was left.
    bool loadNext();
    /// Starts whatever has not been started yet. The first time, a debug build then logs the hooks left unfilled.
    void init();

private:
    std::vector<Feature> needrequire_;
    std::vector<Feature> last_;
    std::vector<std::string_view> mismatches_;
    std::size_t loaded_ = 0;
    bool started_ = false;
};
