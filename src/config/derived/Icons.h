#pragma once

#include "config/Index.h"
#include "tables/activityIcons2.h"
#include "tables/funcIcons.h"

/// The icons of the main screen.
namespace gameconfig {

const config::Index<std::string, activityIcons2Row>& activityIconsByKey();

/// The top row of the function bar.
const std::vector<funcIconsRow>& funcTopIcons();
/// The bottom bar, without the icons that fold under another.
const std::vector<funcIconsRow>& funcBottomIcons();
/// By `fucid` of a bottom icon, the icons that fold under it.
const config::Groups<int64_t, funcIconsRow>& funcChildIcons();
/// By `fucid`.
const config::Index<int64_t, funcIconsRow>& funcIconAll();

}  // namespace gameconfig
