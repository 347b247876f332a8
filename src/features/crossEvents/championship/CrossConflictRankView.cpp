/*
 * Fills the node "right" with either a grade's ranking or a reward table; at most one of grade_
 * and rewardKind_ is set and says which. Choosing one side resets the other and clears the node.
 * Rankings are read from the model: one that is not there yet is asked for, and the update event
 * draws it if its grade is still the chosen one. The red points and the claim button's grey state
 * follow the model's reward flags. Leaving the layer clears the model's rankings, so the next
 * showing asks again.
 */
#include "features/crossEvents/championship/CrossConflictRankView.h"

#include <algorithm>

#include "config/derived/CrossServer.h"
#include "features/crossEvents/championship/CrossConflictController.h"
#include "features/crossEvents/championship/CrossConflictEvents.h"
#include "features/crossEvents/championship/CrossConflictModel.h"
#include "features/crossEvents/championship/CrossConflictView.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_familylol.send.h"
#include "tables/cross_familylol_gradename.h"
#include "tables/itemVO.h"
#include "ui/basics/FaceFrames.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/RankingList.h"
#include "ui/lists/TableView.h"

namespace {

constexpr const char* CONFLICT_GRADE_NAMES[] = {"王尊帮派", "王者帮派", "大师帮派", "暗金帮派", "钻石帮派", "铂金帮派",
                                                "黄金帮派", "白银帮派", "青铜帮派", "黑铁帮派", "普通帮派"};
constexpr int REWARD_SLOTS = 5;
constexpr const char* NOT_RANKED = "我的帮派排名：未入榜";

CrossConflictModel& crossConflictRankViewModel() {
    return CrossConflictModel::getInstance();
}

// nth counts from 1, as the grades do: grade 2 is 王者帮派, and a grade beyond the names gives an
// empty string.
std::string gradeName(int64_t grade) {
    const char* const* name = nth(CONFLICT_GRADE_NAMES, grade);
    return name ? *name : "";
}

std::string placeLine(int64_t place) {
    return place > 0 ? "我的帮派排名：" + std::to_string(place) : NOT_RANKED;
}

std::unique_ptr<RankingList> newGuildRanking(std::string emptyText) {
    return ui::newRankingList({.columns = {{"排名", 0.8f},
                                           {"帮派", 2},
                                           {"帮主", 1.4f, ui::color::blue},
                                           {"报名战力", 1.2f, ui::color::yellow},
                                           {"威望值", 1, ui::color::green}},
                               .colorsTopThree = false,
                               .emptyText = std::move(emptyText),
                               .medalPicture = "#crossConflictRank/rank_{}.png"});
}

// The cells follow the five columns of newGuildRanking in order. An entry without a server name
// keeps its brackets, as in []烬歌.
RankingRow rowOf(const moxproto::p_familylol_rank& entry) {
    return {.cells = {std::to_string(entry.rank()), "[" + entry.server_name() + "]" + entry.family_name(),
                      entry.owner_name(), std::to_string(entry.power()), std::to_string(entry.exp())},
            .place = entry.rank(),
            .color = ui::color::white};
}

const std::vector<gameconfig::cross_familylol_rankrewardRow>& rewardRows(int kind) {
    return kind == CONFLICT_REWARD_ZONE ? gameconfig::corssfamilylolreward1() : gameconfig::corssfamilylolreward2();
}

/// The first five items that name one, bound as the item table says.
void fillRewardRow(TableCell& cell, const gameconfig::cross_familylol_rankrewardRow& row) {
    cell.setText("title", row.title());
    const auto pairs = row.reward();
    for (int slot = 1; slot <= REWARD_SLOTS; ++slot) {
        const std::string name = "slot" + std::to_string(slot);
        cell.setPicture(name, "#common/itemBg1.png");
        const config::Item* pair = nth(pairs, slot);
        // An empty slot keeps its place: with items in 1 and 3, slot 2 has just its background. An
        // icon left from an earlier fill of the cell is hidden, which is why the filled case below
        // sets its icon visible.
        if (!pair || pair->typeid_ <= 0) {
            if (Node* shown = cell.find(name + "item")) shown->setVisible(false);
            continue;
        }
        // A copy, as the bind flag is changed. An item that the item table does not know keeps the
        // flag from the reward row.
        config::Item item = *pair;
        if (const auto goods = gameconfig::itemVO().find(item.typeid_)) item.bind = goods->bind();
        cell.place(name + "item", ui::newGoodsIcon(item, 0.8f)).setVisible(true);
    }
}

}  // namespace

void CrossConflictRankView::onExit() {
    BaseLayer::onExit();
    crossConflictRankViewModel().clearRankingData();
}

void CrossConflictRankView::build() {
    // Rankings, reward tables and the claim button are children of this node, so clearRight can
    // drop them without touching the buttons and the grade list.
    place("right", ui::newNode());
    place(get<Node>("right"), "body", newGuildRanking(""));
    setText("myRank", "").setVisible(false);
    setText("myPrestige", "").setVisible(false);
    place("zone", ui::newYellow3Button("战区奖励", [this] { showRewards(CONFLICT_REWARD_ZONE); })).leadsToAView();
    place("grade", ui::newYellow3Button("段位奖励", [this] { showRewards(CONFLICT_REWARD_GRADE); })).leadsToAView();
    place("back", ui::newGreen3Button("返回", [parent = &parentView_] { parent->showEnterView(); }));

    std::vector<int64_t> grades;
    for (const auto& row : gameconfig::cross_familylol_gradename()) grades.push_back(row.id());
    std::ranges::sort(grades);
    auto& list = place(
        "grades",
        ui::newList<int64_t>({.cell = "CrossConflictRankView.gradeCell"}, [](TableCell& cell, const int64_t& grade) {
            ui::fitCaption(cell.setText("name", gradeName(grade)), cell.get<Sprite>("bg"));
        }));
    list.onSelect([this](const int64_t& grade) { itemClickedHandler(grade); });
    list.show(grades);

    // The pushed rankings are ignored, because the reply may be for a grade that is no longer
    // chosen; the model is asked for the current one instead.
    listen<EventType::UPDATE_CROSSCONFLICT_RANKING_VIEW>([this](const std::vector<moxproto::p_familylol_rank>&) {
        // With a reward table on show grade_ is empty, so a late reply does not draw over the
        // table.
        if (grade_ && crossConflictRankViewModel().getRankingData(*grade_)) showRanking(*grade_);
    });
    listen<EventType::UPDATE_REWARD_NOTICE>(&CrossConflictRankView::refreshRewardNotice);
    // The flags may have been set before the page was built, so they are drawn once without
    // waiting for a notice.
    refreshRewardNotice();
}

void CrossConflictRankView::clearRight() {
    Node& right = get<Node>("right");
    right.removeAllChildren();
    setShown({"myRank", "myPrestige"}, false);
}

void CrossConflictRankView::itemClickedHandler(int64_t grade) {
    // A second tap on the chosen grade sends nothing, even while its reply is still on the way.
    if (grade_ == grade) return;
    grade_ = grade;
    rewardKind_.reset();
    markShownRewards();
    clearRight();
    if (crossConflictRankViewModel().getRankingData(grade)) return showRanking(grade);
    send::m_cross_familylol_rank_tos(static_cast<int32_t>(grade));
}

void CrossConflictRankView::showRanking(int64_t grade) {
    clearRight();
    const auto* ranking = crossConflictRankViewModel().getRankingData(grade);
    // The list is placed before the check, so an empty ranking still shows its empty text; the own
    // place and prestige then stay hidden by clearRight.
    auto& list = place(get<Node>("right"), "body", newGuildRanking("没有排名数据"));
    if (!ranking || ranking->empty()) return;
    list.show(*ranking, [](const auto& entry, int) { return rowOf(entry); });
    setText("myRank", placeLine(crossConflictRankViewModel().getMyRank_2())).setVisible(true);
    setText("myPrestige", "我的帮派威望值：" + std::to_string(crossConflictRankViewModel().getPrestige()))
        .setVisible(true);
}

void CrossConflictRankView::showRewards(int kind) {
    if (rewardKind_ == kind) return;
    rewardKind_ = kind;
    markShownRewards();
    // The grade is forgotten, and its cell no longer shows it chosen.
    grade_.reset();
    get<ListView<int64_t>>("grades").setItemSelected(0);
    clearRight();
    Node& right = get<Node>("right");
    auto& table = place(right, "rewards",
                        ui::newList<gameconfig::cross_familylol_rankrewardRow>(
                            {.cell = "CrossConflictRankView.rewardCell", .gap = 4}, fillRewardRow));
    table.show(rewardRows(kind));
    // The own place differs by table: after a reply with rank1 3 and rank2 4, the zone's table
    // says 3 and the grade's says 4.
    const int64_t own = kind == CONFLICT_REWARD_ZONE ? crossConflictRankViewModel().getMyRank_1()
                                                     : crossConflictRankViewModel().getMyRank_2();
    setText("myRank", placeLine(own)).setVisible(true);
    place(right, "claim",
          ui::newGreen1Button("领取奖励", [kind] { CrossConflictController::m_cross_familylol_reward_tos(kind); }))
        .kind(ButtonKind::Claims);
    // The claim button is new, so its grey state has to be set now; the next notice may come much
    // later.
    refreshRewardNotice();
}

void CrossConflictRankView::markShownRewards() {
    // The list on show takes no touch, as a chosen tab: a tap there would change nothing.
    get<UIButton>("zone").enable(rewardKind_ != CONFLICT_REWARD_ZONE);
    get<UIButton>("grade").enable(rewardKind_ != CONFLICT_REWARD_GRADE);
}

void CrossConflictRankView::refreshRewardNotice() {
    ui::setRedPoint(get<Node>("zone"), crossConflictRankViewModel().hasReward_Qu(), "N");
    ui::setRedPoint(get<Node>("grade"), crossConflictRankViewModel().hasReward_Fu(), "N");
    // A notice can arrive while a ranking is on show. There is no claim button then, and just the
    // red points change.
    if (auto* claim = find<UIButton>("claim"); claim && rewardKind_)
        claim->setGrey(!crossConflictRankViewModel().hasRewardOf(*rewardKind_));
}
