/*
 * Shows the guilds one page at a time and moves a guide finger that leads a role without a guild
 * to its next step. A change of the model's familyList runs onListReply, which takes the page
 * count, chooses the finger's target and redraws; fillRow then fills the rows and sets the finger
 * when the target is a row. turnPage moves page_ and asks the server for a following page that the
 * model lacks. These steps share page_, guideRow_ and guidedTable_, so the target has to be chosen
 * before the rows are filled.
 */
#include "features/guild/familyList/FamilyListView.h"

#include "base/Text.h"
#include "config/fixed/GameConstants.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "game/role/RoleModel.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/TopWindows.h"

namespace {

constexpr int FACTION_GOD = 2;

FamilyModel& familyListViewModel() {
    return FamilyModel::getInstance();
}

// Any value other than FACTION_GOD comes out red, 0 included, so both callers deal with "no
// faction" before they ask for a color.
Color factionColor(int64_t faction) {
    return faction == FACTION_GOD ? ui::color::blue : ui::color::red;
}

void closeList() {
    closeFamilyView("list");
}

// A level without a config row gives 0, and isFull then takes the guild for full, so the guide
// passes it over. With a limit of 30, a guild counts as full from 30 members on.
int64_t memberLimit(int64_t level) {
    const auto row = FamilyModel::configOfLevel(level);
    return row ? row->member_limit() : 0;
}

bool isFull(const FamilyListEntry& entry) {
    return entry.summary.cur_members() >= memberLimit(entry.summary.level());
}

}  // namespace

FamilyListView::FamilyListView(const OpenCloseRequest&) : BasePanel({.style = 1}) {
    // Read once: a promotion while the panel is open does not change what pressRow does.
    isManager_ = familyListViewModel().isManager();
}

void FamilyListView::build() {
    setTitleTxt("帮 派");
    keep(ScreenRoom::getInstance().addTaken([this](std::vector<Rect>& rects) { listRowWords(rects); }));
    place("prev", ui::newArrow2Button(180, [this] { turnPage(-1); }));
    place("next", ui::newArrow2Button(0, [this] { turnPage(1); }));
    place("create", ui::newGreen1Button("创建帮派", [this] { createFamily(); }));
    // A faction is often joined with the list open, from the creation dialog that asks for one first.
    watch(RoleModel::getInstance(), &FamilyListView::showFaction);
    setText("pages", "( 1 / 1 )");
    watch(familyListViewModel().familyList, &FamilyListView::onListReply);
}

void FamilyListView::showFaction() {
    const int faction = myRole().faction_id();
    if (faction == 0) {
        // This handler can run many times while the role has no faction, so the button is placed
        // only if it is not there yet.
        if (!find("faction")) place("faction", ui::newBlueButton("加入阵营", [this] { joinFaction(); }));
        return;
    }
    if (Node* button = find("faction")) button->removeFromParent();
    setText("factionCaption", "我的阵营：");
    setText("factionName", GameConstants::factionName2(faction), factionColor(faction));
}

void FamilyListView::joinFaction() {
    // The list closes before the faction panel opens, so callers should do nothing more with the
    // panel after this call; pressRow returns at once.
    closeList();
    openPanel(EventType::OPEN_FACTION_NPC_VIEW);
}

void FamilyListView::createFamily() {
    if (myRole().level() < FamilyModel::LIMIT_LEVEL)
        return ui::showTip(HtmlUtil::format("等級到{}级才可以创建帮派！", FamilyModel::LIMIT_LEVEL));
    ui::openOnTop(std::make_unique<FamilyCreateView>());
}

void FamilyListView::turnPage(int step) {
    if (step < 0) {
        if (page_ > 1) --page_;
    } else {
        // Clamped to the last page: on page 5 of 5 the step leaves page_ at 5 and merely redraws.
        page_ = std::min(page_ + 1, totalPages_);
        // page_ has already moved on when the request goes out. Until the reply comes, the old
        // rows stay on screen, and pressRow ignores taps on them because the model has no entries
        // for the new page_.
        if (!familyListViewModel().page(page_)) {
            FamilyController::m_family_list_tos(page_);
            return;
        }
    }
    // The finger over the table is a child of the panel, so removing the old list in redraw would
    // leave it hanging there.
    if (guidedTable_) pointAt(nullptr, "");
    redraw();
}

void FamilyListView::onListReply() {
    // The order matters: placeGuide compares page_ with totalPages_, and redraw scrolls to the
    // guideRow_ that placeGuide has chosen.
    totalPages_ = familyListViewModel().totalPages();
    placeGuide();
    redraw();
}

// Picks the finger's target in order of preference: a guild on page 1 that can still be applied
// to, then the create button if the last page is shown, else the next-page button. Once the finger
// has stood over the table, a new reply only takes it away.
void FamilyListView::placeGuide() {
    guideRow_.reset();
    const bool mayJoin = myRole().family_id() == 0 && myRole().level() >= FamilyModel::LIMIT_LEVEL;
    if (!mayJoin || guidedTable_) return pointAt(nullptr, "");
    if (const auto* first = familyListViewModel().page(1)) {
        for (size_t i = 0; i < first->size(); ++i) {
            if (isFull((*first)[i]) || (*first)[i].isRequest) continue;
            // Rows count from 1, entries from 0: if entry 0 is full and entry 1 already applied
            // to, entry 2 makes this 3. The finger itself is set later by fillRow, when the row's
            // button exists.
            guideRow_ = static_cast<int>(i) + 1;
            return;
        }
    }
    if (page_ >= totalPages_) return pointAt(find("create"), "点击创建帮派");
    pointAt(find("next"), "点击跳入下一页", NEXT_PAGE_ARROW_ABOVE);
}

// A null target only clears the standing finger. Otherwise the finger becomes a child of the
// target and moves with it; on a button of 120 by 50 with `above` 10 it stands at (60, 35).
void FamilyListView::pointAt(Node* target, const std::string& say, float above) {
    ui::removeSelf(guide_);
    if (!target) return;
    const Size size = target->getContentSize();
    guide_ = ui::addChild(*target, ui::newGuideTip({.dir = 5, .say = say}), {size.width / 2, size.height / 2 + above},
                          anchor::CENTER);
}

void FamilyListView::pointAtRow(Node& button) {
    ui::removeSelf(guide_);
    // The arrow stands on the panel, not in the table, whose clipping would cut off a bubble that finds its room below
    // the rows or beside the table; it follows the button while the table scrolls by itself.
    auto guide = ui::newGuideTip({.dir = 5, .say = "点击申请加入帮派", .keepsClear = true, .target = button});
    guide_ = ui::addChild(*this, std::move(guide), {}, anchor::CENTER);
    // Both handles must be set before followRowButton, which does nothing if either is empty; the
    // tip has no useful position until then.
    guideButton_ = button;
    followRowButton();
}

void FamilyListView::followRowButton() {
    Node* button = guideButton_.get();
    if (!guide_ || !button) return;
    // At the button's right end: in its middle the hand would hide the caption and reach down to the next row's button.
    guide_->setPosition(convertToNodeSpace(button->convertToWorldSpace(ui::rightEndSpot(*button))));
}

void FamilyListView::listRowWords(std::vector<Rect>& rects) {
    // Only the row bubble keeps clear of these; the screen's parts that this panel covers it need not.
    if (!guide_ || !table_ || !guidedTable_) return;
    // Above the first row's button the bubble would reach up under the close button, in the panel's corner.
    rects.push_back(getCloseBtn().getWorldBox());
    for (const char* name : FOOT) {
        if (const Node* part = getChildByName(name); part && part->isVisible()) rects.push_back(part->getWorldBox());
    }
    // While a requested page is awaited this is null, and no row words are listed.
    const auto* entries = familyListViewModel().page(page_);
    for (int row = 1; entries && row <= static_cast<int>(entries->size()); ++row) {
        const TableCell* cell = table_->getCellByIndex(row);
        if (!cell) continue;
        for (const char* name : ROW_WORDS) {
            if (const Node* words = cell->getChildByName(name); words && words->isVisible())
                rects.push_back(words->getWorldBox());
        }
    }
}

void FamilyListView::redraw() {
    // The page numbers change even if the page's entries are still to come; the rows below them
    // are replaced only once there is something to show.
    setText("pages", fmt::format("( {} / {} )", page_, totalPages_));
    const auto* entries = familyListViewModel().page(page_);
    if (!entries) return;
    removeChildByName("list");
    // Cleared along with the removed list, because an empty page returns before a new table is
    // made, and listRowWords and pressRow test this handle.
    table_ = nullptr;
    if (entries->empty()) return;
    auto& list = place("list", ui::newList<FamilyListEntry>({.cell = "FamilyListView.row"},
                                                            [this](TableCell& cell, const FamilyListEntry& entry) {
                                                                fillRow(cell, entry, cell.getIndex());
                                                            }));
    table_ = list;
    // Dragging the table takes the finger away; the table's own scrolling moves it with its button.
    list.scrolled.connect(list, [this, &list] {
        if (list.isDragging() && guidedTable_) return pointAt(nullptr, "");
        followRowButton();
    });
    list.show(*entries);
    // Comes after show, since the rows have to be in the table before it can scroll to one.
    if (guideRow_) list.scrollToIndex(*guideRow_);
}

void FamilyListView::fillRow(TableCell& cell, const FamilyListEntry& entry, int row) {
    const auto& guild = entry.summary;
    // Ranks run on across pages: with a PAGE_SIZE of 10, row 4 of page 3 would be rank 24.
    cell.setText("rank", text::number((page_ - 1) * FamilyModel::PAGE_SIZE + row));
    if (guild.faction_id() > 0) {
        cell.setText("faction", "[" + GameConstants::factionName2(guild.faction_id()) + "]",
                     factionColor(guild.faction_id()));
    } else {
        cell.setText("faction", "");
    }
    cell.setText("name", guild.name());
    cell.setText("owner", guild.owner_role_name());
    cell.setText("level", text::number(guild.level()));
    cell.setText("members", fmt::format("{}/{}", guild.cur_members(), memberLimit(guild.level())));
    // Stays false when the cell already had its button, that is, when the cell is being refilled.
    // The captions of fresh and refilled buttons differ in their blanks, and the finger's removal
    // below depends on it too.
    bool made = false;
    auto& button = cell.placeOnce("op", [&] {
        made = true;
        return ui::newYellow3Button("", [] {});
    });
    // Set on every fill and not in the factory above, because a reused cell may now stand for
    // another row.
    button.onClick([this, row] { pressRow(row); });
    const bool atWar = myRole().family_id() > 0 && guild.id() == myRole().anti_family_id();
    std::string caption;
    if (myRole().family_id() <= 0) {
        caption = entry.isRequest ? "已申请" : made ? "申   请" : "申  请";
    } else {
        caption = atWar ? "宣战中" : made ? "宣   战" : "宣  战";
    }
    button.setString(caption);
    button.setGrey(atWar);
    button.enable(!atWar);
    // A refilled row means the table scrolled, which takes the finger away.
    if (!made && guidedTable_) pointAt(nullptr, "");
    // The list may have filled up since the target was chosen, so the row is tested again. A
    // finger that still stands elsewhere is left alone.
    if (guideRow_ == row && !isFull(entry) && !guide_) {
        pointAtRow(button);
        guidedTable_ = true;
    }
}

// The order of the checks decides the answer: a manager declares war, another guild member is
// refused, and only a role without a guild reaches the level and faction checks for an
// application.
void FamilyListView::pressRow(int row) {
    const auto* entries = familyListViewModel().page(page_);
    // The rows on screen can be older than the model's page, so the row number is checked before
    // it is used as an index.
    if (!entries || row < 1 || row > static_cast<int>(entries->size())) return;
    const auto& guild = (*entries)[row - 1].summary;
    if (isManager_) return dispatchEvent<EventType::REQUEST_FAMILY_BATTLE>({guild.id()});
    if (myRole().family_id() > 0) return ui::showTip("只有帮主、副帮主才能进行宣战");
    if (myRole().level() < FamilyModel::LIMIT_LEVEL)
        return ui::showTip(HtmlUtil::format("等级不到{}级，不能申请加入帮派！", FamilyModel::LIMIT_LEVEL));
    if (myRole().faction_id() == 0) return joinFaction();
    if (guild.faction_id() != myRole().faction_id()) return ui::showTip("只能加入同阵营帮派");
    dispatchEvent<EventType::REQUEST_FAMILY_APPLY>({text::number(guild.id())});
    familyListViewModel().updateFamilyListItem(page_, row);
    // The caption is written straight into the cell, as nothing here refills the row. The cell may
    // be missing, in which case there is no caption to change.
    if (TableCell* cell = table_ ? table_->getCellByIndex(row) : nullptr) cell->get<UIButton>("op").setString("已申请");
    pointAt(nullptr, "");
}
