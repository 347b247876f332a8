// "五折进阶": the least advanced growth line's next stage, bought for recharge diamonds at half price.

#include <cmath>
#include <optional>

#include "config/derived/Growth.h"
#include "features/events/celebration/CelebrationModel.h"
#include "features/serverEvents/merge/HeFuHuoDongController.h"
#include "features/serverEvents/merge/HeFuHuoDongEvents.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "game/animation/Effects.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/hefu_jinjie.h"
#include "tables/itemVO.h"
#include "tables/mount2.h"
#include "ui/controls/ButtonKind.h"

namespace {

// The first two are compared with the growth line's kind, the last two with the type in the mount
// table's row.
constexpr int64_t DEMON_RING = 140, MERIDIAN = 171, MOUNT = 124, WING = 123;
constexpr int64_t HIGH_STAGE = 17, MERIDIAN_POINTS = 8;

/// The table's offer of a growth line's stage, if it has one.
std::optional<gameconfig::hefu_jinjieRow> offerOf(int64_t kind, int64_t stage) {
    const auto rows = gameconfig::hefu_jinjie();
    // A stage is on offer only if both the line and the level match, and the first such row wins.
    const auto row = std::ranges::find_if(rows, [&](const auto& r) { return r.id() == kind && r.level() == stage; });
    if (row == rows.end()) return std::nullopt;
    return *row;
}

}  // namespace

// Follows the model's current line alone, not a purchase already made; it is empty when there is
// no such line or the table has no offer for its stage.
ItemList mergeAdvanceGoods() {
    const auto now = CelebrationModel::getNowJinJieData();
    const auto offer = now ? offerOf(now->item_type, now->order) : std::nullopt;
    return offer ? ItemList{GameUtil::tableItem(offer->goods())} : ItemList{};
}

int64_t nextStageId(int64_t kind, int64_t stage) {
    return kind == DEMON_RING ? kind * 10000 + (stage + 1) * 100 + 1 : kind * 10000 + stage + 1;
}

MeridianFigure meridianFigureOf(int64_t stage, int64_t duan) {
    stage = std::max<int64_t>(stage, 1);
    // From stage 17 on, the duan moves the figure on to later groups: stage 17 with duan 3 counts
    // as 20.
    const int64_t value = stage >= HIGH_STAGE ? HIGH_STAGE + duan : stage;
    // Rounds up to groups of eight that count from 1, so 8 is still in group 1, 9 opens group 2
    // and 20 falls in group 3.
    const int64_t group = (value + MERIDIAN_POINTS - 1) / MERIDIAN_POINTS;
    MeridianFigure figure{.group = group};
    // Stage 10 is in group 2, whose points stand for 9 to 16, so its first two are lit.
    for (int64_t point = 1; point <= MERIDIAN_POINTS; ++point)
        figure.lit.push_back((group - 1) * MERIDIAN_POINTS + point <= stage);
    return figure;
}

namespace {

class JinJieView : public MergePage {
public:
    JinJieView() : MergePage({.layout = "JinJieView"}) {}

protected:
    void build() override {
        // Drawn once from the model's current line, so that the page has content while the reply
        // is on its way. The listener is set up before the request goes out, and the reply draws
        // everything again.
        creatView();
        listen<EventType::RECV_HEFU_JINJIE_INFO_TOC>([this](const moxproto::m_merge_jinjie_info_toc& reply) {
            sale_ = reply;
            creatView();
        });
        HeFuHuoDongController::m_merge_jinjie_info_tos();
    }

private:
    // Rebuilds the whole content instead of updating it: the old subtree goes first, so that
    // figure, prices and button of an earlier state don't remain under the new ones.
    void creatView() {
        ui::removeSelf(content_);
        auto& content = place("content", ui::newView("JinJieView.offer"));
        content_ = &content;
        const auto now = CelebrationModel::getNowJinJieData();
        // A purchase in the reply pins the page to the line and stage bought, whatever line the
        // model now names. Without one, the model's line is shown.
        const bool bought = sale_.jinjie_id() > 0;
        const int64_t kind = bought ? sale_.jinjie_id() : now ? now->item_type : 0;
        const int64_t stage = bought ? sale_.jinjie_level() : now ? now->order : 0;
        // Neither a purchase nor a current line: the content stays empty.
        if (kind == 0) return;
        const int64_t next = nextStageId(kind, stage);
        // The stage's row by its item id, the key that the derived index gives the table.
        showFigure(content, kind, stage, gameconfig::mount2ById().find(next));
        content.setPicture("word", "#heFuHuoDong/word_" + std::to_string(kind) + ".png");
        content.setPicture("from", "#heFuHuoDong/xianjie_" + std::to_string(stage) + ".png");
        content.setPicture("to", "#heFuHuoDong/zhi_" + std::to_string(stage + 1) + ".png");
        const auto offer = offerOf(kind, stage);
        // Without an offer the figure and the stage pictures remain, but goods, price and button
        // are left out.
        if (!offer) return;
        content.place("goods", ui::newGoodsIcon(GameUtil::tableItem(offer->goods())));
        content.setPicture("discount", "#heFuHuoDong/5.png");
        content.setText("price", std::to_string(offer->sale()) + "充值钻石", ui::color::yellow1);
        // Kind and stage are captured by value, because the tap comes after this call has
        // returned.
        auto& buy = content.place("buy", ui::newYellow1Button(bought ? "已购买" : "立即购买", [kind, stage] {
                                      HeFuHuoDongController::m_merge_jinjie_buy_tos(kind, stage);
                                  }));
        buy.kind(ButtonKind::Buys).setGrey(bought);
    }

    // The mount row may be null; the meridian then counts duan 0, and other lines use the plain
    // effect name.
    static void showFigure(BaseLayer& content, int64_t kind, int64_t stage, const gameconfig::mount2Row* mount) {
        auto& stageNode = content.place("figure", ui::newNode());
        if (kind == MERIDIAN) {
            const auto figure = meridianFigureOf(stage, mount ? mount->duan() : 0);
            auto& meridian = content.place("meridian", ui::newView("JinJieView.meridian"));
            meridian.setScale(0.8f);
            meridian.setPicture("body", "#heFuHuoDong/xl" + std::to_string(figure.group) + ".png");
            // The layout's points are named from 1 while the vector counts from 0.
            for (size_t point = 0; point < figure.lit.size(); ++point)
                meridian.setPicture("point" + std::to_string(point + 1),
                                    figure.lit[point] ? "#heFuHuoDong/y2.png" : "#heFuHuoDong/y1.png");
            return;
        }
        const auto item = gameconfig::itemVO().find(nextStageId(kind, stage));
        if (!item || item->s5picName().empty()) return;
        // The suffix depends on the type in the mount row, not on the growth line's kind.
        const bool secondLook = mount && (mount->type() == MOUNT || mount->type() == WING);
        AnimationManager::showEffect(item->s5picName() + (secondLook ? "_1" : ""), stageNode);
    }

    // The last reply, kept because creatView reads it on each redraw; until one arrives it names
    // no purchase.
    moxproto::m_merge_jinjie_info_toc sale_;
    Handle<BaseLayer> content_;
};

}  // namespace

std::unique_ptr<MergePage> newJinJieView() {
    return Node::make<JinJieView>();
}
