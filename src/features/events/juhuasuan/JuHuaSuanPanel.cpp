/*
 * Shows the sale window from the model's record. Opening it turns the badge off, starts watching
 * the model and asks for the record; the reply reaches updateTable through datainfo_change, which
 * redraws the window and restarts the one-second timer. At zero the timer asks for the next
 * record, and that reply begins the round again. The buy buttons send a goods id and change
 * nothing on screen themselves.
 */
#include "features/events/juhuasuan/JuHuaSuanPanel.h"

#include "base/Text.h"
#include "engine/Label.h"
#include "features/events/juhuasuan/JuHuaSuanModel.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/zhigou_juhuasuan.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"
#include "ui/text/Labels.h"

namespace {

using moxproto::p_juhuasuan_goods;

constexpr float ICON_SCALE = 0.9f;
constexpr float BONUS_SCALE = 0.8f;
constexpr float STRIP_WIDTH = 360;
// At scale 0.9 an icon of 64 is 57.6 wide, so a gap of 27.4 makes the icons start every 85.
constexpr float JU_HUA_SUAN_PANEL_ICON_GAP = 85 - 64 * ICON_SCALE;
constexpr Size DIGIT{15, 19};

JuHuaSuanModel& juHuaSuanPanelModel() {
    return JuHuaSuanModel::getInstance();
}

int64_t secondsLeft() {
    // An end time of 1000 gives 10 at 990 and 0 at 1010. Before the first record the end time is
    // 0, and so is the result.
    return std::max<int64_t>(juHuaSuanPanelModel().getData().cd_end_time() - gameGlobal().serverTime, 0);
}

void fillBundle(TableCell& row, const p_juhuasuan_goods& bundle, int place) {
    // The price picture goes by the bundle's position from 1, so the first row looks for rmb1,
    // whatever its goods id is.
    if (const auto price = ui::ownPicture("#juhuasuan/", fmt::format("rmb{}", place))) row.setPicture("price", *price);
    auto& strip = row.placeOnce("items", [] {
        return ui::newRewardPreview({STRIP_WIDTH, 80}, {.scale = ICON_SCALE, .gap = JU_HUA_SUAN_PANEL_ICON_GAP});
    });
    // The strip is filled before the loop, because the loop puts its badges on the icons that the
    // strip holds.
    strip.show(GameUtil::toItems(bundle.item_list()));
    // A badge that the design gives an item of this bundle stands at the icon's top right.
    for (GoodsItem* icon : strip.strip().icons()) {
        // Without a model there is no item type to look the badge up by.
        if (!icon->getModel()) continue;
        const auto badge =
            juHuaSuanPanelModel().getIconConfig(bundle.goods_id(), icon->getModel()->typeId(), bundle.index());
        // An item without a badge entry, or whose entry names a picture that is not there, keeps
        // its plain icon.
        const auto picture = badge ? ui::ownPicture("#juhuasuan/", badge->icon()) : std::nullopt;
        if (!picture) continue;
        const Size size = icon->getContentSize();
        ui::addChild(*icon, ui::newSpr(*picture), {size.width, size.height}, anchor::TOP_RIGHT, 2);
    }
    // A bundle already bought gets a picture in the place of the button, so it offers nothing to
    // tap.
    if (bundle.buy_time() > 0) {
        row.place("buy", ui::newSpr("#juhuasuan/wait.png"));
        return;
    }
    // A direct purchase, paid in real money outside the game: no currency of the role pays for it.
    row.place("buy", ui::newCustomButton("#juhuasuan/onebuy.png",
                                         [id = bundle.goods_id()] { send::m_zhigou_juhuasuan_buy_tos(id); }))
        .kind(ButtonKind::Changes);
}

}  // namespace

JuHuaSuanPanel::JuHuaSuanPanel() : BasePanel({.bgImg = "#juhuasuan/bg.png"}) {}

void JuHuaSuanPanel::build() {
    setText("desc", "", ui::color::green);
    setText("cdTime", GameUtil::getRankTimeFormat(0));
    buyAll_ = place("buyAll", ui::newCustomButton("#juhuasuan/onekeybuy.png",
                                                  [] {
                                                      // The id is read at the tap and not when the button
                                                      // is made: build runs before the record is there,
                                                      // and later records can change it.
                                                      const int64_t id =
                                                          juHuaSuanPanelModel().getData().buy_all_goods_id();
                                                      if (id > 0) send::m_zhigou_juhuasuan_buy_tos(id);
                                                  }))
                  .kind(ButtonKind::Changes);
    place("close2", ui::newCustomButton("#juhuasuan/close.png", [this] { close(); }));
    bonus_ = place("box", ui::newSpr("#juhuasuan/box.png"));
    remain_ = place("remain", ui::newLabelAtlas("0", {.picture = REMAINING_DIGITS, .cell = DIGIT}));
    juHuaSuanPanelModel().setRedPoint(false);
    // The watch comes before the request, so the reply finds its listener.
    watch(juHuaSuanPanelModel().datainfo_change, [this] { updateTable(); });
    send::m_zhigou_juhuasuan_info_tos();
}

void JuHuaSuanPanel::updateTable() {
    // Stops the previous round's timer first. Otherwise a record with no time left would leave it
    // running, and tick would go on asking every second.
    countdown_.stop();
    const auto& data = juHuaSuanPanelModel().getData();
    setText("desc", data.desc(), ui::color::green);
    setText("cdTime", GameUtil::getRankTimeFormat(secondsLeft()));
    if (secondsLeft() > 0) countdown_ = every(1, [this] { tick(); });
    // The button is only greyed; a tap on it sends nothing because its handler checks the id too.
    buyAll_->setGrey(data.buy_all_goods_id() <= 0);

    // An empty list keeps the bundles shown.
    if (!data.item_list().empty()) {
        std::vector<std::pair<p_juhuasuan_goods, int>> bundles;
        // Places count from 1 and the record's list from 0, hence the minus one below. The place
        // travels with its bundle because fillBundle needs it for the price picture.
        for (int place = 1; place <= data.item_list_size(); ++place)
            bundles.emplace_back(data.item_list(place - 1), place);
        place("list", ui::newList<std::pair<p_juhuasuan_goods, int>>(
                          {.cell = "JuHuaSuanPanel.row", .gap = 4},
                          [](TableCell& row, const auto& entry) { fillBundle(row, entry.first, entry.second); }))
            .show(bundles);
    }

    // The first entry of the first bonus; a record without one shows an empty box.
    ui::removeSelf(bonusIcon_);
    // Points into the model's record, so it is used within this call and not kept.
    const auto* bonus = data.ex_list().empty() ? nullptr : &data.ex_list(0);
    if (bonus && !bonus->item_list().empty())
        bonusIcon_ = ui::addCentered(*bonus_, ui::newGoodsIcon(GameUtil::toItem(bonus->item_list(0)), BONUS_SCALE));
    // A missing bonus also shows 0. It does not grey the box, which is why the test below asks for
    // the bonus as well as the number.
    const int64_t remain = bonus ? bonus->remain_num() : 0;
    remain_->setString(text::number(remain));
    // Once empty, the box stays grey while the window is open.
    if (bonus && remain == 0) bonus_->setGrey(true);
}

void JuHuaSuanPanel::tick() {
    setText("cdTime", GameUtil::getRankTimeFormat(secondsLeft()));
    // The timer goes on after the request; updateTable stops it when the next record arrives.
    if (secondsLeft() <= 0) send::m_zhigou_juhuasuan_info_tos();
}
