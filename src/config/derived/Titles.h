#pragma once

#include "config/Index.h"
#include "tables/titleVO.h"

namespace gameconfig {

/// Every title by `id`.
const config::Index<int64_t, titleVORow>& allTitleDict();

/// The titles that this channel previews, its own together with the default ones, ascending by `id`.
const std::vector<titleVORow>& allTitles();

// Each previewed title is in exactly one of these.
const std::vector<titleVORow>& customizTitles();
const std::vector<titleVORow>& actTitles();
const std::vector<titleVORow>& normalTitles();

}  // namespace gameconfig
