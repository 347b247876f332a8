/*
 * Builds the panel of an item's tip: background effects, head, scrolling content, bottom strip and
 * close button. setSizeOfTips divides the height by the type of item; the constructor takes the
 * panel's size from it and build the rest, so both have to ask with the same item and the same
 * isGuildDepot. The recycle rows drawn in the strip are the very ones counted for its height, as
 * both come from recycleRowsOf. The showcase is separate: build does not add it, and addShowcase
 * and showcaseSheets both read it through showcaseOf.
 */
#include "game/widgets/tip/TipPanel.h"

#include "base/Text.h"
#include "config/derived/Collections.h"
#include "config/derived/ServerOpening.h"
#include "game/animation/AnimationDescriptor.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/Effects.h"
#include "game/animation/TitleEffect.h"
#include "game/role/RoleModel.h"
#include "game/widgets/money/MoneyLabel.h"
#include "game/widgets/tip/TipSections.h"
#include "tables/equipRecycle.h"
#include "ui/lists/ScrollView.h"

namespace GoodsTip {
namespace {

constexpr float PANEL_WIDTH = 385;
constexpr float SCROLL_WIDTH = PANEL_WIDTH - 8;
constexpr float RECYCLE_ROW_HEIGHT = 28;
constexpr int64_t TITLE_ITEM_KIND = 220;

struct RecycleRow {
    const char* picture;
    std::string text;
};

std::vector<RecycleRow> recycleRowsOf(const GoodsModel& goods) {
    std::vector<RecycleRow> rows;
    // Each of the three tables adds at most one row, so an item ends up with none to three: first
    // the stones, then the diamonds of the two recycle tables.
    if (const auto row = gameconfig::equipRecycle().find(goods.typeId()))
        rows.push_back({"#background/title_huishou.png", text::number(row->strong()) + "强化石"});
    const auto addDiamonds = [&](const auto* row) {
        if (row) rows.push_back({"#background/title_zshuishou.png", text::number(row->gold().num) + "钻石"});
    };
    addDiamonds(gameconfig::open_recycle_forever2().find(goods.typeId()));
    addDiamonds(gameconfig::open_recycle_single2().find(goods.typeId()));
    return rows;
}

void addRecycleRows(BaseLayer& strip, const GoodsModel& goods) {
    Node& rows = strip.place("recycle", ui::newNode());
    float y = 0;
    for (const auto& row : recycleRowsOf(goods)) {
        auto line = ui::newRow(4, ui::newSpr(row.picture), ui::newLabel(row.text, FONT_SIZE, TIP_YELLOW));
        ui::addChild(rows, std::move(line), {0, y}, anchor::LEFT);
        // y grows upwards, so the rows lie at 0, -28 and -56.
        y -= RECYCLE_ROW_HEIGHT;
    }
    // The experience of a fashion has a fixed place in the layout and is not one of the rows, so
    // setSizeOfTips allots it no extra height.
    if (const auto* fashion = gameconfig::fashions_activate3().find(goods.typeId())) {
        strip.setPicture("fenjie", "#background/fenjie.png");
        strip.setText("fashions_exp", text::number(fashion->exp()));
    }
}

void addKindLine(BaseLayer& strip, const gameconfig::itemVORow& row) {
    std::string need;
    bool met = true;
    // A grade requirement hides the level one. With neither, the line is just the kind's name, in
    // the colour of a requirement that is met.
    if (row.gradeNeed() > 0) {
        need = text::number(row.gradeNeed()) + "转";
        met = myRole().grade() >= row.gradeNeed();
    } else if (row.levelNeed() > 0) {
        need = text::number(row.levelNeed()) + "级";
        met = myRole().level() >= row.levelNeed();
    }
    strip.setPicture("title_buwei", "#background/title_buwei.png");
    strip.setText("kind1", need + kindName(row.kind()), met ? ui::color::def1 : UNMET_RED);
}

/// The fields of an item's `tipsshow`.
struct Showcase {
    // The numbers are those found in the first field of tipsshow and must stay in step with the
    // table.
    enum Kind { EFFECT = 1, PLAYER = 2, OTHER_EFFECT = 3 };

    int64_t kind = 0;
    std::string name;
    int dir = 0;
    Vec2 position;

    /// The folder of the showcase's skins; null for a kind that stands nothing.
    const char* typeName() const {
        if (kind == PLAYER) return AnimationManager::TYPE_PLAYER;
        return isOneOf(kind, {EFFECT, OTHER_EFFECT}) ? AnimationManager::TYPE_EFFECT : nullptr;
    }
};

Showcase showcaseOf(const gameconfig::itemVORow& row) {
    auto fields = row.tipsshow();
    // Pads a short list with empty fields, so that the reads below stay in range. fields is a
    // local copy and can be resized freely.
    fields.resize(6);
    // Counts fields from 1, and reads 0 from one that is empty or not a number.
    const auto number = [&](size_t field) { return static_cast<int>(text::toInt(fields[field - 1]).value_or(0)); };
    // Field 4 chooses the starting x, 164 for the value 2 and otherwise 214; fields 5 and 6 shift
    // the position from there. Fields 4 to 6 of 2, 10 and -5 give (174, 45).
    Showcase showcase{number(1), fields[1], number(3), Vec2((number(4) == 2 ? 164 : 214) + number(5), 50 + number(6))};
    const auto bySex = row.tipsshow2();
    // A name of "0" means that the skin depends on the player's sex and stands in tipsshow2. If
    // that has no entry for the sex, the name remains "0".
    if (const auto* name = nth(bySex, myRole().sex()); name && showcase.name == "0") showcase.name = *name;
    return showcase;
}

}  // namespace

TipSizes setSizeOfTips(const GoodsModel& goods, bool isGuildDepot) {
    // Tested before isEquipGoods, so a horcrux gets its own low panel either way.
    // createBottomInfoLayer asks in the same order, and the two must agree.
    if (goods.isHorcrux()) return {{PANEL_WIDTH, 395}, 215, 5};
    if (!goods.isEquipGoods()) return {{PANEL_WIDTH, 450}, 215, 67};
    if (isGuildDepot) return {{PANEL_WIDTH, 550}, 276, 95};
    const float rows = RECYCLE_ROW_HEIGHT * recycleRowsOf(goods).size();
    // Each recycle row moves 28 from the scroll area to the strip. Two rows give 310 - 56 = 254
    // and 72 + 56 = 128, which add up to the same 382 as without any, so the top edge of the
    // scroll area stays where it is.
    return {{PANEL_WIDTH, 550}, 310 - rows, 72 + rows};
}

std::unique_ptr<Node> createBottomInfoLayer(const GoodsModel& goods, Size size, bool isGuildDepot) {
    // A horcrux has nothing to say at the bottom; an empty node of the right size takes the
    // strip's place, so build need not treat it differently.
    if (goods.isHorcrux()) return ui::newNode(size);
    auto strip = Node::make<BaseLayer>(LayerOptions{.layout = "onetipLayer.bottom", .size = size});
    const auto& row = goods.itemConfig();
    if (!goods.isEquipGoods()) {
        strip->setPicture("selP", "#background/title_seal.png");
        strip->place("selv2", ui::newMoneyLabel(MONEY_TYPE_BSILVER, row.sellPrice(),
                                                {.fontSize = FONT_SIZE, .color = TIP_YELLOW}));
        return strip;
    }
    // In the guild depot the contribution takes the place of the recycle rows, which is why
    // setSizeOfTips does not count them there.
    if (isGuildDepot) {
        strip->setPicture("title_family", "#background/title_family.png");
        strip->setText("family_cont", text::number(row.family_cont()), TIP_YELLOW);
    } else {
        addRecycleRows(*strip, goods);
    }
    addKindLine(*strip, row);
    return strip;
}

}  // namespace GoodsTip

// The base class is initialised before the members, so goods and options are still intact when the
// size is worked out; only then are they moved into goods_ and options_.
TipPanel::TipPanel(GoodsPtr goods, TipPanelOptions options)
    : BaseLayer({.layout = "onetipLayer", .size = GoodsTip::setSizeOfTips(*goods, options.isGuildDepot).panel}),
      goods_(std::move(goods)),
      options_(std::move(options)) {}

void TipPanel::build() {
    const GoodsTip::TipSizes sizes = GoodsTip::setSizeOfTips(*goods_, options_.isGuildDepot);
    addBackgroundEffects();
    place("head", GoodsTip::createHeadInfoLayer(goods_, options_));
    auto content = ui::newScrollview(GoodsTip::createTipContent(*goods_),
                                     {.size = {GoodsTip::SCROLL_WIDTH, sizes.scrollHeight}, .scrollBar = true});
    ui::addChild(*this, std::move(content), {0, sizes.scrollBottom}).setName("content");
    // The strip ends 3 below the scroll area, and its height follows from scrollBottom, so it
    // grows with the number of recycle rows.
    place("strip", GoodsTip::createBottomInfoLayer(*goods_, {GoodsTip::PANEL_WIDTH, sizes.scrollBottom - 3},
                                                   options_.isGuildDepot));
    place("closeBtn", ui::newCustomButton("#background/close.png", options_.onClose));
}

void TipPanel::addBackgroundEffects() {
    const auto& row = goods_->itemConfig();
    for (const std::string& effect : {row.tipsbgeff(), row.tipsbgeff2()}) {
        // Either effect may be missing. Both are centred across the panel, at three quarters of
        // its height.
        if (!effect.empty())
            AnimationManager::showEffect(effect, *this, {.position = {getWidth() / 2, getHeight() * 0.75f}});
    }
}

std::vector<std::string> GoodsTip::showcaseSheets(const gameconfig::itemVORow& row) {
    // Without a showcase there are no sheets to name. A kind for which typeName returns null gives
    // an empty list as well.
    if (row.tipsshow().empty()) return {};
    const GoodsTip::Showcase showcase = GoodsTip::showcaseOf(row);
    const char* typeName = showcase.typeName();
    return typeName ? AnimationManager::sheetTextures(typeName, showcase.name) : std::vector<std::string>{};
}

void TipPanel::addShowcase() {
    const auto& row = goods_->itemConfig();
    const GoodsTip::Showcase showcase = GoodsTip::showcaseOf(row);
    // The backdrop is set before the kind is looked at, so it appears even for a kind that puts
    // nothing on it. Callers should ask for a showcase only where tipsshow has one.
    Node& stage = setPicture("showcase", "#background/effbg1.png");
    if (showcase.kind == GoodsTip::Showcase::PLAYER) {
        auto figure = AnimationManager::getAnimation(AnimationManager::TYPE_PLAYER, showcase.name);
        ui::addChild(stage, std::move(figure), showcase.position).startPlay("stand", showcase.dir);
    } else if (isOneOf(showcase.kind, {GoodsTip::Showcase::EFFECT, GoodsTip::Showcase::OTHER_EFFECT})) {
        auto& effect =
            AnimationManager::showEffect(showcase.name, stage, {.position = showcase.position, .dir = showcase.dir});
        // Items of this kind get a title picture on top of the effect, chosen by the row's attack
        // column.
        if (row.kind() == GoodsTip::TITLE_ITEM_KIND) AnimationManager::addTitlePicture(effect, row.attack());
    }
}
