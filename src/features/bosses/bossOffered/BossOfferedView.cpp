#include "features/bosses/bossOffered/BossOfferedView.h"

#include <fmt/format.h>

#include "features/bosses/BossLooks.h"
#include "features/bosses/bossOffered/BossOfferedModel.h"
#include "game/animation/Animations.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/gold_offer.send.h"
#include "tables/gold_offer.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"

namespace {

/// Four icons side by side, 92 pixels apart.
constexpr Size REWARDS_SIZE{368, 96};
constexpr float REWARD_GAP = 4;
constexpr float BOSS_GAP = 6;

BossOfferedModel& bossOfferedViewModel() {
    return BossOfferedModel::getInstance();
}

/// The offsets were made for figures of other sizes: one that would pass its cell's side moves back in, so far as
/// its cell has room, and is not cut where the row of cells ends. One wider than its cell stands in its middle. One
/// whose feet would sink below `floor` (the top of the name band, in the cell's space) rises to stand on it.
void keepWithinCell(Node& figure, float cellWidth, float floor) {
    const auto* body = dynamic_cast<const Animations*>(figure.getChildByName("monsterFigure"));
    if (!body || body->bodyBox().empty()) return;
    const Rect box = body->bodyBox();
    const float scale = figure.getScale();
    const float left = figure.getPositionX() + (body->getPositionX() + box.x) * scale;
    const float right = left + box.width * scale;
    float shift = 0;
    if (right - left >= cellWidth)
        shift = (cellWidth - left - right) / 2;
    else if (right > cellWidth)
        shift = cellWidth - right;
    else if (left < 0)
        shift = -left;
    const float bottom = figure.getPositionY() + (body->getPositionY() + box.y) * scale;
    figure.setPosition(figure.getPosition() + Vec2{shift, std::max(0.f, floor - bottom)});
}

}  // namespace

void BossOfferedView::readAhead() {
    std::vector<GoldOffer> offers = bossOfferedViewModel().getData();
    if (offers.empty()) return;
    // The bounty that `updateTable` shows first.
    BossOfferedModel::sortForList(offers);
    const auto bounty = gameconfig::gold_offer().find(offers.front().id);
    if (!bounty) return;
    for (int boss = 1; boss <= GoldOffer::BOSSES; ++boss) {
        if (const auto ids = bounty->boss_id(boss); !ids.empty()) BossLooks::readFigureAhead(ids.front());
    }
}

void BossOfferedView::build() {
    setTitleTxt("钻石悬赏");
    setHtml("rule1", "规则说明：成功击杀BOSS获得丰厚奖励");
    setHtml("rule2", "BOSS信息可查看全部BOSS，随机携带<font color='#00ff00'>极品装备</font>");
    place("bosses", ui::newScrollview({.direction = ui::Direction::Horizontal}));
    place("rewards", ui::newRewardPreview(REWARDS_SIZE, {.gap = REWARD_GAP}));
    place("bountyClaim", ui::newGreen1Button("领取奖励", [this] { fetch(); })).kind(ButtonKind::Claims);
    setText("giftname", "");
    setShown({"claimed", "bountyClaim"}, false);
    list_ = &place("list", ui::newList<GoldOffer>({.cell = "BossOfferedView.row"}, updateItem));
    list_->onSelect([this](const GoldOffer& offer) { updateContent(offer); });
    updateTable();
    watch(bossOfferedViewModel().bossofferchange, [this] { updateTable(); });
}

void BossOfferedView::updateTable() {
    auto& offers = bossOfferedViewModel().getData();
    if (offers.empty()) return;
    BossOfferedModel::sortForList(offers);
    list_->show(offers);
    // The bounty on the right stays there, wherever the sorting has moved it; at first it is the top one.
    const auto shown = std::ranges::find(offers, shownId_, &GoldOffer::id);
    const auto row = shown == offers.end() ? offers.begin() : shown;
    list_->setItemSelected(static_cast<int>(row - offers.begin()) + 1);
    updateContent(*row);
}

void BossOfferedView::updateItem(TableCell& row, const GoldOffer& offer) {
    const auto bounty = gameconfig::gold_offer().find(offer.id);
    row.setText("desc", fmt::format("{}({}/4)", bounty ? bounty->desc() : "", offer.kills()));
    row.placeOnce("dot", [] { return ui::newRedPoint("N"); }).setVisible(offer.status == CLAIM_CLAIMABLE);
    row.setShown({"stamp"}, offer.status == CLAIM_CLAIMED);
}

void BossOfferedView::updateContent(const GoldOffer& offer) {
    shownId_ = offer.id;
    const auto bounty = gameconfig::gold_offer().find(offer.id);
    if (!bounty) return;
    auto& bosses = get<ScrollView>("bosses");
    auto& cells = bosses.setContent(ui::newRow(BOSS_GAP));
    for (int boss = 1; boss <= GoldOffer::BOSSES; ++boss) {
        auto& cell = cells.addItem(ui::newView("BossOfferedView.boss"));
        cell.setName(fmt::format("boss{}", boss));
        showBoss(cell, *bounty, offer, boss);
    }
    get<RewardPreview>("rewards").show(bounty->rewards());
    setText("giftname", bounty->giftname());
    const bool claimed = offer.status == CLAIM_CLAIMED;
    setShown({"claimed"}, claimed);
    setShown({"bountyClaim"}, !claimed);
    auto& button = get<UIButton>("bountyClaim");
    button.setString(offer.status == CLAIM_UNMET ? "未达成" : "领取奖励");
    button.setGrey(offer.status != CLAIM_CLAIMABLE);
}

void BossOfferedView::showBoss(BaseLayer& cell, const gameconfig::gold_offerRow& bounty, const GoldOffer& offer,
                               int boss) {
    const auto ids = bounty.boss_id(boss);
    if (!ids.empty()) BossLooks::showFigure(cell, "figure", ids.front());
    // The figure's offset in its cell and its scale, "0#0#1" for none.
    const auto pos = bounty.pos(boss);
    if (auto* figure = cell.find<Node>("figure"); figure && pos.size() >= 3) {
        figure->setPosition(figure->getPosition() + Vec2{static_cast<float>(pos[0]), static_cast<float>(pos[1])});
        figure->setScale(static_cast<float>(pos[2]));
        const Node* nameBand = cell.find<Node>("nameBg");
        const float floor = nameBand ? cell.convertToNodeSpace({0, nameBand->getWorldBox().top()}).y : 0;
        keepWithinCell(*figure, cell.getContentSize().width, floor);
    }
    cell.setShown({"killed"}, offer.bosses[boss - 1] == 1);
    cell.setText("bossName", bounty.boss_name(boss));
}

void BossOfferedView::fetch() {
    const GoldOffer* offer = bossOfferedViewModel().find(shownId_);
    if (offer && offer->status == CLAIM_CLAIMABLE) send::m_gold_offer_fetch_tos(static_cast<int32_t>(offer->id));
}
