/*
 * Fills the boss copy's entry panel from the design tables: csfamilyboss gives the bosses' texts,
 * strengths and drops, desc_config the rules and the opening time. Tapping a boss area opens a tip
 * beside it, and the enter button goes through KuafuController::sendEnterMap, so the map is
 * remembered for leaving. While the panel is up it holds room on the screen at dialog rank.
 */
#include "features/crossServer/kuafu/KuafuBossCopyPanel.h"

#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/csfamilyboss.h"
#include "tables/desc_config.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/windows/Dialogs.h"

namespace {

/// Left to right as they stand in the tomb.
constexpr int64_t BOSSES[] = {10533008, 10533010, 10533009};
constexpr int DROPS_SHOWN = 6;
constexpr int RULE_LINES = 7;
constexpr const char* TIME_LINE = "ychl_desc8";
constexpr double FIGURES_DELAY = 0.4;
constexpr float TIP_WIDTH = 280, TIP_PADDING = 12;

// A key that is missing from the table gives empty markup, so the caller shows a blank line
// instead of failing.
Markup descLine(const std::string& key) {
    const auto row = gameconfig::desc_config().find(key);
    return row ? HtmlUtil::fromDesign(row->content()) : Markup();
}

void showRules() {
    std::vector<Markup> lines;
    // Reads ychl_desc1 to ychl_desc7; ychl_desc8 is the opening time, which has its own place on
    // the panel.
    for (int line = 1; line <= RULE_LINES; ++line) lines.push_back(descLine(fmt::format("ychl_desc{}", line)));
    ui::createIntroduceView("勇闯皇陵", HtmlUtil::lines(lines));
}

Markup bossText(const gameconfig::csfamilybossRow& boss) {
    // The recommended attack depends on the player's category. Clamping keeps the index within 1
    // to 3: a category of 0 reads entry 1, and 5 reads entry 3.
    const int64_t power = boss.power(std::clamp<int64_t>(myRole().category(), 1, 3));
    return HtmlUtil::join({HtmlUtil::colored(boss.desc(), ui::color::def), HtmlUtil::lineBreak(), "Boss属性：",
                           HtmlUtil::lineBreak(), HtmlUtil::fromDesign(boss.propertys()), HtmlUtil::lineBreak(),
                           "推荐攻击：", power});
}

ItemList dropsOf(int64_t bossId) {
    ItemList drops;
    const auto boss = gameconfig::csfamilyboss().find(bossId);
    // Drops are numbered from 1, and entries of 0 or less are skipped. An unknown boss ends the
    // loop at once and gives an empty list.
    for (int n = 1; boss && n <= DROPS_SHOWN; ++n) {
        if (boss->drop(n) > 0) drops.push_back({boss->drop(n), 1});
    }
    return drops;
}

}  // namespace

void KuafuBossCopyPanel::build() {
    setTitleLabel("#kuafu/title.png");
    place("enter",
          ui::newCustomButton("#kuafu/btn.png", [] { KuafuController::sendEnterMap(CROSS_BOSS_COPY_MAP_ID); }));
    place("help", ui::newWenHaoButton(showRules));
    // Reduced to plain text first, so that the table's own markup does not compete with the green.
    setHtml("time", HtmlUtil::colored(HtmlUtil::plainText(descLine(TIME_LINE)), ui::color::green));
    place("drops", ui::newRewardStrip(dropsOf(BOSSES[0]), {.scale = 0.8f, .showNum = false}));
    // Places count from 1 and the array from 0, so boss2 is BOSSES[1], 10533010. The loop variable
    // hides the method place, hence this->place.
    for (int place = 1; place <= std::ssize(BOSSES); ++place) {
        auto& area = this->place(fmt::format("boss{}", place), ui::newNode({150, 200}));
        ui::onTap(area, [this, place] { showBossTip(place); });
    }
    after(FIGURES_DELAY, [this] {
        for (int place = 1; place <= std::ssize(BOSSES); ++place)
            setPicture(fmt::format("figure{}", place), fmt::format("#kuafu/boss{}.png", place));
    });
}

/// The player is reading the entry: windows that come by themselves meanwhile, such as another activity's, make way.
void KuafuBossCopyPanel::onEnter() {
    BasePanel::onEnter();
    // Entering can happen more than once, but the room is to be held once; exchange returns the
    // old flag and sets it in one step.
    if (std::exchange(holdsRoom_, true)) return;
    ScreenRoom::getInstance().hold(
        *this, {.wish = ScreenRoom::whereItIs(*this), .rank = RoomRank::Dialog, .onRoom = [](bool) {}});
}

void KuafuBossCopyPanel::showBossTip(int place) {
    // Removed before the lookup, so at most one tip stands, and none if the boss has no row.
    ui::removeSelf(tip_);
    const auto boss = gameconfig::csfamilyboss().find(BOSSES[place - 1]);
    if (!boss) return;
    auto text = ui::newHtmlLabel(bossText(*boss), {.width = TIP_WIDTH - 2 * TIP_PADDING, .fontSize = 18});
    // The height follows the text: a label 100 high gives a tip of 124, and the label's width is
    // 280 - 24 = 256.
    const Size size{TIP_WIDTH, text->getHeight() + 2 * TIP_PADDING};
    auto& tip = this->place(fmt::format("tip{}", place), ui::new9Spr("#common/tipsBg.png", size));
    // Heights count from the bottom, so the label's top edge lies at the tip's height less the
    // padding.
    ui::addChild(tip, std::move(text), {TIP_PADDING, size.height - TIP_PADDING}, anchor::TOP_LEFT);
    tip_ = tip;
}
