#include "features/festival/prayer/QueQiaoHuiView.h"

#include "config/codes/PrayerOperations.h"
#include "engine/Action.h"
#include "engine/ClippingNode.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "game/animation/AnimationConstants.h"
#include "game/animation/Figures.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/jieri_qifu.send.h"
#include "runtime/state/GameGlobal.h"

namespace {

constexpr int64_t PRESS_INTERVAL = 1;
constexpr float LEFT_START = 58.5f, RIGHT_START = 897.5f, FIGURE_Y = 285, HEART_Y = 390, MIDDLE_X = 478;
constexpr float QUE_QIAO_HUI_VIEW_BAR_HEIGHT = 40, HEART_RISE = 60, HEART_SECONDS = 1.2f;

MiscActivityModel& queQiaoHuiViewModel() {
    return MiscActivityModel::getInstance();
}

/// The two who walk the bridge: the cowherd from the left, the weaver from the right, both in festive dress.
struct Walker {
    const char* name;
    int category, sex;
    /// Facing along the bridge, and facing each other once they have met.
    int walking, meeting;
};
constexpr Walker COWHERD{.name = "cowherd", .category = 1, .sex = 1, .walking = 2, .meeting = 3};
constexpr Walker WEAVER{.name = "weaver", .category = 2, .sex = 2, .walking = 6, .meeting = 5};
constexpr int64_t FESTIVE_CLOTHES = 5020044;
constexpr int FIGURE_Z = 2;

/// Stands the walker at `at` in the panel, made at its first drawing and turned on later ones.
void standWalker(Node& panel, Handle<Animations>& figure, const Walker& walker, Vec2 at, bool reached) {
    const int dir = reached ? walker.meeting : walker.walking;
    if (!figure) {
        auto made = ui::createPlayer(walker.category, walker.sex, {.clothes = FESTIVE_CLOTHES}, dir);
        made->setTouchEnabled(false);
        made->setName(walker.name);
        figure = ui::addChild(panel, std::move(made), at, anchor::BOTTOM, FIGURE_Z);
    }
    figure->setPosition(at);
    if (reached) figure->startPlay(AnimationManager::ACTION_STAND, dir);
}

/// A heart that rises once above a figure and goes.
std::unique_ptr<Node> risingHeart() {
    auto heart = ui::newSpr("#queqiaohui/heart.png");
    heart->runAction(act::sequence(
        act::parallel(act::moveBy(HEART_SECONDS, {0, HEART_RISE}), act::fadeOut(HEART_SECONDS)), act::removeSelf()));
    return heart;
}

}  // namespace

void QueQiaoHuiView::build() {
    setTitleTxt("鹊 桥 会");
    place("claim", ui::newGreen1Button("领 取", [] { send::m_jieri_qifu_tos(PRAYER_CLAIM); }));
    place("prayOnce", ui::newYellow1Button("祈福1次", [this] { pray(PRAY_ONCE, lastOne_); }));
    place("prayTen", ui::newYellow1Button("祈福10次", [this] { pray(PRAY_TEN, lastTen_); }));
    leftFill_ = place("leftFill", ClippingNode::create({0, QUE_QIAO_HUI_VIEW_BAR_HEIGHT}));
    ui::addChild(*leftFill_, ui::newSpr("#queqiaohui/bar.png"), {0, 0}, anchor::BOTTOM_LEFT);
    rightFill_ = place("rightFill", ClippingNode::create({0, QUE_QIAO_HUI_VIEW_BAR_HEIGHT}));
    // The right half is the bar seen from its other end: it fills from the right, towards the middle.
    ui::addChild(*rightFill_, ui::newSpr("#queqiaohui/bar.png"), {0, 0}, anchor::BOTTOM_RIGHT);
    watch(queQiaoHuiViewModel().que_qiao_hui_info, &QueQiaoHuiView::refresh);
    refresh();
    // Opened before the prayer has been told, it asks.
    if (queQiaoHuiViewModel().getQueQiaoHuiInfo().target() == 0) send::m_jieri_qifu_info_tos();
}

void QueQiaoHuiView::pray(int type, int64_t& lastPress) {
    const int64_t now = gameGlobal().serverTime;
    if (now - lastPress < PRESS_INTERVAL) return ui::showTip("操作太频繁了，请稍候！");
    lastPress = now;
    send::m_jieri_qifu_tos(type);
}

void QueQiaoHuiView::refresh() {
    const auto& record = queQiaoHuiViewModel().getQueQiaoHuiInfo();
    // A target of 0 is none yet: nothing is reached.
    const bool reached = record.target() > 0 && record.time() >= record.target();
    const double ratio = reached ? 1.0
                         : record.target() > 0
                             ? static_cast<double>(record.time()) / static_cast<double>(record.target())
                             : 0.0;
    const float width = BRIDGE_WIDTH * static_cast<float>(std::clamp(ratio, 0.0, 1.0));

    // The left half fills from its outer end towards the middle; the right half is its mirror.
    leftFill_->setContentSize({width, QUE_QIAO_HUI_VIEW_BAR_HEIGHT});
    rightFill_->setContentSize({width, QUE_QIAO_HUI_VIEW_BAR_HEIGHT});
    rightFill_->setPositionX(RIGHT_START - width);
    if (auto* bar = rightFill_->getChildren().empty() ? nullptr : rightFill_->getChildren().front()) {
        bar->setPositionX(width);
    }
    const Vec2 left{LEFT_START + width, FIGURE_Y}, right{RIGHT_START - width, FIGURE_Y};
    standWalker(*this, leftFigure_, COWHERD, left, reached);
    standWalker(*this, rightFigure_, WEAVER, right, reached);

    if (!reached && drawn_) {
        ui::removeSelf(leftHeart_);
        ui::removeSelf(rightHeart_);
        leftHeart_ = ui::addChild(*this, risingHeart(), {left.x, HEART_Y}, anchor::CENTER, 3);
        rightHeart_ = ui::addChild(*this, risingHeart(), {right.x, HEART_Y}, anchor::CENTER, 3);
    }
    if (reached) {
        ui::removeSelf(leftHeart_);
        ui::removeSelf(rightHeart_);
        if (!middleHeart_) {
            auto heart = ui::newSpr("#queqiaohui/heart.png");
            heart->runAction(act::repeatForever(act::sequence(act::scaleTo(0.6f, 1.2f), act::scaleTo(0.6f, 1))));
            middleHeart_ = ui::addChild(*this, std::move(heart), {MIDDLE_X, HEART_Y}, anchor::CENTER, 3);
        }
    }
    drawn_ = drawn_ || record.target() > 0;
    setText("progress", fmt::format("祈福进度：{} / {}", record.time(), record.target()));
    setText("target", std::to_string(record.target()), ui::color::yellow);
    setText("gold1", std::to_string(record.gold1()));
    setText("gold2", std::to_string(record.gold2()));
    if (record.item_id() != shownItem_) {
        shownItem_ = record.item_id();
        place("reward", ui::newGoodsIcon(GameUtil::tableItem(shownItem_)));
    }
    auto& claim = get<UIButton>("claim");
    const bool claimable = reached && !record.is_reward();
    claim.setGrey(!claimable);
}
