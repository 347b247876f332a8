/*
 * Builds the side panel of the advance boss map and the summon window over it. Both watch
 * AdvanceBossModel: the boss list refills the panel's rows, and the summon counts fill the window
 * once the server has answered. A tap on a tier's button sends its level and closes the window;
 * the summoned boss then shows up through the next boss list.
 */
#include "features/instances/advanceBoss/JinJieBossFbInfoView.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/instances/advanceBoss/AdvanceBossController.h"
#include "features/instances/advanceBoss/AdvanceBossModel.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "proto/advboss_fb.send.h"
#include "tables/monsterVO.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlUtil.h"

namespace {

using HtmlUtil::colored;

constexpr int64_t SUMMON_HELP_TEXT_ID = 124;
constexpr Color HIGHLIGHT = ui::color::yellow;

void fillBoss(TableCell& row, const AdvanceBoss& boss) {
    // A type missing from the monster table leaves the name blank and still shows the state.
    const auto monster = gameconfig::monsterVO().find(boss.typeId);
    row.setText("name", monster ? fmt::format("{}({}级)", monster->displayName(), monster->level()) : "",
                ui::color::green);
    row.setText("state", boss.isDead ? "已击杀" : "可击杀", ui::metColor(!boss.isDead));
}

Markup countText(int64_t count) {
    return colored(text::number(count), ui::metColor(count > 0));
}

Markup ruleLine(const std::string& systemName) {
    return "今日进阶BOSS按" + colored(systemName, HIGHLIGHT) + "进阶系统最高等级召唤";
}

}  // namespace

void JinJieBossFbInfoView::build() {
    // Without a known end the label starts from 0, which reads as 00:00:00.
    const int64_t endTime = BossModel::getInstance().getSpareTime().value_or(0);
    auto& time =
        place("time", CountDownLabel::until(endTime, {.prefix = "副本剩余时间: ", .timeColor = ui::color::red}));
    // The server may tell the end of the stay only after the panel is up.
    listen<EventType::UPDATE_SPARE_TIME>([&time](const SpareTime& spare) { time.startUntil(spare.countdown); });
    place("summon", ui::newBlueButton("召唤", AdvanceBossController::openSummonWindow));
    auto& list = place("list", ui::newList<AdvanceBoss>({.cell = "JinJieBossFbInfoView.row"}, fillBoss));
    watch(AdvanceBossModel::getInstance().bosses, [&list](const std::vector<AdvanceBoss>& bosses) {
        // An empty list is passed over, leaving the rows as they are.
        if (!bosses.empty()) list.show(bosses);
    });
}

void JinJieBossSummonView::build() {
    setTitleTxt("进 阶 BOSS 召唤");
    place("help", ui::newHelpButton(SUMMON_HELP_TEXT_ID));
    // First figures, held until the counts arrive: the field is emptied when the window opens, and
    // the watch below skips an empty value.
    setHtml("rule", ruleLine("坐骑"));
    setHtml("mine", "我的召唤次数：" + countText(1));
    setHtml("total", "本次活动召唤总次数：" + countText(10) + "/10");
    watch(AdvanceBossModel::getInstance().summonInfo, [this](const auto& info) {
        if (info) updateSummonInfo(*info);
    });
}

void JinJieBossSummonView::updateSummonInfo(const moxproto::m_advboss_fb_info_toc& info) {
    const auto row = gameconfig::jjBoss().find(info.id());
    // An id with no row in the table gives position 0 here and an empty list of tiers at the end.
    const int64_t position = row ? row->id() : 0;
    const std::string systemName = RoleModel::loadJinjieName(position);
    setHtml("rule", ruleLine(systemName));
    setHtml("mine", "我的召唤次数：" + countText(info.my_summon_times()));
    // The reply counts the summons used, while the line shows those left: 3 used of 10 reads 7/10.
    setHtml("total", "本次活动召唤总次数：" + countText(info.max_times() - info.summon_times()) +
                         HtmlUtil::format("/{}", info.max_times()));

    const int64_t stage = myRole().upgradeOrder(position);
    // Name and stage are captured by value, so the filler does not depend on the locals of this
    // call.
    const auto fillTier = [systemName, stage](TableCell& cell, const SummonTier& tier) {
        const auto monster = gameconfig::monsterVO().find(tier.monsterId);
        cell.setText("boss", monster ? monster->displayName() : "");
        cell.setText("tier", fmt::format("{}{}阶", systemName, tier.level), HIGHLIGHT);
        auto& button = cell.place("summonBtn", ui::newGreen3Button("召唤", [level = tier.level] {
                                      send::m_advboss_fb_summon_tos(level);
                                      AdvanceBossController::closeSummonWindow();
                                  }));
        // Reaching the tier's level is enough: at stage 8 the button of level 8 is enabled and one
        // of level 9 is greyed.
        button.setGrey(stage < tier.level);
    };
    auto& tiers = place("tiers", ui::newList<SummonTier>({.cell = "JinJieBossSummonView.row"}, fillTier));
    tiers.show(row ? AdvanceBossModel::tiersOf(*row) : std::vector<SummonTier>());
}
