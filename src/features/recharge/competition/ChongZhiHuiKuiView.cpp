/*
 * Builds the panel of one competition event. The open request gives the event and the first tab,
 * the model gives the title, and newCompetitionTab makes each page when its tab asks for it. The
 * badges read the model and are refreshed when its recharge_reward signal fires.
 */
#include "features/recharge/competition/ChongZhiHuiKuiView.h"

#include <array>

#include "features/recharge/competition/ChongZhiHuiKuiModel.h"
#include "features/recharge/competition/CompetitionTabs.h"
#include "ui/tabs/TabHost.h"

namespace {

using Model = ChongZhiHuiKuiModel;

/// The two tab labels of each event, from event 1.
constexpr std::array<std::array<const char*, 2>, 4> TAB_LABELS{{
    {"充值回馈", "神锤比拼"},
    {"充值回馈", "套装比拼"},
    {"累计充值", "战宠进阶"},
    {"累计充值", "蛊咒进阶"},
}};

}  // namespace

ChongZhiHuiKuiView::ChongZhiHuiKuiView(const OpenCloseRequest& request)
    : event_(request.type.value_or(Model::COMPETITION_EVENT_HAMMER)), index_(request.index.value_or(1)) {}

void ChongZhiHuiKuiView::build() {
    const Model::EventInfo* info = Model::eventInfo(event_);
    setTitleTxt(info ? info->title : "暴击来袭");
    if (!info) return;
    std::vector<Tab> tabs;
    // Events count from 1 and the label table from 0, so event 3 reads the third pair, at index 2.
    for (int tab = 1; const char* label : TAB_LABELS.at(event_ - 1)) {
        tabs.push_back(
            {.label = label,
             .page = [event = event_, tab] { return newCompetitionTab(event, tab); },
             .badge = [event = event_, tab] { return Model::getInstance().getShenQiTipNum(event, tab) > 0; }});
        ++tab;
    }
    auto& host = ui::placeTabs(*this, std::move(tabs), {.index = index_});
    watch(Model::getInstance().recharge_reward, [&host] { host.refreshBadges(); });
}
