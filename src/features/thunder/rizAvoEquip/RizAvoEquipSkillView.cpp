/*
 * Fills one row for each of the three set skills with its condition, its description and that of
 * the rank after it. The star counts are taken from the worn pieces, and ThunderSkillLines works
 * out from them and the learned skill which rank to show. This code only puts that state into
 * words and colours.
 */
#include "base/Text.h"
#include "features/thunder/rizAvoEquip/RizAvoEquipTabs.h"
#include "features/thunder/rizAvoEquip/ThunderSkillLines.h"
#include "tables/skillVO.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int FONT = 20;

// An unknown skill gives empty markup, so its row still appears, without a description.
Markup descOf(int64_t skillId) {
    const auto row = gameconfig::skillVO().find(skillId);
    return row ? HtmlUtil::fromDesign(row->skill_desc()) : Markup{};
}

std::unique_ptr<MultiLabel> conditionLabel(const ThunderSkillLines::LineState& state, int64_t highest) {
    const Color met = ui::metColor(state.met);
    return ui::newMultiLabel({{"激活条件："},
                              {text::number(state.stars) + "星雷霆装备("},
                              {text::number(state.count), met},
                              {"/"},
                              {text::number(ThunderSkillLines::PIECES), met},
                              {")，最高为"},
                              {text::number(highest), ui::color::green},
                              {"星技能"}},
                             {.fontSize = FONT});
}

void fillLine(TableCell& row, int line, const ThunderSkillLines::StarCounts& counts) {
    // The learned skill is read at each fill, while the counts are those handed in.
    const ThunderSkillLines::LineState state =
        ThunderSkillLines::lineState(line, ThunderSkillLines::learnedSkill(line), counts);
    const auto skill = gameconfig::skillVO().find(state.skillId);
    row.setPicture("icon", "#rizAvoEquip/skill" + std::to_string(line) + ".png");
    row.setText("name", skill ? skill->name() : "", ui::color::yellow);
    row.place("condition", conditionLabel(state, ThunderSkillLines::highestRank(line)));
    row.setHtml("desc", HtmlUtil::join({"技能描述：", descOf(state.skillId)}));
    // Ranks of a line have consecutive ids, so a missing next id marks the last one: after 96004
    // comes no 96005, and the row says "已满级".
    const bool last = !gameconfig::skillVO().contains(state.skillId + 1);
    row.setHtml("next", HtmlUtil::join({"下级技能：", last ? Markup("已满级") : descOf(state.skillId + 1)}));
}

}  // namespace

void RizAvoEquipSkillView::build() {
    // The lambda takes the star counts once, when the tab is built; pieces changed later show when
    // the tab is built again. Lines run from 1 to 3, as the picture names and the skill functions
    // expect.
    place("list",
          ui::newSimpleTableview({.cell = "RizAvoEquipSkillView.line",
                                  .gap = 6,
                                  .count = ThunderSkillLines::LINES,
                                  .updateCell = [counts = ThunderSkillLines::wornStarCounts()](
                                                    TableCell& row, int line) { fillLine(row, line, counts); }}));
}
