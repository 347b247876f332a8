#include "game/widgets/tip/GoodsTip.h"

#include <deque>
#include <unordered_set>

#include "base/Log.h"
#include "base/Singleton.h"
#include "engine/IdleWork.h"
#include "engine/Label.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "game/items/WornModel.h"
#include "game/widgets/tip/GoodsTipConfig.h"
#include "game/widgets/tip/TipPanel.h"
#include "runtime/Hook.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/DataGlobal.h"
#include "ui/basics/Atlases.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/BackKey.h"

namespace {

constexpr int TIP_Z = 9999;
/// The atlas of every tip's frames, titles and marks.
constexpr const char* TIP_ATLAS = "goodsBackground";
constexpr uint8_t DIM_OPACITY = 200;
/// How far the main panel stands right of the centre to make room at its left.
constexpr float COMPARISON_SHIFT = 140, SHOWCASE_SHIFT = 119;
constexpr float BUTTON_PITCH = 48, CONTEXT_BUTTON_PITCH = 46, LOWEST_BUTTON_Y = 23, BUTTON_GAP = 4;

GoodsPtr comparedWith(const GoodsModel& goods) {
    if (!goods.isEquipGoods() || goods.isChildrenEquip() || goods.p_goods().loadposition != 0) return nullptr;
    return WornModel::getInstance().getEquipModelOnSameLoadposition(goods);
}

}  // namespace

/// The whole tip, with its origin at the screen's centre: the item's panel with its buttons, the worn piece's panel or
/// the showcase at its left, and the veil that takes every other touch.
class GoodsTipView : public BaseLayer {
public:
    GoodsTipView(GoodsPtr goods, GoodsTipOptions options)
        : BaseLayer({.touches = Touches::Everywhere}),
          original_(std::move(goods)),
          goods_(GoodsTip::copyOf(*original_)),
          options_(std::move(options)) {}

private:
    void build() override {
        ui::usePlist(*this, TIP_ATLAS);
        ui::dimScreenBehind(*this, DIM_OPACITY);
        // It opens beside the panels, not among them: the back key closes the tip, not the panel under it.
        ui::closeOnBackKey(*this, [this] { closeTip(); });

        const GoodsPtr worn = options_.noCompare ? nullptr : comparedWith(*goods_);
        auto& main = addPanel("mainTip", goods_, {.isGuildDepot = options_.isGuildDepot, .comparedWith = worn});
        main.setAnchorPoint(anchor::CENTER);
        if (worn) {
            main.setPositionX(COMPARISON_SHIFT);
            auto& compare = addPanel("compareTip1", GoodsTip::copyOf(*worn), {.isCompareTip = true});
            compare.setAnchorPoint(anchor::RIGHT);
            compare.setPositionX(COMPARISON_SHIFT - main.getWidth() / 2);
        } else if (!goods_->itemConfig().tipsshow().empty()) {
            main.setPositionX(SHOWCASE_SHIFT);
            main.addShowcase();
        }
        addButtons(main);
    }

    void onEnter() override { showBlackLayer(false); }
    void onExit() override { showBlackLayer(true); }

    static void showBlackLayer(bool shown) {
        if (const auto& layer = dataGlobal().blackLayer) layer->setVisible(shown);
    }

    TipPanel& addPanel(const char* name, GoodsPtr goods, TipPanelOptions options) {
        options.onClose = [this] { closeTip(); };
        auto& panel = add<TipPanel>(std::move(goods), std::move(options));
        panel.setName(name);
        return panel;
    }

    void closeTip() { removeFromParent(); }

    void addButtons(Node& panel) {
        const auto buttons = options_.hideButtons ? GoodsTipButtons{} : GoodsTipConfig::buttonsFor(*goods_);
        Node& column = ui::addChild(panel, ui::newNode(), {panel.getWidth() + BUTTON_GAP, 0});
        column.setName("tipButtons");
        float y = LOWEST_BUTTON_Y + BUTTON_PITCH * (std::ssize(buttons) + std::ssize(options_.extraButtons) - 1);
        for (const GoodsTipButton& entry : buttons) {
            auto& button = addButton(column, ui::newTipButton(entry.labelName), y, entry.action);
            button.setTextColor(ui::color::yellow1);
            if (callHook(entry.isShowGuideFn)) ui::pointAtRightEnd(button, {.dir = 1, .say = entry.guideText});
            y -= CONTEXT_BUTTON_PITCH;
        }
        for (const GoodsTipExtraButton& entry : options_.extraButtons) {
            auto face = entry.label.empty() ? ui::newCustomButton("#common/" + entry.picture + ".png")
                                            : ui::newTipButton(entry.label);
            auto& button = addButton(column, std::move(face), y, entry.onClick);
            if (callHook(entry.isShowGuide)) ui::pointAtRightEnd(button, {.dir = 2, .say = entry.guideText});
            y -= BUTTON_PITCH;
        }
    }

    UIButton& addButton(Node& column, ui::ButtonPtr button, float y, GoodsTipButton::Action action) {
        button->onClick([this, action = std::move(action)] {
            const Handle<GoodsTipView> self(*this);
            callHook(action, actedOn());
            if (self) closeTip();
        });
        const float x = button->getWidth() / 2;
        return ui::addChild(column, std::move(button), {x, y});
    }

    /// A cell's model may have taken other goods since the tip opened; those must not be sold in place of the shown.
    GoodsPtr actedOn() const {
        return original_->id() == goods_->id() && original_->typeId() == goods_->typeId() ? original_ : goods_;
    }

    GoodsPtr original_;
    GoodsPtr goods_;
    GoodsTipOptions options_;
};

void GoodsTip::showGoodsTip(const GoodsPtr& goods, const GoodsTipOptions& options) {
    if (!goods) return;
    if (!goods->hasConfig()) {
        gprint("goodstip传入的参数不对 model.itemConfig 不是table");
        return;
    }
    Node& parent = options.parent   ? *options.parent
                   : options.opener ? LayerManager::layerAbove(*options.opener)
                                    : LayerManager::windowLayer();
    ui::addChild(parent, Node::make<GoodsTipView>(goods, options), parent.convertToNodeSpace(VisibleRect::center()),
                 anchor::CENTER, TIP_Z);
}

namespace {

/// The tips of the goods cells on screen, built off the screen one at a time in spare time (`prepareAhead`).
class TipsAhead : public Singleton<TipsAhead>, public Owner {
public:
    void add(Node& cell, const GoodsPtr& goods) {
        wantAtlas();
        wantShowcase(goods);
        if (!goods || goods->typeId() == 0 || prepared_.contains(goods->typeId())) return;
        // A full bag offers hundreds of cells: the first ones are those shown first, and a long wait is let go.
        if (waiting_.size() >= MOST_WAITING) return;
        waiting_.push_back({cell, goods});
        if (scheduled_) return;
        scheduled_ = true;
        IdleWork::add(*this, [this] { return scheduled_ = prepareNext(); });
    }

    size_t preparedCount() const { return prepared_.size(); }

private:
    static constexpr size_t MOST_WAITING = 64;

    struct Waiting {
        Handle<Node> cell;
        GoodsPtr goods;
    };

    /// The tips' atlas decoded ahead while a cell is shown: a tip is drawn whole in the tap's frame.
    void wantAtlas() {
        if (atlas_.empty()) atlas_ = ui::atlasTexture(TIP_ATLAS);
        if (!atlas_.empty()) TextureCache::getInstance().want(atlas_);
    }

    /// The sheets of the figure or effect that the tip stands beside its panel, decoded ahead while the cell is shown:
    /// its first frame shows them without waiting for them.
    static void wantShowcase(const GoodsPtr& goods) {
        if (!goods || !goods->hasConfig()) return;
        if (goods->itemConfig().tipsshow().empty() || comparedWith(*goods)) return;
        for (const std::string& sheet : GoodsTip::showcaseSheets(goods->itemConfig()))
            TextureCache::getInstance().want(sheet);
    }

    /// Prepares the next tip whose cell is still shown; false once none waits.
    bool prepareNext() {
        wantAtlas();
        while (!waiting_.empty()) {
            const Waiting next = std::move(waiting_.front());
            waiting_.pop_front();
            // Only the window's frames draw what is decoded ahead; a test's or the gallery's build in the frame.
            if (!Stage::getInstance().decodesInBackground()) continue;
            if (!next.cell || !next.cell->isShown() || !next.goods->hasConfig()) continue;
            if (!prepared_.insert(next.goods->typeId()).second) continue;
            prepare(next.goods);
            break;
        }
        return !waiting_.empty();
    }

    /// The tip that a tap would open, built and let go: its words' glyphs are asked for as its labels would draw them.
    static void prepare(const GoodsPtr& goods) {
        const auto tip = Node::make<GoodsTipView>(goods, GoodsTipOptions{});
        tip->forEachNode([](Node& node) {
            if (const auto* label = dynamic_cast<const Label*>(&node))
                Label::prepareAhead(label->getText(), label->getStyle());
        });
    }

    std::deque<Waiting> waiting_;
    std::unordered_set<int64_t> prepared_;
    std::string atlas_;
    bool scheduled_ = false;
};

}  // namespace

void GoodsTip::prepareAhead(Node& cell, const GoodsPtr& goods) {
    TipsAhead::getInstance().add(cell, goods);
}

size_t GoodsTip::preparedAheadCount() {
    const TipsAhead* ahead = TipsAhead::existing();
    return ahead ? ahead->preparedCount() : 0;
}
