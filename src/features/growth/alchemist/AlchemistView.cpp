/*
 * Builds the alchemist's window and keeps a role without a specialisation on the one tab where it
 * can choose. The constructor settles the starting tab, and build then reads it from the stored
 * request. The gates on the other three tabs ask the model whenever they are called, so a
 * specialisation chosen while the window is open counts without reopening it.
 */
#include "features/growth/alchemist/AlchemistView.h"

#include "features/growth/alchemist/AlchemistModel.h"
#include "features/growth/alchemist/AlchemistRankingView.h"
#include "features/growth/alchemist/AlchemistRinseView.h"
#include "features/growth/alchemist/AlchemistSegmentView.h"
#include "features/growth/alchemist/AlchemistSpecializationView.h"
#include "game/ranking/RankingEvents.h"
#include "game/ranking/RankingModel.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabHost.h"

namespace {

bool hasSpecialization() {
    return AlchemistModel::getInstance().getSpecialization() != 0;
}

bool hasSpecializationOrTip() {
    if (hasSpecialization()) return true;
    ui::showTip("请先选择一种洗炼专精");
    return false;
}

std::unique_ptr<Node> rankingPage() {
    dispatchEvent<events::REQUEST_RANKING_LIST>({.nowSelectedKey = RankingModel::ALCHEMIST});
    return std::make_unique<AlchemistRankingView>();
}

}  // namespace

AlchemistView::AlchemistView(const OpenCloseRequest& request) : BasePanel({.style = 1}), param_(request) {
    if (!hasSpecialization()) {
        // Replaces the tab that the request asked for: RANKING (4) becomes SPECIALIZATION (3),
        // whose tab has no gate to turn the role away.
        param_.index = SPECIALIZATION;
        ui::showTip("请选择一种专精");
    }
}

void AlchemistView::build() {
    setTitleTxt("炼 金 术 师");
    ui::placeTabs(*this,
                  {
                      {.label = "洗\n炼", .page = ui::pageOf<AlchemistRinseView>(), .gate = hasSpecializationOrTip},
                      {.label = "段\n位", .page = ui::pageOf<AlchemistSegmentView>(), .gate = hasSpecializationOrTip},
                      {.label = "专\n精", .page = ui::pageOf<AlchemistSpecializationView>()},
                      {.label = "排\n行", .page = rankingPage, .gate = hasSpecializationOrTip},
                  },
                  {.style = ui::SIDE_TABS, .tabSize = {57, 78}, .index = param_.index.value_or(RINSE)});
}
