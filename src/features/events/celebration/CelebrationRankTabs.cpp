/*
 * Draws two tabs, the ranking of diamonds spent with the player's own targets, and the discounted
 * advancement pack. The ranking tab lays out its places and targets from the table in build, then
 * each record fills in names, remaining amount and button. The advancement tab has no lasting
 * widgets: every record makes it drop its offer and build it again from the model and the tables.
 */
#include "features/events/celebration/CelebrationRankTabs.h"

#include "base/Text.h"
#include "config/derived/Growth.h"
#include "features/events/celebration/CelebrationController.h"
#include "features/events/celebration/CelebrationModel.h"
#include "game/role/RoleModel.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/itemVO.h"
#include "tables/jieri_jinjie.h"
#include "tables/jieri_xiaofei_rank.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t RANK_ROW = 1, TARGET_ROW = 2;
constexpr int64_t CELEBRATION_RANK_TABS_CLAIMED = 2, CLAIMABLE = 1;
constexpr int BADGED_PLACES = 3;
constexpr Size TARGET_BUTTON{200, 50};
constexpr int64_t ZHENFA = RoleModel::ZHENFALOADPOSITION;
constexpr const char* WAITING_NAME = "虚以待位";
constexpr float FIGURE_SCALE = 1.5f;

DigitStrip rankDigits() {
    return {"number/celebration_xf.png"};
}

int64_t targetOf(int64_t id) {
    const auto row = gameconfig::jieri_xiaofei_rank().find(id);
    return row ? row->target() : 0;
}

int64_t giftOf(int64_t id) {
    const auto row = gameconfig::jieri_xiaofei_rank().find(id);
    return row ? row->reward_id().typeid_ : 0;
}

/// The state of a target, which the record lists by the target's id.
int64_t targetState(const moxproto::m_festival_activity_info_toc& record, int64_t id) {
    // Target ids count from 1 and the states from 0, so target 3 reads status(2). An id outside
    // the list reads as 0, neither claimable nor claimed.
    return id >= 1 && id <= record.status_size() ? record.status(static_cast<int>(id - 1)) : 0;
}

void celebrationRankTabsFillPlace(TableCell& row, const CelebrationConsumeRankTab::Place& place) {
    // Places 1 to 3 have a badge picture of their own; from the fourth on the number is drawn with
    // the digit strip.
    if (place.position <= BADGED_PLACES) {
        row.setPicture("place", fmt::format("#celebration/xf_{}.png", place.position));
    } else {
        row.place("place", ui::newLabelAtlas(text::number(place.position), rankDigits()));
    }
    row.setText("name", place.name.empty() ? WAITING_NAME : place.name, ui::color::yellow);
    row.placeOnce("rewards",
                  [] {
                      return ui::newRewardPreview({400, 84}, {.scale = 0.85f});
                  })
        .show(GameUtil::getGiftByCategory({place.gift}));
}

/// The item of the next stage of a line: the formation counts its stages in hundreds.
int64_t nextStageItem(int64_t kind, int64_t stage) {
    // From stage 3, an ordinary line gives kind * 10000 + 4, while the formation gives kind *
    // 10000 + 401.
    return kind == ZHENFA ? kind * 10000 + (stage + 1) * 100 + 1 : kind * 10000 + stage + 1;
}

/// The first pack of the table for that line and stage.
std::optional<gameconfig::jieri_jinjieRow> packOf(int64_t kind, int64_t stage) {
    for (const auto& row : gameconfig::jieri_jinjie())
        if (row.id() == kind && row.level() == stage) return row;
    return std::nullopt;
}

}  // namespace

void CelebrationConsumeRankTab::build() {
    for (const auto& row : gameconfig::jieri_xiaofei_rank()) {
        // The position is the count of places so far plus one, so the table order of the rank rows
        // is the ranking order. Rows are appended here, so the tab must run this once, or places
        // and targets would be listed twice.
        if (row.type() == RANK_ROW)
            places_.push_back({.position = std::ssize(places_) + 1, .id = row.id(), .gift = row.reward_id().typeid_});
        if (row.type() == TARGET_ROW) targets_.push_back(row.id());
    }
    place("myRank",
          ui::newMultiLabel({{"我的排行：", ui::color::white}, {"未上榜", ui::color::red}}, {.fontSize = 22}));
    place("total",
          ui::newMultiLabel({{"累计消费：", ui::color::white}, {"0", ui::color::yellow}, {"钻石", ui::color::yellow}},
                            {.fontSize = 22}));
    list_ = place(
        "list", ui::newList<Place>({.cell = "CelebrationConsumeRankTab.row", .gap = 4}, celebrationRankTabsFillPlace));
    list_->show(places_);
    const bool hasTargets = !targets_.empty();
    setShown({"zaixiaofei", "zs"}, hasTargets);
    // Without target rows, target_ and targetRewards_ are never created; takeRecord stops at the
    // same condition before it would use them.
    if (!hasTargets) return;
    // The first target stands in until a record tells which ones are claimed, with its full amount
    // as the remainder and a button that leads to the recharge.
    xf_myDataId_ = targets_.front();
    place("remain", ui::newLabelAtlas(text::number(targetOf(xf_myDataId_)), rankDigits()));
    targetRewards_ = place("targetRewards", ui::newRewardPreview({420, 84}, {.scale = 0.85f}));
    targetRewards_->show(GameUtil::getGiftByCategory({giftOf(xf_myDataId_)}));
    target_ = place("target", ui::newButton({.pictures = {"#common/btn_yellow1_1.png", "#common/btn_yellow1_1.png"},
                                             .caption = "#celebration/lijichongzhi.png",
                                             .size = TARGET_BUTTON}));
    target_->onClick(celebration::recharge);
}

void CelebrationConsumeRankTab::takeRecord(const moxproto::m_festival_activity_info_toc& record) {
    for (Place& place : places_) {
        // Each place is matched by its table id, not by its index in the record. A place with no
        // holder gets an empty name, which also wipes the holder of an earlier record and brings
        // back the waiting text.
        const auto holder = std::ranges::find(record.list(), place.id, &moxproto::p_festival_rank::id);
        place.name = holder == record.list().end() ? "" : holder->name();
    }
    list_->show(places_);
    if (targets_.empty()) return;

    // The target shown is the first one in table order not yet claimed, whether it is reached or
    // not. When all are claimed the id stays as it was, and its claimed state then puts the stamp
    // in place of the button.
    const auto open = std::ranges::find_if(
        targets_, [&](int64_t id) { return targetState(record, id) != CELEBRATION_RANK_TABS_CLAIMED; });
    if (open != targets_.end()) xf_myDataId_ = *open;
    targetRewards_->show(GameUtil::getGiftByCategory({giftOf(xf_myDataId_)}));
    // Spending past the target shows 0 rather than a negative number: a target of 5000 leaves 3800
    // after 1200 spent, and 0 after 6200.
    get<DigitLabel>("remain").setString(
        text::number(std::max<int64_t>(0, targetOf(xf_myDataId_) - record.consume_total())));
    const int64_t state = targetState(record, xf_myDataId_);
    showTarget(state);
    // The id and state are copied into the handler, so a click claims the very target that this
    // record put on show, or goes to the recharge if it was not claimable.
    target_->onClick([id = xf_myDataId_, state] {
        if (state == CLAIMABLE)
            return CelebrationController::m_festival_activity_fetch_tos(
                CelebrationType::CELEBRATION_TYPE_CONSUMPTION_RANK, id);
        celebration::recharge();
    });

    auto& myRank = get<MultiLabel>("myRank");
    const auto mine = std::ranges::find(record.list(), myRole().role_id(), &moxproto::p_festival_rank::role_id);
    // The rank is the first entry of value, so a row of the player's that has no value counts as
    // unranked instead of being read out of range.
    const bool ranked = mine != record.list().end() && !mine->value().empty();
    // The 2 picks the second segment of the label made in build, counted from one; the caption
    // before it stays.
    myRank.setString(ranked ? text::number(mine->value(0)) : "未上榜", 2);
    myRank.setTextColor(ranked ? ui::color::green : ui::color::red, 2);
    get<MultiLabel>("total").setString(text::number(record.consume_total()), 2);
}

// One button serves every state, so the claimable and unreached branches each set both picture and
// caption; otherwise the look of the last record would linger.
void CelebrationConsumeRankTab::showTarget(int64_t state) {
    target_->setVisibleEnable(state != CELEBRATION_RANK_TABS_CLAIMED);
    setShown({"stamp"}, state == CELEBRATION_RANK_TABS_CLAIMED);
    if (state == CLAIMABLE) {
        target_->changeBtnImg({"#common/btn_red1_1.png", "#common/btn_red1_1.png"});
        target_->setString("#celebration/btn_lingqu.png");
    } else if (state == CELEBRATION_RANK_TABS_CLAIMED) {
        target_->setString("#celebration/btn_yilingqu.png");
    } else {
        target_->changeBtnImg({"#common/btn_yellow1_1.png", "#common/btn_yellow1_1.png"});
        target_->setString("#celebration/lijichongzhi.png");
    }
}

void CelebrationAdvanceTab::build() {
    // Drawn afresh from nothing for each state.
    if (auto* shown = find<Node>("offerAt")) ui::removeSelf(Handle<Node>(*shown));
    // A bought pack takes precedence over the current choice, so the tab goes on showing the
    // purchase even after the role's line has moved to another stage.
    const auto bought = CelebrationModel::getInstance().getBoughtJinJie();
    const auto line = bought ? bought : CelebrationModel::getNowJinJieData();
    if (!line) return;
    const int64_t kind = line->item_type, stage = line->order;
    const int64_t next = nextStageItem(kind, stage);
    const auto pack = packOf(kind, stage);
    const auto item = gameconfig::itemVO().find(next);
    // The offer needs a growth row and an item for the next stage and a pack for the present one.
    // If one is missing the tab stays empty, since the old offer is already gone.
    if (!gameconfig::mount2ById().find(next) || !item || !pack) return;

    auto& offer = place("offerAt", ui::newView("CelebrationAdvanceTab.offer"));
    // For stage 3 the names end in xianjie_3 and zhi_4. A picture that is not found is skipped,
    // and the rest of the offer is still drawn.
    for (const auto& [name, picture] :
         {std::pair("kind", fmt::format("word_{}", kind)), std::pair("stage", fmt::format("xianjie_{}", stage)),
          std::pair("nextStage", fmt::format("zhi_{}", stage + 1))})
        if (const auto found = ui::ownPicture("#celebration/", picture)) offer.setPicture(name, *found);
    offer.place("figure", ui::newGoodsIcon({next, 1, item->bind()}, FIGURE_SCALE));
    const int64_t goods = pack->goods();
    offer.place("pack", ui::newGoodsIcon(GameUtil::tableItem(goods)));
    offer.setText("price", fmt::format("{}钻石", pack->sale()), ui::color::yellow);
    offer.place("rebate", ui::newLabelAtlas(text::number(pack->rebate()), {"number/zhekouNum.png"}));
    // After the purchase the button is only a grey sign with no request behind it.
    if (bought) {
        offer.place("buy", ui::newRed1Button("#celebration/kgm.png")).setGrey(true);
        return;
    }
    offer
        .place("buy", ui::newRed1Button(
                          "#celebration/ljgm.png",
                          [kind, stage] { CelebrationController::m_festival_activity_jinjie_buy_tos(kind, stage); }))
        .kind(ButtonKind::Buys);
}

// The record itself is not read: initActivitydData has put its purchase into the model before
// handing it on, and build takes it from there.
void CelebrationAdvanceTab::takeRecord(const moxproto::m_festival_activity_info_toc&) {
    build();
}
