#pragma once

#include "config/Index.h"
#include "tables/openServerActivity.h"

/// The activities of a server's first days, by group. A group is an activity type, except that the advancement types
/// share one. All four lists are empty until `reloadOpenServerConfig`, and each call replaces their contents.
namespace gameconfig {

inline constexpr int64_t OPEN_SERVER_ADVANCEMENT_GROUP = 2;

int64_t openServerGroupOf(int64_t activityType);

/// The channel's entries, whatever their days, sorted by `id`: the advancement group downwards, the others upwards.
const config::Groups<int64_t, openServerActivityRow>& openServerAct();
/// The first server day of any entry of the group.
const config::Index<int64_t, int64_t>& openserver_startDay();
/// The last server day of any entry of the group.
const config::Index<int64_t, int64_t>& openserver_endDay();
/// One less than the smallest `id` that was running at the reload; missing for a group with nothing running.
const config::Index<int64_t, int64_t>& openServerStartId();

/// Rebuilds the lists for the current channel. To be called whenever the server announces the activities' version.
void reloadOpenServerConfig(int64_t serverDay);

}  // namespace gameconfig
