/*
 * Draws the boss score page: ten stars a page, the summed bonuses and the price of the next level.
 * `build` asks the server for the level; once the model has it, `onLevel` copies it and rebuilds
 * the rest from that copy. A tap on a star or the button changes no level itself but sends a
 * request, and the page follows when the model's level is set again. A change of the boss points
 * also rebuilds the pages, because the glow of the next star depends on them.
 */
#include "features/bosses/bossScore/BossScoreView.h"

#include <cmath>

#include <fmt/format.h>

#include "base/Text.h"
#include "engine/Action.h"
#include "features/bosses/BossEvents.h"
#include "features/bosses/BossLooks.h"
#include "features/bosses/bossScore/BossScoreModel.h"
#include "features/inventory/exchange/ExchangeEvents.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/animation/Effects.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/Angles.h"
#include "game/util/Names.h"
#include "proto/boss_score.send.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "tables/shop2.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/PageView.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/text/HtmlUtil.h"

namespace {

constexpr int LEVELS_A_PAGE = 10;
// The goods offered for purchase when the points fall short.
constexpr int64_t SCORE_SCROLL_GOODS = 2001053;
constexpr int64_t BOSS_SCORE_VIEW_HELP_TEXT_ID = 45;
constexpr float LINE_THICKNESS = 11;
constexpr float SUCCESS_SECONDS = 0.5;
constexpr float SUCCESS_HEIGHT = 300;
constexpr const char* KIND_NAMES[] = {"青龙", "白虎", "朱雀", "玄武"};
constexpr const char* CLASS_ATTRS[] = {"攻击", "仙力", "巫力"};
constexpr const char* ATTR_LABELS[] = {"攻击：", "仙力：", "巫力：", "防御：", "魔防：", "战斗力："};

BossScoreModel& bossScoreViewModel() {
    return BossScoreModel::getInstance();
}

// Points not yet told count as 0, so prices above 0 show as unmet until they arrive.
int64_t bossPoints() {
    return ExchangeShopModel::getInstance().getBossScore().value_or(0);
}

// The four kinds repeat: pages 1 to 4 give 1 to 4, and page 5 gives 1 again. Pages count from 1.
int kindOf(int page) {
    return (page - 1) % 4 + 1;
}

// The number of pages up to the one that holds the next level: level 9 gives 19 / 10 = 1, level 10
// gives 20 / 10 = 2.
int pagesFor(int64_t level) {
    return static_cast<int>((level + 1 + LEVELS_A_PAGE - 1) / LEVELS_A_PAGE);
}

// A class outside 1 to 3 takes the first name, which keeps the index inside the array.
std::string classAttrName() {
    const int category = myRole().category();
    return category >= 1 && category <= 3 ? CLASS_ATTRS[category - 1] : CLASS_ATTRS[0];
}

Markup tipLine(const std::string& caption, const std::string& value, Color color) {
    return HtmlUtil::colored(caption, ui::color::white) + HtmlUtil::colored(value, color);
}

// `page` only chooses the kind's name. For a level without a table row, the tip still has its
// title and its state.
Markup tipOf(int64_t level, int page, int64_t activated) {
    const auto row = BossScoreModel::getDataByLevel(level);
    std::vector<Markup> lines{
        HtmlUtil::colored(fmt::format("{}[{}]", KIND_NAMES[kindOf(page) - 1], level), ui::color::yellow)};
    if (row) {
        if (row->attack() > 0)
            lines.push_back(tipLine(classAttrName() + ":", "+" + text::number(row->attack()), ui::color::green));
        if (row->defence() > 0) lines.push_back(tipLine("防御:", "+" + text::number(row->defence()), ui::color::green));
        if (row->mofang() > 0) lines.push_back(tipLine("魔防:", "+" + text::number(row->mofang()), ui::color::green));
        // Tier and points are listed even when they are 0, unlike the bonuses above; their colour
        // tells whether the role meets them.
        lines.push_back(tipLine("需要转生:", GameUtil::getFlyRaiseName(row->needGrade()),
                                ui::metColor(myRole().grade() >= row->needGrade())));
        lines.push_back(
            tipLine("消耗积分:", text::number(row->needScore()), ui::metColor(bossPoints() >= row->needScore())));
    }
    const bool lit = level <= activated;
    lines.push_back(HtmlUtil::colored(lit ? "【已激活】" : "【未激活】", ui::metColor(lit)));
    return HtmlUtil::lines(lines);
}

void showSuccess() {
    Node& layer = LayerManager::alertLayer();
    // Over the middle of the screen's bottom edge, whatever the layer's scale.
    auto& picture = ui::addChild(layer, ui::newSpr("#bossScore/success.png"),
                                 layer.convertToNodeSpace(VisibleRect::bottom() + Vec2{0, SUCCESS_HEIGHT}));
    picture.runAction(act::sequence(act::delay(SUCCESS_SECONDS), act::removeSelf()));
}

}  // namespace

// The base class is set up before the members, so `look.layout` is read before `look` is moved
// into `look_`.
BossScorePage::BossScorePage(BossScoreLook look)
    // A touch on the page closes a star's tip; one beyond it, on the hall's tabs or its close button, goes to them.
    : BaseLayer({.layout = look.layout, .touches = Touches::Inside}), look_(std::move(look)) {}

void BossScorePage::build() {
    if (!ui::usePlist(*this, "bossScore")) return;
    place("left", ui::newArrow2Button(180, [this] { turnTo(currPageIndex_ - 1); }));
    place("right", ui::newArrow2Button(0, [this] {
              // Before the server's answer `level_` says nothing about the role, so the tap is
              // ignored rather than refused with a toast.
              if (!told_) return;
              // The shown page must be complete: on page 1, level 9 is refused and level 10 may
              // turn.
              if (level_ < currPageIndex_ * LEVELS_A_PAGE) return ui::showTip("当前等级未满，无法查看下一页！");
              turnTo(currPageIndex_ + 1);
          }));
    place("activate", ui::newYellow1Button("激  活", [this] { activate(); })).kind(ButtonKind::Changes);
    place("help", ui::newHelpButton(BOSS_SCORE_VIEW_HELP_TEXT_ID));
    for (int line = 1; line <= 4; ++line) setText(fmt::format("cost{}", line), "", ui::color::def1);
    setText("cost1", "下级消耗积分:");
    setText("cost2", "当前拥有积分:");
    setText("cost3", "消耗元宝:");
    setText("cost4", "拥有元宝:");

    // The level is absent until the server has told it, and `onLevel` must not take that for level
    // 0.
    watch(bossScoreViewModel().level, [this](const std::optional<int64_t>& level) {
        if (level) onLevel();
    });
    watch(ExchangeShopModel::getInstance().update_score, [this](const RoleScore& score) {
        if (score.type == ScoreType::BOSSSCORE && told_) updateCosts();
        createPageView();
    });
    listen<EventType::RECV_BOSS_SCORE_LEVEL_UP_TOC>(showSuccess);
    // Sent last, when the watchers and the listener that handle the answer are in place.
    send::m_boss_score_info_tos();
}

BossScorePage::Check BossScorePage::checkScoreLevelUp() const {
    const auto next = BossScoreModel::getNextLevelData(level_);
    if (!next) return {};
    return {.points = bossPoints() >= next->needScore(),
            .silver = myRole().allSilver() >= next->cost_silver(),
            .grade = myRole().grade() >= next->needGrade()};
}

void BossScorePage::onLevel() {
    // The tip belongs to a star of the page view that is about to be rebuilt.
    clearTipNode();
    told_ = true;
    level_ = bossScoreViewModel().getCurrLevel();
    totalPage_ = pagesFor(level_);
    place("level", ui::newLabelAtlas(text::number(level_), {LEVEL_DIGITS}));
    updateAttrView();
    createPageView();
}

void BossScorePage::updateAttrView() {
    const auto values = BossScoreModel::getAttrValues(level_);
    int line = 0;
    for (size_t entry = 0; entry < values.size(); ++entry) {
        const auto& value = values[entry];
        if (!value) continue;
        // Lines are numbered by the entries present, not by their index. A role of class 2 has its
        // attack from entry 1 on `attr1` and its defence from entry 3 on `attr2`.
        const auto name = fmt::format("attr{}", ++line);
        if (level_ > 0) {
            setText(name, ATTR_LABELS[entry] + ("+" + text::number(*value)), ui::color::def1);
        } else {
            BossLooks::hideIfPlaced(*this, name);
        }
    }
    updateCosts();
}

void BossScorePage::updateCosts() {
    const auto next = BossScoreModel::getNextLevelData(level_);
    if (next) {
        setText("cost1", "下级消耗积分:" + text::number(next->needScore()), ui::color::def1);
        setText("cost3", "消耗元宝:" + text::number(next->cost_silver()));
        get<Label>("cost2").setTextColor(ui::metColor(bossPoints() >= next->needScore()));
        get<Label>("cost4").setTextColor(ui::metColor(myRole().allSilver() >= next->cost_silver()));
    } else {
        setText("cost1", "BOSS积分已是最高等级", ui::color::red);
    }
    // Written without a colour, which leaves standing the one chosen above for met or unmet.
    setText("cost2", "当前拥有积分:" + text::number(bossPoints()));
    setText("cost4", "拥有元宝:" + text::number(myRole().allSilver()));
}

void BossScorePage::createPageView() {
    const bool hasNext = BossScoreModel::getNextLevelData(level_).has_value();
    // While there is a next level, its page is shown. At the last level its own page is: if that
    // were level 20, (20 + 9) / 10 gives page 2, where `pagesFor` would give an empty page 3.
    const int shown = std::max(1, hasNext ? pagesFor(level_) : static_cast<int>((level_ + 9) / LEVELS_A_PAGE));
    totalPage_ = std::max(totalPage_, shown);
    auto& pages = place(
        "pages", ui::newPageTableview({.cell = "BossScoreItem",
                                       .direction = ui::Direction::Horizontal,
                                       .size = look_.pageSize,
                                       .cellSize = look_.pageSize,
                                       .count = totalPage_,
                                       .updateCell = [this](TableCell& cell, int page) { updateItem(cell, page); }}));
    // Renewed at each rebuild, because `turnTo` works on the view placed last.
    pages_ = &pages;
    pages.pageChangedHandler([this](int page) { pageChangedHandler(page); });
    pages.jumpToPage(shown);
    // Called directly after the jump, as in `turnTo`, so the arrows fit the page whether or not
    // the jump itself reports a change.
    pageChangedHandler(shown);
}

void BossScorePage::updateItem(TableCell& cell, int page) {
    const int kind = kindOf(page);
    setPicture("kindPic", fmt::format("#bossScore/kind{}.png", kind));
    const bool glowsNext = checkScoreLevelUp().passes();
    std::vector<Node*> stars;
    for (int i = 1; i <= LEVELS_A_PAGE; ++i) {
        const int64_t level = (page - 1) * LEVELS_A_PAGE + i;
        const bool lit = level <= level_;
        // Names follow the kind, not the level: level 11 on page 2 is `ballBtn11`, while level 41
        // on page 5 is `ballBtn1` again.
        auto& star = cell.place(fmt::format("ballBtn{}", (kind - 1) * LEVELS_A_PAGE + i),
                                ui::newCustomButton(lit ? "#bossScore/ballOn.png" : "#bossScore/ballOff.png"));
        star.onClick([this, level, &star] { onStar(level, star); });
        if (lit) AnimationManager::showEffect("bossScoreLit", star, {.position = look_.glowCentre, .loop = true});
        if (level == level_ + 1) {
            // Drawn above its neighbours, so that they do not cover its glow.
            star.setZOrder(2);
            if (glowsNext)
                AnimationManager::showEffect("bossScoreNext", star, {.position = look_.glowCentre, .loop = true});
        }
        stars.push_back(&star);
    }
    // The bars join the stars in order, each lit when its second star is.
    for (int i = 2; i <= LEVELS_A_PAGE; ++i) {
        // Needs every star placed, because a bar takes its length, middle and angle from the two
        // stars that it joins.
        const Vec2 from = stars[i - 2]->getPosition(), to = stars[i - 1]->getPosition();
        const bool lit = (page - 1) * LEVELS_A_PAGE + i <= level_;
        // Ten stars have nine bars between them: the first bar of kind 2 is 9 + 2 - 1 = `line10`.
        auto& bar = cell.place(fmt::format("line{}", (kind - 1) * 9 + i - 1),
                               ui::new9Spr(lit ? "#bossScore/lineOn.png" : "#bossScore/lineOff.png",
                                           {GameUtil::calculateDist(from, to), LINE_THICKNESS}));
        bar.setPosition((from + to) * 0.5f);
        bar.setRotation(GameUtil::calculateRotateAngle(from, to, -90));
        // Behind the stars, which cover the bar's ends at their centres.
        bar.setZOrder(-1);
    }
}

void BossScorePage::onStar(int level, Node& star) {
    createTips(level, star);
    if (level <= level_) return;
    // The price is not checked here, unlike in `activate`: the request goes out and the server
    // decides.
    if (level == level_ + 1) {
        send::m_boss_score_level_up_tos();
        SystemGuideModule::removeGuideOnViewChild(*this, get<Node>("activate"));
        return;
    }
    ui::showTip("请按顺序激活！");
}

void BossScorePage::activate() {
    const Check check = checkScoreLevelUp();
    // A lack of silver is left to the server to refuse, even if the tier is short too. Points are
    // checked first: with 50 of 100 the goods are offered, whatever the silver.
    if (check.passes() || (check.points && !check.silver)) return send::m_boss_score_level_up_tos();
    if (!check.points) {
        const auto goods = gameconfig::shop2().find(SCORE_SCROLL_GOODS);
        if (goods) openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*goods, true));
        return;
    }
    // Reached only when points and silver are enough, so the tier is what is missing.
    ui::showTip("转生等级不足，请先提升转生等级~");
}

void BossScorePage::turnTo(int page) {
    clearTipNode();
    // `pages_` is null until the first page view is built. An open tip is closed even if the turn
    // is then refused.
    if (page < 1 || page > totalPage_ || !pages_) return;
    pages_->jumpToPage(page);
    pageChangedHandler(page);
}

void BossScorePage::pageChangedHandler(int page) {
    currPageIndex_ = page;
    setShown({"left"}, page > 1);
    // Page 1 keeps its right arrow even when it is the only page, so that a tap can explain why
    // the next one is closed. On page 2 of 2 the arrow is hidden.
    setShown({"right"}, page == 1 || page < totalPage_);
}

void BossScorePage::createTips(int level, Node& star) {
    // At most one tip is open; a tap on another star replaces it.
    clearTipNode();
    // Built first, so that its lines are placed against the tip's own size.
    auto tip = Node::make<BaseLayer>(LayerOptions{.layout = "BossScoreTipView"});
    tip->setHtml("lines", tipOf(level, currPageIndex_, level_));
    // Up and to the right of the star, turned to its other side where the stars' frame ends first: it covers neither
    // the hall's title nor the sums beside the frame.
    const Vec2 at = convertToNodeSpace(star.convertToWorldSpace(star.getContentSize().center()));
    const Size size = tip->getContentSize();
    const Rect frame = get("pagesBg").getBoundingBox();
    // The corner of the tip that stands on the star: 0 lets it grow right or up, 1 left or down.
    // With the star at x 700, a tip 300 wide and the frame ending at 900, 1000 passes the end, so
    // the tip grows left.
    const Vec2 corner{at.x + size.width > frame.right() ? 1.f : 0.f, at.y + size.height > frame.top() ? 1.f : 0.f};
    tip_ = ui::addChild(*this, std::move(tip), at, corner, 10);
}

void BossScorePage::clearTipNode() {
    ui::removeSelf(tip_);
}

void BossScorePage::onTouchEnded(const Touch& touch) {
    // A touch inside the tip leaves it open.
    if (tip_ && !tip_->getWorldBox().contains(touch.location)) clearTipNode();
}

// Points at the activate button when the next level can be had now, and rebuilds the pages in
// either case, so that the next star's glow follows the role's silver. The rebuild also returns to
// the page of the next level.
void BossScorePage::updateSilver() {
    if (BossScoreModel::getNextLevelData(level_) && checkScoreLevelUp().passes()) {
        // On the button's end, the bubble left of the button: at its middle the hand and the bubble's tail would hide
        // the caption that they point at.
        Node& activate = get<Node>("activate");
        SystemGuideModule::addGuideOnViewChild(
            *this, activate, GuideTipOptions{.dir = 5, .bubbleOffset = ui::bubbleLeftOf(activate), .say = "点击激活"},
            AT_BUTTON_END);
    }
    createPageView();
}
