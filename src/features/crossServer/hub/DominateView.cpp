/*
 * Builds the dominate panel in layers: the panel loads its atlas and places a content layer, which
 * lays out the tabs and shows the cool-down. The first tab is the devil island's entry, defined
 * here, and the others come from CrossHubTabs. The cool-down text follows the model's field, so a
 * reply that comes while the panel is open updates it.
 */
#include "features/crossServer/hub/DominateView.h"

#include "config/InstanceMaps.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/crossServer/hub/ZhuShenZhanModel.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Atlases.h"
#include "ui/tabs/TabHost.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t DEVIL_ISLAND_RULES = 180;
constexpr Color VALUE_GREEN{8, 233, 40};

std::vector<Tab> pages() {
    std::vector<Tab> tabs{{"万魔岛", ui::pageOf<WanMoDaoView>()}};
    // The closure copies the page, since a reference to the loop's binding would not outlive the
    // loop. These pages are built with an empty request.
    for (const auto& [label, page] : CrossHubTabs::dominatePages())
        tabs.push_back({label, [page] { return CrossHubTabs::build(page, {}); }});
    return tabs;
}

/// The two cross-server battles that have no tab in the hub, and the god war's cool-down.
class DominateTheWorldView : public BaseLayer {
    void build() override {
        ui::placeTabs(*this, pages());
        // Nothing here counts down: the text changes when the model's field does. Zero or less
        // clears the line.
        watch(ZhuShenZhanModel::getInstance().cdTime, [this](int64_t seconds) {
            setText("godsWar", seconds > 0 ? "诸神之战冷却：" + GameUtil::secondFormatTime(seconds) : "");
        });
    }
};

}  // namespace

void DominateView::build() {
    setTitleLabel("#dominate/cbtx.png");
    closePanel(EventType::OPEN_CLOSE_DOMINATE_TIP_VIEW);
    dispatchEvent<EventType::REMOVE_MAINUI_ACTIVITY_GUIDE>();
    // The content needs the atlas, so it is placed only when usePlist reports true.
    if (ui::usePlist(*this, "allPlist/cbtx.plist")) place("content", std::make_unique<DominateTheWorldView>());
}

void WanMoDaoView::build() {
    place("condition", ui::newValueLabel("进入条件：", "8转以上", VALUE_GREEN));
    place("openTime", ui::newValueLabel("开放时间：", "开服天数>=5天的下周一", VALUE_GREEN));
    setText("merged", "或  合服后下周一", VALUE_GREEN);
    setText("week", "周一8:00-周日24:00", VALUE_GREEN);
    place("rules", ui::opensPanel(ui::newYellow1Button("相关玩法"), EventType::OPEN_CLOSE_RULE_DESC_VIEW,
                                  {.data = DEVIL_ISLAND_RULES}));
    place("go",
          ui::newRed1Button("前往万魔岛", [] { KuafuController::m_cross_server_enter_tos(DEVIL_ISLAND_MAP_ID); }));
}
