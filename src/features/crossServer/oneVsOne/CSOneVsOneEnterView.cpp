/*
 * Builds the arena's entry panel, which swaps two pages under one name, "content": the entry page
 * and the ranking page. The panel asks for the reward info as it is built, and both pages watch
 * that info in the shared model, so they fill in whenever the answer comes. The ranking page asks
 * for the bracket itself and makes its round tabs when the bracket changes. Its right side holds
 * either one round's pairings or the reward list; both clear that side first and keep the selected
 * tab and the rewards flag in step.
 */
#include "features/crossServer/oneVsOne/CSOneVsOneEnterView.h"

#include <fmt/format.h>

#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "features/crossServer/oneVsOne/OneVsOneController.h"
#include "features/instances/runtime/BossController.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_1v1.send.h"
#include "tables/cross1V1.h"
#include "tables/cross1V1Reward.h"
#include "tables/gameDesc.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t ARENA_RULES = 48;
constexpr int64_t ARENA_ACTIVITY = 41;
constexpr int CS_ONE_VS_ONE_ENTER_VIEW_GUIDE_UPPER_RIGHT = 3;
constexpr int EXCHANGE_WAR_MERIT_TAB = 2;
constexpr int TOP_PLACES = 3;
constexpr int MEDAL_PLACES = 3;
constexpr int KNOCK_OUT_PLACES = 16;

CrossServerModel& csOneVsOneEnterViewModel() {
    return CrossServerModel::getInstance();
}

std::string holderName(const moxproto::p_cross_1v1_rank& holder) {
    return "[" + holder.server_name() + "]" + holder.role_name();
}

/// The round tabs, the final first, and the bracket list each shows.
struct RoundTab {
    // Counts from 1 and must equal the row's position in the table below plus one, because the
    // click handler looks the row up by index - 1.
    int index;
    const char* label;
    // A pointer to the message's const getter, so the click handler reads the right list without a
    // switch. The spelled-out type also picks this getter among the overloads of the same name.
    const google::protobuf::RepeatedPtrField<moxproto::p_cross_1v1_rank>& (
        moxproto::m_cross_1v1_rank_promote_toc::*list)() const;
};
const RoundTab ROUND_TABS[] = {
    {1, "冠军之战", &moxproto::m_cross_1v1_rank_promote_toc::promote_twe},
    {2, "四强之战", &moxproto::m_cross_1v1_rank_promote_toc::promote_four},
    {3, "八强之战", &moxproto::m_cross_1v1_rank_promote_toc::promote_eight},
    {4, "十六强之战", &moxproto::m_cross_1v1_rank_promote_toc::promote_sixteen},
};

// One match of a round. Both pointers borrow entries of the bracket message and own nothing; the
// loser stays null when a list has an odd number of players.
struct Pairing {
    const moxproto::p_cross_1v1_rank* winner = nullptr;
    const moxproto::p_cross_1v1_rank* loser = nullptr;
};

void fillPairing(TableCell& row, const Pairing& pairing) {
    // A missing player is drawn as two empty texts rather than skipped, so both places of the row
    // are set either way.
    const auto side = [&row](const char* name, const moxproto::p_cross_1v1_rank* player) {
        row.place(name, ui::newMultiLabel({{player ? "[" + player->server_name() + "]" : "", ui::color::def},
                                           {player ? player->role_name() : "", ui::color::white}},
                                          {.fontSize = 22}));
    };
    side("winner", pairing.winner);
    side("loser", pairing.loser);
}

void fillReward(TableCell& row, const gameconfig::cross1V1RewardRow& reward) {
    const int place = static_cast<int>(reward.rank());
    // Places 1 to 3 show a medal picture and an empty title, later ones the title alone. The
    // picture is hidden explicitly, so one left in the row cannot stay visible.
    const bool medal = place >= 1 && place <= MEDAL_PLACES;
    if (medal) row.setPicture("medal", fmt::format("#crossServer/medal{}.png", place));
    if (Node* picture = row.find("medal")) picture->setVisible(medal);
    row.setText("title", medal ? "" : reward.title());
    const auto& standings = csOneVsOneEnterViewModel().rewardInfo->rank_four();
    // Place 1 is element 0 of the standings. With four standings, row 4 names its holder, row 5
    // reads 暂无 and row 17 stays blank, being past the knock-out places.
    if (place >= 1 && place <= standings.size())
        row.setText("holder", holderName(standings[place - 1]), ui::color::green);
    else
        row.setText("holder", place <= KNOCK_OUT_PLACES ? "暂无" : "", ui::color::red);
    ItemList items;
    // The table spreads the items over numbered columns; gathering them as pairs keeps each item
    // beside its own count.
    const std::pair<int64_t, int64_t> columns[] = {{reward.reward1(), reward.num1()},
                                                   {reward.reward2(), reward.num2()},
                                                   {reward.reward3(), reward.num3()},
                                                   {reward.reward4(), reward.num4()},
                                                   {reward.reward5(), reward.num5()}};
    // Five cells, 92 apart, a column without an item an empty one.
    for (const auto& [item, count] : columns) items.push_back({.typeid_ = item, .num = item != 0 ? count : 0});
    row.placeOnce("items",
                  [] {
                      return ui::newRewardPreview({560, 80}, {.scale = 0.75f, .gap = 32, .emptyCells = true});
                  })
        .show(items);
}

bool mayClaim(const moxproto::m_cross_1v1_reward_info_toc& info) {
    // Rank 0 means not ranked. An info that has not been filled yet also has rank 0, so nothing
    // can be claimed before the answer comes.
    return !info.is_rewarded() && info.rank() != 0;
}

}  // namespace

CSOneVsOneEnterView::CSOneVsOneEnterView(const OpenCloseRequest& request)
    : isRewardView_(request.data == OneVsOneController::REWARD_VIEW) {}

void CSOneVsOneEnterView::build() {
    // Sent before a page is built; this can be done in either order with the answer, since the
    // pages watch the model.
    send::m_cross_1v1_reward_info_tos();
    if (isRewardView_) return showRankView();
    showEnterView();
}

void CSOneVsOneEnterView::showEnterView() {
    place("content", std::make_unique<CSOneVsOneEntryPage>(*this));
}

void CSOneVsOneEnterView::showRankView() {
    // The flag tells how the panel was opened, not which button led here: from the entry page of a
    // plainly opened panel the ranking page starts without the reward list.
    place("content", std::make_unique<CSOneVsOneView>(*this, isRewardView_));
}

void CSOneVsOneEntryPage::build() {
    for (int place = 1; place <= TOP_PLACES; ++place)
        BaseLayer::place(fmt::format("name{}", place), ui::newLabel("虚位以待", 22, ui::color::white));
    const auto rules = gameconfig::gameDesc().find(ARENA_RULES);
    // Without a rules row the text area is still placed, only empty.
    place("desc", ui::newScrollText(rules ? HtmlUtil::fromDesign(rules->desc()) : Markup(), {.width = 334}));
    // The arena's row is looked up at the click. The button leads to the waiting map, not to a
    // fighting one, and does nothing if the row is missing.
    auto& enter = place("enter", ui::newRed1Button("进入战场", [] {
                            if (const auto arena = gameconfig::cross1V1().find(1))
                                KuafuController::m_cross_server_enter_tos(arena->waitMapID());
                        }));
    place("rewards", ui::newYellow1Button("排名奖励", [this] { parent_.showRankView(); })).leadsToAView();
    auto& merit = place("merit", ui::opensPanel(ui::newYellow1Button("战功奖励"), EventType::OPEN_CLOSE_EXCHANGE_VIEW,
                                                {.index = EXCHANGE_WAR_MERIT_TAB}));
    auto& shop = ExchangeShopModel::getInstance();
    const auto showDot = [&merit, &shop] { ui::setRedPoint(merit, shop.hasZhangongReward(), "N"); };
    // Shown once now for the state already known, then again at each change of the exchange log.
    showDot();
    shop.update_zhangong_exchange_log.connect(*this, showDot);
    watch(csOneVsOneEnterViewModel().rewardInfo, &CSOneVsOneEntryPage::showTopThree);
    if (BossController::isActivityOpenedById(ARENA_ACTIVITY))
        ui::addCentered(
            enter, ui::newGuideTip(
                       {.dir = CS_ONE_VS_ONE_ENTER_VIEW_GUIDE_UPPER_RIGHT, .say = "点击参加", .isTouchEnable = true}));
}

void CSOneVsOneEntryPage::showTopThree(const moxproto::m_cross_1v1_reward_info_toc& info) {
    for (int place = 1; place <= TOP_PLACES; ++place) {
        // With two standings, places 1 and 2 are named and place 3 goes back to the placeholder.
        // The default instance stands in so that the list is not read past its end.
        const bool held = place <= info.rank_four().size();
        const auto& holder = held ? info.rank_four(place - 1) : moxproto::p_cross_1v1_rank::default_instance();
        setText(fmt::format("name{}", place),
                held ? "[" + holder.server_name() + "]\n" + holder.role_name() : std::string("虚位以待"));
    }
}

void CSOneVsOneView::build() {
    // Loaded before any reward row is filled, as the rows take their medal pictures from this
    // sheet.
    ui::usePlist(*this, "crossServer");
    place("sixteen", ui::newBlueButton("十六强奖励", [this] { createRewardLayer(); }));
    place("back", ui::newBlueButton("返回", [this] { parentView_.showEnterView(); }));
    // The round tabs come with the bracket that this page asks for.
    csOneVsOneEnterViewModel().rankPromoteInfo.changed.connect(*this, [this] { buildRoundTabs(); });
    // The claim button exists only while the rewards are shown, so it is looked up at the time of
    // the signal and may be absent.
    csOneVsOneEnterViewModel().rewardClaimed.connect(*this, [this] {
        if (auto* claim = find<UIButton>("claim")) claim->setGrey(true);
    });
    // Sent after the listener above is connected, so the answer's change finds it in place.
    send::m_cross_1v1_rank_promote_tos();
    if (isRewardView_) createRewardLayer();
    watch(csOneVsOneEnterViewModel().rewardInfo, [this] { applyRewardInfo(); });
}

void CSOneVsOneView::buildRoundTabs() {
    auto& rounds = place(
        "rounds", ui::newList<RoundTab>({.cell = "CSOneVsOneView.round", .defaultIndex = isRewardView_ ? 0 : 1},
                                        [](TableCell& row, const RoundTab& tab) { row.setText("label", tab.label); }));
    rounds.show(ROUND_TABS);
    // Passes on the tab's own index, 1 for the final to 4 for the round of sixteen, which the
    // handler expects.
    rounds.onSelect([this](const RoundTab& tab) { itemClickedHandler(tab.index); });
}

void CSOneVsOneView::clearRight() {
    // Covers what either view may have put there, so names not found are normal. The selected
    // index is left alone; the callers set or reset it themselves.
    for (const char* name : {"rewardList", "myRank", "claim", "noData", "pairings"}) {
        if (Node* node = find(name)) node->removeFromParent();
    }
    showsRewards_ = false;
}

void CSOneVsOneView::itemClickedHandler(int index) {
    // A tab already selected is not built again. After the rewards were shown the index is empty
    // and equals no tab, so the same round can be opened again.
    if (m_nCurSelTableIndex == index) return;
    m_nCurSelTableIndex = index;
    clearRight();
    // Index 2 takes the second row of the table and so calls promote_four on the bracket.
    const auto& players = (csOneVsOneEnterViewModel().rankPromoteInfo.get().*ROUND_TABS[index - 1].list)();
    if (players.empty()) {
        place("noData", ui::newLabel("没有排名数据", 25, ui::color::red));
        return;
    }
    std::vector<Pairing> pairings;
    // Neighbours in the list form a match, the first of them the winner: entries 0 and 1, then 2
    // and 3. With five entries the last pair has a winner and no loser.
    for (int first = 0; first < players.size(); first += 2)
        pairings.push_back({&players[first], first + 1 < players.size() ? &players[first + 1] : nullptr});
    place("pairings", ui::newList<Pairing>({.cell = "CSOneVsOneView.pairing"}, fillPairing)).show(pairings);
}

void CSOneVsOneView::createRewardLayer() {
    if (showsRewards_) return;
    // Forgets the selected round, or a click on it would be ignored while the rewards cover its
    // pairings.
    m_nCurSelTableIndex.reset();
    clearRight();
    // Set after the clearing, which resets this flag.
    showsRewards_ = true;
    place("rewardList", ui::newList<gameconfig::cross1V1RewardRow>({.cell = "CSOneVsOneView.reward"}, fillReward))
        .show(gameconfig::cross1V1Reward());
    place("myRank",
          ui::newMultiLabel({{"我的排名：", ui::color::yellow1}, {"未入榜", ui::color::red}}, {.fontSize = 23}));
    place("claim", ui::newGreen1Button("领取奖励", [] { send::m_cross_1v1_reward_tos(); })).kind(ButtonKind::Claims);
    // The reward info may have arrived before this layer was made, so the new controls are filled
    // at once from what the model holds.
    applyRewardInfo();
}

// Runs at each change of the reward info, whichever view is on the right. Every control is
// therefore looked up first, and with a round's pairings on show nothing is touched.
void CSOneVsOneView::applyRewardInfo() {
    const auto& info = csOneVsOneEnterViewModel().rewardInfo.get();
    if (auto* place = find<MultiLabel>("myRank")) {
        const bool ranked = info.rank() != 0;
        // The second piece of the label is the rank; pieces count from 1, and the first is the
        // fixed caption.
        place->setString(ranked ? std::to_string(info.rank()) : "未入榜", 2);
        place->setTextColor(ranked ? ui::color::green : ui::color::red, 2);
    }
    // The table's rows are the same as before; showing them again makes each row read its holder
    // from the new standings.
    if (auto* list = find<ListView<gameconfig::cross1V1RewardRow>>("rewardList"))
        list->show(gameconfig::cross1V1Reward());
    if (auto* claim = find<UIButton>("claim")) claim->setGrey(!mayClaim(info));
}
