/*
 * Shows the quest dialogs: an NPC's speech with rewards, a panel for taking or claiming a quest, a
 * countdown into a dungeon, and a speech-bubble tip. The quest's status drives the first two: it
 * picks the speaker, the words, the voice clip and the buttons. The helpers at the top turn a
 * quest record and its NPC row into slots, text and picture paths, and cope with missing NPC rows
 * or portraits. Taps and timers end in the same handlers, which send the request through a
 * controller and close the dialog.
 */
#include "features/quests/mission/dialogs/MissionDialogs.h"

#include "features/instances/dungeon/DungeonController.h"
#include "features/quests/guide/GuideRegistry.h"
#include "features/quests/mission/AutoMission.h"
#include "features/quests/mission/MissionController.h"
#include "features/quests/mission/MissionModel.h"
#include "features/quests/mission/links/QuestTargets.h"
#include "game/scene/ElementsManager.h"
#include "game/util/Names.h"
#include "game/util/Numbers.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mission.h"
#include "tables/npcBaseVo.h"
#include "ui/layout/LayoutUtil.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/GuideTip.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr uint8_t VEIL_OPACITY = 50;
constexpr double AUTO_CONTINUE_SECONDS = 5;
constexpr int64_t AUTO_ENTER_SECONDS = 3;
constexpr int STAR_LEVEL = 10;

constexpr size_t SLOTS_IN_FIRST_ROW = 3;
constexpr float SLOT_SCALE = 0.75f, SLOT_GAP = 8;
constexpr char EXP_ICON[] = "#common/rewardExp.png";

// With no player object yet this answers false, so a missing role does not count as held.
bool isRoleHeld() {
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    return me && (me->frozen || me->isDead || me->isLockSelf);
}

std::unique_ptr<Node> newAmountSlot(std::string_view picture, int64_t amount) {
    auto slot = ui::newView("MissionView.slot");
    slot->setPicture("icon", picture);
    // The number is scaled to the slot's width after it is set, so a long amount does not spill
    // over its neighbours.
    ui::shrinkToFit(slot->setText("amount", GameUtil::expToOther(amount)), slot->getWidth());
    return slot;
}

// The order here decides the layout: experience, money, xiuwei, then items, and showRewards()
// fills its first row from the front of this list.
std::vector<std::unique_ptr<Node>> rewardSlots(const MissionReward& reward) {
    std::vector<std::unique_ptr<Node>> slots;
    if (reward.expReward > 0 || reward.levelExpReward > 0) slots.push_back(newAmountSlot(EXP_ICON, reward.expReward));
    if (reward.moneyReward > 0 || reward.levelMoneyReward > 0)
        slots.push_back(newAmountSlot("#common/rewardMoney.png", reward.moneyReward));
    if (reward.xiuweiReward > 0) slots.push_back(newAmountSlot("#common/rewardXiuwei.png", reward.xiuweiReward));
    for (const config::Item& item : reward.rewardArray)
        slots.push_back(ui::newGoodsIcon(config::Item{item.typeid_, item.num, true}, SLOT_SCALE));
    return slots;
}

// Gives empty markup when there is nothing to count, that is for other statuses or a quest without
// listeners. Only the first listener is shown: with current_num 3 and need_num 10 the line carries
// the fraction of 3 and 10, whatever further goals exist.
Markup targetLine(const MissionVO& mission) {
    if (mission.status() == MissionConstant::STATUS_FINISH) return "任务完成";
    if (!isOneOf(mission.status(), {MissionConstant::STATUS_ACCEPT, MissionConstant::STATUS_INDO}) ||
        mission.listenerList.empty())
        return {};
    const MissionListener& goal = mission.listenerList.front();
    return GameUtil::htmlFMonster(goal.value, questMarkup::fraction(goal.current_num, goal.need_num)).markup;
}

/// Whether its giver speaks of the quest, as until it is done; the NPC that takes it back speaks after.
bool giverSpeaks(const MissionVO& mission) {
    return isOneOf(mission.status(), {MissionConstant::STATUS_ACCEPT, MissionConstant::STATUS_CANNOT_ACCEPT,
                                      MissionConstant::STATUS_INDO});
}

// Empty when the NPC table has no row for the id, so callers have to test the result before
// reading a name or portrait.
std::optional<gameconfig::npcBaseVoRow> speakerOf(const MissionVO& mission) {
    return gameconfig::npcBaseVo().find(giverSpeaks(mission) ? mission.targetNpcId : mission.completeNpcId);
}

// An empty result means "no portrait". Without this case the path would become
// "icon/head/halfhead/.png", so callers skip the picture when they get an empty string.
std::string headOf(const gameconfig::npcBaseVoRow& npc) {
    return npc.head().empty() ? "" : "icon/head/halfhead/" + npc.head() + ".png";
}

// The tip repeats the button's own label and is its child, so it moves with the button. The
// position is read from the button's size at this moment: a button 120 wide and 40 high gets it at
// (110, 20).
void pointAt(UIButton& button) {
    ui::addChild(button, ui::newGuideTip({.say = button.getString()}),
                 {button.getWidth() - 10, button.getHeight() / 2});
}

}  // namespace

// --- MissionView

MissionView::MissionView(const OpenCloseRequest& request)
    : mission_(optionsOf<EventType::OPEN_CLOSE_MISSION_VIEW>(request)) {}

void MissionView::build() {
    setContentSize(VisibleRect::size());
    ui::dimScreenBehind(*this, VEIL_OPACITY);
    auto& box = place("box", ui::newView("MissionView.dialog"));
    // The box has to be placed first, because its current position is what is passed as the wish.
    ScreenRoom::getInstance().hold(box, {.wish = ScreenRoom::whereItIs(box), .rank = RoomRank::Dialog});
    showSpeech(box);
    showRewards(box);
    beckon(box.get("pointer"));
    playVoice();
    autoContinuingMission();
}

std::vector<std::string> MissionView::picturesAhead(const OpenCloseRequest& request) {
    std::vector<std::string> pictures = LayoutUtil("MissionView.dialog").getPictures();
    MissionPtr mission = optionsOf<EventType::OPEN_CLOSE_MISSION_VIEW>(request);
    // Falls back in steps: the quest in the request, then the first in the NPC's sorted list, then
    // the main quest. The status of whichever is found decides whose portrait is added.
    if (!mission && request.npcid) {
        const auto offered = missionModel().getNpcMissionIDListSorted(*request.npcid);
        if (!offered.empty()) mission = offered.front();
    }
    if (!mission) mission = missionModel().getMainMission();
    const auto npc = mission ? speakerOf(*mission) : std::nullopt;
    if (const std::string head = npc ? headOf(*npc) : ""; !head.empty()) pictures.push_back(head);
    return pictures;
}

void MissionView::showSpeech(BaseLayer& box) const {
    // An NPC without a table row leaves portrait and name unset, but the words below are still
    // shown.
    if (const auto npc = speakerOf(*mission_)) {
        if (const std::string head = headOf(*npc); !head.empty()) box.setPicture("head", head);
        // The name is plain table text going into an HTML field, so it is escaped; the words are
        // already markup and must not be.
        box.setHtml("name", HtmlUtil::escape(npc->name()));
    }
    box.setHtml("words", giverSpeaks(*mission_) ? mission_->targetNpcWorlds : mission_->completeNpcWorlds);
}

void MissionView::showRewards(BaseLayer& box) const {
    auto& firstRow = box.place("rewards", ui::newRow(SLOT_GAP));
    auto& secondRow = box.place("moreRewards", ui::newRow(SLOT_GAP));
    size_t count = 0;
    for (auto& slot : rewardSlots(mission_->rewardData))
        (++count <= SLOTS_IN_FIRST_ROW ? firstRow : secondRow).addItem(std::move(slot));
}

void MissionView::playVoice() const {
    const auto& voice = gameconfig::mission().at(mission_->id).voice();
    // Needs both a stage and a clip name. Past this line the status is either acceptable or
    // finished, which is why the test below can treat "not acceptable" as finished: {"2", "a"}
    // plays a.mp3 on handing in and stays silent on accepting.
    if (voice.size() < 2 || !mission_->awaitsNpc()) return;
    if (voice[0] == (mission_->status() == MissionConstant::STATUS_ACCEPT ? "1" : "2"))
        GameMusicManager::playEffect("sounds/voice/" + voice[1] + ".mp3");
}

// The role is checked now and again when the timer fires, since it may die or be frozen in
// between. If either check fails nothing is retried, and the dialog waits for the player.
void MissionView::autoContinuingMission() {
    if (AutoMission::isAutoDoMissionLevelLimit() || isRoleHeld()) return;
    after(AUTO_CONTINUE_SECONDS, [this] {
        if (!isRoleHeld()) handle_mission();
    });
}

void MissionView::handle_mission() {
    // The same request serves accepting and handing in. In any other status the dialog just
    // closes.
    if (mission_->awaitsNpc()) MissionController::sendMissionDo(mission_->id);
    close();
}

// --- MissionAcceptView

MissionAcceptView::MissionAcceptView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}),
      hasOffer_(optionsOf<EventType::OPEN_CLOSE_MISSION_ACCEPT_VIEW>(request) != nullptr),
      missionVO_(missionModel().getMainMission()) {}

void MissionAcceptView::build() {
    setTitleTxt("经 验 任 务");
    auto& stars = place("stars", ui::newRow(6));
    for (int star = 1; star <= STAR_LEVEL; ++star) stars.addItem(ui::newSpr("#common/5.png"));
    // Without a main quest the panel keeps only its title and stars; everything below reads
    // missionVO_.
    if (!missionVO_) return;
    setHtml("target", targetLine(*missionVO_));
    showRewards();
    createButtonFunc(missionVO_->status());
}

void MissionAcceptView::showRewards() {
    setPicture("expIcon", EXP_ICON);
    // The experience comes from the quest's table row, while the item comes from the reward data
    // of the record; only the first item is shown.
    setText("exp", fmt::format("经验：{}", gameconfig::mission().at(missionVO_->id).expReward()));
    if (missionVO_->rewardData.rewardArray.empty()) return;
    const config::Item& item = missionVO_->rewardData.rewardArray.front();
    place("itemIcon", ui::newGoodsIcon(GoodsModel::create(item.typeid_, item.num), SLOT_SCALE));
    setText("item", fmt::format("{}*{}", GameUtil::getItemName(item.typeid_), item.num));
}

// A status other than these three leaves the panel without a button.
void MissionAcceptView::createButtonFunc(int status) {
    if (status == MissionConstant::STATUS_ACCEPT) {
        auto& accept = place("acceptBtn", ui::newGreen2Button("接受任务", [this] { accepMission(); }));
        GuideRegistry::getInstance().setGuideObject("MissionAcceptView", accept, "acceptBtn");
        pointAt(accept);
    }
    if (status == MissionConstant::STATUS_INDO)
        place("actionBtn", ui::newYellow2Button("继续任务", [this] { close(); }));
    if (status == MissionConstant::STATUS_FINISH)
        pointAt(place("actionBtn", ui::newGreen2Button("免费领取", [this] { claim(); })));
}

void MissionAcceptView::accepMission() {
    if (!hasOffer_) return;
    // The record held since the panel was built may be out of date, so the quest is looked up
    // again by id. If it is gone or no longer acceptable, a tip appears, nothing is sent and the
    // panel stays open.
    const MissionPtr now = missionModel().getListMission(missionVO_->id);
    if (!now || now->status() != MissionConstant::STATUS_ACCEPT) return ui::showTip("任务不可接");
    MissionController::sendMissionDo(now->id);
    close();
}

void MissionAcceptView::claim() {
    MissionController::getInstance().handInBounty(missionVO_->id);
    close();
}

// --- MissionAutoEnterFbView

void MissionAutoEnterFbView::build() {
    ui::dimScreenBehind(*this, VEIL_OPACITY);
    place("enter", ui::newGreen1Button("进入副本", [this] { handle_mission(); }));
    const auto secondsText = [](int64_t seconds) { return fmt::format("{}秒", seconds); };
    // The middle part starts empty and is coloured apart from the fixed words; it is the place for
    // the seconds.
    auto& line = place("countDown",
                       ui::newMultiLabel({{"系统将"}, {"", ui::color::green}, {"后自动传进副本"}}, {.defaultPart = 2}));
    // The callbacks run after build() has returned, so the local secondsText is captured by copy,
    // while the label is captured by reference because it was placed in this view.
    enter_.lasting(AUTO_ENTER_SECONDS,
                   {.onSecond = [&line, secondsText](int64_t left) { line.setString(secondsText(left)); },
                    .onEnd =
                        [this, &line, secondsText] {
                            line.setString(secondsText(0));
                            handle_mission();
                        }});
}

// Reached from the button and from the end of the countdown. Nothing after close() touches a
// member; the request uses only a constant.
void MissionAutoEnterFbView::handle_mission() {
    close();
    DungeonController::requestEnterFB(MissionConstant::NEW_FB_ID);
}

// --- MissionGuideTip

MissionGuideTip::MissionGuideTip(const Options& options)
    : BaseLayer({.size = options.csize, .touches = Touches::Everywhere}) {
    // Any direction but 2 puts the tail on the left. The text then starts at 30 instead of 10,
    // leaving room for the tail.
    const bool tailLeft = options.dir != 2;
    ui::addCentered(*this, ui::new9Spr(tailLeft ? "#common/xinshou_guide_lbg.png" : "#common/xinshou_guide_rbg.png",
                                       options.csize));
    ui::addChild(*this, ui::newStrokeLabel(options.say, 16), {tailLeft ? 30.f : 10.f, 40}, anchor::BOTTOM_LEFT);
}
