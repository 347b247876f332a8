/*
 * Picks the titles that the channel previews and divides them into three lists. The split reads
 * allTitles, not the table, so the parts inherit its filter and its order by id. allTitleDict
 * skips the filter and holds hidden titles too.
 */
#include "config/derived/Titles.h"

#include "config/Builders.h"

namespace gameconfig {
namespace {

constexpr int64_t VISIBILITY_HIDDEN = 2;
constexpr int64_t SHOW_TYPE_CUSTOMISED = 3;

bool isPreviewed(titleVORow title) {
    const std::string agent = title.agent();
    // The emptiness test keeps a title without an agent from matching when the loaded channel name
    // is empty too.
    const bool inChannel = agent == config::DEFAULT_AGENT || (!agent.empty() && agent == titleVO().agentAtLoad());
    return inChannel && title.ispreview() && title.sort() > 0 && title.isvisible() != VISIBILITY_HIDDEN;
}

bool isCustomised(titleVORow title) {
    return title.show_type() == SHOW_TYPE_CUSTOMISED;
}

}  // namespace

DERIVED_TABLE(allTitleDict) {
    return indexBy(titleVO(), &titleVORow::id);
}

DERIVED_TABLE(allTitles) {
    return sortedBy(rowsWhere(titleVO(), isPreviewed), &titleVORow::id);
}

DERIVED_TABLE(customizTitles) {
    return rowsWhere(allTitles(), isCustomised);
}

// Being customised outranks isAct, which keeps the three lists disjoint.
DERIVED_TABLE(actTitles) {
    return rowsWhere(allTitles(), [](auto title) { return !isCustomised(title) && title.isAct(); });
}

DERIVED_TABLE(normalTitles) {
    return rowsWhere(allTitles(), [](auto title) { return !isCustomised(title) && !title.isAct(); });
}

}  // namespace gameconfig
