/*
 * Fills the two ranking panels of the trial from what the shared model holds, one table row per
 * entry. The final ranking draws the stored rows, then listens, then sends its request, and draws
 * again when an answer with rows comes. The live ranking is drawn once and sends nothing.
 */
#include "features/crossEvents/race/MjslRankViews.h"

#include "base/Text.h"
#include "features/crossEvents/race/MiJingShiLianModel.h"
#include "features/crossEvents/race/RaceEvents.h"
#include "game/role/RoleModel.h"
#include "proto/race.send.h"
#include "ui/lists/TableView.h"

namespace {

MiJingShiLianModel& mjslRankViewsModel() {
    return MiJingShiLianModel::getInstance();
}

Color rowColor(int64_t roleId) {
    return roleId == myRole().role_id() ? ui::color::green : ui::color::white;
}

}  // namespace

// Neither ranking reads its request: each has one page.
MjslRankView::MjslRankView(const OpenCloseRequest&) {}

void MjslRankView::build() {
    setTitleTxt("试 练 排 行 榜");
    createRankingContent();
    // Set up before the request goes out, so that the answer finds a listener. The rows are
    // rebuilt from the model and not from the event's argument, so the model must hold the new
    // ranking by the time this event is raised.
    listen<EventType::RANK_INFO_2_TOC_EVENT>([this](const moxproto::m_race_rank2_toc& ranking) {
        // An empty answer leaves the rows that are shown.
        if (!ranking.list().empty()) createRankingContent();
    });
    // Without a config row, or with a row that has no activity type, the request carries 0.
    const auto row = MiJingShiLianModel::getMiJingShiLianConfig(MI_JING_SHI_LIAN_NPC);
    send::m_race_rank2_tos(static_cast<int32_t>(row ? row->actType2().value_or(0) : 0));
}

void MjslRankView::createRankingContent() {
    // The old list goes first, since a second one would be placed under the same name.
    if (auto* shown = find("list")) ui::removeSelf(Handle<Node>(*shown));
    const auto& entries = mjslRankViewsModel().getRank2Info().list();
    if (entries.empty()) return;
    const auto fill = [](TableCell& cell, const moxproto::p_race_rank2& entry) {
        const Color color = rowColor(entry.role_id());
        cell.setText("rank", text::number(entry.rank()), color);
        cell.setText("name", entry.role_name(), color);
        cell.setText("level", text::number(entry.lv()), color);
        cell.setText("power", text::number(entry.fight_power()), color);
        cell.setText("score", text::number(entry.score()), color);
    };
    place("list", ui::newList<moxproto::p_race_rank2>({.cell = "MjslRankView.row"}, fill)).show(entries);
}

SeeMjslRankView::SeeMjslRankView(const OpenCloseRequest&) : BasePanel({.style = 2, .size = {578, 530}}) {}

void SeeMjslRankView::build() {
    setTitleTxt("积分排名");
    const auto& entries = mjslRankViewsModel().getRackRank().list();
    if (entries.empty()) return;
    std::vector<std::pair<int, moxproto::p_race_rank>> rows;
    // The place is counted from the order of the entries, so the first gets 1 and the second 2;
    // the panel does no sorting and relies on the sender's order, best first.
    for (int place = 1; const auto& entry : entries) rows.emplace_back(place++, entry);
    const auto fill = [](TableCell& cell, const std::pair<int, moxproto::p_race_rank>& row) {
        const Color color = rowColor(row.second.role_id());
        cell.setText("rank", text::number(row.first), color);
        cell.setText("name", row.second.role_name(), color);
        cell.setText("score", text::number(row.second.score()), color);
    };
    place("list", ui::newList<std::pair<int, moxproto::p_race_rank>>({.cell = "SeeMjslRankView.row"}, fill)).show(rows);
}
