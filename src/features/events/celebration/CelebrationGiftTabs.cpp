/*
 * Builds the celebration tabs that lead to a hunt, give a reward or invite a recharge. build()
 * lays a tab out from the game's tables, the random boss also by the current day. The random boss
 * and login gift tabs then get the server's record through takeRecord(), which decides whether
 * their claim button can be used. It works on the `claim_` button that build() places, so build()
 * has to run first. Claims leave through CelebrationController.
 */
#include "features/events/celebration/CelebrationGiftTabs.h"

#include "base/Text.h"
#include "features/events/celebration/CelebrationController.h"
#include "features/events/celebration/CelebrationModel.h"
#include "game/animation/Figures.h"
#include "game/scene/Travel.h"
#include "game/util/Rewards.h"
#include "game/util/TableItems.h"
#include "game/widgets/BossMapLinks.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Dates.h"
#include "tables/jieri_chongzhifangsong.h"
#include "tables/jieri_chongzhifanli.h"
#include "tables/jieri_denglu2.h"
#include "tables/random_boss.h"
#include "ui/basics/Stack.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t BOSS_NPC = 10000308;
// The key of the `jieri_chongzhifangsong` row whose rewards the giveaway tab shows.
constexpr int64_t GIVEAWAY_STEP = 5000;
/// The rebate lines stand 30 apart.
constexpr float LINE_GAP = 14;
/// The rows of `random_boss` that the celebration's bosses may come from, in the order in which they are looked at.
constexpr int64_t FESTIVAL_BOSS_ROWS[] = {31, 32, 33, 34, 35};
// The `type` that a row must have for bossOfDay() to consider it.
constexpr int64_t FESTIVAL_BOSS_KIND = 3;
// Places are numbered nodes, "testmonster1" to "testmonster3" and "goodsItem1" to "goodsItem4".
// What a table row lists beyond them isn't shown.
constexpr int MONSTER_PLACES = 3, DROP_PLACES = 4;
constexpr float MONSTER_SCALE = 0.7f;
constexpr Color LINK_COLOR = Color::rgb(0x23e342);
constexpr int LINK_SIZE = 13;

// The button takes a picture's path in the place where the login gift passes its caption.
std::unique_ptr<UIButton> newPictureButton(std::string picture, std::function<void()> onClick) {
    return ui::newRed1Button(std::move(picture), std::move(onClick));
}

// Gives the first row, in the order of FESTIVAL_BOSS_ROWS, of the festival kind whose days include
// `day`, or nothing. Both ends count: a range of 5 and 8 holds on days 5, 6, 7 and 8. Where ranges
// overlap, the earlier key wins.
std::optional<gameconfig::random_bossRow> bossOfDay(int64_t day) {
    for (const int64_t key : FESTIVAL_BOSS_ROWS) {
        const auto row = gameconfig::random_boss().find(key);
        if (!row || row->type() != FESTIVAL_BOSS_KIND) continue;
        const auto days = row->opendays();
        // The size is checked first, since a row with fewer than two numbers has no range to read.
        if (days.size() >= 2 && days[0] <= day && day <= days[1]) return row;
    }
    return std::nullopt;
}

}  // namespace

void CelebrationBossHuntTab::build() {
    place("go", newPictureButton("#celebration/btn_jisha.png", [] {
              GameUtil::carryToNpcAndOpen(BOSS_NPC);
              celebration::closePanel();
          }));
}

void CelebrationTreasureHuntTab::build() {
    // The button is made without a click handler of its own; opensPanel() gives it its action.
    place("go", ui::opensPanel(newPictureButton("#celebration/btn_xunbao.png", {}),
                               EventType::OPEN_CLOSE_FIND_TREASURE_VIEW));
}

void CelebrationRandomBossTab::build() {
    claim_ = place("claim", newPictureButton("#celebration/lingqu.png",
                                             [this] {
                                                 // Until the first record arrives there is no type or
                                                 // id to claim with, so a click does nothing.
                                                 if (!randbossData_) return;
                                                 const auto& record = *randbossData_;
                                                 // Claims the first id of the record, or 0 when it
                                                 // lists none.
                                                 CelebrationController::m_festival_activity_fetch_tos(
                                                     record.type(), record.ids().empty() ? 0 : record.ids(0));
                                             }))
                 .kind(ButtonKind::Claims);
    place("links", ui::newBossMapLinks({.closePanel = celebration::closePanel,
                                        .alertTag = "goBtnInBagView",
                                        .caption = HtmlUtil::font("快捷传送：", LINK_COLOR, LINK_SIZE),
                                        .fontSize = LINK_SIZE,
                                        .color = LINK_COLOR,
                                        .width = 0,
                                        .buttonFace = ui::newBlueButton}));
    setHtml("claimHint", HtmlUtil::font("点击领取", LINK_COLOR, LINK_SIZE) + " " +
                             HtmlUtil::font("转生神殿卷轴", LINK_COLOR, LINK_SIZE));
    // The boss depends only on the day and the table, so it is shown without waiting for the
    // server's record.
    showBossOfToday();
}

void CelebrationRandomBossTab::showBossOfToday() {
    const auto row = bossOfDay(GameUtil::getFewDaysAfterOpenSever());
    // On a day that no row covers, the monster and drop places stay empty.
    if (!row) return;
    const auto monsters = row->monsterId();
    // Places count from 1 and the table's entries from 0, so "testmonster1" shows `monsters[0]`.
    // The smaller number sets the end: five monsters fill three places, and a single one fills
    // only the first.
    for (int place = 1; place <= std::min<int>(MONSTER_PLACES, std::ssize(monsters)); ++place) {
        auto& stand = this->place("testmonster" + std::to_string(place), ui::newNode());
        ui::creatMonsterAnimation(monsters[place - 1], stand, {0, 0}, {.scale = MONSTER_SCALE});
    }
    const auto drops = row->drop();
    for (int place = 1; place <= std::min<int>(DROP_PLACES, std::ssize(drops)); ++place)
        this->place("goodsItem" + std::to_string(place),
                    ui::newGoodsIcon(GameUtil::tableItem(drops[place - 1], 0), 0.85f));
}

void CelebrationRandomBossTab::takeRecord(const moxproto::m_festival_activity_info_toc& record) {
    // Kept as a copy, because the claim button reads the type and id from it at a later click.
    randbossData_ = record;
    // Only a first status of 1 lights the button. The emptiness test has to come first, as
    // `status(0)` needs an entry.
    claim_->setGrey(record.status().empty() || record.status(0) != 1);
}

void CelebrationLoginGiftTab::build() {
    // Only row 1 is read. If it is missing, claims go out with id 1 and the alert names a cost of
    // 0 diamonds.
    const auto gift = gameconfig::jieri_denglu2().find(1);
    const int64_t id = gift ? gift->id() : 1;
    const int64_t gold = gift ? gift->gold() : 0;
    claim_ = place("claim",
                   ui::newRed1Button("领取奖励",
                                     [id, gold] {
                                         // The click claims nothing by itself: the player chooses
                                         // between the free and the threefold claim, and only that
                                         // choice sends a request. `gold` serves the text alone;
                                         // the request carries the choice, not the price.
                                         ui::createAlertView(
                                             {.desc = HtmlUtil::format("消耗{}钻石可进行3倍领取哦！", gold),
                                              .btns = {{"免费领取",
                                                        [id] {
                                                            CelebrationController::m_festival_activity_fetch_tos(
                                                                CelebrationType::CELEBRATION_TYPE_LOGIN_GIFT, id, 0);
                                                        },
                                                        ButtonKind::Claims},
                                                       {"3倍领取",
                                                        [id] {
                                                            CelebrationController::m_festival_activity_fetch_tos(
                                                                CelebrationType::CELEBRATION_TYPE_LOGIN_GIFT, id, 1);
                                                        },
                                                        ButtonKind::Claims}}});
                                     }))
                 .kind(ButtonKind::Claims);
}

void CelebrationLoginGiftTab::takeRecord(const moxproto::m_festival_activity_info_toc& record) {
    // The preview is made with the first record that has rewards and reused afterwards. A record
    // without rewards leaves the gifts already shown, and of several reward groups only the first
    // is displayed.
    if (!gifts_ && !record.rewards().empty()) gifts_ = place("gifts", ui::newRewardPreview({440, 90}, {.gap = 12}));
    if (gifts_ && !record.rewards().empty()) gifts_->show(GameUtil::toItems(record.rewards(0).list()));
    const bool claimable = !record.status().empty() && record.status(0) == 1;
    claim_->setVisibleEnable(claimable);
    // The stamp and the button take turns: whenever the gift can't be claimed, also when the
    // record has no status at all, the stamp is shown instead.
    setShown({"stamp"}, !claimable);
}

void CelebrationRebateTab::build() {
    auto lines = ui::newColumn(LINE_GAP);
    // One line for each row, in the table's order, so the number of lines follows the table.
    for (const auto& row : gameconfig::jieri_chongzhifanli())
        lines->addItem(ui::newHtmlLabel(HtmlUtil::fromDesign(row.desc()), {.fontSize = 20}));
    place("lines", std::move(lines));
    place("recharge", newPictureButton("#celebration/lijichongzhi.png", celebration::recharge));
}

void CelebrationGiveawayTab::build() {
    ItemList items;
    // Without the row the list stays empty, and the strip is still placed, with nothing in it.
    if (const auto row = gameconfig::jieri_chongzhifangsong().find(GIVEAWAY_STEP))
        for (const auto& item : row->reward_id()) items.push_back(GameUtil::tableItem(item.typeid_, item.num));
    place("gifts", ui::newRewardStrip(items, {.gap = 10}));
    place("recharge", newPictureButton("#celebration/lijichongzhi.png", celebration::recharge));
}
