/*
 * Shows how far a boss fight has got and counts down to the end of the stay. Each statistics
 * message passes through `bossesOf`, then becomes rows of a list or one kill line; the first of
 * them also builds the body, until when the layer stays hidden. The end time is read from
 * `BossModel`, so it may arrive before the body exists. Waves, leaving and the end of the map's
 * time run on separate timers, and a new countdown of one kind replaces only its own predecessor.
 */
#include "features/instances/runtime/BossView.h"

#include <fmt/format.h>

#include "config/derived/Monsters.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/runtime/BossController.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SkillModule.h"
#include "proto/map.pb.h"
#include "proto/world_boss_fb.pb.h"
#include "tables/monsterVO.h"
#include "ui/lists/TableView.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t TRIAL_CLOSING_SECONDS = 5;

struct Boss {
    moxproto::p_monster_statistic count;
    int64_t level = 0;

    // `cur_num` is the number still standing: 1 of 1 is alive, 0 of 1 is killed.
    bool isAlive() const { return count.cur_num() == count.max_num(); }
};

/// The living first, and of each the strongest.
std::vector<Boss> bossesOf(const moxproto::m_world_boss_fb_info_toc& info, BossStyle style) {
    std::vector<Boss> bosses;
    for (const auto& count : info.monster_statistic()) {
        const auto monster = gameconfig::monsterVO().find(count.typeid_());
        // A type id without a table row is dropped, as there is no level to show; for the guild
        // boss, monsters that are not bosses go too.
        if (monster && (style != BossStyle::FAMILY_BOSS || gameconfig::isBoss(*monster)))
            bosses.push_back({count, monster->level()});
    }
    // True sorts above false, so a living boss of level 50 precedes a killed one of level 90.
    // Equals keep the order of the message.
    std::ranges::stable_sort(bosses, std::greater(),
                             [](const Boss& boss) { return std::pair(boss.isAlive(), boss.level); });
    return bosses;
}

void fillRow(TableCell& row, const Boss& boss) {
    const Color color = ui::metColor(boss.isAlive());
    // The type id is copied, because the button is pressed long after the reference to the boss
    // has ended.
    const auto hunt = [typeId = boss.count.typeid_()] { SkillModule::huntMonster(typeId); };
    row.place("name", ui::newTextButton(boss.count.monster_name(), hunt, color));
    row.setText("state", boss.isAlive() ? fmt::format("({}级)", boss.level) : "已击杀", color);
}

Markup killLine(const moxproto::p_monster_statistic& count) {
    // With 5 in all and 2 left this reads 3/5. The name is escaped because it is set into markup.
    return HtmlUtil::colored(HtmlUtil::escape(count.monster_name() + ":"), ui::color::brown) +
           HtmlUtil::colored(fmt::format("{}/{}", count.max_num() - count.cur_num(), count.max_num()),
                             ui::color::green);
}

void bossViewAnnounceQuit(int64_t seconds) {
    NotifyOnScreen::add(HtmlUtil::format("{}秒后退出副本", seconds));
}

void announceClosing(int64_t seconds) {
    NotifyOnScreen::add(HtmlUtil::format("副本将于{}后关闭", seconds));
}

}  // namespace

BossView::BossView(const OpenCloseRequest& request)
    : BossBaseView({.isLastDaBao = false}), style_(optionsOf<EventType::OPEN_CLOSE_BOSS_VIEW>(request).bossStyle) {
    BossModel::getInstance().setCurBossStyle(style_);
}

void BossView::build() {
    setLayerVisible(false);
    listen<EventType::UPDATE_GUAI_INFO>(&BossView::showStatistics);
    listen<EventType::UPDATE_SPARE_TIME>(&BossView::restartTime);
    listen<EventType::NEXT_WAVE_BOSS>([this](const moxproto::m_map_next_wave_toc& wave) { announceWave(wave.secs()); });
    listen<EventType::RECV_M_COPY_FINISH_TOC>([this](const CopyFinish& finish) {
        // `leaveIn` stays silent for its first second, so the full number is announced here. For 2
        // seconds: "2" now, "1" a second later, and the request to leave at two.
        bossViewAnnounceQuit(finish.secs);
        leaveIn(finish.secs, bossViewAnnounceQuit);
    });
    listen<EventType::M_EXAM_FINISH_TOC_BOSS_VIEW>([this] {
        NotifyOnScreen::add(HtmlUtil::format("通关成功!,副本将于{}后关闭", TRIAL_CLOSING_SECONDS));
        leaveIn(TRIAL_CLOSING_SECONDS, announceClosing);
    });
    listen<EventType::CHANGED_MAP_A>([this] { removeFromParent(); });
    listen<EventType::OPEN_CLOSE_BOSS_VIEW>([this](const OpenCloseRequest& request) {
        if (request.closes()) removeFromParent();
    });
}

void BossView::initBg() {
    // Must be set before `restartTime` below, which does nothing without a body.
    hasBody_ = true;
    setLayerVisible(true);
    setTouches(Touches::Inside);
    // The removal waits in `timeUp_`, so that a later end time can still call it off.
    const auto onEnd = [this] { timeUp_ = after(1, [this] { removeFromParent(); }); };
    place("time", std::make_unique<CountDownLabel>(
                      CountDownOptions{.prefix = "副本剩余时间:", .timeColor = ui::color::red, .onEnd = onEnd}));
    place("map", ui::opensPanel(ui::newBlueButton("查看位置"), EventType::OPEN_CLOSE_MAP_PANEL));
    restartTime();
}

void BossView::showStatistics(const moxproto::m_world_boss_fb_info_toc& info) {
    if (!hasBody_) initBg();
    const std::vector<Boss> bosses = bossesOf(info, style_);
    // Counted before the filter: two monsters of which one is unknown still make a list, of one
    // row.
    const bool isList = info.monster_statistic_size() > 1;
    auto& list = placeOnce("list", [] { return ui::newList<Boss>({.cell = "BossView.row"}, fillRow); });
    list.show(isList ? bosses : std::vector<Boss>());
    setHtml("single", isList || bosses.empty() ? Markup() : killLine(bosses.front().count));
}

void BossView::restartTime() {
    const auto endTime = BossModel::getInstance().getSpareTime();
    if (!hasBody_ || !endTime) return;
    timeUp_.stop();
    get<CountDownLabel>("time").startUntil(*endTime);
}

void BossView::announceWave(int64_t seconds) {
    waveTips_.stop();
    // The first tip comes after a second with the full number: 3 gives "3", "2", "1" after one,
    // two and three seconds.
    waveTips_ = after(1, [this, seconds] {
        ui::showTip(HtmlUtil::format("BOSS将在{}秒后出现", seconds));
        if (seconds > 1) announceWave(seconds - 1);
    });
}

void BossView::leaveIn(int64_t seconds, Announce announce) {
    leaving_.stop();
    leaving_ = after(1, [this, seconds, announce] {
        if (seconds <= 1) return BossController::requestFb();
        announce(seconds - 1);
        leaveIn(seconds - 1, announce);
    });
}
