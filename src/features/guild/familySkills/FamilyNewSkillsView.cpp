/*
 * Lists the guild's skills and shows the chosen one with its attributes, cost, conditions and
 * recovery countdown. The model's newSkills drives the page: each change refills the list, settles
 * the choice again and redraws the right side. The choice is kept as a position from 1 in
 * selected_, and the model is asked by that position whether a skill can rise. One timer serves
 * the whole page, so showing a skill restarts it for that skill.
 */
#include "features/guild/familySkills/FamilyNewSkillsView.h"

#include "base/Log.h"
#include "base/Text.h"
#include "config/derived/Guild.h"
#include "features/guild/FamilyController.h"
#include "features/guild/family/FamilyModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"

namespace {

constexpr const char* LIGHT_GOLD = "#f7dba4";
constexpr const char* RED = "#ff0000";

FamilyModel& familyNewSkillsViewModel() {
    return FamilyModel::getInstance();
}

/// The row of a level, or the nearest one within the type.
const gameconfig::familySkill2Row& rowAt(const std::vector<gameconfig::familySkill2Row>& rows, int64_t level) {
    // Rows are indexed by level from 0, so 31 rows mean a top level of 30. The rows must not be
    // empty, or clamp would get an upper bound of -1, below its lower one.
    return rows[std::clamp<int64_t>(level, 0, std::ssize(rows) - 1)];
}

/// The attribute text of a level for the role's class.
std::string attrOf(const gameconfig::familySkill2Row& row) {
    return FamilyModel::getFamilyNewSkillAttr(text::join(row.desc(), "|"));
}

Color colorOf(const char* hex) {
    // The result is dereferenced without a check, so pass only well-formed colour constants such
    // as those above.
    return *HtmlUtil::convertToRgbColorCode(hex);
}

// Takes the position in the list, from 1, and not the skill type. No answer from the model counts
// as no.
bool canRaise(int position) {
    return familyNewSkillsViewModel().isFamilySkillCanUpgrade(position).value_or(false);
}

}  // namespace

std::string FamilyNewSkillsView::nameOf(int64_t skillType) {
    static const char* const NAMES[] = {"神力附体", "魔法护盾", "石化皮肤", "恶魔之吻",
                                        "天使守护", "生命之火", "神圣庇佑", "破闪幻杀"};
    // Types count from 1 and the array from 0; a type outside 1 to 8 gets an empty name.
    return skillType >= 1 && skillType <= std::ssize(NAMES) ? NAMES[skillType - 1] : "";
}

std::vector<moxproto::p_family_skill> FamilyNewSkillsView::shownSkills() {
    std::vector<moxproto::p_family_skill> shown;
    for (const auto& skill : familyNewSkillsViewModel().getFamilyNewSkillDatas()) {
        // The cells and the right side read the first and last rows without a check, so a skill
        // without rows must not reach the list.
        if (gameconfig::familyNewSkill2()[skill.id()].empty()) {
            logWarning("guild skill {} has no rows", skill.id());
            continue;
        }
        shown.push_back(skill);
    }
    return shown;
}

void FamilyNewSkillsView::build() {
    makeList();
    watch(familyNewSkillsViewModel().newSkills, [this] {
        if (!list_) makeList();
        if (!list_) return;
        list_->show(shownSkills());
        // Runs after show because it counts the list's items. A skill that was just raised stays
        // chosen while it can rise again; otherwise the choice may move to another.
        reselect(selected_);
        list_->setItemSelected(selected_);
        showSelected();
    });
    // An empty page sends nothing here: FamilySkillsController asks when the guild's record
    // arrives and the model still has no skills.
    if (list_) FamilyController::m_family_skill_list_tos();
}

void FamilyNewSkillsView::makeList() {
    const auto skills = shownSkills();
    if (skills.empty()) return;
    auto& list = place("list", ui::newList<moxproto::p_family_skill>(
                                   {.cell = "FamilyNewSkillsView.cell", .gap = 4},
                                   [this](TableCell& cell, const auto& skill) { fillCell(cell, skill); }));
    // Set before the list is filled, because fillCell and reselect reach the items through list_.
    list_ = list;
    list.onSelect([this](const moxproto::p_family_skill&) {
        selected_ = list_->getSelectedIndex();
        showSelected();
    });
    list.show(skills);
    reselect(1);
    list.setItemSelected(selected_);
    place("upgrade", ui::newGreen1Button("升级技能",
                                         [this] {
                                             if (const auto* skill = list_ ? list_->selectedItem() : nullptr)
                                                 FamilyController::m_family_skill_upgrade_tos(skill->id());
                                         }))
        .setGrey(true);
    setText("condition", "需要1级帮派激活", ui::color::red);
}

void FamilyNewSkillsView::reselect(int preferred) {
    const int count = static_cast<int>(list_->items().size());
    // The upper bound is at least 1, so an empty list gives position 1 instead of crossed bounds.
    preferred = std::clamp(preferred, 1, std::max(1, count));
    if (canRaise(preferred)) {
        selected_ = preferred;
        return;
    }
    // With the first skill at its top and the second inactive, the scan stops at the third if that
    // one can rise.
    for (int position = 1; position <= count; ++position) {
        if (canRaise(position)) {
            selected_ = position;
            return;
        }
    }
    selected_ = preferred;
}

void FamilyNewSkillsView::fillCell(TableCell& cell, const moxproto::p_family_skill& skill) {
    const auto& rows = gameconfig::familyNewSkill2()[skill.id()];
    auto& icon = cell.setPicture("icon", "#familySkills/" + text::number(rows.front().icon()) + ".png");
    icon.setGrey(!skill.active());
    cell.setText("name", nameOf(skill.id()));
    cell.setText("level", "等级：" + text::number(skill.level()));
    const auto& items = list_->items();
    // The cell is not told its position, so it is looked up by id and raised by one for canRaise.
    // A skill that is not among the items gets no dot.
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& s) { return s.id() == skill.id(); });
    ui::setRedPoint(cell.placeOnce("dot",
                                   [] {
                                       return ui::newNode({24, 24});
                                   }),
                    found != items.end() && canRaise(static_cast<int>(found - items.begin()) + 1), "N");
}

void FamilyNewSkillsView::showSelected() {
    const auto* skill = list_ ? list_->selectedItem() : nullptr;
    if (!skill) return;
    const auto& rows = gameconfig::familyNewSkill2()[skill->id()];
    // The required grade, the effect text and the recovery cycle come from the last row whatever
    // the skill's level, while the icon and the required guild level come from the first.
    const auto& top = rows.back();
    const int64_t level = skill->level(), maxLevel = std::ssize(rows) - 1;
    const bool atTop = level >= maxLevel;
    const int64_t guildLevel = familyNewSkillsViewModel().getFamilyInfo().level();
    const int64_t needed = rows.front().familylevel();
    const int64_t contribution = familyNewSkillsViewModel().getMySelfFamilyContribution();
    // The price stands in the row of the level to be reached, so a skill at level 0 pays what row
    // 1 says. At the top it is 0, and the cost reads 42000/0.
    const int64_t price = atTop ? 0 : rowAt(rows, level + 1).payvalua();

    setText("skillName", nameOf(skill->id()));
    setPicture("skillIcon", "#familySkills/" + text::number(rows.front().icon()) + ".png");
    setText("condition", "需要" + text::number(needed) + "级帮派激活", ui::color::red);
    setShown({"condition"}, guildLevel < needed);
    setText("current", text::number(level) + "/" + text::number(maxLevel));
    setText("attr", attrOf(rowAt(rows, level)));
    setText("nextAttr", attrOf(rowAt(rows, atTop ? level : level + 1)));
    setHtml("cost", HtmlUtil::fontTable({{text::number(contribution), colorOf(price > contribution ? RED : LIGHT_GOLD)},
                                         {"/" + text::number(price), colorOf(LIGHT_GOLD)}}));
    const bool gradeMet = top.needGrade() <= myRole().grade();
    setText("grade", GameUtil::getFlyRaiseName(top.needGrade()), gradeMet ? colorOf(LIGHT_GOLD) : colorOf(RED));
    setHtml("effect", top.effect_desc() == "0" ? Markup() : HtmlUtil::fromDesign(top.effect_desc()));
    // The top level needs its own check, since its price of 0 would pass the one on contribution.
    // Contribution equal to the price is enough.
    get<UIButton>("upgrade").setGrey(
        !(guildLevel >= needed && !atTop && price <= contribution && gradeMet && skill->active()));
    startRecovery(*skill, top.CD());
}

void FamilyNewSkillsView::startRecovery(const moxproto::p_family_skill& skill, int64_t cycle) {
    // Stops the countdown of the skill shown before, which would otherwise go on writing into the
    // same text.
    recovery_.stop();
    recoveryEnd_ = skill.next_reflesh_time();
    recoveryCycle_ = cycle;
    setText("recovery", "");
    if (recoveryEnd_ == 0) return;
    // Adds one cycle at most. With a cycle of 60 seconds, a time 20 seconds past leaves 40 to
    // count, while one 70 seconds past is still 10 behind and shows nothing.
    if (recoveryEnd_ <= gameGlobal().serverTime) recoveryEnd_ += recoveryCycle_;
    showRecovery();
}

void FamilyNewSkillsView::showRecovery() {
    const int64_t left = recoveryEnd_ - gameGlobal().serverTime;
    if (left <= 0) {
        setText("recovery", "");
        return;
    }
    recovery_.until(recoveryEnd_, {.onSecond =
                                       [this](int64_t seconds) {
                                           setText("recovery", GameUtil::secondFormatTime(seconds) + "回复为100%");
                                       },
                                   .onEnd =
                                       [this] {
                                           // Moves the end on by a cycle and starts again, so the
                                           // countdown repeats while the skill is shown: with 2
                                           // seconds left and a cycle of 60, it reads 59 after 3
                                           // seconds.
                                           recoveryEnd_ += recoveryCycle_;
                                           showRecovery();
                                       }});
}
