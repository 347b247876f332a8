/*
 * Draws the siege panel as one child named "page", which is either the application page or the
 * rules page, and the applicants' list as a separate window on top. Replies are written into the
 * application page if it is the one shown, which the code recognises by its "holder" text. The
 * applicants and whether the own guild is among them are kept in the view and outlive a change of
 * page, whereas the holders are forgotten and must be asked for again.
 */
#include "features/guild/citySiege/ChengZhanView.h"

#include <array>

#include <fmt/format.h>

#include "config/codes/SiegeOperations.h"
#include "features/guild/citySiege/ChengZhanController.h"
#include "features/guild/citySiege/ChengZhanEvents.h"
#include "game/animation/Figures.h"
#include "game/animation/TitleEffect.h"
#include "game/role/RoleModel.h"
#include "tables/gameDesc.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/TopWindows.h"

namespace {

constexpr int64_t RULES_DESC = 1;
constexpr const char* VACANT = "虚位以待";
constexpr float NAME_ABOVE_FOOT = 225;
/// The title banner stands clear above the name.
constexpr float TITLE_ABOVE_FOOT = 275;
/// Three figures side by side in the window.
constexpr float FIGURE_SCALE = 0.75f;

/// The royal city's offices by `title`, from 1: the centre, raised, then the left and the right.
struct OfficeSlot {
    int64_t titleEffect;
};
// Indexed by title - 1, so title 2 takes the second entry, 1025. The array's length also bounds
// the loops and the range check on replies, and the page layout needs a place named "office1",
// "office2" and so on for each entry.
constexpr std::array<OfficeSlot, 3> SIEGE_OFFICE_SLOTS{{{1024}, {1025}, {1026}}};
// Worn by the figures that stand in for vacant offices.
constexpr int64_t PLACEHOLDER_WEAPON = 710000, PLACEHOLDER_CLOTHES = 710001;

/// One office's figure, its name above it and the office's title effect above that.
void showOffice(BaseLayer& page, int office, const ui::Outfit& outfit, const std::string& name) {
    // Placing under the same name replaces what the slot held, so a second call for an office
    // swaps its figure, name and title together. The office must lie between 1 and the number of
    // slots, because it indexes the array below unchecked.
    auto& slot = page.place(fmt::format("office{}", office), ui::newNode());
    auto figure = ui::createPlayerManager(outfit);
    figure->setScale(FIGURE_SCALE);
    ui::addChild(slot, std::move(figure), {0, 0});
    ui::addChild(slot, ui::newLabel(name, 24, ui::color::green), {0, NAME_ABOVE_FOOT});
    // Without an effect the slot simply shows the figure and the name.
    if (auto effect = AnimationManager::showTitleEffect(SIEGE_OFFICE_SLOTS[office - 1].titleEffect))
        ui::addChild(slot, std::move(effect), {0, TITLE_ABOVE_FOOT});
}

}  // namespace

void ChengZhanView::build() {
    setTitleLabel("#chengZhan/title.png");
    createChengZhanBaoMingPage();
}

void ChengZhanView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_CHENGZHAN_VIEW);
}

void ChengZhanView::onExit() {
    // The popup was opened on top of the windows and not as a child of this panel, so it would
    // stay on the screen if it were not removed here.
    if (joinListView_) ui::removeSelf(joinListView_);
    BasePanel::onExit();
}

// Builds the application page afresh in its vacant state. The "holder" text has to be set before
// showJoinButton runs, since that method does nothing on a page without it.
void ChengZhanView::createChengZhanBaoMingPage() {
    removeChildByName("page");
    auto& page = place("page", ui::newView("ChengZhanView.apply"));
    page.place("time", ui::newValueLabel("攻城报名时间：", "开服合服第三天，每周二、四 00:00--16:00"));
    page.place("rules", ui::newCustomButton("#common/helpBtn.png", [this] { createChengZhanRulePage(); }));
    page.setText("holder", "皇城公会：虚位以待", ui::color::yellow);
    page.place("reward", ui::newYellow2Button("#common/fetchreward.png",
                                              [] { ChengZhanController::m_siege_operate_tos(SIEGE_FETCH_REWARD); }))
        .kind(ButtonKind::Claims);
    // The new page names no holder, so the next reply has no former officers to clear away.
    shownHolder_.reset();
    showVacantOffices(page);
    showJoinButton();
}

void ChengZhanView::showVacantOffices(BaseLayer& page) {
    for (int office = 1; office <= std::ssize(SIEGE_OFFICE_SLOTS); ++office) {
        showOffice(page, office,
                   {.category = 1,
                    .sex = 2,
                    .weapon = PLACEHOLDER_WEAPON,
                    .clothes = PLACEHOLDER_CLOTHES,
                    .honoured = office == 1},
                   VACANT);
    }
}

// Takes the place of the application page under the same name. If the description table has no
// such row, the page opens with empty text.
void ChengZhanView::createChengZhanRulePage() {
    removeChildByName("page");
    auto& page = place("page", ui::newView("ChengZhanView.rules"));
    const auto row = gameconfig::gameDesc().find(RULES_DESC);
    page.place("text", ui::newScrollText(row ? HtmlUtil::fromDesign(row->desc()) : Markup(), {.width = 825}));
    // Shared by the button and the back key. The rebuilt page has vacant offices, hence the new
    // request for the holders; the applicants need none, because joinList_ and is_join_ are still
    // kept.
    const auto back = [this] {
        createChengZhanBaoMingPage();
        dispatchEvent<EventType::REQUEST_SIEGE_OFFICE_ROLES>();
    };
    page.place("back", ui::newYellow1Button("返 回", back));
    // The rules stand over the panel's own page: the back key leads back to it, as their button does.
    ui::closeOnBackKey(page, back);
}

void ChengZhanView::showJoinButton() {
    auto* page = find<BaseLayer>("page");
    // On the rules page there is nothing to place the button on. The new is_join_ is not lost, as
    // the button is made from it when the application page is built again.
    if (!page || !page->find<Node>("holder")) return;
    page->place("join", ui::newYellow2Button(is_join_ ? "#chengZhan/join.png" : "#chengZhan/font_sqgc.png", [this] {
                    // A guild that has not applied sends its application; one that has gets the
                    // list of applicants instead.
                    if (!is_join_) return ChengZhanController::m_siege_operate_tos(SIEGE_APPLY);
                    // Removes an earlier popup first, so that two lists never stand on top of one
                    // another.
                    if (joinListView_) ui::removeSelf(joinListView_);
                    auto& popup = ui::openOnTop(std::make_unique<JoinListView>());
                    popup.updateJoinList(joinList_);
                    joinListView_ = Handle<Node>(popup);
                }));
}

void ChengZhanView::updateSiegeRoles(const moxproto::m_siege_office_roles_toc& reply) {
    auto* page = find<BaseLayer>("page");
    // A reply that comes during the rules page is dropped, which loses nothing because the way
    // back asks again.
    if (!page || !page->find<Node>("holder")) return;
    // A slot that the reply leaves empty keeps what it showed, but not the officers of a guild that lost the city
    // meanwhile (the siege ended while the panel was open).
    if (shownHolder_ && *shownHolder_ != reply.family_name()) showVacantOffices(*page);
    // Must follow the comparison above, which needs the former holder's name.
    shownHolder_ = reply.family_name();
    page->setText("holder", "皇城公会：" + reply.family_name(), ui::color::yellow);
    std::array<bool, SIEGE_OFFICE_SLOTS.size()> filled{};
    for (const auto& holder : reply.list()) {
        const int office = holder.title();
        // The range is tested before the index is used, and the first holder of an office wins.
        // With titles 2, 2, 1, 9 the first entry fills office 2, the second is skipped, the third
        // fills office 1, and the last is out of range, so office 3 is left as it was.
        if (office < 1 || office > std::ssize(SIEGE_OFFICE_SLOTS) || filled[office - 1]) continue;
        filled[office - 1] = true;
        showOffice(*page, office,
                   {.category = holder.category(),
                    .sex = holder.sex(),
                    .weapon = holder.skin().weapon(),
                    .clothes = holder.skin().clothes(),
                    .wing = holder.skin().fashion_wing(),
                    .honoured = office == 1,
                    .stamp = holder.skin().stamp()},
                   holder.rolename());
        // Once all offices are filled, the remaining entries would be skipped anyway.
        if (std::ranges::all_of(filled, [](bool done) { return done; })) break;
    }
}

// For guilds 1, 2, 3, 4 and own guild 3 the list starts as 1, then grows to 1, 4, then 3, 1, 4 and
// ends as 3, 1, 4, 2. An ownFamilyId of 0 means no guild and moves nothing; an own guild that
// applied first is at the front already.
std::vector<SiegeFamilyEntry> ChengZhanView::joinOrder(
    const google::protobuf::RepeatedPtrField<SiegeFamilyEntry>& families, int64_t ownFamilyId) {
    std::vector<SiegeFamilyEntry> list;
    if (families.empty()) return list;
    list.push_back(families[0]);
    for (int i = families.size() - 1; i >= 1; --i) {
        if (ownFamilyId != 0 && families[i].family_id() == ownFamilyId) {
            list.insert(list.begin(), families[i]);
        } else {
            list.push_back(families[i]);
        }
    }
    return list;
}

void ChengZhanView::updateJoinerInfo(const google::protobuf::RepeatedPtrField<SiegeFamilyEntry>& families) {
    const int64_t own = myRole().base().family_id();
    joinList_ = joinOrder(families, own);
    // Looking at the front is enough because joinOrder has moved the own guild there. The test
    // against 0 keeps a role without a guild from counting as an applicant.
    is_join_ = !joinList_.empty() && own != 0 && joinList_.front().family_id() == own;
    showJoinButton();
    // With no popup open the cast gives null and just the stored list changes.
    if (auto* popup = dynamic_cast<JoinListView*>(joinListView_.get())) popup->updateJoinList(joinList_);
}

void JoinListView::build() {
    setPicture("title", "#chengZhan/join.png");
    place("close", ui::newSmalCloseButton([this] { ui::removeSelf(Handle<Node>(*this)); }));
}

// The list is stored before the table is touched, because the cells read list_ through this. An
// existing table is therefore told the new count and refilled, and its cell callback stays valid.
void JoinListView::updateJoinList(std::vector<SiegeFamilyEntry> list) {
    list_ = std::move(list);
    if (list_.empty()) return removeChildByName("list");
    if (auto* table = find<TableView>("list")) return table->flushView(std::ssize(list_));
    place("list", ui::newSimpleTableview({.cell = "JoinListView.row",
                                          .count = static_cast<int>(list_.size()),
                                          .updateCell = [this](TableCell& row, int index) {
                                              // The table counts its rows from 1.
                                              const auto& family = list_.at(index - 1);
                                              const bool own = family.family_id() == myRole().base().family_id();
                                              const Color color = own ? ui::color::green : ui::color::yellow;
                                              row.setText("name", family.family_name(), color);
                                              row.setText("state", "报名成功", color);
                                          }}));
}
