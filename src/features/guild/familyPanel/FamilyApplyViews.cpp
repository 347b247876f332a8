/*
 * Shows the applications to join the guild, in one list with buttons on each row and in another
 * with boxes to tick, and edits the conditions for applying. Both lists read the shared
 * FamilyModel, draw through showApplicants and draw again when the model's applyList changes.
 * Approvals, refusals and settings leave as request events. Ticks are kept in the model, not in
 * the rows, so they last through a redraw.
 */
#include "features/guild/familyPanel/FamilyApplyViews.h"

#include "base/Text.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "tables/levelVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"
#include "ui/windows/TopWindows.h"

namespace {

// How long refuseAll and approveTicked wait before they send the requests they have gathered.
constexpr double SENT_TOGETHER_AFTER = 0.2;
// The numbers follow the order of the two labels in the button group, counted from 1, so labels
// and constants must change together.
constexpr int OPTION_REVIEW = 1, OPTION_AUTO = 2;
// The limit applies to the number as typed, in units of 万, before it is multiplied: the highest
// power sent is 200000 * 10000 = 2000000000.
constexpr int64_t MOST_POWER = 200000;
constexpr int64_t POWER_UNIT = 10000;

FamilyModel& familyApplyViewsModel() {
    return FamilyModel::getInstance();
}

using Applicant = FamilyApplicantRecord;

// Copies the model's applicants into a vector, so the rows handed to a list are apart from the
// model's own container.
std::vector<Applicant> applicants() {
    return {familyApplyViewsModel().getFamilyApplyList().begin(), familyApplyViewsModel().getFamilyApplyList().end()};
}

/// Shows the applications in the list of `view`, removing it when there are none.
template <class View, class Fill>
void showApplicants(View& view, const std::string& cell, Fill fill) {
    // Without a guild the view is left as it stands, with no list made or removed.
    if (!familyApplyViewsModel().hasFamily()) return;
    const auto rows = applicants();
    if (rows.empty()) return view.removeChildByName("list");
    // The list is made on the first call that has rows, and later calls only give it new ones. Its
    // fill function is therefore the one from that first call and must not capture anything that
    // goes stale; the two used here capture nothing.
    auto* list = view.template find<ListView<Applicant>>("list");
    if (!list) list = &view.place("list", ui::newList<Applicant>({.cell = cell}, fill));
    list->show(rows);
}

}  // namespace

void refuseFamilyApplicant(int64_t roleId) {
    dispatchEvent<EventType::REQUEST_FAMILY_APPLY_REFUSE>({roleId});
    familyApplyViewsModel().setRefuseRoleId(roleId);
}

// --- The tab

void FamilyApplyListView::build() {
    place("refuseAll", ui::newRed1Button("清空列表", [this] { refuseAll(); }));
    // The selected mode is read once, when the tab is built; redraw touches only the list.
    place("mode",
          ui::newButtonGroup({.labels = {"需要审核", "自动加入"},
                              .selected = familyApplyViewsModel().isAutoAgreeState() ? OPTION_AUTO : OPTION_REVIEW,
                              .onSelect = [](int option) {
                                  dispatchEvent<EventType::REQUEST_FAMILY_AUTOAGREE>({option == OPTION_AUTO});
                              }}));
    // Draws the applicants that the model already holds, while the watch below takes care of later
    // changes.
    redraw();
    watch(familyApplyViewsModel().applyList, &FamilyApplyListView::redraw);
}

void FamilyApplyListView::redraw() {
    showApplicants(*this, "FamilyApplyListView.row", [](TableCell& cell, const Applicant& applicant) {
        cell.setText("name", applicant.role_name());
        cell.setText("level", text::number(applicant.level()));
        cell.setText("power", text::number(applicant.combat_power()));
        // The handlers keep a copy of the id, since the applicant is only a reference to a row
        // that may be gone when a button is tapped.
        const int64_t id = applicant.role_id();
        cell.place("approve",
                   ui::newGreen3Button("批准", [id] { dispatchEvent<EventType::REQUEST_FAMILY_APPLY_AGREE>({id}); }))
            .concernsAnotherPlayer()
            .kind(ButtonKind::Changes);
        cell.place("refuse", ui::newRed3Button("拒绝", [id] { refuseFamilyApplicant(id); }))
            .concernsAnotherPlayer()
            .kind(ButtonKind::Changes);
    });
}

// The ids are taken at the tap, not when the wait is over, so someone who applies in between is
// not refused with the rest.
void FamilyApplyListView::refuseAll() {
    if (!familyApplyViewsModel().hasFamily()) return;
    std::vector<int64_t> ids;
    for (const auto& applicant : familyApplyViewsModel().getFamilyApplyList()) ids.push_back(applicant.role_id());
    after(SENT_TOGETHER_AFTER, [ids] {
        for (int64_t id : ids) refuseFamilyApplicant(id);
    });
}

// --- The dialog with boxes to tick

void FamilyApplyView::build() {
    setTitleTxt("申请列表");
    setText("headName", "成员名称");
    setText("headLevel", "等级");
    setText("headPower", "战斗力");
    // Gives each applicant in the model the same tick and then redraws, because the boxes in the
    // rows take their state from the model when they are filled. With no applicants there is
    // nothing to mark or draw.
    place("all", ui::newCheckBoxButton({.label = "全选", .onChange = [this](bool on) {
                                            if (familyApplyViewsModel().getFamilyApplyList().empty()) return;
                                            for (const auto& applicant : familyApplyViewsModel().getFamilyApplyList())
                                                familyApplyViewsModel().setSelected(applicant.role_id(), on);
                                            redraw();
                                        }}));
    // hasFamily comes first, so the guild's data is read only when there is a guild.
    place("auto",
          ui::newRadioButton({.label = "自动加入",
                              .selected = familyApplyViewsModel().hasFamily() &&
                                          familyApplyViewsModel().getFamilyInfo().is_auto_agree() != 0,
                              .onChange = [](bool on) { dispatchEvent<EventType::REQUEST_FAMILY_AUTOAGREE>({on}); }}));
    auto& settings = place(
        "settings", ui::newBlue3Button("设置", [] { ui::openOnTop(std::make_unique<FamilyApplySettingView>()); }));
    // Grey look and response to taps are two separate settings, so both get the same condition:
    // only a manager can open the joining conditions. It is read when the dialog is built.
    settings.setGrey(!familyApplyViewsModel().isManager());
    settings.enable(familyApplyViewsModel().isManager());
    place("approve", ui::newGreen1Button("批 准", [this] { approveTicked(); }));
    place("refuse", ui::newRed1Button("拒 绝", [this] { refuseTicked(); }));
    redraw();
    watch(familyApplyViewsModel().applyList, &FamilyApplyView::redraw);
}

void FamilyApplyView::redraw() {
    showApplicants(*this, "FamilyApplyView.row", [](TableCell& cell, const Applicant& applicant) {
        const int64_t id = applicant.role_id();
        // The box is placed anew with the tick of this applicant each time the cell is filled, so
        // a cell that showed someone else does not keep the old state.
        cell.place("tick",
                   ui::newCheckBoxButton({.selected = familyApplyViewsModel().isSelected(id),
                                          .onChange = [id](bool on) { familyApplyViewsModel().setSelected(id, on); }}));
        cell.setText("name", applicant.role_name());
        cell.setText("level", text::number(applicant.level()));
        cell.setText("power", text::number(applicant.combat_power()));
    });
}

// Goes through the current applicants and picks the ticked ones, so a tick left over for somebody
// no longer in the list sends nothing.
void FamilyApplyView::approveTicked() {
    std::vector<int64_t> ids;
    for (const auto& applicant : familyApplyViewsModel().getFamilyApplyList())
        if (familyApplyViewsModel().isSelected(applicant.role_id())) ids.push_back(applicant.role_id());
    after(SENT_TOGETHER_AFTER, [ids] {
        for (int64_t id : ids) dispatchEvent<EventType::REQUEST_FAMILY_APPLY_AGREE>({id});
    });
}

// Gathers the ids first, because refuseFamilyApplicant writes to the model and the walk over the
// model's list should be over by then.
void FamilyApplyView::refuseTicked() {
    std::vector<int64_t> ids;
    for (const auto& applicant : familyApplyViewsModel().getFamilyApplyList())
        if (familyApplyViewsModel().isSelected(applicant.role_id())) ids.push_back(applicant.role_id());
    for (int64_t id : ids) refuseFamilyApplicant(id);
}

// --- The joining conditions

void FamilyApplySettingView::build() {
    setTitleTxt("入帮条件");
    // The reference is taken in either case, but its fields are read only when there is a guild;
    // otherwise the boxes start at level 1 and power 0.
    const auto& family = familyApplyViewsModel().getFamilyInfo();
    const bool known = familyApplyViewsModel().hasFamily();
    setText("levelCaption", "等级达到");
    setText("levelUnit", "级");
    setText("powerCaption", "战力达到");
    setText("powerUnit", "万");
    place("level", ui::newEditBox({.size = {160, 44}, .text = text::number(known ? family.join_level() : 1)}));
    // The power is kept in full and shown in units of 万, so 30000 appears as 3; confirm multiplies
    // it back.
    place("power", ui::newEditBox(
                       {.size = {160, 44}, .text = text::number(known ? family.join_combat_power() / POWER_UNIT : 0)}));
    place("ok", ui::newGreen1Button("确 定", [this] { confirm(); }));
}

// Checks the level first and then the power. The first check that fails shows its tip and ends the
// method, so the two values are sent together or not at all.
void FamilyApplySettingView::confirm() {
    const auto level = text::toReal(get<EditBox>("level").getString());
    if (!level) return ui::showTip("请设定正确的等级");
    if (*level <= 0) return ui::showTip("请设置正确的等级");
    // The number of rows in the level table serves as the highest level.
    if (*level > static_cast<double>(gameconfig::levelVO().allcount())) return ui::showTip("不能超过最大等级");
    const auto power = text::toReal(get<EditBox>("power").getString());
    if (!power) return ui::showTip("请设定正确的战力值");
    if (*power < 0) return ui::showTip("请设置正确的战力值");
    if (*power > MOST_POWER) return ui::showTip("不能超过最大战力值");
    // The power is multiplied before it is rounded down, so a part of a unit counts: 1.5 is sent
    // as 15000. A level of 30.7 is sent as 30.
    dispatchEvent<EventType::REQUEST_FAMILY_JOIN_SETTING>(
        {static_cast<int32_t>(text::floorToInt(*level)), text::floorToInt(*power * POWER_UNIT)});
}
