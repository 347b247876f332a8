/*
 * Shows the two flower boards behind tabs, four places each, with their rewards and the player's
 * own standing. Choosing a tab only sends a request, through select(). The answer comes back as a
 * change in the ranking model's list, and show() then redraws the rows that build() has placed,
 * provided that board is still selected.
 */
#include "features/festival/flowers/MiscRankView.h"

#include "base/Containers.h"
#include "game/items/GoodsModel.h"
#include "game/ranking/RankingModel.h"
#include "game/widgets/tip/GoodsTip.h"
#include "tables/itemVO.h"
#include "ui/tabs/TabBar.h"

namespace {

constexpr int PLACES_SHOWN = 4;

// Each board needs PLACES_SHOWN rewards in the order of places, since show() reads one for every
// row, even for a place that nobody holds.
struct Board {
    int64_t key;
    const char* tab;
    const char* valueName;
    config::Item rewards[PLACES_SHOWN];
};

// The order is that of the tabs: build() labels them from these entries, and select() finds the
// board by the tab's index, counted from one.
const Board BOARDS[] = {
    {RankingModel::FLOWER_CHARM, "魅力榜", "魅力值", {{28610610, 1}, {28610710, 1}, {28610110, 1}, {28610410, 1}}},
    {RankingModel::FLOWER_BOLDNESS, "魄力榜", "魄力值", {{4200006, 3}, {4200006, 2}, {4200006, 1}, {20000603, 1}}},
};

/// The fields of a board's place: its number, the name, the class, the level and the value.
enum MiscRankViewField { NAME = 1, CLASS = 2, LEVEL = 3, VALUE = 4 };

// A place begins with its number and nth() counts from one, hence the + 1: VALUE (4) reads the
// fifth entry. A missing place or entry gives empty text, which clears what the row showed for the
// other board.
std::string fieldOf(const RankingModel::Place* place, MiscRankViewField field) {
    const std::string* text = place ? nth(*place, field + 1) : nullptr;
    return text ? *text : "";
}

}  // namespace

void MiscRankView::build() {
    setTitleTxt("鲜花排行榜");
    // These three texts hold only until the first show() replaces them.
    setText("myRank", "1000");
    setText("myValue", "我的魅力值：1000");
    setText("entry", "魄力值达到1000可进入排名");
    for (int number = 1; number <= PLACES_SHOWN; ++number) {
        auto& row = place("row" + std::to_string(number), ui::newView("MiscRankView.row"));
        // The first three places are marked by their own art; the fourth shows its number.
        if (number < PLACES_SHOWN) {
            row.setPicture("place", fmt::format("#flowerActivity/rank{}.png", number));
        } else {
            row.setText("placeNumber", std::to_string(number), ui::color::yellow);
        }
    }
    place("tabs",
          ui::newTabBar({.labels = {BOARDS[0].tab, BOARDS[1].tab}, .onSelect = [this](int index) { select(index); }}));
    RankingModel::getInstance().rank_list.entryChanged.connect(*this, [this](const int64_t& key, TableChange) {
        // An answer for a board that the player has already left is ignored here, as its key no
        // longer matches the selected one.
        if (const Board* board = nth(BOARDS, selected_); board && board->key == key) show(key);
    });
}

void MiscRankView::select(int index) {
    // selected_ starts at 0, which is no tab's index, so the first choice passes and requests its
    // board. It is set before the request goes out, so that the answer is matched against the new
    // board.
    if (index == selected_) return;
    selected_ = index;
    if (const Board* board = nth(BOARDS, index)) {
        dispatchEvent<EventType::REQUEST_RANKING_LIST>({.nowSelectedKey = board->key});
    }
}

// The key must be one of BOARDS, as the search result is dereferenced at once; the caller in
// build() has already matched it.
void MiscRankView::show(int64_t key) {
    const Board& board = *std::ranges::find(BOARDS, key, &Board::key);
    const auto& model = RankingModel::getInstance();
    const auto& places = model.getRankingDataByKey(key);
    const int mine = model.getMyRankingDataByKey(key);
    setText("myRank", mine > 0 ? std::to_string(mine) : "未上榜");
    const auto ext = model.getFlowerRankingExtByKey(key);
    setText("myValue", fmt::format("我的{}：{}", board.valueName, ext.val));
    setText("valueHeader", board.valueName);
    setText("entry", fmt::format("{}达到{}可进入排名", board.valueName, ext.val2));
    for (int place = 1; place <= PLACES_SHOWN; ++place) {
        auto& row = get<BaseLayer>("row" + std::to_string(place));
        const RankingModel::Place* entry = nth(places, place);
        row.setText("name", fieldOf(entry, NAME));
        row.setText("class", fieldOf(entry, CLASS));
        row.setText("level", fieldOf(entry, LEVEL));
        row.setText("value", fieldOf(entry, VALUE));
        const config::Item& reward = board.rewards[place - 1];
        const auto item = gameconfig::itemVO().find(reward.typeid_);
        // An item without a table row still shows its count, such as "*3".
        const std::string name = (item ? item->name() : "") + "*" + std::to_string(reward.num);
        auto& link = row.setHtml("reward", HtmlUtil::link(HtmlUtil::colored(name, ui::color::green), "item", true));
        link.onLink([reward](const std::string&) {
            GoodsTip::showGoodsTip(GoodsModel::create(reward), {.hideButtons = true, .noCompare = true});
        });
    }
}
