/*
 * Shows the feast: a hub page with a start button, the panel with a ring of dishes and a spoon,
 * and the list of achievement rewards. The panel asks for its state when it is built, and
 * showState() stores dishes, bundles, limits and the ticket type, which taste() and
 * buyAchievement() need before they do anything. A taste is sent to the server, and its result
 * comes back through showResult(), which finds the slot to point at; turnTo() spins the spoon
 * there and only then shows the gifts. turning_ blocks further tastes in the meantime.
 */
#include "features/festival/feast/FeastViews.h"

#include "engine/Action.h"
#include "features/festival/FestivalEvents.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "game/items/BagModel.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/jieri_jidc.send.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int FEAST_RULES = 149;
constexpr size_t TASTE_BUTTONS = 3;
constexpr float RING_RADIUS = 150;
constexpr int DISH_COUNT = 8;
/// The spoon spins down before it lands: whole turns in the first three seconds, the rest in the fourth.
constexpr float SPIN_DEGREES[] = {1440, 1080, 720};
constexpr float SPIN_SECONDS = 1;
constexpr int REWARD_TIP_OF_FEAST = 2;

MiscActivityModel& feastViewsModel() {
    return MiscActivityModel::getInstance();
}

// The model may have no answer yet, which counts as no red point.
bool feastDot() {
    return feastViewsModel().isRedPoint(holiday::FEAST).value_or(false);
}

void showRewards(const std::vector<config::Item>& rewards) {
    // When the model has the tip silenced, the gifts are not shown at all.
    if (feastViewsModel().isRewardTipSilenced()) return;
    HolidayRewardTip tip{.type = REWARD_TIP_OF_FEAST};
    for (const config::Item& item : rewards) tip.itemList.push_back({item.typeid_, item.num, item.bind});
    openPanel<EventType::OPEN_CLOSE_REWARD_FULLSCREEN_TIP>(tip);
}

}  // namespace

void Feast::buildPage() {
    auto& start = place("start", ui::opensPanel(ui::newRed1Button("开始用餐"), EventType::OPEN_CLOSE_JIERIDACAN_VIEW));
    // The dot is set once below for the present state and by this watch for later changes.
    watch(feastViewsModel().miscActivity, [&start] { ui::setRedPoint(start, feastDot()); });
    ui::setRedPoint(start, feastDot());
}

void JieRiDacan::build() {
    setTitleTxt("节日大餐");
    place("help", ui::newHelpButton(FEAST_RULES));
    setText("count", "今日已品尝菜品种类（0/8）");
    auto& ring = place("ring", ui::newNode());
    for (int slot = 1; slot <= SLOTS; ++slot) {
        // Slot 1 at the top, the others clockwise.
        const float angle = (90 - SLOT_DEGREES * static_cast<float>(slot - 1)) * 3.14159265f / 180;
        auto& dish = ui::addChild(ring, ui::newNode({80, 80}),
                                  {RING_RADIUS * std::cos(angle), RING_RADIUS * std::sin(angle)}, anchor::CENTER);
        // showState() finds the dishes again by this name.
        dish.setName("dish" + std::to_string(slot));
    }
    // Slot 1 is at 0 degrees, pointing up, and each further slot adds SLOT_DEGREES clockwise.
    place("spoon", ui::newSpr("#jieridacan/spoon.png")).setRotation(SLOT_DEGREES * static_cast<float>(spoonSlot_ - 1));
    const char* captions[] = {"品尝1次", "品尝10次", "品尝100次"};
    // These captions and prices stand until the first info brings the server's bundles; taste()
    // does nothing before that.
    const char* prices[] = {"100", "1000", "2000"};
    for (size_t button = 0; button < TASTE_BUTTONS; ++button) {
        place("taste" + std::to_string(button + 1),
              ui::newYellow1Button(captions[button], [this, button] { taste(button); }));
        setText("price" + std::to_string(button + 1), prices[button], ui::color::yellow);
    }
    auto& achievements = place("achievements", ui::newGreen1Button("查看成就", [] {
                                   if (!feastViewsModel().getChengJiuInfo().empty())
                                       openPanel(EventType::OPEN_CLOSE_JIERIREWARDS_VIEW);
                               }));
    watch(feastViewsModel().miscActivity, [&achievements] { ui::setRedPoint(achievements, feastDot()); });
    ui::setRedPoint(achievements, feastDot());
    place("buy", ui::newGreen1Button("购买成就", [this] { buyAchievement(); }));
    watch(feastViewsModel().dacan_info, &JieRiDacan::showState);
    watch(feastViewsModel().dacan_pinchang, &JieRiDacan::showResult);
    // The feast is asked for each time the panel opens.
    send::m_jieri_jidc_info_tos();
}

void JieRiDacan::showState(const moxproto::m_jieri_jidc_info_toc& state) {
    // The preview is made from the first info only; later ones leave it alone.
    if (!known_) {
        ItemList preview;
        for (int64_t typeId : state.chengjiu_preview_list()) preview.push_back(GameUtil::tableItem(typeId, 1));
        place("preview", ui::newRewardPreview({380, 90}, {.gap = 10})).show(preview);
    }
    known_ = true;
    int tasted = 0;
    // Rebuilt from each info, because showResult() uses it to find where a dish lies on the ring.
    slotOfDish_.clear();
    auto& ring = get("ring");
    for (const auto& dish : state.caipin_list()) {
        const int64_t slot = dish.val();
        // A dish outside the ring gets no icon, is not counted as tasted and can never be the
        // spoon's target.
        if (slot < 1 || slot > SLOTS) continue;
        slotOfDish_[dish.key()] = static_cast<int>(slot);
        Node* place = ring.getChildByName("dish" + std::to_string(slot));
        if (!place) continue;
        // Each info draws the dish anew, so the old icon has to go first or they would pile up.
        place->removeAllChildren();
        auto& icon = ui::addCentered(*place, ui::newGoodsIcon(GameUtil::tableItem(dish.key(), 1)));
        // val2 is 0 for a dish not tasted yet: it is grey and without effect, and adds nothing to
        // the count.
        icon.setGrey(dish.val2() == 0);
        icon.setNotShowEff(dish.val2() == 0);
        tasted += dish.val2() != 0;
    }
    setText("count", fmt::format("今日已品尝菜品种类（{}/{}）", tasted, DISH_COUNT));
    bundles_.clear();
    for (const auto& fee : state.fee_list()) bundles_.push_back({fee.key(), fee.val()});
    // Sorted by the number of tastes, so the first button is the smallest bundle whatever order
    // the server sends. A button's index is its index in bundles_.
    std::ranges::sort(bundles_, {}, &Bundle::tastes);
    // With fewer bundles than buttons the rest keep their first captions, and taste() ignores
    // them.
    for (size_t button = 0; button < TASTE_BUTTONS && button < bundles_.size(); ++button) {
        get<UIButton>("taste" + std::to_string(button + 1)).setString(fmt::format("品尝{}次", bundles_[button].tastes));
        setText("price" + std::to_string(button + 1), std::to_string(bundles_[button].price), ui::color::yellow);
    }
    curNum_ = state.chengjiu_cur_num();
    maxNum_ = state.chengjiu_max_num();
    buyFee_ = state.chengjiu_buy_fee();
    ticket_ = state.fee_type_id();
    get<UIButton>("buy").setGrey(curNum_ >= maxNum_);
}

void JieRiDacan::taste(size_t bundle) {
    // The spoon can follow only one result at a time.
    if (turning_) return ui::showTip("正在品尝");
    if (!known_ || bundle >= bundles_.size()) return;
    const Bundle chosen = bundles_[bundle];
    // The number is captured by value: a new info may rebuild bundles_ while the question is still
    // open, and what is sent must be what the player was asked.
    const auto send = [tastes = chosen.tastes] { send::m_jieri_jidc_pinchang_tos(tastes); };
    // At the limit this question comes first and takes the place of the one about tickets.
    if (curNum_ >= maxNum_) {
        ui::confirm("您本次活动获得成就次数已达到上限，继续品尝菜品将无法再达到成就，是否继续？", send,
                    "showPinChangTips_2");
        return;
    }
    const int64_t tickets = BagModel::getInstance().getAllGoodsBy410(ticket_);
    // Enough tickets cover the whole bundle, so nothing is asked.
    if (tickets >= chosen.tastes) {
        ui::showTip(HtmlUtil::format("您消耗了{}张餐券，免费品尝了{}次", chosen.tastes, chosen.tastes));
        return send();
    }
    // Tastes that the tickets do not cover are paid in diamonds: the player is asked first, also with no ticket.
    const double perTaste =
        chosen.tastes > 0 ? static_cast<double>(chosen.price) / static_cast<double>(chosen.tastes) : 0;
    // Rounded up, so a part of a diamond counts as one. 1000 for 10 tastes with 3 tickets is 100 *
    // 7 = 700; 100 for 3 tastes with 1 ticket is 66.67, shown as 67.
    const auto diamonds = static_cast<int64_t>(std::ceil(perTaste * static_cast<double>(chosen.tastes - tickets)));
    ui::confirm(HtmlUtil::format("您当前只有{}张餐券，还需要消耗{}钻石才可品尝{}次菜品，是否确定要品尝{}次？", tickets,
                                 diamonds, chosen.tastes, chosen.tastes),
                send);
}

void JieRiDacan::showResult(const moxproto::m_jieri_jidc_pinchang_toc& result) {
    if (turning_) return;
    std::optional<int> target;
    std::map<int64_t, int64_t> counts;
    std::vector<int64_t> order;
    for (int64_t typeId : result.item_list()) {
        // The first item that lies on the ring is where the spoon will point; the others are gifts
        // only.
        if (!target) {
            if (const int* slot = findIn(slotOfDish_, typeId)) target = *slot;
        }
        // Counts equal items and notes each type when it is first seen, since the map alone would
        // sort them by id. A, B, A becomes two of A, then one of B.
        if (counts[typeId]++ == 0) order.push_back(typeId);
    }
    std::vector<config::Item> rewards;
    for (int64_t typeId : order) rewards.push_back(GameUtil::tableItem(typeId, counts[typeId]));
    // Nothing on the ring to point at, for instance before any info has come: the gifts show
    // without a spin.
    if (!target) return showRewards(rewards);
    turnTo(*target, std::move(rewards));
}

// Spins the spoon to a slot and hands over the gifts when it lands. The caller must have checked
// turning_.
void JieRiDacan::turnTo(int slot, std::vector<config::Item> rewards) {
    turning_ = true;
    const int turn = slot - spoonSlot_;
    // The last turn is never backwards or zero: from slot 2 to 5 it is 3 * SLOT_DEGREES, from 5 to
    // 2 it is 360 - 3 * SLOT_DEGREES, and to the same slot a full circle. The turns before it are
    // whole ones and do not shift the result.
    const float last = turn == 0  ? 360
                       : turn > 0 ? static_cast<float>(turn) * SLOT_DEGREES
                                  : 360 + static_cast<float>(turn) * SLOT_DEGREES;
    // Set only after the turn has been worked out from the old slot.
    spoonSlot_ = slot;
    std::vector<Action> steps;
    for (float degrees : SPIN_DEGREES) steps.push_back(act::rotateBy(SPIN_SECONDS, degrees));
    steps.push_back(act::rotateBy(SPIN_SECONDS, last));
    // The gifts are moved into the callback because this method returns long before the spoon
    // lands. Clearing turning_ there lets the next taste through.
    steps.push_back(act::call(guard([this, rewards = std::move(rewards)] {
        turning_ = false;
        showRewards(rewards);
    })));
    get("spoon").runAction(act::sequence(std::move(steps)));
}

void JieRiDacan::buyAchievement() const {
    // Without an info the fee is not known and the question would name a wrong price.
    if (!known_) return;
    ui::confirm(
        HtmlUtil::format("是否花费{}钻石购买1次【食神】成就？（购买后可直接增加1次【食神】成就达成次数）", buyFee_),
        send::m_jieri_jidc_chengjiu_buy_tos);
}

void JieRiRewards::build() {
    setTitleTxt("成就奖励");
    auto& list =
        place("list", ClaimList::create({.onClaim = [](int64_t id) { send::m_jieri_jidc_chengjiu_fetch_tos(id); },
                                         .claimCaption = "领取奖励",
                                         .unmetCaption = "领取奖励",
                                         .claimedLook = ClaimedLook::GreyButton,
                                         .rowWidth = 620}));
    // Used twice, for the present state and for each later claim. It captures the list widget by
    // reference, which the panel holds, and reads the model afresh each time.
    const auto show = [&list] {
        std::vector<ClaimRow> rows;
        for (const auto& achievement : feastViewsModel().getChengJiuInfo()) {
            ItemList items;
            for (const auto& reward : achievement.list())
                items.push_back(GameUtil::tableItem(reward.type_id(), reward.num()));
            // The description goes into a title that takes markup, so it is escaped. The id serves
            // as the threshold as well.
            rows.push_back({.id = achievement.id(),
                            .title = HtmlUtil::escape(achievement.desc()),
                            .rewards = std::move(items),
                            .state = ClaimCodes{}(achievement.state()),
                            .threshold = achievement.id()});
        }
        list.show(std::move(rows));
    };
    watch(feastViewsModel().chengjiu_fetch, show);
    show();
}
