/*
 * Fills a popup with the ranking handed over in its options: a row per entry with place, name and
 * value, and a menu of actions behind the name. The race's tab, not the type in the message,
 * decides the column's title and how a value is written.
 */
#include "features/welfare/rankingRace/CurRankView.h"

#include "base/Text.h"
#include "game/util/Names.h"
#include "game/widgets/PlayerMenu.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/lists/TableView.h"

namespace {

/// Its values are rebirth levels, shown by name.
constexpr int REBIRTH_TAB = 7;

}  // namespace

CurRankView::CurRankView(const OpenCloseRequest& request)
    : BasePanel({.style = 3, .size = {460, 540}}), options_(optionsOf<EventType::OPEN_CLOSE_CUR_RANK_VIEW>(request)) {}

std::string CurRankView::valueTitle(int tab) {
    switch (tab) {
        case 5: return "等级";
        case 7: return "境界";
        case 9: return "斗技总等级";
        case 11: return "强化等级";
        default: return "阶位";
    }
}

void CurRankView::build() {
    setTitleTxt("当前排行");
    setText("valueTitle", valueTitle(options_.tab), ui::color::def);
    const auto& list = options_.data.list();
    // Without entries the popup keeps its title and column heading but gets no list.
    if (list.empty()) return;
    using Entry = moxproto::p_open_server_rank;
    std::vector<Entry> entries(list.begin(), list.end());
    const int tab = options_.tab;
    place("list",
          ui::newList<Entry>(
              {.cell = "CurRankView.row"},
              [tab](TableCell& cell, const Entry& entry) {
                  // The place is the cell's index, so the entries must come first place first.
                  cell.setText("place", text::number(cell.getIndex()), ui::color::green);
                  const OtherRole role{.role_id = entry.role_id(), .role_name = entry.name()};
                  // The role is copied into the handler; the cell is held by reference and asked
                  // for its position at the click.
                  cell.place("name", Node::make<LblBtnLineView>(LblBtnLineOptions{
                                         .text = entry.name(), .onClick = [&cell, role] {
                                             using namespace PlayerActions;
                                             ui::showPlayerMenu(
                                                 cell.convertToWorldSpace({0, cell.getContentSize().height}), role,
                                                 {look("查看"), talk("私聊"), mail("写信"), befriend("加为好友")});
                                         }}));
                  // The value is a repeated field: its first element counts, and an entry without
                  // one is read as 0.
                  const int64_t value = entry.value().empty() ? 0 : entry.value(0);
                  cell.setText("value", tab == REBIRTH_TAB ? GameUtil::getFlyRaiseName(value) : text::number(value),
                               ui::color::green);
              }))
        .show(entries);
}
