/*
 * Builds the panels for a child's birth, renaming, giving up and the way to its experience. A
 * birth runs through two panels: the born view asks the server for candidates and draws them in
 * updateView, and a candidate's "生育" hands a copy of its record to the gender panel, which sends
 * the birth and closes the panels behind it. Renaming also waits for a reply, since the input
 * appears once the price is known, and then goes through ChildrenController. Giving a child up
 * needs a typed word before the request is sent.
 */
#include "features/marriage/children/ChildrenDialogs.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/growth/shenqi/ShenQiEvents.h"
#include "features/marriage/children/ChildrenController.h"
#include "features/marriage/children/ChildrenModel.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/Animations.h"
#include "game/scene/Travel.h"
#include "game/util/InputChecks.h"
#include "proto/children.send.h"
#include "ui/controls/EditBox.h"
#include "ui/lists/TableView.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/Dialogs.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t BIRTH_RULES_ID = 162;
constexpr int64_t CHILD_DUNGEON_NPC_ID = 10000231;
// Cells are numbered from 1 to this count, and the names "cell1" to "cell4" tie the drawing, the
// marking and the celebration together.
constexpr int CANDIDATES = 4;
constexpr int MOST_NAME_CHARACTERS = 6;
/// From this grade on a refresh that offers it is celebrated.
constexpr int CELEBRATED_GRADE = 3;
constexpr int FIGURE_DIR = 4;

ChildrenModel& childrenDialogsModel() {
    return ChildrenModel::getInstance();
}

/// `choose` selects the cell; its "生育" selects it too before it asks for the gender.
void fillCandidate(BaseLayer& cell, const BirthCandidate* candidate, const std::function<void()>& choose) {
    ui::onTap(cell, choose);
    const auto grade = candidate ? ChildrenModel::getDatasByZizhi(candidate->quality()) : std::nullopt;
    if (!grade) return (void)cell.setText("name", "虚位以待", ui::color::dim);
    const Color color = ui::goodsColor(grade->color());
    cell.setPicture("grade", fmt::format("#children/grade{}.png", candidate->quality()));
    cell.setText("name", grade->name(), color);
    cell.setText("talent", fmt::format("悟性 {}", candidate->talent()), color);
    cell.setText("desc", grade->desc(), color);
    // The record is copied into the callback, so the button keeps its own candidate even if the
    // model's list is replaced while the cell is on screen.
    const auto born = [choose, record = *candidate] {
        choose();
        openPanel<EventType::OPEN_CLOSE_CHILDREN_SEX_SELECT_VIEW>(record);
    };
    // A candidate with a non-zero status is no longer free, so its button is grey; bestFreeGrade
    // skips the same candidates.
    cell.place("born", ui::newGreen1Button("生育", born)).setGrey(candidate->status());
}

/// The grade of the best candidate still free, 0 for none.
int bestFreeGrade(const std::vector<BirthCandidate>& candidates) {
    int best = 0;
    for (const auto& each : candidates)
        if (!each.status()) best = std::max(best, each.quality());
    return best;
}

std::unique_ptr<EditBox> nameBox(std::string placeholder, std::function<void(const std::string&)> onReturn,
                                 int fontSize = ui::FONT_SIZE) {
    return ui::newEditBox({.size = {300, 44},
                           .placeholder = std::move(placeholder),
                           .maxLength = MOST_NAME_CHARACTERS,
                           .fontSize = fontSize,
                           .onReturn = std::move(onReturn)});
}

}  // namespace

// The cells are not placed here. They appear in updateView, after the reply to the request sent at
// the end.
void ChildrenBornView::build() {
    setTitleTxt("生育子女");
    place("refresh", ui::newYellow2Button(fmt::format("{}钻石刷新", ChildrenModel::getFefreshGold()), [] {
              // The price is read again at the tap, so the question names the price of that moment
              // and not the one printed on the button.
              ui::confirm(HtmlUtil::format("是否确定花费{}钻石刷新子女列表？", ChildrenModel::getFefreshGold()),
                          send::m_children_refresh_tos, "children_refresh");
          }));
    place("help", ui::newHelpButton(BIRTH_RULES_ID));
    place("rules", ui::opensPanel(ui::newTextButton("生育介绍"), EventType::OPEN_CLOSE_CHILDREN_BORN_DESC_VIEW));
    send::m_children_open_birth_tos();
}

void ChildrenBornView::updateView(bool refreshed) {
    const auto& candidates = *childrenDialogsModel().bornList;
    // The loop runs over the cells and not over the list, so a list of fewer than four still fills
    // the remaining cells with placeholders.
    for (int index = 1; index <= CANDIDATES; ++index) {
        fillCandidate(place(fmt::format("cell{}", index), ui::newView("ChildrenBornView.cell")), nth(candidates, index),
                      [this, index] { choose(index); });
    }
    // Marking looks up all four cells by name, so it must come after the loop that places them.
    choose(1);
    const int best = bestFreeGrade(candidates);
    // Merely opening the panel celebrates nothing, however high the grades. After a refresh a best
    // free grade of 2 stays quiet, and 3 or more goes on.
    if (!refreshed || best < CELEBRATED_GRADE) return;
    for (int index = 1; index <= CANDIDATES; ++index) {
        const auto* candidate = nth(candidates, index);
        // Each free candidate of the best grade gets its own celebration: free grades 4, 4, 3 and
        // 1 open the view twice, with the grade 3 left out.
        if (!candidate || candidate->status() || candidate->quality() != best) continue;
        // The celebration flies toward the cell.
        const Vec2 origin = get(fmt::format("cell{}", index)).convertToWorldSpace({});
        openPanel(EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW,
                  {.type = SHOW_HIGH_GRADE,
                   .options = ShenQiShowOptions{.endPoint = {origin.x + 150, origin.y + 150}, .zizhi = best}});
    }
}

// Sets the mark on one cell and takes it off the others in the same pass, so exactly one of the
// four is marked for an index from 1 to 4.
void ChildrenBornView::choose(int index) {
    for (int each = 1; each <= CANDIDATES; ++each)
        get<BaseLayer>(fmt::format("cell{}", each)).setShown({"selected"}, each == index);
}

void ChildrenBornDescView::build() {
    setTitleTxt("生育说明");
}

// The pointer form of any_cast gives null when the options hold another type or nothing.
// candidate_ then stays empty and "确定" does nothing.
ChildrenSexSelectView::ChildrenSexSelectView(const OpenCloseRequest& request) : BasePanel({.style = 2}) {
    if (const auto* record = std::any_cast<moxproto::p_children_birth>(&request.options)) candidate_ = *record;
}

void ChildrenSexSelectView::build() {
    setTitleTxt("选择性别");
    // The same number serves as the cell's name, the figure's base info and the value sent with
    // the birth: 1 is the boy and 2 the girl.
    for (const int sex : {1, 2}) {
        auto& cell = place(fmt::format("sex{}", sex), ui::newView("ChildrenSexSelectView.cell"));
        cell.setText("caption", sex == 1 ? "小男孩" : "小女孩");
        auto figure = Animations::create(AnimationManager::TYPE_PLAYER);
        figure->setBaseInfo(sex, sex);
        figure->updateSkin(ChildrenModel::getChildrenDefaultSkin());
        figure->startPlay(AnimationManager::ACTION_STAND, FIGURE_DIR, true);
        cell.place("figure", std::move(figure));
        ui::onTap(cell, [this, sex] { choose(sex); });
    }
    place("ok", ui::newGreen1Button("确定", [this] {
              // Without a candidate there is no id to send, so the panel stays open and no request
              // leaves.
              if (!candidate_) return;
              send::m_children_birth_tos(candidate_->id(), sex_);
              // The gender panel, the candidates and the marriage panel are all closed without
              // waiting for the server's answer.
              closePanel(EventType::OPEN_CLOSE_CHILDREN_SEX_SELECT_VIEW);
              closePanel(EventType::OPEN_CLOSE_CHILDREN_BORN_VIEW);
              closePanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
          }));
    // Comes last because it looks up both cells, which have to be placed first.
    choose(1);
}

void ChildrenSexSelectView::choose(int sex) {
    sex_ = sex;
    get<BaseLayer>("sex1").setShown({"selected"}, sex == 1);
    get<BaseLayer>("sex2").setShown({"selected"}, sex == 2);
}

ChildrenChangeNameView::ChildrenChangeNameView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}), child_(optionsOf<EventType::OPEN_CLOSE_CHILDREN_CHANGE_NAME_VIEW>(request)) {}

// Only the title is set here. The price is requested, and updateView adds the hint, the input and
// the buttons when it arrives.
void ChildrenChangeNameView::build() {
    setTitleTxt("提 示");
    send::m_children_rename_open_tos(child_.children_id());
}

void ChildrenChangeNameView::updateView(const moxproto::m_children_rename_open_toc& price) {
    price_ = price.val();
    times_ = price.times();
    setText("hint", fmt::format("请输入子女的新名字，首次修改免费，后续改名{}钻石/次", price_));
    place("name", nameBox("输入5个中文字或数字、英文", [this](const std::string& typed) {
              const bool fine = text::trim(typed).empty() || InputCheck::checkName(typed);
              // A refused name is dropped from typed_ and from the box together, so what confirm
              // sends is never a name the player no longer sees.
              typed_ = fine ? typed : "";
              if (!fine) get<EditBox>("name").setString("");
          }));
    place("cancel", ui::newYellow1Button("取 消", [] { closePanel(EventType::OPEN_CLOSE_CHILDREN_CHANGE_NAME_VIEW); }));
    place("ok", ui::newGreen1Button("确 定", [this] { confirm(); }));
}

void ChildrenChangeNameView::confirm() {
    if (typed_.empty()) return ui::showTip("请输入子女的新名字！");
    // The id and the name are captured by value, so a confirmation answered later uses the name as
    // it was when "确 定" was tapped.
    const auto rename = [id = child_.children_id(), name = typed_] {
        ChildrenController::getInstance().rename(id, name);
    };
    // A times_ of 0 means the free rename is still open and goes out at once. Otherwise the player
    // first agrees to price_.
    if (times_ == 0) return rename();
    ui::confirm(HtmlUtil::format("是否确定花费{}钻石为子女改名？", price_), rename, "children_change_name");
}

ChildrenDiscardView::ChildrenDiscardView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}), child_(optionsOf<EventType::OPEN_CLOSE_CHILDREN_DISCARD_VIEW>(request)) {}

void ChildrenDiscardView::build() {
    // The hint in the box fills it edge to edge at the theme's size.
    constexpr int HINT_FONT_SIZE = 20;
    setTitleTxt("提 示");
    setText("hint", fmt::format("确定将您的子女【{}】（{}级）化灵，请在下方输入确定", child_.children_name(),
                                child_.children_level()));
    place("input", nameBox(
                       "输入“确定”后点击确定按钮",
                       [this](const std::string& typed) {
                           const std::string_view trimmed = text::trim(typed);
                           // An empty box is accepted without a tip, so clearing the input does
                           // not scold the player.
                           const bool fine = trimmed.empty() || trimmed == CONSENT;
                           if (!fine) ui::showTip("您的心意未决，还是再仔细考虑一下吧！");
                           typed_ = fine ? typed : "";
                           // A wrong word empties the box as well as typed_, so the next "确 定"
                           // asks for the word again.
                           if (!fine) get<EditBox>("input").setString("");
                       },
                       HINT_FONT_SIZE));
    place("cancel", ui::newYellow1Button("取 消", [] { closePanel(EventType::OPEN_CLOSE_CHILDREN_DISCARD_VIEW); }));
    place("ok", ui::newGreen1Button("确 定", [this] { confirm(); }));
}

void ChildrenDiscardView::confirm() const {
    if (typed_.empty()) return ui::showTip("输入“确定”后点击确定按钮");
    // The request depends on the exact word, so no other text in typed_ can give the child up.
    if (typed_ == CONSENT) send::m_children_hualing_tos(child_.children_id());
}

void ChildrenGetItemView::build() {
    setTitleTxt("获取经验");
    place("go", ui::newGreen1Button("前往", [] {
              // A role that can fly is carried to the NPC and any other role is sent to find it;
              // both ways end in opening the same NPC.
              if (Helper::isMyRoleCanFly()) {
                  GameUtil::carryToNpcAndOpen(CHILD_DUNGEON_NPC_ID);
              } else {
                  GameUtil::findNpcAndOpen(CHILD_DUNGEON_NPC_ID);
              }
              closePanel(EventType::OPEN_CLOSE_GOTO_GET_ITEM_VIEW);
              closePanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
          }));
}
