/*
 * Shows the worn artifacts in their holes and asks the server for a new element for the chosen
 * one. The page works on copies: worn_ comes from the model, and selected_ is the record of the
 * chosen hole. A reply updates both and then starts the wheel, so the spin displays a result that
 * is already decided. Selecting a hole has to come before converting, and hole_ tells the end of
 * the spin which icon gets the mark.
 */
#include "features/artifacts/horcrux/WuHangZHView.h"

#include "base/Text.h"
#include "features/artifacts/horcrux/HorcruxController.h"
#include "features/artifacts/horcrux/HorcruxEvents.h"
#include "features/artifacts/horcrux/HorcruxGrid.h"
#include "game/items/ShowGoodsEvents.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/hunqi.send.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/SpinSelector.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int ELEMENTS = 5;

HorcruxModel& wuHangZHViewModel() {
    return HorcruxModel::getInstance();
}

std::string wuHangZHViewHoleName(int hole) {
    return "hole" + std::to_string(hole);
}

bool wuHangZHViewIsOpen(int hole) {
    const auto& info = wuHangZHViewModel().getHunQiHoleInfo();
    const SoulArtifactHole* entry = info ? nth(info->hole_info, hole) : nullptr;
    return entry && entry->is_open;
}

// Uses the same rating from which the server derives the element's bonus.
bool isOptimal(const SoulArtifactRecord& record) {
    return soulArtifactElements::ratingOf(record.typeid_, record.wuxing) == soulArtifactElements::Rating::Optimal;
}

// Divides as a double so that fractions survive: 150000000 gives 1.5 and not 1.
std::string hundredMillions(int64_t exp) {
    return text::number(static_cast<double>(exp) / WuHangZHView::HUNDRED_MILLION);
}

}  // namespace

void WuHangZHView::build() {
    setTitleTxt("五行转换");
    // Read before the holes are drawn, because showHole looks its records up here.
    worn_ = wuHangZHViewModel().getEquipByPositionIndex();
    for (int hole = 1; hole <= HorcruxModel::HOLES; ++hole) showHole(hole);
    // Made before the wheel, which moves this frame from slot to slot, and hidden until an element
    // is shown.
    auto& highlight = place("elementSel", ui::newSpr("#common/goodsBjSelected2.png"));
    for (int element = 1; element <= ELEMENTS; ++element)
        setPicture("slot" + text::number(element), fmt::format("#horcrux/wx{}.png", element));
    wheel_ = &place("wheel", ui::newSpinSelector({.slots = ELEMENTS,
                                                  .pace = SpinPace::phased({{0.15, 0.9}, {0.09, 0.8}, {0.15, 0.8}}),
                                                  .show = movingOnto(highlight, *this)}));
    highlight.setVisible(false);
    setText("note", "注:五行转换为随机转换", ui::color::blue);
    const auto basic = HorcruxModel::settings();
    place("ordinary", ui::newGreen1Button("普通转换", [this] { convert(ORDINARY); })).kind(ButtonKind::Changes);
    place("advanced", ui::newYellow1Button("高级转换", [this] { convert(ADVANCED); })).kind(ButtonKind::Changes);
    place("ordinaryCost",
          ui::newMultiLabel({{"消耗:"}, {hundredMillions(basic.consume_exp()) + "亿经验", ui::color::green}}));
    place("advancedCost",
          ui::newMultiLabel({{"消耗:"}, {text::number(basic.consume_gold()) + "钻石", ui::color::green}}));
    place("name", ui::newMultiLabel({{"魂器:"}, {""}}));
    place("element", ui::newMultiLabel({{"当前五行:"}, {"", ui::color::yellow}}));
    // The chosen record gets its new element before the spin, because the end of the spin rates
    // that record. worn_ is read again since select takes its records from there. A reply without
    // a chosen artifact is ignored.
    listen<events::M_HUNQI_WUXING_TOC>([this](const moxproto::m_hunqi_wuxing_toc& reply) {
        if (!selected_) return;
        selected_->wuxing = reply.wuxing();
        worn_ = wuHangZHViewModel().getEquipByPositionIndex();
        spinTo(reply.wuxing());
    });
    // With nothing worn no hole is chosen: hole_ stays 0, selected_ stays empty, and convert
    // answers with a notice.
    if (const auto hole = wuHangZHViewModel().getDefaultHole(worn_)) select(*hole);
}

// A closed hole and an open empty one both get an empty item; the lock on top tells them apart.
void WuHangZHView::showHole(int hole) {
    // Hole n shows the artifact worn at position n.
    const SoulArtifactRecord* record = wuHangZHViewIsOpen(hole) ? findIn(worn_, hole) : nullptr;
    auto& icon = place(wuHangZHViewHoleName(hole),
                       record ? std::make_unique<GoodsItem>(horcruxGoodsOf(*record)) : std::make_unique<GoodsItem>());
    ui::onTap(icon, [this, hole] { clickHole(hole); });
    if (!wuHangZHViewIsOpen(hole)) ui::addCentered(icon, ui::newSpr("#common/lock3.png"));
    if (record && isOptimal(*record))
        ui::addChild(icon, ui::newSpr("#horcrux/optimal.png"), {-26, 26}).setName("optimal");
}

void WuHangZHView::clickHole(int hole) {
    if (!wuHangZHViewIsOpen(hole)) return;
    if (!worn_.contains(hole)) return NotifyOnScreen::add("请装备魂器！");
    if (hole == hole_) return;
    select(hole);
}

// The hole must hold an artifact, since `at` throws for a missing key. clickHole tests this first,
// and the default hole is computed from the same map.
void WuHangZHView::select(int hole) {
    hole_ = hole;
    auto& highlight = place("holeSel", ui::newSpr("#common/goodsBjSelected2.png"));
    highlight.setPosition(get<Node>(wuHangZHViewHoleName(hole)).getPosition());
    showRight(worn_.at(hole));
}

void WuHangZHView::showRight(const SoulArtifactRecord& record) {
    // A copy, so a reply can change its element without touching worn_. It is set first because
    // showElement takes the type for the rating from it.
    selected_ = record;
    GoodsPtr goods = horcruxGoodsOf(record);
    place("icon",
          std::make_unique<GoodsItem>(
              goods,
              GoodsItemOptions{.clickEnable = true, .clickCallback = [element = record.wuxing](const GoodsPtr& tapped) {
                                   openPanel<EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW>(tapped, {.data = element});
                               }}));
    get<MultiLabel>("name").setString(record.name, 2);
    showElement(record.wuxing);
    wheel_->showAt(record.wuxing);
    // An element without a slot on the wheel leaves the frame hidden; spinTo shows it again.
    get<Node>("elementSel").setVisible(wheel_->isOnRing(record.wuxing));
}

void WuHangZHView::showElement(int element) {
    const std::string rating = selected_ ? HorcruxModel::getCurHunQiEvaluat(selected_->typeid_, element) : "";
    get<MultiLabel>("element").setString(HorcruxModel::elementName(element) + rating, 2);
}

// The advanced kind is sent at once, the ordinary one after a question. The checks of diamonds and
// experience spare a request that would be refused; the server makes its own.
void WuHangZHView::convert(int kind) {
    // With no artifact in the chosen hole there is nothing to convert; the tap says so as the empty hole does.
    if (!selected_) return NotifyOnScreen::add("请装备魂器！");
    const auto basic = HorcruxModel::settings();
    // Copied into the dialog's callback, so a confirmation applies to the artifact chosen when the
    // question appeared, even if another has been selected since.
    const int64_t typeId = selected_->typeid_;
    if (kind == ADVANCED) {
        if (myRole().gold() < basic.consume_gold()) return NotifyOnScreen::add("钻石不足！");
        return send::m_hunqi_wuxing_tos(ADVANCED, typeId);
    }
    if (myRole().exp() < basic.consume_exp()) return NotifyOnScreen::add("经验不足！");
    ui::createAlertView(
        {.desc = HtmlUtil::join({"是否消耗", hundredMillions(basic.consume_exp()), "亿经验进行普通转换？"}),
         .btns = {{"取消"}, {"确定", [typeId] { send::m_hunqi_wuxing_tos(ORDINARY, typeId); }}},
         .alertTag = "surbtn",
         .needCheckBox = false});
}

// Both buttons stay off until the wheel stops, so no new conversion is requested from them during
// a spin. The element's text and the mark follow at the end, which keeps the result from showing
// early.
void WuHangZHView::spinTo(int element) {
    for (const char* name : {"ordinary", "advanced"}) {
        get<UIButton>(name).setGrey(true);
        get<UIButton>(name).enable(false);
    }
    get<Node>("elementSel").setVisible(true);
    wheel_->spinTo(element, [this, element] {
        for (const char* name : {"ordinary", "advanced"}) {
            get<UIButton>(name).setGrey(false);
            get<UIButton>(name).enable(true);
        }
        showElement(element);
        auto& icon = get<GoodsItem>(wuHangZHViewHoleName(hole_));
        // The old mark goes first: the new element may no longer be optimal, and if it is again, a
        // second mark would lie on the first.
        if (Node* mark = icon.getChildByName("optimal")) ui::removeSelf(*mark);
        if (selected_ && isOptimal(*selected_))
            ui::addChild(icon, ui::newSpr("#horcrux/optimal.png"), {-26, 26}).setName("optimal");
    });
}
