/*
 * Lists the guild's members and turns a touch on a row into a menu of what the own post permits
 * towards that member. The records come from FamilyModel: shown() copies them, redraw() hands them
 * to the list, and fillRow() writes each row. A touch runs through touchRow(), which picks the
 * entries, to showMenu(), which places them beside the finger. The entries dispatch request events
 * and leave the displayed list alone; the page is redrawn when the model reports a change.
 * Expulsion from the menu and from the foot button share expelFamilyMember(), so both meet the
 * same refusals.
 */
#include "features/guild/familyPanel/FamilyMemberView.h"

#include <cmath>

#include "base/Text.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "game/widgets/PlayerMenu.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "ui/controls/CheckBox.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/DropDownMenu.h"

namespace {

// In seconds, with a month of 30 days and a year of 12 such months, which makes 360 days.
constexpr int64_t MINUTE = 60, HOUR = 3600, DAY = 86400, MONTH = 2592000, YEAR = 31104000;
constexpr int64_t RECRUIT_COOLING = 5;

FamilyModel& familyMemberViewModel() {
    return FamilyModel::getInstance();
}

// Rounds up for values of 0 or more: with a unit of 60, 59 gives 1, 60 gives 1, 61 gives 2, and 0
// stays 0.
int64_t ceilDiv(int64_t value, int64_t unit) {
    return (value + unit - 1) / unit;
}

void setTitle(const FamilyMemberRecord& member, int32_t title) {
    dispatchEvent<EventType::REQUEST_FAMILY_SETTITLE>({member.role_id(), title});
}

/// The entries of the menu on another member, for the own post `m` and the member's `t`, in their order.
std::vector<PlayerAction> actionsOn(const FamilyMemberRecord& member, int32_t m) {
    using namespace PlayerActions;
    // A smaller number is a higher post, so `m < t` means that the member stands below the own
    // role.
    const int32_t t = member.title();
    std::vector<PlayerAction> actions{flowers("送花")};
    // The entries act on the member record they captured, so the role that the menu passes to them
    // is dropped here.
    const auto add = [&](bool offered, const char* caption, std::function<void()> run) {
        if (offered) actions.push_back({caption, [run = std::move(run)](const OtherRole&) { run(); }});
    };
    // The record is captured by copy, since the entry runs after this function and its reference
    // are gone. The confirmation needs just the id.
    add(m == FAMILY_TITLE_LEADER && m < t, "转让帮主", [member] {
        ui::confirm(HtmlUtil::format("您确定要转让帮主给【{}】么？？？", member.role_name()),
                    [id = member.role_id()] { dispatchEvent<EventType::REQUEST_FAMILY_SETOWNER>({id}); });
    });
    // A post that the member already holds is not offered. A leader who touches a deputy therefore
    // sees the entries for elder and elite, but not this one.
    add(m == FAMILY_TITLE_LEADER && m < t && t != FAMILY_TITLE_DEPUTY, "任命副帮主",
        [member] { setTitle(member, FAMILY_TITLE_DEPUTY); });
    add(m <= FAMILY_TITLE_DEPUTY && m < t && t != FAMILY_TITLE_ELDER, "任命长老",
        [member] { setTitle(member, FAMILY_TITLE_ELDER); });
    add(m <= FAMILY_TITLE_DEPUTY && m < t && t != FAMILY_TITLE_ELITE, "任命精英",
        [member] { setTitle(member, FAMILY_TITLE_ELITE); });
    // The first test leaves out plain members, who have no post to lose. An elder may take away an
    // elite's post, though appointing asks for a deputy or leader.
    add(t <= FAMILY_TITLE_ELITE && m <= FAMILY_TITLE_ELDER && m < t, "解除职务",
        [member] { setTitle(member, FAMILY_TITLE_MEMBER); });
    // A leader is offered this on a deputy too; expelFamilyMember() then answers with a tip
    // instead of a request.
    add(m <= FAMILY_TITLE_DEPUTY && m < t, "开除成员", [member] { expelFamilyMember(member); });
    actions.push_back(look("观察"));
    actions.push_back({"私聊", [](const OtherRole& role) {
                           closeFamilyView("my");
                           talk().run(role);
                       }});
    actions.push_back(befriend("加为好友"));
    return actions;
}

}  // namespace

std::string FamilyMemberView::stateText(const FamilyMemberRecord& member, int64_t now) {
    if (member.online()) return "在线";
    // A login time later than `now` would give a negative span, so it counts as 0 and reads
    // "0分钟前".
    const int64_t elapsed = std::max<int64_t>(0, now - member.last_login_time());
    // The limits go from small to large, so each test relies on the earlier ones having failed.
    // Rounding up lets a span just under a limit show the full count: 3599 seconds read as 60
    // minutes, and 3600 as 1 hour.
    if (elapsed < HOUR) return text::number(ceilDiv(elapsed, MINUTE)) + "分钟前";
    if (elapsed < DAY) return text::number(ceilDiv(elapsed, HOUR)) + "小时前";
    if (elapsed < MONTH) return text::number(ceilDiv(elapsed, DAY)) + "天前";
    if (elapsed < YEAR) return text::number(ceilDiv(elapsed, MONTH)) + "月前";
    // A year or more away reads as long ago, never as online.
    return "一年前";
}

void expelFamilyMember(const FamilyMemberRecord& member) {
    // Tested before the post, so a leader who picks the own row reads this tip and not the one
    // about leaders and deputies.
    if (member.role_id() == dataGlobal().myId) return ui::showTip("不能对自己进行开除操作");
    if (member.title() <= FAMILY_TITLE_DEPUTY) return ui::showTip("帮主或者副帮主不能直接被开除!!!");
    ui::confirm(HtmlUtil::format("您确定要开除成员【{}】么？", member.role_name()),
                [id = member.role_id()] { dispatchEvent<EventType::REQUEST_FAMILY_FIRE>({id}); });
}

void FamilyMemberView::build() {
    place("online", ui::newCheckBoxButton({.label = "只显示在线成员", .onChange = [this](bool on) {
                                               onlineOnly_ = on;
                                               redraw();
                                           }}));
    place("list", ui::newList<FamilyMemberRecord>(
                      {.cell = "FamilyMemberView.row"},
                      [this](TableCell& cell, const FamilyMemberRecord& member) { fillRow(cell, member); }));
    // The handle has to be set before the redraw() below, which fills no list without it.
    table_ = get<ListView<FamilyMemberRecord>>("list");
    table_->onSelect([this](const FamilyMemberRecord& member) { touchRow(member); });
    place("toList", ui::newBlueButton("帮派列表", [] { openFamilyView("list"); }));
    // Those who get recruiting and expelling here have no button to leave; a leader gives up the
    // guild through the menu on the own row.
    if (familyMemberViewModel().isMasterHead()) {
        place("recruit", ui::newGreen1Button("招贤纳士", [this] { recruit(); }));
        place("expel", ui::newRed1Button("开除成员", [this] { expelSelected(); }));
    } else {
        place("leave", ui::newRed1Button("退出帮派", [] {
                  ui::confirm("离开帮派后，您的帮派贡献度及所有帮派福利将会被清空，请问您是否确定退出帮派？",
                              [] { dispatchEvent<EventType::REQUEST_FAMILY_LEAVE>(); });
              }));
    }
    redraw();
    watch(familyMemberViewModel().member, &FamilyMemberView::redraw);
    watch(familyMemberViewModel().memberInfo, &FamilyMemberView::redraw);
}

std::vector<FamilyMemberRecord> FamilyMemberView::shown() const {
    std::vector<FamilyMemberRecord> members;
    if (onlineOnly_) {
        // The model hands out pointers for the members online, so the records are copied to give
        // both branches the same result.
        for (const auto* member : familyMemberViewModel().getFamilyMembersOnline()) members.push_back(*member);
    } else {
        members.assign(familyMemberViewModel().getFamilyMembers().begin(),
                       familyMemberViewModel().getFamilyMembers().end());
    }
    return members;
}

void FamilyMemberView::redraw() {
    // The count is taken from the full membership, also while the list is narrowed to those
    // online.
    const auto row = familyMemberViewModel().getFamilyConfigByLevel();
    setText(
        "count",
        row ? fmt::format("成员 {} / {}", familyMemberViewModel().getFamilyMembers().size(), row->member_limit()) : "");
    if (!table_) return;
    // The selected row number is read before the new rows go in and is set again afterwards.
    const int selected = table_->getSelectedIndex();
    table_->show(shown());
    table_->setItemSelected(selected);
}

void FamilyMemberView::fillRow(TableCell& cell, const FamilyMemberRecord& member) {
    cell.setText("name", member.role_name(), member.online() ? ui::color::white : ui::color::grey);
    cell.setText("title", FamilyModel::getTitleByType(member.title()));
    cell.setText("level", text::number(member.role_level()));
    cell.setText("contribution", text::number(member.family_contribution()));
    cell.setText("state", stateText(member, gameGlobal().serverTime),
                 member.online() ? ui::color::green : ui::color::grey);
}

// No menu opens on a cross server or before the own record is known. The own row offers something
// to the leader alone, namely the dismissal of the guild.
void FamilyMemberView::touchRow(const FamilyMemberRecord& member) {
    if (dataGlobal().is_cross_server) return;
    const auto* mine = familyMemberViewModel().getFamilyMyinfo();
    if (!mine) return;
    const OtherRole role{.role_id = member.role_id(), .role_name = member.role_name()};
    if (member.role_id() == mine->role_id()) {
        if (mine->title() != FAMILY_TITLE_LEADER) return;
        return showMenu(role, {{"解散帮派", [](const OtherRole&) {
                                    ui::confirm("解散帮派所有帮派福利将会被清空！您是否确定要解散帮派？",
                                                [] { dispatchEvent<EventType::REQUEST_FAMILY_DISMISS>(); });
                                }}});
    }
    showMenu(role, actionsOn(member, mine->title()));
}

void FamilyMemberView::showMenu(const OtherRole& role, std::vector<PlayerAction> actions) {
    // Beside the touched point, level with its row: to its left on the right half of the list, to its right on the
    // left half (clear of the touched name), and never below the list's foot, however many entries the menu shows.
    constexpr float GAP = 12;
    TableCell* cell = table_->getCellByIndex(table_->getSelectedIndex());
    if (!cell) return;
    const Rect list = table_->getWorldBox(), row = cell->getWorldBox(), name = cell->get("name").getWorldBox();
    // Without a recorded tap the middle of the name serves as the touched point.
    const Vec2 touch = table_->tappedAt().value_or(name.center());
    DropDownMenu* menu = ui::showPlayerMenu(touch, role, std::move(actions));
    if (!menu) return;
    // The boxes are in world coordinates, so the gap is scaled as the list is.
    const float gap = GAP * LayerManager::scaleAround(*table_);
    const Size size = menu->getWorldBox().size();
    const bool rightHalf = touch.x > list.x + list.width / 2;
    // There is no test against the name's left edge: a touch left of the name also counts, because
    // a menu opened there would cover it.
    const bool onName = touch.y >= name.y && touch.y <= name.top() && touch.x <= name.right();
    // This is the menu's left edge. With a gap of 12 and a menu 150 wide, a touch at 500 on the
    // right half gives 338, so the menu ends at 488.
    const float x = rightHalf ? touch.x - gap - size.width : (onName ? std::max(touch.x, name.right()) : touch.x) + gap;
    // The height grows upwards. If the list's foot is at 100, the row's top at 250 and the menu
    // 300 high, the menu's top goes to 400 and its foot rests at 100.
    ui::moveDropDownMenu(*menu, {x, std::max(row.top(), list.y + size.height)});
}

void FamilyMemberView::recruit() {
    const int64_t now = gameGlobal().serverTime;
    // An empty value means that nothing was sent yet. After sending at 100, the block holds
    // through 104 and ends at 105.
    if (coolingUntil_ && *coolingUntil_ > now) return ui::showTip("不可频繁发送，稍后再试");
    coolingUntil_ = now + RECRUIT_COOLING;
    FamilyController::m_family_advert_tos();
}

void FamilyMemberView::expelSelected() {
    // Row numbers start at 1; 0 means that no row is selected.
    if (!table_ || table_->getSelectedIndex() == 0) return ui::showTip("请选中您要开除的成员");
    if (const auto* member = table_->selectedItem()) expelFamilyMember(*member);
}
