/*
 * Builds the window for starting a temple difficulty, with one card for each difficulty and one
 * row for each of the first three ranks. Cards and rows are laid out from the tables at once, and
 * what depends on the server is filled in by watchers on TempleModel. The two requests at the end
 * of build() ask for that data, and TempleController puts the replies into the model, which brings
 * them to the watchers.
 */
#include "features/instances/temple/ShenDianFBView.h"

#include <fmt/format.h>

#include "features/instances/temple/ItemMarkup.h"
#include "features/instances/temple/TempleController.h"
#include "features/instances/temple/TempleModel.h"
#include "features/quests/guide/GuideRegistry.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "proto/shendian.send.h"
#include "runtime/util/Durations.h"
#include "tables/shendian_rank_reward.h"

namespace {

using HtmlUtil::colored;

constexpr int64_t SHEN_DIAN_FB_VIEW_HELP_TEXT_ID = 96;

struct Difficulty {
    const char* caption;
    Color color;
    int recommendedGrade;
};

// Looked up by difficulty - 1, so the order must follow the difficulties. A grade of 0 means that
// the card gives no advice.
constexpr Difficulty DIFFICULTIES[TempleModel::DIFFICULTIES] = {
    {"普通难度", ui::color::blue, 0}, {"困难难度", ui::color::purple, 5}, {"深渊难度", ui::color::yellow1, 10}};
constexpr const char* RANK_NAMES[] = {"第一名:", "第二名:", "第三名:"};

void updataFightTime(BaseLayer& card, UIButton& button, const TempleModel::Level& first, int64_t left) {
    card.setHtml("count", "(可挑战" + colored(HtmlUtil::format("{}次", left), ui::metColor(left > 0)) + ")");
    // Below the entry level the button is hidden and the required level shown in its place;
    // whether challenges remain only decides the button's caption and greyness.
    const bool isOpen = myRole().level() >= first.enter_lv();
    card.setText("opensAt", isOpen ? "" : fmt::format("{}级开启", first.enter_lv()));
    button.setVisible(isOpen);
    button.setString(TempleModel::mayChallenge(left) ? "开始挑战" : "已挑战");
    button.setGrey(!TempleModel::mayChallenge(left));
}

void updataRank(BaseLayer& row, int rank, const moxproto::p_shendian_rank* entry) {
    // Ranks start at 1 and the names at 0. A null entry is a place nobody holds yet, and a long
    // name is shrunk to a width of 190.
    ui::shrinkToFit(row.setText("name", RANK_NAMES[rank - 1] + (entry ? entry->rolename() : "虚位以待")), 190);
    row.setText("time", entry ? GameUtil::getRankTimeFormat(entry->used_time()) : "*分*秒");
}

}  // namespace

void ShenDianFBView::build() {
    setTitleTxt("十二神殿");
    place("help", ui::newHelpButton(SHEN_DIAN_FB_VIEW_HELP_TEXT_ID));
    for (int difficulty = 1; difficulty <= TempleModel::DIFFICULTIES; ++difficulty) addDifficulty(difficulty);
    for (int rank = 1; rank <= std::ssize(RANK_NAMES); ++rank) addRankPlace(rank);
    // Sent after the watchers are in place.
    send::m_shendian_rank_tos();
    send::m_shendian_info_tos();
}

void ShenDianFBView::setGuideObject() {
    for (int difficulty = 1; difficulty <= TempleModel::DIFFICULTIES; ++difficulty) {
        const std::string name = fmt::format("enterBtn{}", difficulty);
        GuideRegistry::getInstance().setGuideObject("ShenDianFBView", get(name), name);
    }
}

void ShenDianFBView::addDifficulty(int difficulty) {
    // Every difficulty needs a first level in the table, as value() does not allow for a missing
    // one.
    const auto first = TempleModel::getShenDianData(difficulty, 1).value();
    const Difficulty& look = DIFFICULTIES[difficulty - 1];
    auto& card = place(fmt::format("card{}", difficulty), ui::newView("ShenDianFBView.card"));
    card.setPicture("picture", fmt::format("#shendian/difficulty{}.png", difficulty));
    card.setText("caption", look.caption, look.color);
    if (look.recommendedGrade > 0)
        card.setHtml("advice", "推荐" + colored(text::number(look.recommendedGrade), Color::rgb(0xf47920)) + "转");
    const config::Item cost = first.enter_item();
    // Decides only the colour of the cost; the button does not depend on it, and challenge() deals
    // with a shortage.
    const bool isHeld = BagModel::getInstance().getAllGoodsBy410(cost.typeid_) >= cost.num;
    card.setHtml("cost", "消耗:" + itemMarkup(cost, isHeld ? ui::color::blue : ui::color::red));

    auto& button = card.place("enterBtn", ui::newGreen1Button("", [=] { TempleController::challenge(difficulty); }));
    // All cards place their button under the same name. The number tells them apart, as in
    // enterBtn2, and is what setGuideObject looks for.
    button.setName(fmt::format("enterBtn{}", difficulty));
    button.enable(false);
    // The level is copied into the watcher because the local ends with this call, while the card
    // and button belong to the window.
    watch(TempleModel::getInstance().challengesLeft, [&card, &button, first](const std::vector<int64_t>& counts) {
        // The difficulty's own number picks its count, starting from 1. If the list is too short,
        // the card stays unchanged.
        if (const int64_t* left = nth(counts, first.hard_lv())) updataFightTime(card, button, first, *left);
    });
}

void ShenDianFBView::addRankPlace(int rank) {
    auto& row = place(fmt::format("rank{}", rank), ui::newView("ShenDianFBView.rank"));
    Markup rewards = "奖励:";
    for (const config::Item& item : gameconfig::shendian_rank_reward().at(rank).reward_item())
        rewards += itemMarkup(item, ui::color::green) + " ";
    row.setHtml("rewards", rewards);
    // With fewer entries than rows, nth gives null and the row shows its placeholder.
    watch(TempleModel::getInstance().ranking,
          [&row, rank](const auto& ranking) { updataRank(row, rank, nth(ranking.list(), rank)); });
}
