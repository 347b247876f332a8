#include "features/events/hundredServer/BaiFuChongZhiRankView.h"

#include "base/Text.h"
#include "features/events/hundredServer/BaiFuEvents.h"
#include "features/events/hundredServer/BaiFuModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/bf.pb.h"
#include "proto/ranking.pb.h"
#include "ui/lists/TableView.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr const char* NUMERALS[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
/// The role's name is the second field of a place's text.
constexpr size_t NAME_FIELD = 1;

/// "第三名"; a place beyond the ten is written in figures.
std::string placeText(int64_t place) {
    const bool hasNumeral = place >= 1 && place <= std::ssize(NUMERALS);
    return "第" + (hasNumeral ? std::string(NUMERALS[place - 1]) : text::number(place)) + "名";
}

std::string holderOf(const std::string& entry) {
    const auto fields = text::split(entry, "|");
    return fields.size() > NAME_FIELD ? std::string(fields[NAME_FIELD]) : std::string();
}

void baiFuChongZhiRankViewFillPlace(TableCell& row, const BaiFuChongZhiRankView::Place& place) {
    row.setText("place", placeText(place.place), ui::color::yellow);
    row.placeOnce("rewards", [] { return ui::newRewardPreview({360, 84}, {.scale = 0.85f}); }).show(place.rewards);
    if (place.holder.empty()) {
        row.setText("holder", "【空缺】", ui::color::white);
    } else {
        row.setText("holder", "【" + place.holder + "】", ui::color::green);
    }
}

}  // namespace

void BaiFuChongZhiRankView::build() {
    place("title", baifu::getTitleSpr());
    place("mine", ui::newMultiLabel({{"我的消费钻石："}, {"0", ui::color::green}}, {.fontSize = 22}));
    listen<EventType::UPDATE_BAIFU_COSTRANK>(&BaiFuChongZhiRankView::updateRankData);
}

void BaiFuChongZhiRankView::updateData(const moxproto::m_bf_info_toc& reply) {
    if (reply.type() != BaiFuMenuType::RECHARGE_RANK) return;
    datalist_.clear();
    for (const auto& client : reply.bf_client())
        datalist_.push_back({.place = client.typeid_(), .rewards = GameUtil::toItems(client.bf_reward())});
    get<MultiLabel>("mine").setString(text::number(reply.pay_total()), 2);
    // An empty list leaves the table that is built as it is, until the next board.
    if (datalist_.empty()) return;
    if (!table_)
        table_ = place("list", ui::newList<Place>({.cell = "BaiFuChongZhiRankView.row", .gap = 4},
                                                  baiFuChongZhiRankViewFillPlace));
    redraw();
}

void BaiFuChongZhiRankView::updateRankData(const moxproto::m_ranking_list_toc& reply) {
    rank_list_.assign(reply.ranking_list().begin(), reply.ranking_list().end());
    if (table_) redraw();
}

void BaiFuChongZhiRankView::redraw() {
    // A holder belongs to the row of its own place in the board, whatever its first field says.
    std::vector<Place> rows = datalist_;
    for (size_t i = 0; i < rows.size(); ++i) rows[i].holder = i < rank_list_.size() ? holderOf(rank_list_[i]) : "";
    table_->show(rows);
}
