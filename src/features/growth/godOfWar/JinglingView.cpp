/*
 * Lays out the dog's page once in build() and afterwards redraws only what the model's signals
 * announce. The buttons and the check box change nothing themselves: they send requests, and
 * jingLingInfoChange or jingLingPickChange brings the new state to the page. showSteps() finds its
 * growth line by name, so build() places that line before the first call.
 */
#include "features/growth/godOfWar/JinglingView.h"

#include "features/growth/godOfWar/GodOfWarModel.h"
#include "features/growth/godOfWar/GodOfWarPopups.h"
#include "features/mainScreen/NewsDot.h"
#include "game/animation/Figures.h"
#include "game/widgets/GrowthLine.h"
#include "proto/jingling.send.h"
#include "runtime/state/DataGlobal.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"

namespace {

constexpr int64_t JINGLING_VIEW_HELP_TEXT = 176;
constexpr int64_t DEFAULT_FIGURE = 93510012;

GodOfWarModel& jinglingViewModel() {
    return GodOfWarModel::getInstance();
}

GrowthLevel jinglingViewLevelOf(const gameconfig::jinglingRow& row) {
    return {.lines =
                {
                    {.value = row.hp(), .caption = "生命："},
                    {.value = row.defence(), .caption = "全防："},
                    {.value = row.hp_recover(), .caption = "回血："},
                    {.value = row.damage(), .caption = "伤害："},
                },
            .effect = HtmlUtil::font("麻痹概率：" + AttrLines::formatValue("", row.value(), true), ui::color::orange)};
}

}  // namespace

void JinglingView::build() {
    const auto& dog = jinglingViewModel().getJinglingData();
    auto& figure = place("figure", std::make_unique<Node>());
    // The first skin of the record is shown; a dog without skins gets the default figure.
    ui::creatMonsterAnimation(dog.skins().empty() ? DEFAULT_FIGURE : dog.skins(0), figure, {0, 0});
    // The new value is ignored because the request carries none: the server flips its own flag.
    // The box is then set from dataGlobal() when jingLingPickChange fires.
    place("pick",
          ui::newCheckBoxButton({.label = "人物不拾取", .selected = dataGlobal().isNotRolePick, .onChange = [](bool) {
                                     send::m_jingling_pick_tos();
                                 }}));
    place("pickSkill", ui::newCustomButton("#godOfWar/skill3.png", [this] { showPickSkillPopup(*this); }));
    auto& skin = place("skinBtn", ui::newCustomButton("#godOfWar/skill4.png", [this] {
                           showSkinPopup(*this, !jinglingViewModel().getJinglingData().skins().empty());
                       }));
    showNewsDot(skin, dog.skins().empty());
    place("help", ui::newHelpButton(JINGLING_VIEW_HELP_TEXT));
    place("growth",
          ui::newGrowthLine(
              {.currentTitle = "当前附加战宠属性", .nextTitle = "下级附加战宠属性", .cost = {.caption = "消耗魔晶"}}));
    place("upBtn", ui::newRed1Button("升 级", [] { send::m_jingling_upgrade_tos(); })).kind(ButtonKind::Changes);
    showSteps();
    jinglingViewModel().jingLingInfoChange.connect(*this, [this] { showSteps(); });
    jinglingViewModel().jingLingPickChange.connect(
        *this, [this] { get<CheckBox>("pick").setSelected(dataGlobal().isNotRolePick); });
}

// Shows the row of the dog's level beside that of the next, so level 5 reads rows 5 and 6. A level
// without a row gives an empty step with no stars and price 0; at the last level there is no next
// step.
void JinglingView::showSteps() {
    const int64_t level = jinglingViewModel().getJinglingData().level();
    const auto row = gameconfig::jingling().find(level);
    const auto next = gameconfig::jingling().find(level + 1);
    auto& line = get<GrowthLine>("growth");
    line.show(row ? jinglingViewLevelOf(*row) : GrowthLevel{},
              next ? std::optional(jinglingViewLevelOf(*next)) : std::nullopt, row ? static_cast<int>(row->star()) : 0);
    // The price stands in the current level's row, the same one the server charges when it raises
    // the level.
    line.cost().show(MONEY_TYPE_MOJING, row ? row->cost() : 0);
}
