/*
 * Builds the escort's panels from the tables and KFEscortModel. The activity panel and the
 * dominate panel's page share one "content" slot, in which the description and the rules replace
 * each other through two functions that call one another. The reward preview reads its bands from
 * the model by camp rank, and the ranking watches the model and asks the server for fresh scores.
 * The result panel reads the ranks once, as it is built, so they must be in the model before it
 * opens.
 */
#include "features/crossServer/escort/KFEscortViews.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/crossServer/escort/KFEscortModel.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_yabiao.send.h"
#include "tables/activityplay.h"
#include "tables/gameDesc.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// Row keys: the first into activityplay, for the level, the hours and the description, the second
// into gameDesc, for the text of the rules.
constexpr int64_t ESCORT_ACTIVITY = 50, ESCORT_RULES = 48;
constexpr int CAMP_RANKS = 4;
constexpr const char *LABEL_COLOR = "#ffdf5f", *VALUE_COLOR = "#23f58b";

// Pads the minutes but not the hour: 16 and 0 give "16:00", 9 and 5 give "9:05".
std::string hourMinute(const config::TimeOfDay& time) {
    return fmt::format("{}:{:02}", time.hour, time.minute);
}

Markup description() {
    const auto row = gameconfig::activityplay().find(ESCORT_ACTIVITY);
    // A table without the row leaves the description empty; the buttons of the layer are built all
    // the same.
    if (!row) return {};
    const auto line = [](const HtmlUtil::Content& label, const HtmlUtil::Content& value) {
        return HtmlUtil::join({HtmlUtil::font(label, LABEL_COLOR, 22), HtmlUtil::font(value, VALUE_COLOR, 22)});
    };
    return HtmlUtil::lines({line("进入等级:", row->level()),
                            line("活动时间:", hourMinute(row->startTime()) + "-" + hourMinute(row->endTime())),
                            HtmlUtil::join({HtmlUtil::font("活动内容:", LABEL_COLOR, 22), HtmlUtil::lineBreak(),
                                            HtmlUtil::font(HtmlUtil::fromDesign(row->desc()), VALUE_COLOR, 22)})});
}

// Entering is confirmed first, as the bag cannot be opened on the map. The request hangs on the
// second button alone; the first has no action of its own.
void askToEnter() {
    ui::createAlertView({.desc = "注意：跨服押镖不能打开背包，请确保背包带有足够的补给药水\n\n是否现在进入跨服押镖？",
                         .btns = {{}, {"", [] { KuafuController::m_cross_server_enter_tos(CROSS_ESCORT_MAP_ID); }}},
                         .alertTag = "escortBtn",
                         .needCheckBox = false});
}

void fillBand(TableCell& row, const EscortRewardBand& band) {
    row.setText("rank", "第" + band.rank + "名");
    // A row is filled again whenever another camp rank is chosen, so the strip is made once and
    // only its rewards are exchanged.
    row.placeOnce("rewards", [] { return ui::newRewardPreview({480, 80}, {.scale = 0.8f}); }).show(band.rewards);
}

}  // namespace

void KFEscortMainLayer::build() {
    place("desc", ui::newScrollText(description(), {.width = 820}));
    if (showRules_) place("info", ui::newWenHaoButton(showRules_));
    setHtml("invite",
            HtmlUtil::font(
                HtmlUtil::fromDesign("&#12288;&#12288;参与跨服押镖活动，即可轻松获得大量奖励！排名越靠前奖励越丰厚哦！"
                                     "<br/>押镖高级镖车，更有钻石奖励哦！"),
                LABEL_COLOR, 22));
    place("rewards",
          ui::opensPanel(ui::newCustomButton("#kfEscort/ckjlbtn.png"), EventType::OPEN_CLOSE_KFESCORT_REWARD_VIEW));
    place("escort", ui::newCustomButton("#kfEscort/qwybbtn.png", askToEnter));
}

namespace {

// Declared ahead because the two layers lead to each other: the description's button builds the
// rules, and the rules' button builds the description.
void createRuleInfoLayer(BaseLayer& host);

/// The description in the host's "content", whose rules button shows the rules there instead.
void createMainInfoLayer(BaseLayer& host) {
    // The callback keeps a reference to the host and runs long after this function has returned,
    // so the host must outlive what stands in its "content".
    host.place("content", std::make_unique<KFEscortMainLayer>([&host] { createRuleInfoLayer(host); }));
}

void createRuleInfoLayer(BaseLayer& host) {
    auto& rules = host.place("content", ui::newView("KFEscortView.rules"));
    const auto row = gameconfig::gameDesc().find(ESCORT_RULES);
    rules.place("text", ui::newScrollText(row ? HtmlUtil::fromDesign(row->desc()) : Markup(), {.width = 820}));
    rules.place("back", ui::newYellow1Button("返 回", [&host] { createMainInfoLayer(host); }));
    // The rules stand over the description: the back key leads back to it, as their button does.
    ui::closeOnBackKey(rules, [&host] { createMainInfoLayer(host); });
}

}  // namespace

void KFEscortView::build() {
    setTitleLabel("#kfEscort/title.png");
    createMainInfoLayer(*this);
}

void KFEscortPage::build() {
    createMainInfoLayer(*this);
}

void KFEscortRewardView::build() {
    setTitleLabel("#kfEscort/title.png");
    std::vector<std::string> tabs;
    for (int rank = 1; rank <= CAMP_RANKS; ++rank) tabs.push_back(fmt::format("#kfEscort/rank{}.png", rank));
    // The tab's number is passed on as the camp rank, so the pictures have to stay in rank order
    // from 1. The list is not made here but in updateView(), on the first selection.
    place("tabs",
          ui::newTabBar({.labels = tabs, .style = ui::MENU_TABS, .onSelect = [this](int rank) { updateView(rank); }}));
}

void KFEscortRewardView::updateView(int campRank) {
    auto& list =
        placeOnce("list", [] { return ui::newList<EscortRewardBand>({.cell = "KFEscortRewardView.row"}, fillBand); });
    list.show(KFEscortModel::getInstance().getRewardInfo(campRank));
}

void KFEscortRankInfoView::build() {
    setTitleLabel("#kfEscort/powerrank.png");
    auto& list =
        place("list",
              ui::newSimpleTableview({.cell = "KFEscortRankInfoView.row", .updateCell = [](TableCell& row, int index) {
                                          // Rows count from 1, and nth() gives null past the end,
                                          // which leaves the row as it is. The place is simply the
                                          // row's number in the sorted list, so camps with equal
                                          // scores still get different places.
                                          const auto& camps = KFEscortModel::getInstance().allRankInfo.get();
                                          const auto* camp = nth(camps, index);
                                          if (!camp) return;
                                          row.setText("place", fmt::format("第{}名", index));
                                          row.setText("name", camp->server_name());
                                          row.setText("score", std::to_string(camp->score()));
                                      }}));
    watch(KFEscortModel::getInstance().allRankInfo,
          [&list](const auto& camps) { list.flushView(static_cast<int>(camps.size())); });
    // Sent after the watch is set up, so the answer finds the list already listening and redraws
    // it with the new number of camps.
    send::m_cross_yabiao_rank_score_tos();
}

void KFEscortFinishView::build() {
    // rank_key is the camp's rank and rank_val the player's own within it. A rank outside the
    // bands, such as 0, finds no rewards and shows the word for none.
    const auto& rank = KFEscortModel::getInstance().rankInfo.get();
    setText("mail", "奖励已经发到邮箱，请注意查收。");
    setText("campRank", fmt::format("我的势力积分总排名：{}", rank.rank_key()));
    setText("ownRank", fmt::format("我的势力贡献排名：{}", rank.rank_val()));
    const auto rewards = KFEscortModel::getRewardByPersonal(rank.rank_key(), rank.rank_val());
    setText("rewards", rewards.empty() ? "无" : text::join(rewards, "\n"), ui::color::green);
    place("ok", ui::newYellow1Button("确定", [this] { close(); }));
}
