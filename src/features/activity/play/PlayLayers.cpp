/*
 * Fills the activeness, daily dungeon and faction mission layers. Rows and scores are read from
 * the shared models, and claims go out through ActivityPlayController. The claim buttons change
 * nothing in the models themselves: the activeness and mission layers redraw when the model events
 * they watch fire. The fill functions above the classes turn one row into one list cell and hold
 * the jump rules, while the classes place the lists and the fixed elements. Activeness tiers count
 * from 1 in element names, claims and the fetch history, so the reward table is read at tier - 1.
 */
#include "features/activity/play/PlayLayers.h"

#include "base/Text.h"
#include "config/derived/Guild.h"
#include "features/activity/play/ActivityPlayController.h"
#include "features/activity/play/ActivityPlayEvents.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/jump/ConfigEvents.h"
#include "game/jump/PanelJumps.h"
#include "game/scene/Travel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/score.send.h"
#include "proto/xinghun_fb.pb.h"
#include "runtime/screen/LayerManager.h"
#include "tables/npcBaseVo.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/ProgressBar.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/text/Labels.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// An upper bound, not a promise: the loops over the tiers stop at the smaller of this and the
// reward table's size, so a table of three rows gives three chests.
constexpr int TIERS = 5;
/// A task that the player cannot be led to.
constexpr int64_t UNLED_TASK = 46;
/// A jump that keeps the hub open.
constexpr int64_t STAYS_OPEN = 22;
/// The star-soul trial counts its entries apart and is never greyed.
constexpr int64_t STAR_SOUL_DUNGEON = 19;
constexpr int64_t FACTION_RULES = 166;
constexpr int EXCHANGE_FACTION_TAB = 4;
// Shared by updateActDat, which adds the guide bubble under this name, and by the two places that
// take it away again.
constexpr const char* PLAY_LAYERS_GUIDE = "guide";

ActivityPlayModel& playLayersModel() {
    return ActivityPlayModel::getInstance();
}

int64_t progressOf(int64_t taskId) {
    return valueOr(playLayersModel().getCompletionList(), taskId);
}

void closeHub() {
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
}

/// Whether the task's jump leads to an NPC rather than running as a jump command.
bool leadsToNpc(const ConfigEventArgs& command) {
    // A jump without a first parameter reads as 0, which is ruled out before the NPC table is
    // asked.
    const int64_t target = command.param1.value_or(0);
    return target != 0 && gameconfig::npcBaseVo().contains(target);
}

/// Leads to the NPC that the jump names, or runs it as a jump command.
void goToTask(const config::Jump& operate) {
    const auto command = ConfigEventArgs::of(operate);
    const int64_t target = command.param1.value_or(0);
    if (leadsToNpc(command)) {
        if (Helper::isMyRoleCanFly()) {
            GameUtil::carryToNpcAndOpen(target);
        } else {
            GameUtil::findNpcAndOpen(target);
        }
    } else {
        dispatchEvent<EventType::DO_CONFIG_EVENT>({command.code, command.param1});
    }
    // Comes after the jump has been started; command is a local copy, so its code can still be
    // read here.
    if (command.code != STAYS_OPEN) closeHub();
}

// Each completion earns proceeds points. With total_num 10, proceeds 2 and 3 completions the cell
// reads 3/10 times and 6/20 points; at 10 completions the count turns red, the button goes and the
// finished mark appears.
void fillTask(TableCell& cell, const ActivityPlayModel::TaskRow& row) {
    const int64_t done = progressOf(row.id());
    const bool finished = done >= row.total_num();
    cell.setText("event", row.event(), ui::color::yellow);
    cell.setText("times", "次数：" + text::number(done) + "/" + text::number(row.total_num()),
                 finished ? ui::color::red : ui::color::green);
    cell.setText("points",
                 "活跃：" + text::number(done * row.proceeds()) + "/" + text::number(row.total_num() * row.proceeds()),
                 ui::color::white);
    cell.setPicture("icon", "#activityPlay/" + row.mobile_icon() + ".png");
    // Two conditions rule out the button whatever the progress: the excluded task id and a row
    // without a jump.
    const bool led = row.id() != UNLED_TASK && static_cast<bool>(row.operate());
    auto& go = cell.place("go", ui::newGreen3Button("前  往", [operate = row.operate()] { goToTask(operate); }));
    go.setVisibleEnable(led && !finished);
    // An NPC target is walked or carried to by goToTask and never reaches the jump command, so it
    // is not announced as one.
    if (const auto command = ConfigEventArgs::of(row.operate()); !leadsToNpc(command)) offersJump(go, command);
    cell.setShown({"finished"}, finished);
}

/// The entries of a dungeon: used and all.
std::pair<int64_t, int64_t> entriesOf(const ActivityPlayModel::DungeonRow& row) {
    // The total is the free entries plus the model's buy count, taken as 0 if there is none, and
    // the used entries are what is missing from it. With 2 free, a buy count of 1 and 1 remaining,
    // the result is {2, 3}.
    const auto& dungeons = DungeonModel::getInstance();
    const int64_t total = row.free_num() + dungeons.getFBTotalBuyNum(row.mapid()).value_or(0);
    int64_t left = dungeons.getFBRemainNum(row.mapid());
    // The general remaining count is replaced here. Until this dungeon's own information is there,
    // nothing counts as left, so a total of 3 shows as 3 / 3.
    if (row.id() == STAR_SOUL_DUNGEON) {
        const auto* info = dungeons.getXingHunFBInfo();
        left = info ? info->tz_num() : 0;
    }
    return {total - left, total};
}

void fillDungeon(TableCell& cell, const ActivityPlayModel::DungeonRow& row) {
    const auto [used, total] = entriesOf(row);
    // A dungeon with a total of 0 and none left also counts as spent, as 0 >= 0.
    const bool spent = used >= total && row.id() != STAR_SOUL_DUNGEON;
    const Color color = spent ? ui::color::grey : ui::color::white;
    cell.setText("name", row.FBName(), color);
    cell.setText("level", text::number(row.lv()), color);
    cell.setText("count", fmt::format("{} / {}", used, total), color);
    // Opens the detail panel for this map rather than entering the dungeon directly.
    cell.place("enter", ui::newGreen3Button("进 入",
                                            [mapId = row.mapid()] {
                                                openPanel<EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW>(
                                                    {._type = ActivityPlayModel::EVERYDAYFB, .mapId = mapId});
                                            }))
        .leadsToAView()
        .setGrey(spent);
}

// The sort key for createList: claimable missions first, then those in progress. Any other status,
// claimed included, goes last.
int statusRank(int status) {
    return status == FactionMissionEntry::CLAIMABLE ? 0 : status == FactionMissionEntry::IN_PROGRESS ? 1 : 2;
}

/// A card's command: to an NPC, or a jump.
void goAction(const config::Jump& command) {
    // An empty command leaves the hub open; past this point it is closed, even if an NPC command
    // turns out to have no target.
    if (!command) return;
    closeHub();
    // The jump's own kind decides here, whereas goToTask looks its target up in the NPC table.
    if (command.kind == "npc") {
        if (!command.args.empty()) GameUtil::findNpcAndOpen(command.args[0]);
        return;
    }
    dispatchEvent<EventType::DO_CONFIG_EVENT>(ConfigEventArgs::of(command));
}

// The mission's state comes from the model and its texts from the table. For an id the table
// lacks, the description is empty, the reward reads 0, the icon falls back to 101 and no jump
// button is offered, yet a claimable mission can still be claimed, as that needs just the id.
void fillMission(TableCell& cell, const FactionMissionEntry& mission) {
    const auto row = gameconfig::faction_mission2().find(mission.id);
    cell.setText("desc", row ? row->desc() : "", ui::color::yellow);
    cell.setText("reward", "奖励：" + text::number(row ? row->reward_score() : 0) + "积分",
                 mission.cur_progress < mission.max_progress ? ui::color::green : ui::color::red);
    cell.setText("progress", "进度：" + text::number(mission.cur_progress) + "/" + text::number(mission.max_progress),
                 ui::color::white);
    cell.setPicture("icon", "#activityPlay/" + (row ? row->mobile_icon() : std::string("101")) + ".png");
    // A mission in progress without a command places no button below, so one left by an earlier
    // filling of the cell has to go first.
    cell.removeChildByName("button");
    if (mission.status == FactionMissionEntry::CLAIMABLE) {
        cell.place("button",
                   ui::newGreen3Button("领 奖",
                                       [id = mission.id] { ActivityPlayController::m_faction_mission_fetch_tos(id); }))
            .kind(ButtonKind::Claims)
            .setScale(0.8f);
    } else if (mission.status == FactionMissionEntry::CLAIMED) {
        cell.place("button", ui::newYellow3Button("已领奖")).setGrey(true);
    } else if (row && row->command_mobile()) {
        auto& go = cell.place("button",
                              ui::newYellow3Button("前 往", [command = row->command_mobile()] { goAction(command); }));
        go.setScale(0.8f);
        if (row->command_mobile().kind != "npc") offersJump(go, ConfigEventArgs::of(row->command_mobile()));
    }
}

}  // namespace

// The layers name this class as their first base, so it is constructed before BaseLayer and
// destroyed after it. The pictures therefore stay borrowed for as long as the layer's elements
// exist.
PlayAtlas::PlayAtlas() : atlas_(ui::borrowPlists({"allPlist/activityPlay.plist"})) {}

// Stops at the first claimable tier and compares it with the one asked for. With thresholds 20, 50
// and 80, a score of 60 and tier 1 claimed, the answer is true for tier 2 alone; with tier 1
// unclaimed as well, it is true for tier 1 alone. This keeps the guide to one chest at a time.
bool ActivenessView::isLingQu(int tier) {
    const auto& tiers = playLayersModel().getActiveRewardInfo();
    for (int n = 1; n <= std::min<int>(TIERS, std::ssize(tiers)); ++n)
        if (tiers[n - 1].proceeds <= playLayersModel().getActivenessScore() &&
            !playLayersModel().getFetchHistoryById(n))
            return n == tier;
    return false;
}

void ActivenessView::build() {
    const auto& tiers = playLayersModel().getActiveRewardInfo();
    for (int tier = 1; tier <= std::min<int>(TIERS, std::ssize(tiers)); ++tier) {
        const auto& info = tiers[tier - 1];
        const std::string n = text::number(tier);
        auto& icon = place("tier" + n, ui::newGoodsIcon({info.rewardList.empty() ? 0 : info.rewardList.front(), 1}));
        // The effect is held back until updateActDat finds the tier reached and unclaimed.
        icon.setNotShowEff(true);
        icon.setClickCallback([this, tier](const GoodsPtr&) { openClaim(tier); });
        place("segment" + n, ui::newProgress({.bar = "#common/bar_gold.png"}));
    }
    watch(playLayersModel().update_activeness_data, &ActivenessView::refresh);
    // The chests and segments must have been placed by now, as the refresh looks them up by name.
    refresh();
}

void ActivenessView::refresh() {
    createTaskInfoList();
    updateActDat();
    updateProgress();
}

void ActivenessView::createTaskInfoList() {
    const auto& tasks = playLayersModel().getAllTaskList();
    // No list at all without tasks.
    if (tasks.empty()) {
        removeChildByName("tasks");
        return;
    }
    place("tasks",
          ui::newList<ActivityPlayModel::TaskRow>({.cell = "PlayLayers.task", .columns = 2, .gap = 4}, fillTask))
        .show(tasks);
}

// Sorts each tier into one of three states: not reached, claimed or claimable. With a threshold of
// 50, a score of 49 still shows the threshold, while 50 already counts as reached.
void ActivenessView::updateActDat() {
    place("score",
          ui::newLabelAtlas(text::number(playLayersModel().getActivenessScore()), {"number/activenessnum.png"}));
    const auto& tiers = playLayersModel().getActiveRewardInfo();
    for (int tier = 1; tier <= std::min<int>(TIERS, std::ssize(tiers)); ++tier) {
        const std::string n = text::number(tier);
        auto& icon = get<GoodsItem>("tier" + n);
        // Both marks belong to the state of the last refresh. The branches below add them without
        // looking for an older one, so they are cleared first.
        icon.removeChildByName(PLAY_LAYERS_GUIDE);
        icon.removeChildByName("received");
        const int64_t threshold = tiers[tier - 1].proceeds;
        if (playLayersModel().getActivenessScore() < threshold) {
            setText("label" + n, text::number(threshold) + "活跃", ui::color::white);
        } else if (playLayersModel().getFetchHistoryById(tier)) {
            setText("label" + n, "", ui::color::white);
            // Just claimed chests stop taking clicks; an unreached one can still be opened to look
            // at its rewards.
            icon.setClickEnable(false, true);
            icon.setGrey(true);
            ui::addCentered(icon, ui::newSpr("#activityPlay/received.png"), 10).setName("received");
        } else {
            icon.setNotShowEff(false);
            setText("label" + n, "点击领取", ui::color::green);
            if (isLingQu(tier)) {
                // A little above the chest's middle, clear of its caption; the bubble keeps its place below the
                // window's top.
                constexpr float GUIDE_RAISE = 10;
                ui::pointAtCell(icon,
                                {.dir = tier == TIERS ? 6 : 3, .bubbleOffset = {0, -GUIDE_RAISE}, .say = "点击领取"},
                                GUIDE_RAISE)
                    .setName(PLAY_LAYERS_GUIDE);
            }
        }
    }
}

// Each segment spans the distance from the previous threshold to its own. With thresholds 20, 50
// and 80 and a score of 35, the first is full, the second stands at (35 - 20) * 100 / (50 - 20) =
// 50 and the third is empty.
void ActivenessView::updateProgress() {
    const auto& tiers = playLayersModel().getActiveRewardInfo();
    const int64_t score = playLayersModel().getActivenessScore();
    int64_t lower = 0;
    for (int tier = 1; tier <= std::min<int>(TIERS, std::ssize(tiers)); ++tier) {
        const int64_t threshold = tiers[tier - 1].proceeds;
        float percent = 0;
        // A score equal to the threshold takes the second branch, which then gives exactly 100.
        // That branch also asks for a threshold above the previous one, so two equal thresholds
        // never lead to a division by zero.
        if (threshold < score) {
            percent = 100;
        } else if (threshold > lower && score > lower) {
            percent = static_cast<float>(score - lower) * 100 / static_cast<float>(threshold - lower);
        }
        get<ProgressBar>("segment" + text::number(tier)).setPercentage(percent);
        lower = threshold;
    }
}

// Shows the tier's rewards in a popup with a claim button. The tier must exist in the reward
// table, since at() throws otherwise.
void ActivenessView::openClaim(int tier) {
    // Opening the guided chest dismisses its bubble; if the tier stays unclaimed, the next refresh
    // puts it back.
    if (isLingQu(tier)) get<Node>("tier" + text::number(tier)).removeChildByName(PLAY_LAYERS_GUIDE);
    // Pressing another chest replaces the popup instead of stacking a second one.
    ui::removeSelf(popup_);
    const auto& info = playLayersModel().getActiveRewardInfo().at(tier - 1);
    auto popup = ui::newView("PlayLayers.claim");
    const auto [ids, counts] = ActivityPlayModel::getGiftById(info.rewardList.empty() ? 0 : info.rewardList.front());
    ItemList items;
    for (size_t k = 0; k < ids.size(); ++k) items.push_back({ids[k], counts[k]});
    popup->place("rewards", ui::newRewardPreview({360, 90})).show(items);
    // Refers to the node itself, not to the unique_ptr, so it still holds after the popup has been
    // moved into the layer at the end.
    const Handle<Node> self(*popup);
    popup->place("close", ui::newSmalCloseButton([self] { ui::removeSelf(self); }));
    popup->place("cancel", ui::newYellow1Button("取 消", [self] { ui::removeSelf(self); }));
    const bool reached = playLayersModel().getActivenessScore() >= info.proceeds;
    const bool claimed = playLayersModel().getFetchHistoryById(tier);
    auto& claim = popup->place("claim", ui::newGreen1Button(!reached  ? "领 取"
                                                            : claimed ? "已领取"
                                                                      : "点击领取",
                                                            [self, tier] {
                                                                // Sent before the popup is removed, because the
                                                                // popup owns the button whose callback holds the
                                                                // tier. The chest itself changes with the next model
                                                                // update.
                                                                ActivityPlayController::m_completion_reward_tos(tier);
                                                                ui::removeSelf(self);
                                                            }));
    claim.setGrey(reached && claimed);
    if (reached && !claimed) claim.kind(ButtonKind::Claims);
    popup_ = ui::addCentered(*this, std::move(popup), 10);
}

// The entries are read once, as the layer is built; it watches no event and so keeps these counts
// until it is built again.
void EveryDayFBActView::build() {
    place("list", ui::newList<ActivityPlayModel::DungeonRow>({.cell = "PlayLayers.dungeon", .gap = 4}, fillDungeon))
        .show(ActivityPlayModel::getEveryDayFBInfo());
}

void FactionMissionView::build() {
    place("help", ui::newHelpButton(FACTION_RULES));
    place("exchange", ui::opensPanel(ui::newYellow3Button("兑 换"), EventType::OPEN_CLOSE_EXCHANGE_VIEW,
                                     {.index = EXCHANGE_FACTION_TAB}));
    setText("score", "0", ui::color::green);
    // Both watches are in place before the requests at the end go out, so their replies find a
    // listener. Until then the score reads 0 and the list shows what the model already holds.
    watch(playLayersModel().update_factionmission_data, &FactionMissionView::createList);
    watch(ExchangeShopModel::getInstance().update_score, [this](const RoleScore& score) {
        // The event also reports other kinds of score, which must not overwrite the faction's.
        if (score.type != ScoreType::FACTION) return;
        setText("score", text::number(ExchangeShopModel::getInstance().getScoreByType(ScoreType::FACTION)),
                ui::color::green);
    });
    createList();
    send::m_role_score_query_tos(ScoreType::FACTION);
    ActivityPlayController::m_faction_mission_info_tos();
}

void FactionMissionView::createList() {
    // Sorted as a copy, which leaves the model's own order alone. Claimable 7, in progress 5 and
    // 2, and claimed 3 come out as 7, 2, 5, 3.
    auto missions = playLayersModel().getFactionMissionList();
    std::ranges::stable_sort(missions, {}, [](const FactionMissionEntry& mission) {
        return std::pair{statusRank(mission.status), mission.id};
    });
    // Removed before the check for emptiness, so that no old list stays when the missions are
    // gone.
    removeChildByName("list");
    if (missions.empty()) return;
    place("list", ui::newList<FactionMissionEntry>({.cell = "PlayLayers.mission", .columns = 2, .gap = 4}, fillMission))
        .show(missions);
}
