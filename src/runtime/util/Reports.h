#pragma once

#include <string>
#include <string_view>

/// Reports to the log service, which are sent in the background and never retried, and developer checks.
namespace GameUtil {

/// One value of a web query: all but letters, digits, "." and "-" in percent form, blanks as "+".
std::string encodeURI(std::string_view text);

void sendError(std::string_view error);
void sendTestError(std::string_view error);
/// Reports an opened panel, only on a review server and outside debug builds.
void sendShenHeLog(std::string_view panel);

enum class Resource { File, Effect };
/// With the developer's switch on, prints each loaded path once.
void printResPath(std::string_view path, Resource kind = Resource::File);

/// Prints the placements without an NPC, those that agree with the NPC table, and those that do not.
void check_npc_elementpos();

}  // namespace GameUtil
