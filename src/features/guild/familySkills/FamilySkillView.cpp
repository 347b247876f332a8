/*
 * Lists the older guild skills and lets a member activate or raise the chosen one with a single
 * button. The cells join the config table's types with the model's entries, and showList rebuilds
 * them whenever familySkill changes, keeping the chosen position. The button's caption and look
 * follow the chosen entry, and act checks that entry again before it sends a request. The page
 * changes no level or funds itself; it redraws when the model does.
 */
#include "features/guild/familySkills/FamilySkillView.h"

#include "base/Text.h"
#include "config/derived/Guild.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/familySkills/FamilyNewSkillsView.h"
#include "ui/notices/Tips.h"

namespace {

/// The currencies of `paytype`: 1 and 2 are diamonds, 3 and 4 ingots.
constexpr int64_t FIRST_INGOT_PAYTYPE = 3;
// A scroll bar appears from the fourth type on.
constexpr int SHOWN_CELLS = 3;

FamilyModel& familySkillViewModel() {
    return FamilyModel::getInstance();
}

/// The rows of a type by level, from 1.
const config::Index<int64_t, gameconfig::familySkillRow>& familySkillViewLevelsOf(int64_t type) {
    return gameconfig::familySkillByLevel()[type];
}

std::string familySkillViewAttrOf(const gameconfig::familySkillRow& row) {
    return FamilyModel::getFamilyNewSkillAttr(text::join(row.desc(), "|"));
}

std::string priceOf(const gameconfig::familySkillRow& row) {
    return text::number(row.payvalua()) + (row.paytype() >= FIRST_INGOT_PAYTYPE ? "元宝" : "钻石");
}

}  // namespace

std::vector<FamilySkillView::Cell> FamilySkillView::cells() {
    std::vector<Cell> shown;
    // Goes by the table's types, so a type that the model lacks still gets a cell, with no entry,
    // and an entry whose type is not in the table is left out. If two entries share an id, the
    // later one wins.
    for (const auto& [type, levels] : gameconfig::familySkillByLevel()) {
        Cell& cell = shown.emplace_back(Cell{.type = type});
        for (const auto& entry : familySkillViewModel().getFamilySkillData())
            if (entry.id() == type) cell.entry = entry;
    }
    return shown;
}

void FamilySkillView::build() {
    const auto* me = familySkillViewModel().getFamilyMyinfo();
    // A lower number is a higher post: titles 1 and 2 may activate, 3 and 5 may not. Without the
    // member's own record nobody may.
    mayActivate_ = me && me->title() <= FAMILY_TITLE_DEPUTY;
    setText("fundsCaption", "帮派资金：");
    setText("currentCaption", "当前等级：");
    setText("attrCaption", "属性加成：");
    setText("nextAttrCaption", "下级属性：");
    setText("costCaption", "升级消耗：");
    setText("activateCaption", "激活消耗：", ui::color::red);
    setText("note", "注意：离开帮派或者重新加入新帮派未激活帮派技能，已升级的帮派技能不会给角色属性加成",
            ui::color::dim);
    setText("activateNote", "注意：需要帮主或者副帮主进行激活", ui::color::red);
    auto& list =
        place("list", ui::newList<Cell>({.cell = "FamilySkillView.cell",
                                         .gap = 4,
                                         .scrollBar = gameconfig::familySkillByLevel().size() > SHOWN_CELLS},
                                        [this](TableCell& cell, const Cell& skill) { fillCell(cell, skill); }));
    list_ = list;
    list.onSelect([this](const Cell&) {
        selected_ = list_->getSelectedIndex();
        showSelected();
    });
    place("act", ui::newGreen1Button("升级", [this] { act(); }));
    showFunds();
    // Draws what the model already holds, so the page is filled before the reply to the request
    // below; the watch then draws it again.
    showList();
    dispatchEvent<EventType::REQUEST_FAMILY_SKILL_LIST>();
    watch(familySkillViewModel().familySkill, [this] { showList(); });
    watch(familySkillViewModel().selfPage, [this](int kind) {
        // selfPage reports several kinds of change, and only a change of money touches the funds.
        if (kind == FAMILY_MONEY) showFunds();
    });
}

void FamilySkillView::showFunds() {
    setText("funds", text::number(familySkillViewModel().getFamilyInfo().money()));
}

void FamilySkillView::showList() {
    const auto shown = cells();
    list_->show(shown);
    // Keeps the choice inside a list that has become shorter. The bound of at least 1 keeps clamp
    // valid for an empty list, in which nothing is selected.
    selected_ = std::clamp(selected_, 1, std::max<int>(1, std::ssize(shown)));
    if (!shown.empty()) list_->setItemSelected(selected_);
    showSelected();
}

void FamilySkillView::fillCell(TableCell& cell, const Cell& skill) {
    const auto& levels = familySkillViewLevelsOf(skill.type);
    // The row of level 1 stands for the whole type. Without it the cell shows icon 0 and takes its
    // name from the newer page.
    const auto first = levels.find(1);
    auto& icon = cell.setPicture("icon", "#familySkills/" + text::number(first ? first->icon() : 0) + ".png");
    icon.setGrey(!skill.entry || !skill.entry->active());
    cell.setText("name", first ? first->name() : FamilyNewSkillsView::nameOf(skill.type));
    cell.setText("level", "等级" + text::number(skill.entry ? skill.entry->level() : 0) + "/" +
                              text::number(std::ssize(levels)));
}

void FamilySkillView::showSelected() {
    const Cell* skill = list_ ? list_->selectedItem() : nullptr;
    if (!skill) return;
    const auto& levels = familySkillViewLevelsOf(skill->type);
    const int64_t level = skill->entry ? skill->entry->level() : 0;
    // The count of rows serves as the top level, which holds as long as the levels run from 1
    // without gaps.
    const int64_t top = std::ssize(levels);
    const bool active = skill->entry && skill->entry->active();
    const auto current = levels.find(level);
    // At the top the next level is the top itself: at 20 of 20, min(21, 20) finds row 20 again and
    // the text repeats.
    const auto next = levels.find(std::min(level + 1, top));
    const auto first = levels.find(1);
    setText("current", text::number(level) + "级");
    setText("attr", current ? familySkillViewAttrOf(*current) : "");
    setText("nextAttr", next ? familySkillViewAttrOf(*next) : "");
    // The price stands in the row of the level held. Level 0 has no row, so it reads 0元宝 and the
    // attributes stay blank.
    setText("cost", current ? priceOf(*current) : "0元宝");
    setText("activate", text::number(first ? first->actvalue() : 0) + "帮派资金", ui::color::red);
    setShown({"activateCaption", "activate", "activateNote"}, !active);
    auto& button = get<UIButton>("act");
    button.setString(active ? "升级" : "激活");
    // Grey in look only, so that a tap says why an ordinary member cannot activate.
    button.setGreyEffect(!active && !mayActivate_);
}

void FamilySkillView::act() {
    const Cell* skill = list_->selectedItem();
    if (!skill) return ui::showTip("请选中要激活的技能");
    // A type without an entry does nothing when tapped, even for the leader.
    if (!skill->entry) return;
    if (skill->entry->active()) {
        // The button is not greyed at the top level, so the cap is checked here and a toast
        // explains it.
        if (skill->entry->level() >= std::ssize(familySkillViewLevelsOf(skill->type))) return ui::showTip("技能已满级");
        return dispatchEvent<EventType::REQUEST_FAMILY_SKILL_UPGRADE>({skill->type});
    }
    // Checked only after the active case, because the post matters for activating alone: a member
    // of any post may raise an active skill.
    if (!mayActivate_) return ui::showTip("需要帮主或者副帮主激活");
    dispatchEvent<EventType::REQUEST_FAMILY_SKILL_ACTIVE>({skill->type});
}
