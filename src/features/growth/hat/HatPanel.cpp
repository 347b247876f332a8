/*
 * Draws the hat from HatModel's record and sends the player's steps to the server. Changes of the
 * record, the bag or the currencies meet in goodsChange, which lets one delayed updateView draw
 * them together. That picks the locked, the top or the ordinary view and leaves nexConfig_,
 * currProcess_ and isJinjie_ for the red button. The automatic run is a timer held back by
 * canNext_, which HatController sets again through canNextAuto when a reply succeeds. The panel
 * never alters the record itself: a step shows once the server pushes the result.
 */
#include "features/growth/hat/HatPanel.h"

#include <cmath>

#include "base/Text.h"
#include "config/codes/RoleConstants.h"
#include "features/growth/hat/HatModel.h"
#include "game/animation/Effects.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/role/SkinEvents.h"
#include "game/util/Names.h"
#include "proto/hat.send.h"
#include "proto/role.send.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ProgressBar.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/AlertView.h"

namespace {

// The first is how often the automatic run looks whether it may send, not a promised rate: a late
// reply holds it back.
constexpr double AUTO_SECONDS = 0.2, REFRESH_SECONDS = 0.3;
constexpr const char* ATTR_NAMES[] = {"attack", "defence", "hp", "pkAmplify", "pkImmune", "rate", "desc"};
constexpr const char* RIGHT_PARTS[] = {"rightHatLook", "rightJie", "rightName", "stars",  "bar",
                                       "cost",         "autoBuy",  "redBtn",    "autoBtn"};
constexpr const char* LOCKED_PARTS[] = {"intro", "unlock", "unlockCost"};
constexpr const char* DESC_COLOR = "#e5d508";
// Segments of the cost line count from 1: the caption is 1, the item with its count 2.
enum HatPanelCostPart { ITEM = 2 };

HatModel& hatPanelModel() {
    return HatModel::getInstance();
}

/// The hat's look at a tier: "16400002_1" for sex 1 and tier 2.
std::string lookOf(int64_t jie) {
    return fmt::format("{}64000{:02d}_1", myRole().sex(), jie);
}

/// Shows or hides the parts that have been made so far.
void showParts(Node& view, std::initializer_list<const char*> names, bool shown) {
    for (const char* name : names) {
        if (Node* part = view.getChildByName(name)) part->setVisible(shown);
    }
}

// The rate is kept in hundredths of a percent: 150 stands for 1.5%.
std::string rateText(int64_t rate) {
    return text::number(static_cast<double>(rate) / 100) + "%";
}

/// The first two fields of a cost tuple: item and count.
config::Item itemOf(const std::vector<config::Tuple>& cells) {
    // An empty or short cell in the table gives an empty item instead of an out-of-range access.
    if (cells.empty() || cells.front().size() < 2) return {};
    return {.typeid_ = cells.front().at(0), .num = cells.front().at(1)};
}

}  // namespace

void HatPanel::build() {
    setTitleTxt("斗笠");
    for (const char* column : {"currentAttrs", "nextAttrs"}) place(column, ui::newView("HatView.attrs"));
    // This text shares the column with the next star's attributes; updateView shows one or the
    // other.
    get<BaseLayer>("nextAttrs").setText("top", "已达最高等级", ui::color::red).setVisible(false);
    place("stars", ui::newRow(2));
    place("bar", ui::newProgress());
    place("cost", ui::newMultiLabel({{"培养消耗："}, {""}}));
    place("autoBuy", ui::newCheckBoxButton({.label = "材料不足时，自动从商场购买",
                                            .selected = use_gold_,
                                            .onChange = [this](bool on) { use_gold_ = on; }}));
    place("redBtn", ui::newRed1Button("一键升星", [this] { onRedButton(); })).kind(ButtonKind::Changes);
    place("autoBtn", ui::newGreen1Button("自动培养", [this] { onAutoButton(); }));
    // Ticking asks for the look of the current tier, unticking sends 0. The lasting state of the
    // box comes from the role's skin through updateSkin.
    place("skinBox", ui::newCheckBoxButton({.label = "显示皮肤", .onChange = [](bool on) {
                                                send::m_skin_set_tos(SKIN_KIND_HAT,
                                                                     on ? hatPanelModel().getHatData().jie() : 0);
                                            }}));
    updateSkin();
    // The parts exist from here on, so updateView can fetch them by name, but stay hidden until a
    // record tells which of them apply.
    showParts(*this, {"leftJie", "leftName", "leftHatLook", "currentAttrs", "nextAttrs"}, false);
    for (const char* part : RIGHT_PARTS) showParts(*this, {part}, false);

    watch(hatPanelModel().hat_level_change, [this] { goodsChange(); });
    listenAny({EventType::BAG_GOODS_CHANGE, EventType::ROLE_GOLD_CHANGED, EventType::ROLE_BGOLD_CHANGED},
              [this] { goodsChange(); });
    listenAny({EventType::MAY_UPDATE_MY_SKIN}, [this] { updateSkin(); });
    // Asked for after the watch above is set, so that the record it brings leads to a redraw.
    send::m_hat_info_tos();
}

void HatPanel::onExit() {
    // Both timers call back into this panel, so they end before the window goes.
    refresh_.stop();
    stopAuto();
    BasePanel::onExit();
}

// The first change starts the wait and later ones fall into it without prolonging it, so a steady
// stream cannot put the redraw off. Changes at 0, 0.1 and 0.2 seconds are drawn once at 0.3, from
// the model as it is then.
void HatPanel::goodsChange() {
    if (refresh_.running()) return;
    refresh_ = after(REFRESH_SECONDS, [this] { updateView(); });
}

void HatPanel::updateView() {
    const auto& record = hatPanelModel().getHatData();
    // Cleared first, so that the early return for a locked hat leaves no next star behind for the
    // red button.
    nexConfig_.reset();
    auto& skin = get<CheckBox>("skinBox");
    skin.setVisible(record.jie() > 0);
    skin.setTouchEnabled(record.jie() > 0);
    // Dropped on every redraw; showLocked makes them anew with the bag's present count.
    for (const char* part : LOCKED_PARTS) removeChildByName(part);
    // Star 0 marks a hat not yet unlocked.
    if (record.star() == 0) return showLocked();

    for (const char* part : RIGHT_PARTS) showParts(*this, {part}, true);
    showParts(*this, {"leftJie", "leftName", "leftHatLook", "currentAttrs", "nextAttrs"}, true);
    const auto current = HatModel::rowOf(record.jie(), record.star());
    nexConfig_ = HatModel::nextRowOf(record);
    if (current) updateNodeAttrs("currentAttrs", *current);
    auto& stars = get<Stack>("stars");
    stars.clear();
    for (int star = 1; star <= HatModel::STARS_A_TIER; ++star)
        stars.addItem(ui::newSpr(current && star <= current->star() ? "#common/5.png" : "#common/6.png"));
    showTier("left", record.jie());
    // On the last tier the right side repeats the current one.
    showTier("right", HatModel::hasTier(int64_t{record.jie()} + 1) ? record.jie() + 1 : record.jie());

    auto& next = get<BaseLayer>("nextAttrs");
    // No next row means the top: its text replaces the attributes, the steps disappear, and the
    // automatic run ends, since its timer would otherwise go on.
    if (!nexConfig_) {
        for (const char* name : ATTR_NAMES) showParts(next, {name}, false);
        next.setShown({"top"}, true);
        setShown({"bar", "cost", "autoBuy", "redBtn", "autoBtn"}, false);
        stopAuto();
        return;
    }
    next.setShown({"top"}, false);
    isJinjie_ = false;
    currProcess_ = record.process();
    // The goal stands in the next star's row, not the current one's. On tier 1 star 10 it is that
    // of tier 2 star 1.
    const int64_t sum = nexConfig_->sum();
    auto& bar = get<ProgressBar>("bar");
    bar.setValue(currProcess_, sum);
    bar.setString(text::number(currProcess_) + "/" + text::number(sum));

    config::Item cost;
    auto& red = get<UIButton>("redBtn");
    // A full bar on the tenth star calls for the advance, with its own cost. With a goal of 72,
    // progress 10 still offers cultivation and 72 offers the advance. The run is stopped before
    // isAuto is asked below, so the red button is freed in this same redraw.
    if (record.star() >= HatModel::STARS_A_TIER && currProcess_ >= sum) {
        stopAuto();
        cost = nexConfig_->cost_item2();
        red.setString("进阶");
        isJinjie_ = true;
    } else {
        cost = itemOf(nexConfig_->cost_item());
        red.setString("一键升星");
    }
    // Redraws also come during an automatic run; the red button must then stay grey as startAuto
    // left it.
    if (!isAuto()) {
        red.setGrey(false);
        setShown({"autoBuy"}, !isJinjie_);
    }
    get<UIButton>("autoBtn").setGrey(isJinjie_);
    showCost(isJinjie_ ? "升阶消耗：" : "培养消耗：", cost);
    updateNodeAttrs("nextAttrs", *nexConfig_);
}

void HatPanel::showLocked() {
    showParts(*this, {"leftJie", "leftName", "leftHatLook", "currentAttrs", "nextAttrs"}, false);
    for (const char* part : RIGHT_PARTS) showParts(*this, {part}, false);
    setPicture("intro", "#hat/intro.png");
    auto& unlock = place("unlock", ui::newButton({.pictures = {"#common/noOpacity.png"}, .size = {165, 83}}));
    // The unlock is the same request as the advance to a next tier. The bag is not checked here,
    // so the server's answer decides.
    unlock.onClick([] { send::m_hat_upgrade_jie_tos(); });
    AnimationManager::showEffect("doulijiesuo", unlock, {.position = unlock.getCenter()});
    // The unlock's price is the advance cost in the row of tier 1 star 1.
    const auto first = HatModel::rowOf(1, 1);
    const config::Item cost = first ? first->cost_item2() : config::Item{};
    const bool enough = BagModel::getInstance().getAllGoodsBy410(cost.typeid_) >= cost.num;
    place("unlockCost", ui::newMultiLabel({{"解锁消耗："},
                                           {GameUtil::getItemName(cost.typeid_) + "×" + text::number(cost.num),
                                            enough ? ui::color::green : ui::color::red}}));
    // The parts of the right side were hidden above, so the first tier's look is made anew, which
    // leaves it visible. Removing the former one keeps a single node under this name.
    removeChildByName("rightHatLook");
    AnimationManager::showEffect(fmt::format("{}6400001_1", myRole().sex()), *this,
                                 {.position = layout().getPosition("rightHat", getContentSize())})
        .setName("rightHatLook");
    get<UIButton>("redBtn").setGrey(true);
    get<UIButton>("autoBtn").setGrey(true);
}

// An animation is rebuilt only when its name changes.
void HatPanel::showTier(const char* side, int64_t jie) {
    const std::string prefix(side);
    place(prefix + "Jie", ui::newLabelAtlas(text::number(jie), {"number/hatNum.png"}));
    // The name pictures are asked for from 1 to 10 only: tier 77 takes that of 10.
    setPicture(prefix + "Name", fmt::format("#hat/name{}.png", std::clamp<int64_t>(jie, 1, 10)));
    const std::string look = lookOf(jie);
    const std::string node = prefix + "HatLook";
    // The tag holds the tier the look was made for, so going from star 3 to 4 leaves the running
    // animation alone.
    if (auto* shown = getChildByName(node); shown && shown->getTag() == jie) return;
    removeChildByName(node);
    auto& effect =
        AnimationManager::showEffect(look, *this, {.position = layout().getPosition(prefix + "Hat", getContentSize())});
    effect.setName(node);
    effect.setTag(static_cast<int>(jie));
}

void HatPanel::updateNodeAttrs(const char* column, const gameconfig::cfg_hatRow& row) {
    auto& view = get<BaseLayer>(column);
    const Color color = std::string_view(column) == "nextAttrs" ? ui::color::green : ui::color::def1;
    view.setText("attack", "攻击：" + text::number(row.attack()), color);
    view.setText("defence", "双防：" + text::number(row.defence()), color);
    view.setText("hp", "生命：" + text::number(row.hp()), color);
    view.setText("pkAmplify", "PK增伤：" + text::number(row.pk_amplify()), color);
    view.setText("pkImmune", "PK减伤：" + text::number(row.pk_immune()), color);
    view.setText("rate", "冰冻概率：" + rateText(row.rate()), color);
    view.setHtml("desc", HtmlUtil::font(HtmlUtil::fromDesign(row.desc()), DESC_COLOR));
    // Needed after the top view, which hides these lines in the next star's column.
    for (const char* name : ATTR_NAMES) view.setShown({name}, true);
}

/// A step that costs nothing (the advance into the second tier) shows no cost line rather than a bare caption.
void HatPanel::showCost(const char* caption, const config::Item& cost) {
    setShown({"cost"}, static_cast<bool>(cost));
    auto& line = get<MultiLabel>("cost");
    line.setString(caption, 1);
    line.setString(cost ? GameUtil::getItemName(cost.typeid_) + "×" + text::number(cost.num) : "", ITEM);
    const bool enough = BagModel::getInstance().getAllGoodsBy410(cost.typeid_) >= cost.num;
    line.setTextColor(enough ? ui::color::green : ui::color::red, ITEM);
}

// The advance goes out at once; the one-step raise first asks, naming the diamonds for the
// materials that the bag lacks.
void HatPanel::onRedButton() {
    if (isJinjie_) return send::m_hat_upgrade_jie_tos();
    if (!nexConfig_) return;
    const auto& cells = nexConfig_->cost_item();
    int64_t diamonds = 0;
    // The third number is the progress of one cast. The check also keeps the division below from
    // dividing by zero; without a usable cell the price stays 0.
    if (!cells.empty() && cells.front().size() >= 3 && cells.front().at(2) > 0) {
        const auto& cell = cells.front();
        const int64_t left = std::max<int64_t>(nexConfig_->sum() - currProcess_, 0);
        // Rounds up, as a part of a cast costs a whole one. With 72 left and 10 a cast it is 8
        // casts; at 10 items each and 30 in the bag, 50 are missing, and at 5 diamonds apiece the
        // box names 250.
        const int64_t casts = (left + cell.at(2) - 1) / cell.at(2);
        const int64_t missing = casts * cell.at(1) - BagModel::getInstance().getAllGoodsBy410(cell.at(0));
        diamonds = missing > 0 ? missing * nexConfig_->diamond_good() : 0;
    }
    // Copied, so that the request carries the choice as it was when the box opened and needs
    // nothing of the panel afterwards.
    const bool useGold = use_gold_;
    ui::confirm(
        HtmlUtil::format("是否消耗<font color='#6dc404'>{}</font>充值钻石一键升星？（优先扣除材料）", diamonds),
        [useGold] { send::m_hat_upgrade_quick_tos(useGold); }, "HatView");
}

void HatPanel::onAutoButton() {
    if (isAuto()) return stopAuto();
    startAuto();
}

// One request at a time: the next goes only after the reply to the last.
void HatPanel::startAuto() {
    get<UIButton>("redBtn").setGrey(true);
    get<CheckBox>("autoBuy").setTouchEnabled(false);
    get<CheckBox>("autoBuy").setGrey(true);
    get<UIButton>("autoBtn").setString("停止培养");
    // The first request goes one interval after the start. A tick that finds the last reply still
    // due does nothing.
    auto_ = every(AUTO_SECONDS, [this] {
        if (!canNext_) return;
        canNext_ = false;
        send::m_hat_upgrade_tos(use_gold_);
    });
}

void HatPanel::stopAuto() {
    auto_.stop();
    // A refusal comes here without passing canNextAuto; if the flag stayed false, the next start
    // would never send.
    canNext_ = true;
    // Without the buttons there is nothing to restore.
    if (!getChildByName("redBtn")) return;
    get<UIButton>("redBtn").setGrey(false);
    get<CheckBox>("autoBuy").setTouchEnabled(true);
    get<CheckBox>("autoBuy").setGrey(false);
    get<UIButton>("autoBtn").setString("自动培养");
}

void HatPanel::updateSkin() {
    // Any hat worn counts, not just the current tier's.
    get<CheckBox>("skinBox").setSelected(myRole().skin().hat() > 0);
}
