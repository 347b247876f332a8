#pragma once

#include <functional>
#include <string>
#include <vector>

#include "features/guild/family/FamilyRecords.h"

/// One of the guild's activities, with its icon, the picture of its name and what a tap on it does.
struct FamilyActivity {
    std::string icon;
    std::string iconnameimg;
    std::string name;
    /// Takes the own guild's record; does nothing for some.
    std::function<void(const FamilyRecord& family)> callback;
};

/// The six activities of the guild, which no panel offers yet.
std::vector<FamilyActivity> getFamilyActConfig();
