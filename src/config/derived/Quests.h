#pragma once

#include "config/Index.h"
#include "tables/guideVO.h"
#include "tables/mission_tips.h"
#include "tables/newplays.h"

/// Quest tips, the opening story and the handbook.
namespace gameconfig {

/// By quest id, the ways to finish it.
const config::Groups<int64_t, mission_tipsRow>& mission_tips2();
/// By phase, the lines of the opening story.
const config::Groups<int64_t, newplaysRow>& newplaysConfig();
/// By list number, the entries of the handbook.
const config::Groups<int64_t, guideVORow>& guideVOByType();

}  // namespace gameconfig
