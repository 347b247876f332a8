/*
 * Announces one activity, chosen by a hook, as a picture button with an optional speech bubble.
 * Several events lead to the same handler, which asks the hook again, settles the visibility and
 * rebuilds the button just when a different activity is to be shown. A tap leads to a panel, a
 * question to the server or a notice event, depending on the activity. The bubble and its
 * count-down are shared by the activity guide and the invasion message, so each path that replaces
 * one has to deal with the other.
 */
#include "features/mainScreen/icons/ActNoticeButton.h"

#include "config/derived/Activities.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "game/util/ContestMaps.h"
#include "runtime/state/DataGlobal.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t INVASION_BUBBLE_SECONDS = 10;
/// The server is asked whether the role may join these.
constexpr int64_t CHECKED_ACTIVITIES[] = {13, 18, 21, 24, 48, 49, 50, 66, 69};

/// By `icon` of the activity; the cross-server faction war's is its own (10221), not the melee's 跨服乱斗, and so is
/// 全民挂机's (2033), not 双倍挂机's, whose NPC runs both.
constexpr std::pair<int64_t, const char*> PICTURES[] = {
    {10212, "#mainui/mainui_shenhuankongjian.png"},  {10213, "#mainui/mainui_yingxionghui.png"},
    {10214, "#mainui/mainui_kuafuluandou.png"},      {10215, "#mainui/mainui_jinjie_boss.png"},
    {10216, "#mainui/mainui_kuafu_hanghuizhan.png"}, {10218, "#mainui/mainui_kuafu_zhengbasai.png"},
    {10220, "#mainui/mainui_shiwangdian.png"},       {10221, "#mainui/mainui_kuafu_zhenyingzhan.png"},
    {12002, "#mainui/mainui_tianjiangbaoxiang.png"}, {12003, "#mainui/mainui_datijingsai.png"},
    {12004, "#mainui/mainui_zuanshiboss.png"},       {2013, "#mainui/mainui_shijieboss.png"},
    {2015, "#mainui/mainui_qingdianboss.png"},       {2021, "#mainui/mainui_xinghuiboss.png"},
    {2030, "#mainui/mainui_rongyuzhizhan.png"},      {2031, "#mainui/mainui_mijingshilian.png"},
    {2032, "#mainui/mainui_shuangbeiguaji.png"},     {2033, "#mainui/mainui_quanminguaji.png"},
    {5400, "#mainui/mainui_yijieruqin.png"},         {9003, "#mainui/mainui_kuafu_climbtower.png"},
    {9004, "#mainui/mainui_kuafu_shenlong.png"},
};

struct ActivityPanel {
    std::string_view actName;
    PanelOpening opening;
};
const ActivityPanel PANELS[] = {
    {"跨服英雄会", {EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 2}}},
    {"跨服大乱斗", {EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 3}}},
    {"跨服帮派战", {EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 4}}},
    {"跨服帮派争霸赛", {EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 5}}},
    {"勇登神塔", {EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 6}}},
    {"跨服神龙", {EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 7}}},
    {"珈蓝神殿", {EventType::OPEN_CLOSE_CS_FAMILYBOSS_VIEW}},
    {"天降宝箱", {EventType::OPEN_CLOSE_ACTIVITY_BOX}},
};

/// The panel that a tap on the notice of the activity opens by itself, if it opens one.
const PanelOpening* panelOf(const gameconfig::activityRow& activity) {
    const auto* panel = findIf(PANELS, [&](const auto& known) { return known.actName == activity.actName(); });
    return panel ? &panel->opening : nullptr;
}

// Null means that the activity is not in the table or that its icon has no picture here. The
// handler then hides the button, so a new activity needs an entry in PICTURES to be announced at
// all.
const char* pictureOf(int64_t actId) {
    const auto* activity = gameconfig::activityById().find(actId);
    if (!activity) return nullptr;
    const auto* found = findIf(PICTURES, [activity](const auto& picture) { return picture.first == activity->icon(); });
    return found ? found->second : nullptr;
}

bool isGuideDue(int64_t actId) {
    return callHook(iconHooks().isActGuideDue, actId);
}

void markGuided(int64_t actId) {
    callHook(iconHooks().markActGuided, actId);
}

// The order decides: an activity listed in PANELS opens its panel at once, even if its id is also
// among the checked ones. Just the remaining checked ids go to the server, and all others raise
// the notice event.
void openActivity(gameconfig::activityRow activity) {
    if (const PanelOpening* panel = panelOf(activity)) {
        panel->open();
    } else if (contains(CHECKED_ACTIVITIES, activity.id())) {
        callHook(iconHooks().m_activity_check_tos, activity.id());
    } else {
        dispatchEvent<EventType::MAINUI_CREATE_ACTNOTICE>({.id = activity.id()});
    }
}

}  // namespace

void ActNoticeButton::build() {
    setAnchorPoint(anchor::CENTER);
    place("actNoticeBtn", ui::newButton({.onClick = [this] { click(); }}));
    actNoticeChangeHandler();
    listenAny({EventType::MAINUI_ACTNOTICE_CHANGE, EventType::ROLE_LEVEL_CHANGED, EventType::ROLE_GRADE_CHANGED,
               EventType::UPDATE_FAMILY_TEAMFIGHT_ICON, EventType::UPDATE_FUBEN_STATE},
              &ActNoticeButton::actNoticeChangeHandler);
    // No activity id goes with this bubble, so its end marks nothing as seen.
    listenAny({EventType::YIJIERUQING_FLESH_GUIDE}, [this] {
        showBubble("ActNoticeButton.invasion", "新一波异界BOSS入侵了，快来击杀！");
        setActGuideCutDown(INVASION_BUBBLE_SECONDS);
    });
}

void ActNoticeButton::actNoticeChangeHandler() {
    const auto actId = callHook(iconHooks().getActNoticeShowId);
    // With nothing left to announce, a running bubble is taken down early. Its timer is stopped
    // before it can fire, so the activity is not marked as guided.
    if (!actId && countDown_.running()) {
        countDown_.stop();
        ui::removeSelf(actGuideAni_);
    }
    const char* picture = actId ? pictureOf(*actId) : nullptr;
    setVisible(picture && !MainUIModel::isInFuben() && !GameUtil::inKuaFu1V1Map());
    // Most of the events heard here leave the activity as it was, and this return keeps them from
    // rebuilding the bubble. Past this line actId surely holds a value, because a picture was
    // found for it.
    if (!isVisible() || actId == currentActId_) return;

    // The old timer has to end before the new bubble comes: it acts on whatever actGuideAni_ then
    // holds, so it would remove the new bubble and mark the previous activity.
    countDown_.stop();
    currentActId_ = actId;
    auto& button = get<UIButton>("actNoticeBtn");
    button.changeBtnImg({picture});
    // The panel announced for the previous activity is withdrawn first, since the new activity may
    // have none to put in its place.
    PanelsAhead::opensNothing(button);
    if (const PanelOpening* panel = panelOf(gameconfig::activityById().at(*actId)))
        PanelsAhead::mayOpen(button, *panel);
    addActGuide();
}

void ActNoticeButton::click() {
    // A value is certain here: the button becomes visible only with an activity to show, and the
    // handler stores its id in the same pass.
    const auto activity = gameconfig::activityById().at(currentActId_.value());
    if (valueOr(dataGlobal().actlist_list, activity.id()) == ACTIVITY_STATE_STOPPED) return;
    // A dieAway of 0 means that the bubble waits for a tap, and this tap marks it as seen. With
    // any other dieAway the count-down does the marking, and the bubble stays up after a tap.
    if (actGuideAni_ && activity.dieAway() == 0) {
        actGuideAni_->removeFromParent();
        markGuided(activity.id());
    }
    openActivity(activity);
}

// The previous bubble goes first, whether or not a new one follows. A new one needs both the
// table's guide flag of 1 and the hook's consent.
void ActNoticeButton::addActGuide() {
    ui::removeSelf(actGuideAni_);
    const auto activity = gameconfig::activityById().at(*currentActId_);
    if (activity.guide() != 1 || !isGuideDue(activity.id())) return;
    showBubble("ActNoticeButton.bubble", activity.guideWords());
    if (activity.dieAway() != 0) setActGuideCutDown(activity.dieAway(), activity.id());
}

void ActNoticeButton::showBubble(const std::string& layoutName, const std::string& words) {
    actGuideAni_ = place("actGuide", ui::newGuideTip());
    auto& bubble = place(*actGuideAni_, "speech", ui::newView(layoutName));
    bubble.setText("words", words);
}

// Starting again cancels the earlier timer, so one count-down at most is pending. One second is
// added: the invasion's 10 seconds end after 11. An activity is marked only if its bubble is still
// there at that moment.
void ActNoticeButton::setActGuideCutDown(int64_t seconds, std::optional<int64_t> actId) {
    countDown_.stop();
    countDown_ = after(static_cast<double>(seconds + 1), [this, actId] {
        if (actId && actGuideAni_) markGuided(*actId);
        ui::removeSelf(actGuideAni_);
    });
}
