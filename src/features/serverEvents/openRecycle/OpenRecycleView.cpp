/*
 * Builds the recycle panel's tabs from the config table and today's server day. Choosing a tab
 * sends the info request for its kind and creates its page from the registered factory. The page
 * fills itself when the model announces the reply, and the badges follow the model's reward
 * signal.
 */
#include "features/serverEvents/openRecycle/OpenRecycleView.h"

#include "features/serverEvents/openRecycle/OpenRecycleController.h"
#include "features/serverEvents/openRecycle/OpenRecycleModel.h"
#include "features/serverEvents/openRecycle/OpenRecyclePages.h"
#include "runtime/util/Dates.h"
#include "tables/open_recycle_all.h"

namespace {

/// The kinds of today that have a view, by their `sort`. A view is filled once the server has told of its kind, which
/// the tab asks when it is chosen.
std::vector<Tab> openRecycleViewTabsOfToday() {
    const int64_t today = GameUtil::getFewDaysAfterOpenSever();
    std::vector<gameconfig::open_recycle_allRow> kinds;
    // Both ends of the day range count: a kind from day 1 to day 3 still shows on day 3 and is
    // gone on day 4.
    for (const auto& row : gameconfig::open_recycle_all())
        if (row.start_day() <= today && today <= row.end_day() && OpenRecyclePages::find(row.type()))
            kinds.push_back(row);
    // Kinds with an equal sort value keep their table order.
    std::ranges::stable_sort(kinds, {}, &gameconfig::open_recycle_allRow::sort);
    std::vector<Tab> tabs;
    for (const auto& row : kinds) {
        const int kind = static_cast<int>(row.type());
        tabs.push_back({.label = row.name(),
                        .page =
                            [kind] {
                                OpenRecycleController::m_open_recycle_info_tos(kind);
                                // The factory is dereferenced unchecked, which relies on the
                                // filter above having admitted only kinds with one.
                                return (*OpenRecyclePages::find(kind))();
                            },
                        .badge =
                            [kind] {
                                return kind == OpenRecycleModel::BOSS_FIRST_KILL &&
                                       OpenRecycleModel::getInstance().isNotice();
                            }});
    }
    return tabs;
}

}  // namespace

OpenRecycleView::OpenRecycleView(const OpenCloseRequest& request)
    : EventHall({.title = "装备回收", .tabs = openRecycleViewTabsOfToday(), .index = request.index}) {}

void OpenRecycleView::build() {
    EventHall::build();
    watch(OpenRecycleModel::getInstance().rewardDataChanged, [this] { refreshBadges(); });
}
