#pragma once

#include <string>
#include <vector>

#include "tables/guideVO.h"
#include "tables/guide_bianqiang.h"

/// The handbook's contents, all of which come from tables.
namespace NewerGuideModel {

enum Category { LEVEL_UP = 1, EQUIPMENT = 2, MONEY = 3, BATTLE = 5 };

const std::vector<gameconfig::guideVORow>& getConfigData(int category);
/// Why the role cannot follow a strengthening line yet; empty when it can.
std::string lockText(gameconfig::guide_bianqiangRow line);

}  // namespace NewerGuideModel
