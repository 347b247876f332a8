/*
 * Draws one child's skill slots and the skill books of the bag, and turns taps into requests to
 * open a hole, learn a skill or forget one. The view keeps a copy of the child and the chosen
 * hole, while the chosen book lives in the shared ChildrenModel. updateView() starts afresh for a
 * child; updateChildrenInfo() takes in later changes and redraws the chosen slot. Checks made here
 * end in a tip or a request, and nothing is changed locally when a request goes out.
 */
#include "features/marriage/children/ChildrenSkillView.h"

#include <fmt/format.h>

#include "config/derived/Growth.h"
#include "features/marriage/children/ChildrenEvents.h"
#include "game/items/BagModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/children.send.h"
#include "tables/itemVO.h"
#include "tables/skillVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/TableView.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t SKILL_RULES_ID = 152;
constexpr int64_t SKILL_BOOK_DISCOUNT_TYPE = 201;
// Holes count from 1, which leaves 0 in selectedHole_ to mean that none is chosen.
constexpr int FIRST_HOLE = 1;
constexpr double FULL_RATE = 100;

ChildrenModel& childrenSkillViewModel() {
    return ChildrenModel::getInstance();
}

std::string childrenSkillViewSlotName(int hole) {
    return fmt::format("slot{}", hole);
}

/// The skill that a book teaches: its item's `attack`.
int64_t skillOfBook(int64_t bookTypeId) {
    // A type without an item row gives 0, which describe() shows as an empty name and effect.
    const auto item = gameconfig::itemVO().find(bookTypeId);
    return item ? item->attack() : 0;
}

const GoodsPtr& selectedBook() {
    return *childrenSkillViewModel().curSkillBookItem;
}

// "No book" is held as a blank GoodsModel rather than null, so the id decides; a null pointer
// counts as none too.
bool hasBook() {
    return selectedBook() && selectedBook()->id() > 0;
}

}  // namespace

void ChildrenSkillView::build() {
    childrenSkillViewModel().curSkillBookItem.set(GoodsModel::create());
    place("forget", ui::newYellow1Button("遗忘", [this] { forget(); }));
    place("learn", ui::newGreen1Button("学习", [this] { learn(); })).kind(ButtonKind::Changes);
    place("buy", ui::opensPanel(ui::newBlueButton("获得技能"), EventType::OPEN_CLOSE_SHENQI_ZHEKOUBUY_VIEW,
                                {.type = SKILL_BOOK_DISCOUNT_TYPE}));
    place("help", ui::newHelpButton(SKILL_RULES_ID));
    auto& grid = place(
        "grid", ui::newList<GoodsPtr>({.cell = "ChildrenSkillView.cell", .columns = 3}, [this](TableCell& cell,
                                                                                               const GoodsPtr& book) {
            // The icon is made once per cell and kept, so its model, callback and selection mark
            // must all be set again on each draw.
            auto& icon = cell.placeOnce("book", [] {
                return Node::make<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true, .isShowNum = true});
            });
            icon.setModel(book);
            icon.setClickCallback([this](const GoodsPtr& tapped) { chooseBook(tapped); });
            icon.showSelGoodItemSpr(hasBook() && book->id() == selectedBook()->id(), "#common/goodsBjSelected2.png");
        }));
    watch(childrenSkillViewModel().skillGridList, [&grid](const std::vector<GoodsPtr>& cells) { grid.show(cells); });
    // The event carries no book; the handler reads it back from the model, so the book has to be
    // set before the event is sent.
    listen<EventType::CHILDREN_SKILL_BOOK_SELECT>(
        [this] { describe(hasBook() ? skillOfBook(selectedBook()->typeId()) : 0); });
    // Any change of the bag rebuilds the model's list, and the watch above then shows it in the
    // grid.
    auto& bag = BagModel::getInstance();
    for (auto* change : {&bag.goodsAdded, &bag.goodsUpdated, &bag.goodsRemoved, &bag.listApplied})
        watch(*change, [] { childrenSkillViewModel().setSkillGridData(); });
    // There is no child yet, so drawSlot() places bare slots that can be tapped without effect.
    for (int hole = 1; hole <= SLOTS; ++hole) drawSlot(hole);
    describe(0);
}

// The model is a singleton that outlives this tab, so the chosen book is cleared here.
void ChildrenSkillView::onExit() {
    childrenSkillViewModel().curSkillBookItem.set(GoodsModel::create());
    ChildrenTab::onExit();
}

// A null child leaves the view as it is. Otherwise the hole and the book are reset before the grid
// and slots are drawn, since both drawings read them to mark the selection.
void ChildrenSkillView::updateView(const ChildRecord* child) {
    if (!child) return;
    child_ = *child;
    selectedHole_ = 0;
    childrenSkillViewModel().curSkillBookItem.set(GoodsModel::create());
    childrenSkillViewModel().setSkillGridData();
    describe(0);
    for (int hole = 1; hole <= SLOTS; ++hole) drawSlot(hole);
}

// The argument is ignored: the child shown is looked up again by its id. Redrawing just the chosen
// slot suits opening, learning and forgetting, which are all asked for the chosen hole.
void ChildrenSkillView::updateChildrenInfo(const ChildRecord*) {
    const ChildRecord* now = child_ ? childrenSkillViewModel().getChildrenDataByID(child_->children_id()) : nullptr;
    if (!now) return;
    child_ = *now;
    if (selectedHole_ == 0) return;
    selectSlot(selectedHole_);
}

// Makes a new view under the slot's name on each call, so a lock or icon of the earlier state need
// not be removed.
void ChildrenSkillView::drawSlot(int hole) {
    auto& slot = place(childrenSkillViewSlotName(hole), ui::newView("ChildrenSkillView.slot"));
    ui::onTap(slot, [this, hole] { tapSlot(hole); });
    if (!child_) return;
    // Holes open in order, so the count tells which are open: with 2, holes 1 and 2 are open and 3
    // and 4 locked.
    const bool locked = child_->skill_hole_num() < hole;
    const auto holeRow = ChildrenModel::getSkillHoleData(hole);
    if (locked) {
        slot.setPicture("lock", "#common/lockItem.png");
        if (holeRow && child_->children_level() >= holeRow->level())
            slot.setText("canOpen", "可开锁", ui::color::green);
    }
    slot.setPicture("selected", "#children/skill_selected.png").setVisible(hole == selectedHole_);
    const ChildSkillRecord* skill = childrenSkillViewModel().getSkillInfoByHole(child_->children_id(), hole);
    const auto* level = skill ? gameconfig::childrenSkillBySkillID().find(skill->skill_id()) : nullptr;
    const auto vo = skill ? gameconfig::skillVO().find(skill->skill_id()) : std::nullopt;
    // The names come from tables and become part of a file path, so one that is not plain gives no
    // picture.
    if (vo && ui::isPlainName(vo->path())) slot.setPicture("icon", "icon/goods/" + vo->path() + ".png");
    if (level && ui::isPlainName(level->pic())) slot.setPicture("badge", "#common/" + level->pic() + ".png");
}

// Selects before offering to open, so that the reply finds this hole chosen and redraws it without
// its lock.
void ChildrenSkillView::tapSlot(int hole) {
    if (!child_) return;
    selectSlot(hole);
    if (child_->skill_hole_num() < hole) openSlot(hole);
}

void ChildrenSkillView::selectSlot(int hole) {
    if (!child_) return;
    // The new hole is stored first because drawSlot() compares against it; redrawing the former
    // slot then takes its frame away.
    const int before = std::exchange(selectedHole_, hole);
    if (before != 0 && before != hole) drawSlot(before);
    drawSlot(hole);
    const ChildSkillRecord* skill = childrenSkillViewModel().getSkillInfoByHole(child_->children_id(), hole);
    const auto* level = skill ? gameconfig::childrenSkillBySkillID().find(skill->skill_id()) : nullptr;
    // The text is found through the book that teaches the skill: skill row, its item, that item's
    // skill. An empty hole gives 0.
    describe(level ? skillOfBook(level->item()) : 0);
}

void ChildrenSkillView::openSlot(int hole) const {
    const auto row = ChildrenModel::getSkillHoleData(hole);
    if (!child_ || !row) return;
    if (child_->children_level() < row->level()) return ui::showTip(HtmlUtil::format("技能孔位{}级开放", row->level()));
    // Hole 3 needs two open holes: with one open, 1 < 2 and the tip is shown.
    if (childrenSkillViewModel().getChildrenSkillHoleNum(child_->children_id()) < hole - 1)
        return ui::showTip("请按顺序开启孔位");
    // The id and hole are copied, so the answer concerns the child asked about even if another is
    // shown by then.
    ui::confirm(HtmlUtil::format("是否确定花费{}钻石开启技能孔位？", row->cost_gold()),
                [id = child_->children_id(), hole] { send::m_children_skill_num_add_tos(id, hole); });
}

void ChildrenSkillView::chooseBook(const GoodsPtr& book) {
    if (!book || book->id() <= 0) return;
    childrenSkillViewModel().curSkillBookItem.set(book);
    // The list itself is unchanged, but each cell compares its book with the chosen one as it is
    // drawn, so the mark moves only with a redraw.
    drawGrid();
    dispatchEvent<EventType::CHILDREN_SKILL_BOOK_SELECT>();
}

void ChildrenSkillView::drawGrid() {
    get<ListView<GoodsPtr>>("grid").show(*childrenSkillViewModel().skillGridList);
}

void ChildrenSkillView::describe(int64_t skillId) {
    const auto vo = skillId ? gameconfig::skillVO().find(skillId) : std::nullopt;
    setText("skillName", "技能名称：" + (vo ? vo->name() : std::string()), ui::color::white);
    setText("skillDesc", "技能效果：" + (vo ? vo->skill_desc() : std::string()), ui::color::white);
}

void ChildrenSkillView::learn() const {
    if (!child_) return;
    if (selectedHole_ == 0) return ui::showTip("请选择技能孔位");
    if (!hasBook()) return ui::showTip("请选择需要学习的技能书");
    const int holes = child_->skill_hole_num();
    if (holes < selectedHole_ || (selectedHole_ == FIRST_HOLE && holes == 1)) return ui::showTip("请先开启技能孔位");
    const auto* book = gameconfig::childrenSkillByItemID().find(selectedBook()->typeId());
    if (!book) return;
    if (book->need_quality() > child_->children_quality()) {
        const auto grade = ChildrenModel::getDatasByZizhi(static_cast<int>(book->need_quality()));
        return ui::showTip(HtmlUtil::format("需要子女品质等级达到{}才可学习", grade ? grade->name() : ""));
    }
    const ChildSkillRecord* skill = childrenSkillViewModel().getSkillInfoByHole(child_->children_id(), selectedHole_);
    // An empty hole counts as level 0, so a book of level 1 passes the check below.
    const int64_t current = skill ? skill->cur_level() : 0;
    if (book->level() <= current) return ui::showTip("当前选择的技能书等级过低，请选择更高等级的技能书");
    // The rate depends on the levels skipped: at level 1, a level 2 book gives 2 - (1 + 1) = 0 and
    // a level 4 book gives 2.
    const auto rate = ChildrenModel::getSkillLearnRateData(book->level() - (current + 1));
    if (!rate) return;
    const auto send = [id = child_->children_id(), hole = selectedHole_, goodsId = selectedBook()->id()] {
        send::m_children_skill_learn_tos(id, hole, goodsId);
    };
    // The table counts in hundredths of a percent: 2500 is 25% and asks first, 10000 is 100% and
    // is sent at once.
    const double percent = rate->pro() / 100.0;
    if (percent >= FULL_RATE) return send();
    const auto item = gameconfig::itemVO().find(selectedBook()->typeId());
    ui::confirm(HtmlUtil::join({"您选择学习的【", item ? item->name() : "", "】，属于越级学习，成功率只有",
                                HtmlUtil::font(HtmlUtil::join({percent, "%"}), "#ff0000"), "是否确定继续学习？"}),
                send);
}

void ChildrenSkillView::forget() const {
    // Stays null without a child, without a chosen hole or with an empty hole, so one tip serves
    // all three.
    const ChildSkillRecord* skill =
        child_ && selectedHole_ ? childrenSkillViewModel().getSkillInfoByHole(child_->children_id(), selectedHole_)
                                : nullptr;
    if (!child_ || !skill) return ui::showTip("请选择需要遗忘的技能");
    if (selectedHole_ == FIRST_HOLE) return ui::showTip("初始技能无法遗忘");
    const auto* row = gameconfig::childrenSkillBySkillID().find(skill->skill_id());
    ui::confirm(
        HtmlUtil::format("是否确定花费{}元宝遗忘技能【{}】？", row ? row->forget_silver() : 0, row ? row->name() : ""),
        [id = child_->children_id(), hole = selectedHole_] { send::m_children_skill_del_tos(id, hole); });
}
