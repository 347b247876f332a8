#include "features/festival/skinSale/JieRiSkinSellView.h"

#include <algorithm>

#include "base/Containers.h"
#include "base/Text.h"
#include "features/festival/skinSale/JieRiSellModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/animation/AnimationConstants.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/AnimationView.h"
#include "game/animation/Effects.h"
#include "game/animation/Figures.h"
#include "game/role/RoleModel.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/jieri_skin_sale.send.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/Buttons.h"

namespace {

constexpr float CELL_STEP = 140, CELL_WIDTH = 120;
/// Three goods fill the row; fewer stand in its middle.
constexpr float CELLS_WIDTH = 2 * CELL_STEP + CELL_WIDTH;
constexpr float GIFT_STEP = 85;
constexpr size_t GIFTS_IN_VIEW = 6;
constexpr float GIFT_ROW_HEIGHT = 90;
constexpr float SONG_GAP = 4;
enum Preview { OUTFIT = 1, FIGURE = 2, EFFECT = 3, SHEET = 4 };
constexpr int64_t LAST_DIRECTION = 7;
enum JieRiSkinSellViewField {
    ORDER = 1,
    CAPTION,
    TITLE,
    BADGE,
    KIND,
    SMALL_SCALE,
    BIG_X,
    BIG_Y,
    SMALL_X,
    SMALL_Y,
    PARAMETERS
};

JieRiSellModel& jieRiSkinSellViewModel() {
    return JieRiSellModel::getInstance();
}

double numberOf(const std::string& text) {
    return text::toReal(text).value_or(0);
}

/// A picture that the server names: a plain name of this sale's own art, or nothing.
std::optional<std::string> ownPicture(const std::string& name) {
    return name.empty() ? std::nullopt : ui::ownPicture("#jieriskinsell/", name);
}

/// The look of a goods for the role's own class and sex, by its kind.
std::unique_ptr<Node> preview(const std::string& desc) {
    const auto parameters = text::split(JieRiSkinSellView::field(desc, PARAMETERS), "#");
    const auto parameter = [&](int place) {
        const std::string* found = nth(parameters, place);
        return found ? text::toInt(*found).value_or(0) : 0;
    };
    const RoleModel& role = myRole();
    switch (text::toInt(JieRiSkinSellView::field(desc, KIND)).value_or(0)) {
        case OUTFIT:
            return ui::createPlayerManager(
                {.category = role.category(), .sex = role.sex(), .weapon = parameter(2), .clothes = parameter(1)});
        case FIGURE: {
            const RoleSkin skin{.skinid = 1,
                                .weapon = parameter(2),
                                .clothes = parameter(1) > 0 ? parameter(1) : role.skin().clothes(),
                                .mounts = parameter(3)};
            return ui::createPlayer(role.category(), role.sex(), skin);
        }
        case EFFECT: {
            const std::string* name = nth(parameters, 1);
            if (name && ui::isPlainName(*name) && name->starts_with("jieriskin_"))
                return AnimationManager::showEffect(*name);
            return ui::newNode();
        }
        case SHEET: {
            // One part of a player's look, standing for ever in the direction that the sale gives.
            const std::string* name = nth(parameters, 1);
            if (!name || !ui::isPlainName(*name)) return ui::newNode();
            auto sheet = AnimationManager::getAnimation(AnimationManager::TYPE_PLAYER, *name);
            sheet->startPlay("stand", static_cast<int>(std::clamp<int64_t>(parameter(2), 0, LAST_DIRECTION)));
            return sheet;
        }
        default: return ui::newNode();
    }
}

}  // namespace

JieRiSkinSellView::JieRiSkinSellView(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .size = {928, 520}, .closeButton = false}),
      type_(request.type.value_or(1)),
      iconId_(request.iconid.value_or(0)) {
    // The layout's pictures are of the sale's own atlas, which must be there before they are made.
    ui::usePlist(*this, atlasOf(request));
}

std::string JieRiSkinSellView::atlasOf(const OpenCloseRequest& request) {
    return fmt::format("jieriskinsell{}", std::clamp<int64_t>(request.type.value_or(1), 1, 2));
}

std::string JieRiSkinSellView::field(const std::string& desc, int place) {
    const auto fields = text::split(desc, "|");
    const std::string* found = nth(fields, place);
    return found ? *found : std::string();
}

void JieRiSkinSellView::build() {
    place("close", ui::newCustomButton("#jieriskinsell/close.png", [this] { onCloseClickedHandler(); }));
    auto& buy = place("buy", ui::newButton({.pictures = {BUY_FACE}, .caption = BUY_CAPTION, .onClick = [this] {
                                                const auto* sale = jieRiSkinSellViewModel().getDataByIconId(iconId_);
                                                const auto* goods = nth(goods_, selected_);
                                                if (sale && goods)
                                                    send::m_jieri_skin_sale_buy_tos(sale->act_id(), goods->goods_id());
                                            }}));
    buy.setGrey(true);
    AnimationManager::showEffect("boss_jiaodi2", place("pedestal", ui::newNode()));
    watch(jieRiSkinSellViewModel().jieriskinsell_data_change, [this] { updateView(); });
    listen<EventType::UPDATE_ICON_LIST>([this] {
        if (!MainUIModel::getInstance().isIconOn(iconId_)) onCloseClickedHandler();
    });
    send::m_jieri_skin_sale_info_tos();
}

void JieRiSkinSellView::onCloseClickedHandler() {
    openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.tag = OpenCloseRequest::Tag::Close});
}

void JieRiSkinSellView::updateView() {
    const auto* sale = jieRiSkinSellViewModel().getDataByIconId(iconId_);
    if (!sale) return;
    goods_.assign(sale->item_list().begin(), sale->item_list().end());
    std::ranges::stable_sort(goods_, {}, [](const auto& goods) { return numberOf(field(goods.desc(), ORDER)); });
    const auto unbought = std::ranges::find_if(goods_, [](const auto& goods) { return goods.buy_time() <= 0; });
    if (unbought != goods_.end()) selected_ = static_cast<int>(unbought - goods_.begin()) + 1;
    if (!cellsBuilt_) buildCells();
    select(selected_);
}

void JieRiSkinSellView::buildCells() {
    cellsBuilt_ = true;
    auto& row = place("cells", ui::newNode({CELLS_WIDTH, 200}));
    const float used = CELL_STEP * static_cast<float>(goods_.size()) - (CELL_STEP - CELL_WIDTH);
    const float start = std::max(0.0f, (CELLS_WIDTH - used) / 2);
    for (size_t place = 0; place < goods_.size(); ++place) {
        const auto& goods = goods_[place];
        auto cell = ui::newView("JieRiSkinSellView.cell");
        if (const auto badge = ownPicture(field(goods.desc(), BADGE))) cell->setPicture("badge", *badge);
        auto look = preview(goods.desc());
        const float scale = static_cast<float>(numberOf(field(goods.desc(), SMALL_SCALE)));
        look->setScale(scale > 0 ? scale : 1);
        look->setPosition({60 + static_cast<float>(numberOf(field(goods.desc(), SMALL_X))),
                           45 + static_cast<float>(numberOf(field(goods.desc(), SMALL_Y)))});
        cell->addChild(std::move(look));
        ui::onTap(*cell, [this, at = static_cast<int>(place) + 1] { select(at); });
        ui::addChild(row, std::move(cell), {start + CELL_STEP * static_cast<float>(place), 0});
    }
}

void JieRiSkinSellView::select(int at) {
    const auto* goods = nth(goods_, at);
    if (!goods) return;
    selected_ = at;
    if (auto* row = find<Node>("cells")) {
        int place = 0;
        for (Node* cell : row->getChildren())
            if (auto* view = dynamic_cast<BaseLayer*>(cell)) view->setShown({"chosen"}, ++place == at);
    }
    if (const auto title = ownPicture(field(goods->desc(), TITLE))) setPicture("title", *title);
    auto look = preview(goods->desc());
    auto& big = place("preview", ui::newNode());
    look->setPosition({static_cast<float>(numberOf(field(goods->desc(), BIG_X))),
                       static_cast<float>(numberOf(field(goods->desc(), BIG_Y)))});
    big.addChild(std::move(look));
    ItemList gifts;
    for (const auto& item : goods->item_list()) gifts.push_back(GameUtil::toItem(item));
    const float width = GIFT_STEP * static_cast<float>(std::min(gifts.size(), GIFTS_IN_VIEW));
    // The bundle stands in the middle of its row, however few its items.
    auto& row = place("gifts", ui::newNode({GIFT_STEP * static_cast<float>(GIFTS_IN_VIEW), GIFT_ROW_HEIGHT}));
    ui::addCentered(row, std::make_unique<RewardPreview>(Size{std::max(width, 1.0f), GIFT_ROW_HEIGHT},
                                                         RewardStripOptions{.gap = GIFT_STEP - 76}))
        .show(gifts);
    // The badge "送" marks the bundle at its right end, which moves with the count of its items.
    if (auto* song = find<Node>("song")) {
        const float end = row.getPosition().x + (row.getContentSize().width + width) / 2;
        song->setPosition(
            {end + song->getContentSize().width / 2 + SONG_GAP, row.getPosition().y + GIFT_ROW_HEIGHT * 3 / 4});
    }
    auto& buy = get<UIButton>("buy");
    if (const auto caption = ownPicture(field(goods->desc(), CAPTION))) buy.setString(*caption);
    const bool bought = goods->buy_time() > 0;
    buy.setGrey(bought);
    buy.setVisible(!bought);
    setShown({"bought"}, bought);
}
