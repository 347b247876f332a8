/*
 * Connects the race's server messages to its windows, alerts and side panels. init registers all
 * of it: windows that open on events, one side panel for each of two maps, and the message
 * handlers. A handler that keeps a message stores it in MiJingShiLianModel before it sends an
 * event, so listeners that read the model find the new data. The countdown is shared state: a race
 * start opens it, a close request or removeCountDownTimeView ends it, and while it is open the
 * terminator info event is held back.
 */
#include "features/crossEvents/race/MiJingShiLianController.h"

#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "config/codes/RaceNotices.h"
#include "features/crossEvents/race/MiJingShiLianModel.h"
#include "features/crossEvents/race/MiJingShiLianViews.h"
#include "features/crossEvents/race/MjslRankViews.h"
#include "features/crossEvents/race/RaceEvents.h"
#include "features/instances/InstanceHooks.h"
#include "game/scene/MapPanels.h"
#include "game/scene/Travel.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "proto/race.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "tables/titleVO.h"
#include "ui/basics/Atlases.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(MiJingShiLianController)

namespace {

/// The contest envoy, who hands out the rewards of the preliminaries and the final.
constexpr int64_t ENVOY_NPC = 2100101;
// Measured to the middle of the count, while the offset below places its top edge: a view 100 high
// would get -(120 - 50) = -70, which puts its middle at 120.
constexpr float COUNT_DOWN_BELOW_TOP = 120;
constexpr int COUNT_DOWN_Z = 99;
constexpr const char* NOTICE_ATLAS = "allPlist/dwgx.plist";

MiJingShiLianModel& miJingShiLianControllerModel() {
    return MiJingShiLianModel::getInstance();
}

// Only the second button carries an action, the trip to the envoy; the first is left at its
// defaults.
void askToWalkToTheEnvoy(Markup text) {
    ui::createAlertView({.desc = std::move(text),
                         .btns = {{}, {"", [] { GameUtil::carryOrWalkToNpcAndOpen(ENVOY_NPC); }}},
                         .alertTag = "surbtn",
                         .needCheckBox = false});
}

Markup finalResult(const moxproto::m_race_notify_toc& notice) {
    std::string title;
    // The title is optional: with an id of 0, or one that the table lacks, the text stays empty
    // and the sentence runs on from the place to the question.
    if (notice.title() > 0)
        if (const auto row = gameconfig::titleVO().find(notice.title())) title = ",获得" + row->name() + "称号";
    return HtmlUtil::join({"你在本次决赛中获得了", notice.score(), "积分,排名", notice.rank(), title,
                           ",是否寻路到比武使者处领取丰厚奖励？"});
}

}  // namespace

void MiJingShiLianController::init() {
    entry_.opensOn(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW, "allPlist/miJingShiLian.plist");
    liveRanking_.opensOn(EventType::OPEN_CLOSE_SEE_MI_JING_SHI_LIAN_RANK_VIEW, "allPlist/seeMjslRank.plist");
    finalRanking_.opensOn(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_RANK_VIEW);
    trialPanel_.define(FbBaseView::rules());
    MapPanels::add(trialPanel_, MapPanels::ofMap(SECRET_REALM_MAP_ID));
    // A copy of the common rules, so the extra atlas is added for this panel alone and the trial
    // panel keeps the plain set.
    auto honourRules = FbBaseView::rules();
    honourRules.atlases.push_back("allPlist/ryzz.plist");
    honourPanel_.define(std::move(honourRules));
    MapPanels::add(honourPanel_, MapPanels::ofMap(BATTLE_OF_HONOR_MAP_ID));
    countDown_.define({.atlases = {"allPlist/ryzz.plist"},
                       .layer = LayerManager::topLayer,
                       .zOrder = COUNT_DOWN_Z,
                       .screenAnchor = anchor::TOP,
                       // Its middle stands that far below the top.
                       .offset = {0, -(COUNT_DOWN_BELOW_TOP - CountDownTimeView::SIZE.height / 2)}});
    // Only a close request ends the count; the count is opened by the race's start alone.
    listen<EventType::OPEN_CLOSE_COUNT_DOWN_TIME>([this](const OpenCloseRequest& request) {
        if (request.closes()) countDown_.close();
    });
    // Lets the instance features quit the race without knowing its protocol.
    instanceHooks().m_race_quit_tos = [] { send::m_race_quit_tos(); };

    onMessage(&MiJingShiLianController::m_race_start_toc);
    onMessage<moxproto::m_race_end_toc>([](const moxproto::m_race_end_toc& end) {
        dispatchEvent<EventType::RACE_END_COUNT_TOC>();
        // The event above goes out for the end of every race, but the final ranking belongs to
        // this activity alone.
        if (end.activity_id() == RACE_MI_JING_SHI_LIAN) openPanel(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_RANK_VIEW);
    });
    // Stored without an event, unlike the two messages below, so whoever shows this ranking has to
    // fetch it from the model.
    onMessage<moxproto::m_race_rank_toc>(
        [](const moxproto::m_race_rank_toc& ranking) { miJingShiLianControllerModel().setRackRank(ranking); });
    onMessage<moxproto::m_race_score_toc>([](const moxproto::m_race_score_toc& score) {
        miJingShiLianControllerModel().setRankInfo(score);
        dispatchEvent<EventType::RANK_SCORE_TOC_EVENT>(score);
    });
    onMessage<moxproto::m_race_rank2_toc>([](const moxproto::m_race_rank2_toc& ranking) {
        miJingShiLianControllerModel().setRank2Info(ranking);
        // Passes on what the model returns and not the raw message, so listeners get the same data
        // as those who ask the model later.
        dispatchEvent<EventType::RANK_INFO_2_TOC_EVENT>(miJingShiLianControllerModel().getRank2Info());
    });
    onMessage(&MiJingShiLianController::m_race_notify_toc);
    // Win or not, the reward is collected from the mail: the button just opens the mail window and
    // claims nothing itself.
    onMessage<moxproto::m_war_terminator_result_toc>([](const moxproto::m_war_terminator_result_toc& result) {
        ui::createAlertView({.desc = result.win_result()
                                         ? HtmlUtil::format("恭喜你在本次天下第一活动中获胜，请点击邮件领取获胜奖励！")
                                         : HtmlUtil::format("你当前已退出荣耀之战活动地图，请点击邮件领取参与奖励！"),
                             .btns = {{.label = "前往领取",
                                       .action = [] { openPanel(EventType::OPEN_CLOSE_MAIL_VIEW); },
                                       .face = ui::newBlueButton}},
                             .alertTag = "goBtn",
                             .needCheckBox = false});
    });
    onMessage(&MiJingShiLianController::m_war_terminator_info_toc);
    // Both replies are accepted and need no action here.
    onMessage<moxproto::m_race_join_toc>([] {});
    onMessage<moxproto::m_race_quit_toc>([] {});
}

// Callers must check for null: even straight after open() there may be no view, as
// m_race_start_toc allows for.
CountDownTimeView* MiJingShiLianController::countDown() const {
    return countDown_.get();
}

void MiJingShiLianController::removeCountDownTimeView() {
    countDown_.close();
}

void MiJingShiLianController::m_race_start_toc(const moxproto::m_race_start_toc& start) {
    miJingShiLianControllerModel().setRackStartMsg(start);
    if (start.activity_id() == RACE_HONOR_OF_BATTLE) {
        // An earlier count is closed first, so a repeated start gets a fresh view with the new end
        // time and not the old one still running.
        removeCountDownTimeView();
        countDown_.open();
        auto* count = countDown_.get();
        if (!count) return;  // its pictures could not be loaded
        count->setEndTime(start.countdown());
    }
    dispatchEvent<EventType::RECV_RACE_START_TOC>(start);
}

void MiJingShiLianController::m_race_notify_toc(const moxproto::m_race_notify_toc& notice) {
    // An unset type would read as the field's default value and pick one of the cases below, so
    // such a notice is dropped.
    if (!notice.has_type()) return;
    switch (notice.type()) {
        case RACE_NOTICE_ENEMY: {
            // A notice that arrives once the role has left the realm is ignored, or its count
            // would appear over another map.
            if (gameGlobal().map.mapId != SECRET_REALM_MAP_ID) return;
            // Each notice adds one more.
            return showContestCount(std::make_unique<EmenyRelationshipView>(), NOTICE_ATLAS);
        }
        case RACE_NOTICE_QUALIFIED:
            // The move to the final happens by itself, as the text says, so the one button only
            // acknowledges.
            ui::createAlertView({.desc = HtmlUtil::format("恭喜你获得进入决赛资格,自动进入决赛场景"),
                                 .btns = {{"我知道了"}},
                                 .alertTag = "knowBtn",
                                 .needCheckBox = false});
            return;
        case RACE_NOTICE_FINAL: return askToWalkToTheEnvoy(finalResult(notice));
        // Any type not named above is told as a preliminary result, so a new kind of notice needs
        // its own case or it will show this text.
        default:
            return askToWalkToTheEnvoy(HtmlUtil::join({"你在本次预赛中获得了", notice.score(), "积分,排名",
                                                       notice.rank(), ",是否自动寻路到比武使者处领取丰厚奖励?"}));
    }
}

// The info is stored even when the event is held back, so the model has the newest numbers
// throughout the count. The event carries no data; listeners read the model. Closing the count
// sends nothing from here, so the display catches up with the next message.
void MiJingShiLianController::m_war_terminator_info_toc(const moxproto::m_war_terminator_info_toc& info) {
    miJingShiLianControllerModel().setTerminatorInfo(info);
    // While the count before the fight shows, the number waits for the next info.
    if (!countDown_.isOpen()) dispatchEvent<EventType::M_WAR_TERMINATOR_INFO_TOC>();
}
