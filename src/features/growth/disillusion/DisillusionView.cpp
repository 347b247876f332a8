/*
 * Shows one group of skills at a time and turns a tap on a row into an awakening request, or into
 * a prompt that leads to the unmet condition. Rows are not patched in place: new states, a change
 * of money, another tab or the end of a flight refills the list from the model. showing_ holds the
 * skills whose flight is still running; their rows look locked although the model already has them
 * awakened. Building the window asks the server for the states, and until the answer comes the
 * rows show what the model held before.
 */
#include "features/growth/disillusion/DisillusionView.h"

#include "base/Text.h"
#include "config/codes/RoleConstants.h"
#include "features/growth/disillusion/DisillusionModel.h"
#include "features/growth/shenqi/ShenQiEvents.h"
#include "game/animation/Effects.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "proto/disillusion.send.h"
#include "runtime/events/Dispatcher.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Stack.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

using Row = gameconfig::disillusionRow;
constexpr const char* READY_GLOW = "disillusion";
constexpr const char* BUTTON_EFFECT = "shop_roll";
constexpr const char* PRESS_EFFECT = "lianhunchenggong";
enum DisillusionViewPart { DISILLUSION_VIEW_VALUE = 2 };
// The values of a row's consume_type. A kind outside these counts as not payable, yet gets the
// picture of DIAMONDS.
enum Pay { INGOTS = 1, BOUND_DIAMONDS = 2, DIAMONDS = 3 };

DisillusionModel& disillusionViewModel() {
    return DisillusionModel::getInstance();
}

// The caption ends in "+", ready for the value. In the summary an empty caption means that no
// awakened skill has given this attribute so far.
struct Attr {
    std::string caption;
    int64_t value = 0;
};

/// The six attributes of a row, in their order, with the role's captions.
std::vector<Attr> attrsOf(const Row& row) {
    static constexpr const char* ATTACK_CAPTIONS[] = {"攻击+", "仙力+", "巫力+"};
    // Clamped so that the caption's index stays within the array even for a role without a valid
    // class: 0 is read as 1, and 2 gives "仙力+".
    const int64_t category = std::clamp<int64_t>(myRole().category(), 1, 3);
    return {{ATTACK_CAPTIONS[category - 1], ofMyClass(row.attack())},
            {"防御+", row.defense()},
            {"魔防+", row.mofang()},
            {"生命+", ofMyClass(row.hp())},
            {"伤害率(仅对玩家有效)+", row.pvp_amplify()},
            {"免伤率(仅对玩家有效)+", row.pvp_immune()}};
}

// Empty for a skill id that the table lacks; the ids come from the server's list, so callers have
// to check.
std::optional<Row> rowOfSkill(int64_t skillId) {
    for (const auto row : gameconfig::disillusion()) {
        if (row.skillid() == skillId) return row;
    }
    return std::nullopt;
}

// Attributes of zero are left out: a row with nothing but 552 attack gives "攻击+552".
std::string effectText(const Row& row) {
    std::vector<std::string> parts;
    for (const Attr& attr : attrsOf(row)) {
        if (attr.value > 0) parts.push_back(attr.caption + text::number(attr.value));
    }
    return text::join(parts, ", ");
}

// Only colours the cost. A tap sends its request whatever this returns, and the server decides
// whether the role can pay.
bool canPay(int64_t kind, int64_t amount) {
    const auto& role = myRole();
    switch (kind) {
        case INGOTS: return role.allSilver() >= amount;
        case BOUND_DIAMONDS: return role.gold_bind() >= amount;
        case DIAMONDS: return role.allGold() >= amount;
        default: return false;
    }
}

std::string moneyPicture(int64_t kind) {
    switch (kind) {
        case INGOTS: return "#common/silver.png";
        case BOUND_DIAMONDS: return "#common/bgold.png";
        default: return "#common/gold.png";
    }
}

void goToCondition(const Row& row) {
    const auto condition = DisillusionModel::getConditionByType(row.arousal_type());
    const config::Jump jump = row.operate();
    // The text is escaped because the alert reads it as markup. The jump was copied out of the
    // row, so the button does not depend on the row still existing.
    ui::createAlertView({.desc = HtmlUtil::escape(text::fill(condition.prompt, row.neednumber())),
                         .btns = {{"取消"}, {"前 往", [jump] { jumpTo(jump); }}}});
}

/// A row whose awakening is still being shown keeps its lock, and its button stays grey.
void fillRow(TableCell& cell, const Row& row, bool showing) {
    const int state = disillusionViewModel().stateOf(row.skillid());
    auto& icon = cell.setPicture("icon", fmt::format("#disillusion/disillution_skill_icon_{}.png", row.skillid()));
    // A cell is filled many times, so the lock and glow of the last fill have to go first, or they
    // would pile up or stay on an awakened skill.
    icon.removeAllChildren();
    if (state != AWAKENING_DONE || showing) {
        ui::addCentered(icon, ui::newSpr("#common/lock.png"), 1).setName("lock");
        // A skill still flying is already in the done state, so it gets the lock without the glow.
        if (state == AWAKENING_READY) AnimationManager::showEffect(READY_GLOW, icon, {.position = icon.getCenter()});
    }
    cell.setText("name", row.skillname());
    cell.place("power", ui::newLabelAtlas(text::number(row.combatPower()), {"number/powernum.png"}));
    const auto condition = DisillusionModel::getConditionByType(row.arousal_type());
    // The colour follows the server's state, not the role's own measure, so the text agrees with
    // what a tap will do.
    cell.place("condition", ui::newMultiLabel({{"觉醒条件: "},
                                               {text::fill(condition.text, row.neednumber()),
                                                state > 0 ? ui::color::def1 : ui::color::red}}));
    cell.setText("effect", "觉醒效果: " + effectText(row));
    cell.place("cost", ui::newMultiLabel(
                           {{"觉醒消耗: "},
                            {text::number(row.consume_number()),
                             canPay(row.consume_type(), row.consume_number()) ? ui::color::green : ui::color::red},
                            {.picture = moneyPicture(row.consume_type())}}));
    // The table counts in hundredths of a percent: 1000 is 10%. The cast keeps fractions, as 250
    // becomes 2.5 and not 2.
    cell.setText("chance", "觉醒概率: " + text::number(static_cast<double>(row.front_end_success()) / 100) + "%");
    // The number of failures allowed, plus the try that then succeeds: 9 reads 10.
    cell.setText("sure", "必成次数: " + text::number(row.failure_success() + 1));
    // The handler keeps the row and state of this fill. That holds because every stored state
    // emits the signal that refills the rows, and with them the handlers.
    auto& button =
        cell.place("button", ui::newRed3Button("觉醒",
                                               [row, state, handle = Handle<TableCell>(cell)] {
                                                   // Only the press effect needs the cell; the prompt
                                                   // or the request follows even if the cell is gone.
                                                   if (handle)
                                                       AnimationManager::showEffect(
                                                           PRESS_EFFECT, *handle,
                                                           {.position = handle->layout().getPosition(
                                                                "button", handle->getContentSize()),
                                                            .loop = false});
                                                   if (state == AWAKENING_UNMET) return goToCondition(row);
                                                   send::m_disillusion_active_tos(static_cast<int32_t>(row.skillid()));
                                               }))
            .kind(ButtonKind::Changes);
    // Grey goes by the state alone, so the button is already dead while the skill flies; the lock
    // and the stamp wait for the landing.
    button.setGrey(state == AWAKENING_DONE);
    if (state == AWAKENING_READY) AnimationManager::showEffect(BUTTON_EFFECT, button, {.position = button.getCenter()});
    cell.setShown({"done"}, state == AWAKENING_DONE && !showing);
}

}  // namespace

void DisillusionView::build() {
    setTitleTxt("觉 醒");
    std::vector<std::string> labels;
    for (const auto& group : DisillusionModel::getDisillusionItemConfig()) labels.push_back(group.name);
    auto& tabs = place("tabs", ui::newTabBar({.labels = labels,
                                              .defaultSelected = request_.index.value_or(1),
                                              .onSelect = [this](int tab) { showGroup(tab); },
                                              .badge =
                                                  [](int tab) {
                                                      const auto& groups = DisillusionModel::getDisillusionItemConfig();
                                                      // Tabs count from 1 and groups from 0, so tab 2 asks
                                                      // about groups[1]; a number outside the list has no
                                                      // badge.
                                                      return tab >= 1 && tab <= static_cast<int>(groups.size()) &&
                                                             disillusionViewModel().groupHasReady(groups[tab - 1].tag);
                                                  },
                                              .badgeText = "N"}));
    // showing_ is read while a row is being filled, so a change to it is seen only after the next
    // refill.
    place("list", ui::newList<Row>({.cell = "DisillusionView.row", .gap = 4}, [this](TableCell& cell, const Row& row) {
              fillRow(cell, row, showing_.contains(row.skillid()));
          }));
    place("summary", ui::newYellow1Button("属性汇总", [this] { showSummary(); })).leadsToAView();
    // One new state can change both the badges of the tabs and the rows of the current one.
    watch(disillusionViewModel().disillusion_data_update, [this, &tabs] {
        tabs.refreshBadges();
        refillRows();
    });
    // The colour of a cost is settled when its row is filled, so each change of money needs a
    // refill.
    listenAny({EventType::ROLE_SILVER_CHANGED, EventType::ROLE_BSILVER_CHANGED, EventType::ROLE_GOLD_CHANGED,
               EventType::ROLE_BGOLD_CHANGED},
              [this] { refillRows(); });
    // Sent last, when the list and the watcher that will show the answer are in place.
    send::m_disillusion_info_tos();
}

// Choosing the current tab again keeps the scroll position. Otherwise tab_ has to be set before
// the refill, which reads it, and the new group starts at its first row.
void DisillusionView::showGroup(int tab) {
    if (tab == tab_) return;
    tab_ = tab;
    refillRows();
    get<TableView>("list").scrollToIndex(1);
}

void DisillusionView::refillRows() {
    const auto& groups = DisillusionModel::getDisillusionItemConfig();
    // A refill can be asked for by a signal as well as by a tab; without a valid tab there is no
    // group to show.
    if (tab_ < 1 || tab_ > static_cast<int>(groups.size())) return;
    get<ListView<Row>>("list").show(DisillusionModel::rowsOfGroup(groups[tab_ - 1].tag));
}

// The awakened skill flies to its row's icon, and only then does the row show it awakened. A row that is not shown,
// as the tab was changed meanwhile, shows it when it next is.
void DisillusionView::awakened(int64_t skillId) {
    ui::showTip("觉醒成功");
    // A skill without a shown icon has nowhere to fly to. It is not put into showing_ either,
    // since no callback would take it out again and its row would stay locked.
    if (Node* icon = shownIconOf(skillId)) {
        showing_.insert(skillId);
        openPanel(EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW,
                  {.type = SHOW_SKILL_UNLOCK,
                   .options = ShenQiShowOptions{.endPoint = icon->convertToWorldSpace(icon->getCenter()),
                                                .endCallback =
                                                    [view = Handle<DisillusionView>(*this), skillId] {
                                                        // The window may be closed before the flight ends.
                                                        if (!view) return;
                                                        view->showing_.erase(skillId);
                                                        view->refillRows();
                                                    },
                                                .skillId = skillId}});
    }
    // Needed even when a flight has begun: the signal has already drawn the row as awakened, and
    // this fill, with the skill now in showing_, gives it back its lock.
    refillRows();
    get<TabBar>("tabs").refreshBadges();
}

// Null when the skill is not among the current group's rows, or when its row has no cell at the
// moment. Items count from 0 and cells from 1, hence the added one.
Node* DisillusionView::shownIconOf(int64_t skillId) {
    auto& list = get<ListView<Row>>("list");
    const auto& rows = list.items();
    for (size_t index = 0; index < rows.size(); ++index) {
        if (rows[index].skillid() != skillId) continue;
        TableCell* cell = list.getCellByIndex(static_cast<int>(index) + 1);
        return cell ? cell->find("icon") : nullptr;
    }
    return nullptr;
}

// Each attribute summed over the awakened skills, in ascending id, under the caption that first names it.
void DisillusionView::showSummary() {
    std::vector<Attr> totals;
    for (const auto& [skillId, state] : disillusionViewModel().getDisillusionInfoData()) {
        const auto row = rowOfSkill(skillId);
        // Skipped before totals is touched, so that totals stays empty until the first awakened
        // skill with a row.
        if (state != AWAKENING_DONE || !row) continue;
        const auto attrs = attrsOf(*row);
        // Takes effect for the first skill only, as each row yields the same six attributes; later
        // calls leave the sums alone.
        totals.resize(attrs.size());
        for (size_t index = 0; index < attrs.size(); ++index) {
            if (attrs[index].value <= 0) continue;
            if (totals[index].caption.empty()) totals[index].caption = attrs[index].caption;
            // Attributes are summed by their place in the row: two skills with 552 and 300 attack
            // end as one line, "◆攻击+852".
            totals[index].value += attrs[index].value;
        }
    }
    // Empty means that no awakened skill was counted; the tip then takes the place of an empty
    // box.
    if (totals.empty()) return ui::showTip("当前没有觉醒的技能");
    auto& box =
        place("summaryBox", ui::newNoThroughLayer({.outclose = true, .layout = "DisillusionView.summaryPanel"}));
    box.setText("title", "当前觉醒总属性汇总");
    auto& lines = box.place("lines", ui::newColumn(8));
    for (const Attr& total : totals) {
        // An attribute that no awakened skill gives is still at zero, without a caption, and gets
        // no line.
        if (total.value > 0)
            lines.addItem(ui::newLabel("◆" + total.caption + text::number(total.value), 20, ui::color::green));
    }
}
