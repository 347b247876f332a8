/*
 * Draws the guild's sacrifice panel, with its cards, threshold bars, rewards and log, and the box
 * in which a reward is claimed. The panel draws what the model already holds, then asks for the
 * current state, and redraws whenever the model signals a change. A reply to a sacrifice comes as
 * an event instead: it adds a log line and starts an effect followed by a flying spark. Until the
 * spark lands, a shared flag keeps the card buttons grey and puts off redrawing the cards, while
 * the total and the bars follow at once.
 */
#include "features/guild/familySacrifice/FamilySacrificeView.h"

#include "base/Text.h"
#include "config/derived/Guild.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/familySacrifice/FamilySacrificeController.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/money/MoneyLabel.h"
#include "tables/family_pay.h"
#include "ui/basics/Stack.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/ProgressBar.h"
#include "ui/lists/ScrollView.h"
#include "ui/notices/GuideTip.h"

namespace {

constexpr int64_t FAMILY_SACRIFICE_VIEW_HELP_TEXT_ID = 134;
constexpr int FAMILY_SACRIFICE_VIEW_SACRIFICE_KINDS = 3;
// The height is the limit beyond which addLogLine() drops the oldest lines.
constexpr float LOG_HEIGHT = 840, LOG_WIDTH = 300;
constexpr float SPARK_SECONDS = 0.5f, SPARK_STAYS = 0.1f;

FamilyModel& familySacrificeViewModel() {
    return FamilyModel::getInstance();
}

/// The threshold rows, lowest first; the panel draws five.
std::vector<gameconfig::family_pointRow> thresholds() {
    auto rows = gameconfig::family_pointList();
    // The stable sort keeps rows with equal points in table order, so a position means the same
    // row in the panel and in the reward box.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.needPoint() < b.needPoint(); });
    // Cut only after sorting, so that the lowest thresholds are the ones kept.
    if (rows.size() > FamilySacrificeView::THRESHOLDS) rows.resize(FamilySacrificeView::THRESHOLDS);
    return rows;
}

// A key the map lacks gives the fallback: a reward the model doesn't list counts as unclaimed and
// out of stock.
template <class Map>
auto valueOr(const Map& map, int64_t key, typename Map::mapped_type fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

bool claimedByMe(int64_t rewardId) {
    return valueOr(familySacrificeViewModel().getSacrificeRewarded(), rewardId, false);
}

bool stockLeft(int64_t rewardId) {
    return valueOr(familySacrificeViewModel().getSacrificeRewards(), rewardId, int64_t{0}) > 0;
}

}  // namespace

std::string FamilySacrificeView::shortNumber(int64_t number) {
    if (number >= 10000) {
        // Whole multiples lose the decimal: 570000 gives 57万, while 38000 gives 3.8万. Other values
        // are rounded to one place.
        if (number % 10000 == 0) return text::number(number / 10000) + "万";
        return fmt::format("{:.1f}万", static_cast<double>(number) / 10000);
    }
    if (number >= 1000) return text::number(static_cast<double>(number) / 1000) + "千";
    return text::number(number);
}

// Gives how full one bar is, from 0 to 100, where a bar spans the points from the threshold before
// it to its own. With thresholds of 100 and 300, a total of 200 fills bar 2 to (200 - 100) / (300
// - 100) = 50.
float FamilySacrificeView::barPercentage(int bar, int64_t total) {
    const auto rows = thresholds();
    // A bar without a row in the table stays empty.
    if (bar < 1 || bar > std::ssize(rows)) return 0;
    // Bars count from 1 and rows from 0, so bar 2 runs from rows[0] to rows[1]; the first starts
    // at zero points.
    const int64_t low = bar == 1 ? 0 : rows[bar - 2].needPoint(), high = rows[bar - 1].needPoint();
    // The test for a full bar has to come first: with two thresholds of 100, a total of 100 gives
    // 100 and 99 gives 0, and neither reaches the division by their difference.
    if (total >= high) return 100;
    if (total <= low || high <= low) return 0;
    return static_cast<float>(total - low) / static_cast<float>(high - low) * 100;
}

Markup FamilySacrificeView::logLine(int64_t kind, const std::string& roleName) {
    const auto row = gameconfig::family_pay().find(kind);
    // An unknown kind gives empty markup, which addLogLine() takes as nothing to add.
    if (!row) return {};
    return HtmlUtil::fill(HtmlUtil::fromDesign(row->showoff()), {roleName, text::number(row->point())});
}

FamilySacrificeView::FamilySacrificeView(const OpenCloseRequest&) : BasePanel({.style = 1}) {}

void FamilySacrificeView::onCloseClickedHandler() {
    openPanel(EventType::OPEN_CLOSE_FAMILY_SACRIFICE_VIEW, {.tag = OpenCloseRequest::Tag::Close});
}

void FamilySacrificeView::build() {
    setTitleTxt("帮派献祭");
    place("help", ui::newHelpButton(FAMILY_SACRIFICE_VIEW_HELP_TEXT_ID));
    for (int kind = 1; kind <= FAMILY_SACRIFICE_VIEW_SACRIFICE_KINDS; ++kind) drawCard(kind);
    auto& logView = place("log", ui::newScrollview());
    logView_ = logView;
    // Both handles have to be set before the loop below, as addLogLine() drops its line while log_
    // is empty.
    log_ = logView.setContent(ui::newColumn(4));
    for (const auto& entry : familySacrificeViewModel().getSacrificeLog()) addLogLine(entry.id(), entry.role_name());
    const auto rows = thresholds();
    auto& strip = place("strip", ui::newNode({600, 24}));
    const float width = strip.getContentSize().width / THRESHOLDS;
    for (int bar = 1; bar <= THRESHOLDS; ++bar) {
        // Each bar is centred in its fifth of the strip: at a width of 600 a fifth is 120, so the
        // centres lie at 60, 180 and so on up to 540. The bars are 6 narrower than that, which
        // leaves a gap between them.
        auto& progress =
            ui::addChild(strip, ui::newProgress({.bar = "#common/bar_red.png"}), {(bar - 0.5f) * width, 12});
        progress.setContentSize({width - 6, 20});
        progress.setName("bar" + text::number(bar));
    }
    // A shorter table gives fewer rewards, though the strip still has all its bars.
    for (int i = 1; i <= std::ssize(rows); ++i) {
        const auto& row = rows[i - 1];
        auto& item =
            place("reward" + text::number(i), Node::make<GoodsItem>(nullptr, GoodsItemOptions{.isShowNum = true}));
        const auto items = row.reward();
        if (!items.empty()) item.setItem(items.front());
        item.setClickCallback([i, &item](const GoodsPtr&) {
            // The pointer goes at the first tap; drawProgress() puts it back if the reward is
            // still there to claim at the next change.
            if (Node* guide = item.getChildByName("guide")) guide->removeFromParent();
            FamilySacrificeController::getInstance().openReward(i);
        });
        setText("need" + text::number(i), text::number(row.needPoint()));
    }
    // The total moves even while the spark flies, but the cards wait, and are redrawn when it
    // lands.
    watch(familySacrificeViewModel().sacrificeChange, [this] {
        drawProgress();
        if (!animating_) drawCards();
    });
    listen<EventType::UPDATE_SACRIFICE_LOG>(
        [this](const moxproto::m_family_consume_pay_toc& reply) { sacrificed(reply); });
    // Needs the strip and the reward cells made above, which it looks up by name.
    drawProgress();
    // Sent last, when the watcher that shows the answer is in place.
    FamilyController::m_family_consume_info_tos();
}

void FamilySacrificeView::drawCards() {
    for (int kind = 1; kind <= FAMILY_SACRIFICE_VIEW_SACRIFICE_KINDS; ++kind) drawCard(kind);
}

void FamilySacrificeView::drawCard(int kind) {
    const auto row = gameconfig::family_pay().find(kind);
    const std::string name = "card" + text::number(kind);
    if (!row) return;
    // Redraws come through here too, so the card and its button are kept by name and only updated.
    auto& card = placeOnce(name, [] { return ui::newView("FamilySacrificeView.card"); });
    card.setPicture("kind", "#familySacrifice/kind" + text::number(kind) + ".png");
    card.setPicture("name", "#familySacrifice/name" + text::number(kind) + ".png");
    card.setText("gain", "+" + shortNumber(row->gongxian()) + "帮派贡献", ui::color::green);
    card.setText("points", "+" + text::number(row->point()) + "神魂", ui::color::yellow);
    card.setText("costCaption", "消耗");
    card.place("cost", ui::newMoneyLabel(gameconfig::familyPayCurrency(row->id()), row->pay()));
    // A kind the model has no count for shows 0 in red, with a grey button.
    const int64_t left = valueOr(familySacrificeViewModel().getSacrificeLeftTime(), kind, int64_t{0});
    card.setText("leftCaption", "剩余次数：");
    card.setText("left", text::number(left), left > 0 ? ui::color::green : ui::color::red);
    card.placeOnce("go",
                   [kind] {
                       return ui::newGreen3Button("献祭", [kind] { FamilyController::m_family_consume_pay_tos(kind); });
                   })
        .setGrey(left <= 0 || animating_);
}

void FamilySacrificeView::drawProgress() {
    const int64_t total = familySacrificeViewModel().getSacrificeTotal();
    setText("total", text::number(total));
    auto& strip = get<Node>("strip");
    for (int bar = 1; bar <= THRESHOLDS; ++bar)
        if (auto* progress = dynamic_cast<ProgressBar*>(strip.getChildByName("bar" + text::number(bar))))
            progress->setPercentage(barPercentage(bar, total));
    const auto rows = thresholds();
    bool guided = false;
    for (int i = 1; i <= std::ssize(rows); ++i) {
        auto& item = get<GoodsItem>("reward" + text::number(i));
        const int64_t id = rows[i - 1].id();
        // Reaching a threshold exactly is enough: a total of 100000 meets a need of 100000.
        const bool mine = claimedByMe(id), left = stockLeft(id), reached = total >= rows[i - 1].needPoint();
        setPicture("taken" + text::number(i), "#familySacrifice/taken.png");
        setShown({"taken" + text::number(i)}, mine);
        // The points don't matter here: a reward not yet reached can still be tapped to see what
        // it holds, and its box greys the claim button.
        item.setClickEnable(!mine && left);
        item.setGrey(mine || !left);
        item.setNotShowEff(!(reached && !mine && left));
        // The old pointer is taken off every cell at each redraw, so that it can move on once a
        // reward is claimed or runs out.
        if (Node* guide = item.getChildByName("guide")) guide->removeFromParent();
        // Rows run from the lowest threshold up, so the pointer goes to the lowest reward that can
        // be claimed, and to that one alone.
        if (!guided && reached && left && !mine) {
            guided = true;
            // Raised clear of the points below the cell, which overlap its foot.
            constexpr float GUIDE_RAISE = 20;
            ui::pointAtCell(item, {.dir = 3, .say = "点击领取", .isTouchEnable = true}, GUIDE_RAISE).setName("guide");
        }
    }
}

void FamilySacrificeView::addLogLine(int64_t kind, const std::string& roleName) {
    const Markup line = logLine(kind, roleName);
    if (line.str().empty() || !log_) return;
    log_->addItem(ui::newHtmlLabel(line, {.width = LOG_WIDTH, .fontSize = 18}));
    // The oldest lines go first until the rest fit. One line is kept even if it alone is too tall,
    // so the newest is never removed.
    while (log_->getContentSize().height > LOG_HEIGHT && log_->getChildrenCount() > 1)
        log_->removeItem(*log_->getChildren().front());
    // The log grows at its foot, where the newest sacrifice, the player's own among them, has to be seen.
    if (logView_) logView_->scrollToBottom();
}

// Finds where on the strip the total now stands, in the coordinates of the strip's parent, as the
// target for the spark.
Vec2 FamilySacrificeView::reachedPoint() {
    const auto& strip = get<Node>("strip");
    float fraction = 0;
    // Adds up the bars as fractions: fills of 100, 50, 0, 0 and 0 make 1.5, and 1.5 / 5 puts the
    // point at 0.3 of the strip's width.
    for (int bar = 1; bar <= THRESHOLDS; ++bar)
        fraction += barPercentage(bar, familySacrificeViewModel().getSacrificeTotal()) / 100;
    const Size size = strip.getContentSize();
    // The position is that of the anchor point, so the anchor's share of the size is taken off
    // first to reach the lower left corner.
    return strip.getPosition() - Vec2{size.width * strip.getAnchorPoint().x, size.height * strip.getAnchorPoint().y} +
           Vec2{size.width * fraction / THRESHOLDS, size.height / 2};
}

void FamilySacrificeView::sacrificed(const moxproto::m_family_consume_pay_toc& reply) {
    // The reply concerns the player's own sacrifice, so the line takes the name from the own role.
    addLogLine(reply.id(), myRole().role_name());
    // Set before the effect starts, so that a state arriving meanwhile doesn't light the buttons
    // again.
    animating_ = true;
    // The buttons are greyed directly, because the cards aren't redrawn until the spark has
    // landed.
    for (int kind = 1; kind <= FAMILY_SACRIFICE_VIEW_SACRIFICE_KINDS; ++kind)
        if (auto* card = find<BaseLayer>("card" + text::number(kind)))
            if (auto* go = card->find<UIButton>("go")) go->setGrey(true);
    auto& statue = get<Node>("statue");
    AnimationManager::showEffect(
        "xianji", *this,
        {.position = statue.getPosition(),
         .loop = false,
         .zOrder = 3,
         .endCallBack = [this, from = statue.getPosition()] {
             auto& spark = addChild(ui::newSpr("#familySacrifice/spark.png"));
             spark.setPosition(from);
             spark.setZOrder(4);
             // Worked out when the effect ends rather than when it starts, so a new total that
             // arrived in between moves the target.
             const Vec2 to = reachedPoint();
             const Vec2 rise{0, 160};
             // Both control points lie 160 above the ends, which makes the spark fly in an arc.
             spark.runAction(act::sequence(act::bezierTo(SPARK_SECONDS, from + rise, to + rise, to),
                                           act::delay(SPARK_STAYS), act::call([this] {
                                               // Cleared before the redraw, since drawCard() reads
                                               // the flag to decide whether a button is grey.
                                               animating_ = false;
                                               drawCards();
                                           }),
                                           act::removeSelf()));
         }});
}

FamilySacrificeRewardView::FamilySacrificeRewardView(const OpenCloseRequest& request) : BasePanel({.style = 3}) {
    // A request without an index means the first threshold, and others are held between 1 and 5.
    position_ = std::clamp(request.index.value_or(1), 1, FamilySacrificeView::THRESHOLDS);
}

void FamilySacrificeRewardView::build() {
    const auto rows = thresholds();
    // The table may have fewer rows than the clamp allows; the box then stays without content.
    if (position_ > std::ssize(rows)) return;
    const auto& row = rows[position_ - 1];
    setTitleTxt("帮派献祭");
    setText("caption", "奖励：");
    auto& items = place("items", ui::newScrollview({.direction = ui::Direction::Horizontal}));
    items.setContent(ui::newRewardStrip(row.reward()));
    place("cancel", ui::newYellow1Button("取 消", [this] { close(); }));
    // The button is grey while the total is below the row's points, the counterpart of the reached
    // test in drawProgress().
    place("claim", ui::newGreen1Button("领 取",
                                       [this, position = position_] {
                                           FamilyController::m_family_consume_reward_tos(position);
                                           // The box closes without waiting for the answer; the
                                           // panel changes when the model next signals.
                                           close();
                                       }))
        .kind(ButtonKind::Claims)
        .setGrey(familySacrificeViewModel().getSacrificeTotal() < row.needPoint());
}
