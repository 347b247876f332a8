/*
 * Lets the player pick equipment by kind or piece by piece and sends the choice off to be
 * recycled. Three things are kept apart: typeList_ holds the ticks of the kinds, goodslist_ what
 * can be recycled now, and the picker in items_ which pieces are chosen. A tick or a change in the
 * bag alters the choice in the picker, and countRewards() then works out the yield from it. The
 * ticks are read from the settings in build() and sent back in onExit().
 */
#include "features/inventory/recycle/EquipRecycleView2.h"

#include "base/Text.h"
#include "features/inventory/reactions/BagReactions.h"
#include "features/inventory/recycle/RecycleController.h"
#include "features/inventory/recycle/RecycleModel.h"
#include "features/quests/guide/GuideRegistry.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "game/items/BagModel.h"
#include "game/items/ItemConstant.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "game/settings/SettingController.h"
#include "game/settings/SettingModel.h"
#include "game/util/Decorations.h"
#include "game/util/Equipment.h"
#include "game/widgets/goods/RecyclePicker.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/systemOpenLevel.h"
#include "ui/controls/CheckBox.h"
#include "ui/lists/PageView.h"
#include "ui/lists/ScrollView.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int64_t RECYCLE_OPEN_ROW = 23, HELP_TEXT = 69, DEFAULT_CAREER = 1;
constexpr int64_t STONE_ITEM = ItemId::RECYCLE_STONE;
constexpr int EQUIP_RECYCLE_VIEW2_COLUMNS = 5, EQUIP_RECYCLE_VIEW2_LEAST_ROWS = 5, KINDS_PER_PAGE = 8, KIND_LINES = 4;
constexpr float KIND_COLUMN_GAP = 220, KIND_LINE_GAP = 50, KIND_LEFT = 95, KIND_TOP = 40;
constexpr float REWARD_LINE_GAP = 35, REWARD_LEFT = 5, REWARD_COLUMN_PAD = 5;
/// Above this month-card level the automatic recycle may be switched.
constexpr int AUTO_RECYCLE_CARD = 2;
constexpr int RECHARGE_MONTH_CARD_TAB = 4;
/// The automatic recycle runs at once when no more cells than this are free.
constexpr int AUTO_RECYCLE_FREE_CELLS = 10;
constexpr double REFRESH_DELAY = 0.2;

// Empty for a career without rows, upon which build() falls back on DEFAULT_CAREER.
std::vector<gameconfig::equipRecycleShowRow> kindsOf(int64_t career) {
    std::vector<gameconfig::equipRecycleShowRow> kinds;
    for (const auto& row : gameconfig::equipRecycleShow())
        if (row.career() == career) kinds.push_back(row);
    return kinds;
}

constexpr float REWARD_ICON_HEIGHT = 28;

std::unique_ptr<Node> rewardLabel(const std::string& picture, const std::string& name, int64_t count) {
    auto icon = ui::newSpr(picture);
    // Brings pictures of any size to one height, a 56 high one by a scale of 0.5. One without
    // height keeps its scale, since there is nothing to divide by.
    if (icon->getHeight() > 0) icon->setScale(REWARD_ICON_HEIGHT / icon->getHeight());
    return ui::newRow(
        4, std::move(icon),
        ui::newMultiLabel({{name + "("}, {text::number(count), ui::color::green}, {")"}}, {.fontSize = 20}));
}

/// The diamonds and the stones go without saying only beside further items.
std::vector<std::unique_ptr<Node>> rewardLabels(const RecycleYield& yield) {
    std::vector<std::unique_ptr<Node>> labels;
    if (yield.diamonds > 0 || yield.items.empty())
        labels.push_back(rewardLabel("#common/gold.png", "钻石", yield.diamonds));
    if (yield.stones > 0 || yield.items.empty())
        labels.push_back(rewardLabel(GoodsModel::getImgPathByTypeid(STONE_ITEM), "强化石", yield.stones));
    for (const auto& [typeId, count] : yield.items) {
        const GoodsPtr item = GoodsModel::create(typeId);
        labels.push_back(rewardLabel(item->getImgPath(), item->itemConfig().name(), count));
    }
    return labels;
}

/// An upper and a lower line, each column as wide as its wider label.
std::unique_ptr<Node> inColumnsOfTwo(std::vector<std::unique_ptr<Node>> labels, float height) {
    auto content = ui::newNode({0, height});
    float x = REWARD_LEFT;
    // Takes the labels in pairs, so five of them make columns of two, two and one, the last
    // standing alone on the upper line.
    for (size_t index = 0; index < labels.size(); index += 2) {
        float width = labels[index]->getWidth();
        if (index + 1 < labels.size()) width = std::max(width, labels[index + 1]->getWidth());
        for (size_t line = 0; line < 2 && index + line < labels.size(); ++line) {
            // The lines lie half a gap above and below the middle, 17.5 each way.
            const float y = height / 2 + (line == 0 ? 1 : -1) * REWARD_LINE_GAP / 2;
            ui::addChild(*content, std::move(labels[index + line]), {x, y}, anchor::LEFT);
        }
        x += width + REWARD_COLUMN_PAD;
    }
    // The width is known only after the last column, so the node starts at 0 and gets its true
    // size here; the scroll view needs it to know how far to scroll.
    content->setContentSize({x, height});
    return content;
}

int64_t kindOf(const GoodsModel& goods) {
    return RecycleModel::recycleIdOf(goods);
}

}  // namespace

void EquipRecycleView2::build() {
    setTitleTxt("回收装备");
    types_ = kindsOf(myRole().category());
    if (types_.empty()) types_ = kindsOf(DEFAULT_CAREER);
    // Takes over the saved ticks; what the player changes stays in this map until onExit().
    for (const Kind& kind : types_)
        typeList_[kind.recycle_id()] = SettingModel::getInstance().getSystemRecyle_ByIndex(kind.recycle_id());

    place("count", ui::newMultiLabel({{"已选择："}, {"0/0", ui::color::green}}, {.fontSize = 20}));
    addRewardLines();
    addAutoRecycle();
    place("confirmBtn", ui::newGreen1Button("确认回收", [this] { confirm(); }));
    place("help", ui::newHelpButton(HELP_TEXT));
    createTypes();
    // Has to come last: it writes to the count, the rewards, the bonus and the confirm button,
    // which must all be in place by then.
    updateView(true);
}

void EquipRecycleView2::onEnter() {
    BasePanel::onEnter();
    BagModel::getInstance().setEquipRecyleViewIsOpen(true);
    listen<EventType::SELL_RECYCLE_SUCC>(&EquipRecycleView2::updateSucc);
    listen<EventType::BAG_GOODS_CHANGE>(&EquipRecycleView2::bagChange);
    // Holds back the automatic missions while the panel is open; onExit() has to take it back, or
    // they would stay stopped.
    PlayerGuideModule::getInstance().STOP_AUTO_DO_MISSION = true;
}

void EquipRecycleView2::onExit() {
    BasePanel::onExit();
    // Drops a refresh that is still waiting, so that it doesn't work on a panel that has left the
    // screen.
    refresh_ = {};
    std::vector<ConfigExt> entries;
    // Sends the ticks of all shown kinds in one request, whether they were changed or not.
    for (const Kind& kind : types_)
        entries.push_back({.key = SettingModel::recycleKey(kind.recycle_id()), .val3 = typeList_[kind.recycle_id()]});
    dispatchEvent<EventType::REQUEST_SYSTEM_CONFIG_EXT_CHANGE>(entries);
    // Asks for existing models only, so that leaving the panel while the game shuts down doesn't
    // bring them to life again.
    if (auto* bag = BagModel::existing()) bag->setEquipRecyleViewIsOpen(false);
    if (auto* guide = PlayerGuideModule::existing()) guide->STOP_AUTO_DO_MISSION = false;
}

void EquipRecycleView2::setGuideObject() {
    GuideRegistry::getInstance().setGuideObject("EquipRecycleView2", get("confirmBtn"), "btnRecyle");
}

void EquipRecycleView2::doGuideSomething() {
    // Chooses the pieces of kind 1 without touching typeList_, so the guide's choice isn't saved
    // as the player's tick.
    filterEquip(1, true);
}

// Returns true when it has raised the alert. The caller must then stop, as the second button runs
// proceed; on false proceed isn't called and the caller goes on itself. Without pieces it looks
// through the bag's equipment for the role's class.
bool EquipRecycleView2::isHaveBestEquipTips(std::function<void()> proceed, const std::optional<GoodsList>& pieces) {
    const GoodsList candidates = pieces ? *pieces : BagModel::getInstance().getEquip(myRole().category());
    if (std::ranges::none_of(candidates, [](const GoodsPtr& goods) { return GameUtil::isHaveBestEquip(*goods); }))
        return false;
    ui::createAlertView({.desc = "你有更好的装备可以替换！是否继续回收？",
                         .btns = {{"",
                                   [] {
                                       closePanel(EventType::OPEN_CLOSE_EQUIP_RECYCLE_VIEW);
                                       openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
                                   }},
                                  {"", std::move(proceed)}},
                         .alertTag = "surbtn"});
    return true;
}

bool EquipRecycleView2::isHaveSuitEquip(const GoodsList& pieces) {
    return std::ranges::any_of(pieces, [](const GoodsPtr& goods) { return goods->p_goods().is_suit; });
}

void EquipRecycleView2::addRewardLines() {
    rewards_ = place("rewards", ui::newScrollview({.direction = ui::Direction::Horizontal}));
    // The rate counts hundredths of a percent, so 1250 stands for 12.5 percent.
    const int64_t rate = RecycleModel::stoneBonusRate();
    place("bonus",
          ui::newMultiLabel({{"强化石回收加成"}, {text::number(rate / 100.0) + "%", ui::color::green}, {"(+0)"}},
                            {.fontSize = 20}));
}

void EquipRecycleView2::addAutoRecycle() {
    place("autoRecycle", ui::newCheckBoxButton({.label = "至尊月卡自动回收",
                                                .selected = SettingModel::getInstance().getSystemIsAutoRecyle(),
                                                .onChange = [this](bool on) { switchAutoRecycle(on); }}));
}

void EquipRecycleView2::switchAutoRecycle(bool on) {
    if (dataGlobal().month_vip_lv <= AUTO_RECYCLE_CARD) {
        openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW, {.index = RECHARGE_MONTH_CARD_TAB});
        // Without the card the box goes back to unticked and no setting is saved, whichever way it
        // was switched.
        return get<CheckBox>("autoRecycle").setSelected(false);
    }
    SettingController::saveSwitch(SettingModel::AUTO_RECYCLE_KEY, on);
    // Otherwise nothing would happen until the next goods arrive, since BagReactions recycles by
    // itself only upon additions.
    if (on && BagModel::getInstance().getRemainingSpace() <= AUTO_RECYCLE_FREE_CELLS) BagReactions::autoRecyleEquip();
}

void EquipRecycleView2::createTypes() {
    // Read once when the panel is built; tick() measures the opening days of the kinds against it.
    howDay_ = GameUtil::getFewDaysAfterOpenSever();
    const int pages = static_cast<int>(types_.size()) / KINDS_PER_PAGE + 1;
    pages_ =
        place("kinds",
              ui::newPageTableview({.cell = "EquipRecycleView2.kindPage",
                                    .direction = ui::Direction::Horizontal,
                                    .count = pages,
                                    .updateCell = [this](TableCell& page, int index) { fillKindPage(page, index); }}));
    pages_->pageChangedHandler([this](int page) { showArrows(page); });
    place("leftArrow", ui::newArrow2Button(180, [this] {
              if (pages_->getCurPageIndex() > 1) pages_->jumpToPage(pages_->getCurPageIndex() - 1);
          }));
    place("rightArrow", ui::newArrow2Button(0, [this] {
              if (pages_->getCurPageIndex() < pages_->getPageCount()) pages_->jumpToPage(pages_->getCurPageIndex() + 1);
          }));
    // Sets the arrows for the first page, so both buttons must have been placed before.
    showArrows(1);
}

void EquipRecycleView2::showArrows(int page) {
    get<UIButton>("leftArrow").setVisibleEnable(page > 1);
    get<UIButton>("rightArrow").setVisibleEnable(pages_ && page < pages_->getPageCount());
}

void EquipRecycleView2::fillKindPage(TableCell& page, int index) {
    // A page can be filled more than once, and without this its old boxes would stay beneath the
    // new ones.
    page.removeAllChildren();
    // Pages count from 1, so page 2 begins with the kind at index 8.
    const size_t first = static_cast<size_t>(index - 1) * KINDS_PER_PAGE;
    for (size_t slot = 0; slot < KINDS_PER_PAGE && first + slot < types_.size(); ++slot) {
        const Kind kind = types_[first + slot];
        const int64_t id = kind.recycle_id();
        const std::string label = id == RecycleModel::SPECIAL_RECYCLE_ID ? "进阶装备" : kind.name();
        // The box refuses a change by unticking itself, so its handler needs to reach it.
        auto self = std::make_shared<CheckBox*>(nullptr);
        // The tick comes from typeList_, not from an earlier box, so a page that is filled again
        // shows the player's changes.
        auto box = ui::newCheckBoxButton({.label = label,
                                          .selected = typeList_[id],
                                          .onChange = [this, kind, self](bool on) { tick(kind, on, **self); },
                                          .fontSize = 20});
        *self = box.get();
        box->setName("kind" + text::number(id));
        const Vec2 at{KIND_LEFT + static_cast<float>(slot / KIND_LINES) * KIND_COLUMN_GAP,
                      page.getHeight() - KIND_TOP - static_cast<float>(slot % KIND_LINES) * KIND_LINE_GAP};
        ui::addChild(page, std::move(box), at);
    }
}

void EquipRecycleView2::tick(const Kind& kind, bool on, CheckBox& box) {
    const int64_t id = kind.recycle_id();
    // A kind that opens on day 10 is refused on day 9. The special kind and merged servers aren't
    // bound by the day.
    if (id != RecycleModel::SPECIAL_RECYCLE_ID && !gameGlobal().isMerge && howDay_ < kind.openday()) {
        ui::showTip(HtmlUtil::format("开服{}天后才可以回收", kind.openday()));
        // Returns before typeList_ is written, so a refused tick neither chooses pieces nor gets
        // saved.
        return box.setSelected(false);
    }
    typeList_[id] = on;
    filterEquip(id, on);
}

// Replaces the list and its ids and hands back the ids from before, by which callers tell new
// pieces from known ones. Call it once per refresh: a second call would return the current ids,
// and nothing would seem new.
std::set<int64_t> EquipRecycleView2::takeList() {
    goodslist_ = RecycleModel::getInstance().getRecycleList();
    std::set<int64_t> listed;
    for (const GoodsPtr& goods : goodslist_) listed.insert(goods->id());
    return std::exchange(listedIds_, std::move(listed));
}

void EquipRecycleView2::updateView(bool first) {
    std::set<int64_t> listedBefore = takeList();
    // On the first showing all pieces count as new, so the saved ticks decide the whole choice.
    if (first) listedBefore.clear();
    updateBag();
    // Chooses just the new pieces of ticked kinds; those listed before end up unchosen, unlike in
    // bagChange2(), which keeps the player's choice. It needs updateBag() first, which creates the
    // picker and gives it the list.
    items_->chooseWhere(
        [&](const GoodsModel& goods) { return typeList_[kindOf(goods)] && !listedBefore.contains(goods.id()); });
    auto& button = get<UIButton>("confirmBtn");
    // Taken off before it may be added, so that repeated updates don't pile up effects and an
    // empty list leaves the button plain.
    GameUtil::removeEffFormBtn(button);
    if (!goodslist_.empty()) GameUtil::addEffToBtn(button, std::nullopt, 0.77f, 0.88f);
    countRewards();
}

void EquipRecycleView2::filterEquip(int64_t kind, bool on) {
    items_->chooseWhere(
        [&](const GoodsModel& goods) { return kindOf(goods) == kind ? on : items_->isChosen(goods.id()); });
    countRewards();
}

// Sums up the yield from the beginning each time, so it may be called after any change of the
// choice, but only once the picker exists.
void EquipRecycleView2::countRewards() {
    RecycleYield yield;
    int selected = 0;
    for (const GoodsPtr& goods : goodslist_) {
        if (!items_->isChosen(goods->id())) continue;
        yield.add(goods->typeId());
        ++selected;
    }
    rewards_->setContent(inColumnsOfTwo(rewardLabels(yield), rewards_->getHeight()));

    // The parts of the label count from 1: the second is the green 0/0 set in build(). For 3
    // chosen out of 12 it becomes 3/12.
    get<MultiLabel>("count").setString(text::number(selected) + "/" + text::number(goodslist_.size()), 2);
    if (RecycleModel::stoneBonusRate() > 0)
        get<MultiLabel>("bonus").setString("(+" + text::number(RecycleModel::stoneBonus(yield.stones)) + ")", 3);
}

void EquipRecycleView2::updateBag() {
    // The picker is made on the first call and kept; later calls only hand it the new list.
    if (!items_) {
        items_ = place("items", ui::newRecyclePicker({.cell = "EquipRecycleView2.itemRow",
                                                      .columns = EQUIP_RECYCLE_VIEW2_COLUMNS,
                                                      .leastRows = EQUIP_RECYCLE_VIEW2_LEAST_ROWS,
                                                      .onChange = [this] { countRewards(); }}));
    }
    items_->show(goodslist_);
}

void EquipRecycleView2::bagChange() {
    // A recycle can change many goods at once. The first change starts the wait and the others are
    // dropped, which loses nothing, as bagChange2() reads the whole list afresh.
    if (refresh_.running()) return;
    refresh_ = after(REFRESH_DELAY, [this] {
        refresh_ = {};
        bagChange2();
    });
}

void EquipRecycleView2::bagChange2() {
    const std::set<int64_t> listedBefore = takeList();
    // Has to be read before updateBag() shows the new list, or the player's choice could no longer
    // be restored.
    const std::vector<int64_t> chosenBefore = items_->chosenIds();
    updateBag();
    items_->chooseWhere([&](const GoodsModel& goods) {
        // A known piece that the player left out stays out even if its kind is ticked. With 1 and
        // 2 listed and only 1 chosen, a new piece 3 of a ticked kind gives the choice 1 and 3.
        const bool isNew = !listedBefore.contains(goods.id());
        return std::ranges::count(chosenBefore, goods.id()) > 0 || (isNew && typeList_[kindOf(goods)]);
    });
    countRewards();
}

void EquipRecycleView2::confirm() const {
    const int64_t openLevel = gameconfig::systemOpenLevel().at(RECYCLE_OPEN_ROW).openLevel();
    // The level is tested on confirming, so a lower role can still open the panel and look at the
    // yield.
    if (myRole().level() < openLevel) return ui::showTip(HtmlUtil::format("{}级以上玩家才可以回收装备", openLevel));
    std::vector<int64_t> chosen = items_->chosenIds();
    if (chosen.empty()) return ui::showTip("请选择要回收的装备");
    // Gives the request a fixed order by id, whatever order the picker returns.
    std::ranges::sort(chosen);
    RecycleController::sendEquipsHandler(chosen);
}
