#pragma once

#include "config/Index.h"
#include "tables/achievement.h"
#include "tables/levelAttr.h"
#include "tables/levelNotice3.h"
#include "tables/market.h"
#include "tables/retrieve.h"

namespace gameconfig {

/// By `classifyID`. What the role has achieved is the achievement model's to keep.
const config::Groups<int64_t, achievementRow>& achievementConfig();
/// By `type`.
const config::Index<int64_t, retrieveRow>& retrieve2();

const config::Groups<int64_t, levelAttrRow>& levelAttrByCategory();

/// Ascending by `id`.
const std::vector<levelNotice3Row>& newLevelNotice3();
/// The latest `open_days` first.
const std::vector<levelNotice3Row>& newLevelNotice3ByDay();
/// Ascending by `open_grade`, then by `id`.
const std::vector<levelNotice3Row>& newLevelNotice3ByGrade();

/// By `titleName`.
const config::Groups<std::string, marketRow>& market2();
/// Each `titleName` once, in the order of the rows.
const std::vector<std::string>& marketName();

}  // namespace gameconfig
