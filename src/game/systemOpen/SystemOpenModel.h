#pragma once

#include <optional>
#include <string>

#include "base/Singleton.h"

/// Which system opens next for the role, for the tips that announce it.
class SystemOpenModel : public Singleton<SystemOpenModel> {
public:
    struct Preview {
        std::string name;
        std::string condition;  ///< "60级开启", "2转开启", "开服第3天开启"
    };

    /// The first advancement system that is not open yet at that level, once the role has come near enough to it to
    /// be told; nothing on a review server.
    std::optional<Preview> getDataByAll(int level) const;
};
