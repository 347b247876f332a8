/*
 * Exercises the small goods widgets one by one, from the item icon and cost row to the claim list,
 * compose card and recycle picker. A test builds a widget, hangs it on a layer, changes its data
 * through the widget, the goods model, the bag or the role, and then reads the visible texts and
 * pictures. Some expectations follow a change of the model, bag or role with no call to the widget
 * in between, so they hold only if the widget listens to its data by itself.
 */
#include "game/role/RoleModel.h"
#include "game/widgets/GrowthLine.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/ComposeCard.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/GoodsMarks.h"
#include "game/widgets/goods/RecyclePicker.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "tables/itemVO.h"

namespace {

using GoodsWidgets = BagFixture;
using testing::Contains;
using testing::Not;

// The layer takes ownership, so the reference is valid only as long as the widget remains on it.
template <class T>
T& show(std::unique_ptr<T> widget) {
    return ui::addChild(LayerManager::topLayer(), std::move(widget), {200, 200});
}

// Collects the pictures of shown sprites in the order of the walk. Repeats are kept, since the
// growth line test counts how often a picture appears.
Texts picturesOf(Node& root) {
    Texts pictures;
    root.forEachNode([&](Node& node) {
        if (const auto* sprite = dynamic_cast<Sprite*>(&node); sprite && sprite->isShown())
            pictures.push_back(sprite->getPicture());
    });
    return pictures;
}

TEST_F(GoodsWidgets, AnIconFollowsItsCount) {
    const GoodsPtr model = GoodsModel::create(ItemId::MEDICINE, 1);
    auto& icon = show(ui::newGoodsIcon(model));
    const std::pair<int64_t, Texts> cases[] = {{999'999, {"999999"}}, {1'234'567, {"123万"}}, {1, {}}};
    for (const auto& [count, expected] : cases) {
        // Only the shared model changes; the icon must follow by itself. A count of 1 shows no
        // number.
        model->setRecord(makeRecord({.typeid_ = ItemId::MEDICINE, .num = count}));
        EXPECT_EQ(texts(icon), expected);
    }
    // The static helper keeps decimals, 10050 / 10000 being 1.005, and drops trailing zeros.
    EXPECT_EQ(GoodsItem::formatNum(10050), "1.005万");
    EXPECT_EQ(GoodsItem::formatNum(20000), "2万");
}

TEST_F(GoodsWidgets, FrameAndGlowFollowTheGrade) {
    config::substitute(gameconfig::itemVO, "typeid,kind,color\n1,101,1\n9,101,9\n10,101,10\n19,101,19\n");
    auto& icon = show(Node::make<GoodsItem>());
    // Grade 9 uses frame 9, while 10 and 19 use the grade less nine, so frames 1 and 10; 19 also
    // has a glow of another name. The substituted type ids equal their colours, which lets the
    // grade serve as type id in setItem.
    const std::tuple<int, std::string, std::string> cases[] = {
        {9, "9", "itemsColor"}, {10, "1", "itemsColor"}, {19, "10", "itemsColor2"}};
    for (const auto& [grade, frame, glow] : cases) {
        icon.setItem({grade, 1});
        EXPECT_THAT(picturesOf(icon), Contains("#common/itemBg" + frame + ".png"));
        EXPECT_TRUE(icon.findByName(glow));
    }
    for (const GoodsRecord& dull : {GoodsRecord{.typeid_ = 1}, GoodsRecord{.typeid_ = 9, .current_endurance = 0}}) {
        icon.getModel()->setRecord(makeRecord(dull));
        EXPECT_FALSE(icon.findByName("itemsColor"));
    }
}

TEST_F(GoodsWidgets, MarksComeAndGo) {
    constexpr int64_t FASHION = 5010001, OTHER_CLASS_WEAPON = 1012005;
    auto& icon = show(Node::make<GoodsItem>());
    icon.getModel()->setRecord(makeRecord({.id = 1, .typeid_ = FASHION, .end_time = gameGlobal().serverTime + 9}));
    EXPECT_EQ(texts(icon), Texts{"限时"});
    // An end time equal to the server's clock already counts as expired.
    icon.getModel()->setRecord(makeRecord({.id = 1, .typeid_ = FASHION, .end_time = gameGlobal().serverTime}));
    EXPECT_EQ(texts(icon), Texts{"过期"});

    icon.getModel()->setRecord(makeRecord({.typeid_ = OTHER_CLASS_WEAPON, .bind = true, .ronglian = 2}));
    EXPECT_THAT(picturesOf(icon),
                testing::IsSupersetOf({"#common/lock.png", "#common/fsflag.png", "#common/smelt_tag_2.png"}));
    icon.getModel()->setRecord(makeRecord());
    EXPECT_THAT(picturesOf(icon), Not(Contains("#common/lock.png")));

    constexpr int64_t MAGIC_SEAL = 8031001;
    // The flag is set before the record, so that it already stands when setRecord makes the icon
    // draw its marks anew.
    icon.getModel()->is_moyin_show_tag = true;
    icon.getModel()->setRecord(makeRecord({.id = 2, .typeid_ = MAGIC_SEAL, .bind = true, .loadposition = 1}));
    const Node* worn = icon.findByName(GoodsMarks::WORN_TAG);
    ASSERT_TRUE(worn);
    EXPECT_FALSE(worn->getWorldBox().intersects(pictureBox(icon, "#common/lock.png"))) << "the worn seal's words";
}

TEST_F(GoodsWidgets, ACostRowFollowsTheBag) {
    auto& row = show(ui::newCostRow({ItemId::MEDICINE, 5}));
    EXPECT_TRUE(shows("0/5"));
    hold(1, ItemId::MEDICINE, 5);
    EXPECT_TRUE(row.isMet());

    row.show({ItemId::HORN, 2});
    // The row now asks for another item, so more medicine must not change it.
    hold(1, ItemId::MEDICINE, 9);
    EXPECT_TRUE(shows("0/2"));
    EXPECT_FALSE(row.isMet());
}

TEST_F(GoodsWidgets, ACostOfNothingShowsNeitherItsCaptionNorAnAmount) {
    auto& row = show(ui::newCostRow(MONEY_TYPE_MOJING, 500));
    EXPECT_TRUE(shows("消耗："));
    // There are two ways to ask for nothing, a zero amount and an empty item. std::function gives
    // the two lambdas one type, which the braced list needs. Each round first shows a cost of 500
    // so that there is something to clear.
    for (const auto& free :
         {std::function([&] { row.show(MONEY_TYPE_MOJING, 0); }), std::function([&] { row.show(config::Item{}); })}) {
        row.show(MONEY_TYPE_MOJING, 500);
        free();
        EXPECT_EQ(texts(row), Texts{});
        EXPECT_THAT(picturesOf(row), testing::IsEmpty());
        EXPECT_TRUE(row.isMet());
    }
    row.show({ItemId::HORN, 2});
    EXPECT_TRUE(shows("消耗："));
}

TEST_F(GoodsWidgets, AClaimListPutsWhatCanBeClaimedFirstAndEachStateByItsThreshold) {
    std::vector<int64_t> claimed;
    auto& list = show(ClaimList::create({.onClaim = [&](int64_t id) { claimed.push_back(id); }, .guide = true}));
    list.setContentSize(912, 700);
    const ClaimCodes stateOf{.claimable = 5, .claimed = 6};
    // Code 5 is claimable, 6 claimed, and the 0 of rows 2 and 4 neither. That gives rows 5 and 3
    // (thresholds 10 and 20), then 4 and 2 (5 and 30), and the claimed row 1 last despite its
    // threshold of 10.
    list.show({{1, "甲", {}, stateOf(6), "", 10},
               {2, "乙", {}, stateOf(0), "", 30},
               {3, "丙", {{987, 1}, {ItemId::HORN, 4}}, stateOf(5), "", 20},
               {4, "丁", {}, stateOf(0), "", 5, true},
               {5, "戊", {}, stateOf(5), "", 10}});
    std::vector<int64_t> order;
    for (const ClaimRow& row : list.items()) order.push_back(row.id);
    EXPECT_THAT(order, testing::ElementsAre(5, 3, 4, 2, 1));
    // Cell indices start at 1, so this is row 3; of its two rewards only one gets an icon.
    EXPECT_EQ(list.getCellByIndex(2)->get<RewardStrip>("rewards").icons().size(), 1u);
    EXPECT_THAT(texts(list), Contains("前往充值"));
    EXPECT_THAT(picturesOf(list), Contains("#common/ylq.png"));
    // Only the first claimable row is pointed at.
    EXPECT_EQ(std::ranges::count(texts(list), std::string("点击领取")), 1);

    tap("领取");
    // The list is not shown anew after a claim, so the second button still belongs to row 3 on
    // both taps. CLAIM_LOCK_MS is in milliseconds, while advance() takes seconds.
    tap("领取", 2);
    EXPECT_EQ(claimed, std::vector<int64_t>{5}) << "a second tap while the claim is on its way is dropped";
    advance(ui::CLAIM_LOCK_MS / 1000.0);
    tap("领取", 2);
    EXPECT_EQ(claimed, (std::vector<int64_t>{5, 3}));
}

TEST_F(GoodsWidgets, TheClaimPointersWordsStandBesideTheButtonNotOverIt) {
    auto& list = show(ClaimList::create({.onClaim = [](int64_t) {}, .claimCaption = "领取奖励", .guide = true}));
    list.setContentSize(860, 400);
    list.show({{1, "甲", {}, ClaimState::Claimable}});
    frame();
    const Node* words = find("点击领取");
    ASSERT_NE(words, nullptr);
    const Node* bubble = words->getParent();
    // Relies on the button standing three parents above the words; a change of that nesting must
    // be followed here.
    const Node* button = bubble->getParent()->getParent();
    EXPECT_FALSE(bubble->getWorldBox().intersects(button->getWorldBox()));
    tap("领取奖励");
}

TEST_F(GoodsWidgets, AClaimButtonMayWarnRatherThanRefuse) {
    std::vector<int64_t> claimed;
    const ClaimListOptions options{.onClaim = [&](int64_t id) { claimed.push_back(id); },
                                   .unmetCaption = "领 取",
                                   .claimedLook = ClaimedLook::GreyButton,
                                   .unmetClaims = true};
    // A claimed button takes no touches, while with unmetClaims the unmet one still reports its id
    // to onClaim.
    auto& claimedButton = show(ui::newClaimButton(ClaimState::Claimed, 1, options));
    EXPECT_THAT(texts(claimedButton), Contains("已领取"));
    EXPECT_FALSE(claimedButton.isTouchEnabled());
    ui::addChild(LayerManager::topLayer(), ui::newClaimButton(ClaimState::Unmet, 2, options), {600, 200});
    tap("领 取");
    EXPECT_EQ(claimed, std::vector<int64_t>{2});
}

TEST_F(GoodsWidgets, AGrowthLineShowsTheNextStepAndItsCostUntilTheTop) {
    const auto holdMojing = [](int64_t amount) {
        RoleModel::getInstance().setModel([amount](auto& role) { role.mutable_attr()->set_mojing(amount); });
    };
    holdMojing(300);
    auto& line = show(ui::newGrowthLine({.cost = {.caption = "消耗魔晶"}}));
    line.cost().show(MONEY_TYPE_MOJING, 500);
    const GrowthLevel current{
        {{.value = 100, .caption = "生命："}, {.value = 50, .caption = "麻痹：", .percent = true}}};
    // Values marked percent are in hundredths, so 50 reads 0.5%. A step of 3 gives three pictures
    // of one sort and seven of the other, ten in all.
    line.show(current, GrowthLevel{{{.value = 150, .caption = "生命："}}}, 3);
    EXPECT_EQ(texts(line.get("current")), (Texts{"生命：", "100", "麻痹：", "0.5%"}));
    EXPECT_EQ(texts(line.get("next")), (Texts{"生命：", "150"}));
    EXPECT_EQ(std::ranges::count(picturesOf(line), "#common/5.png"), 3);
    EXPECT_EQ(std::ranges::count(picturesOf(line), "#common/6.png"), 7);
    EXPECT_FALSE(line.cost().isMet());
    holdMojing(500);
    EXPECT_TRUE(line.cost().isMet());
    EXPECT_FALSE(shows("已达最高等级"));

    // A missing next level marks the top: the next column is cleared and the cost hidden.
    line.show(current, std::nullopt, 10);
    EXPECT_TRUE(line.isAtTop());
    EXPECT_TRUE(shows("已达最高等级"));
    EXPECT_EQ(texts(line.get("next")), Texts{});
    EXPECT_FALSE(line.cost().isShown());
}

TEST_F(GoodsWidgets, AComposeCardOffersAsManyAsTheMaterialsAllow) {
    using ItemId::HORN, ItemId::MEDICINE;
    std::vector<int64_t> composed;
    auto& card = show(ui::newComposeCard({.onCompose = [&](int64_t count) { composed.push_back(count); }}));
    frame();
    const ComposeRecipe recipe{.product = {MEDICINE, 1}, .materials = {{HORN, 2}, {MEDICINE, 1}}};
    card.show(recipe);
    EXPECT_EQ(GameUtil::makeableCount(recipe.materials), 0);
    tap("最大");
    EXPECT_EQ(card.count(), 1) << "the least is one, whatever the bag holds";

    hold(1, HORN, 7);
    hold(2, MEDICINE, 5);
    // The scarcest material decides: 7 / 2 gives 3 and 5 / 1 gives 5, so 3 can be made. The card
    // then shows each need times the count, 2 × 3 = 6 and 1 × 3 = 3.
    EXPECT_EQ(GameUtil::makeableCount(recipe.materials), 3);
    tap("最大");
    EXPECT_EQ(card.count(), 3);
    EXPECT_EQ(texts(card.get("materials")), (Texts{"7/6", "5/3"}));
    tap("合 成");
    card.show({.materials = {{HORN, 1}}});
    EXPECT_EQ(card.count(), 1);
    tap("合 成");
    EXPECT_EQ(composed, std::vector<int64_t>{3}) << "nothing is made of a recipe without a product";
    // No materials means that none can be made, not an unlimited number.
    EXPECT_EQ(GameUtil::makeableCount({}), 0);
}

TEST_F(GoodsWidgets, ARecyclePickerKeepsItsChoiceByGoodsIdInTheOrderOfChoosing) {
    using ItemId::HORN, ItemId::MEDICINE;
    const GoodsList pieces{hold(1, HORN), hold(2, MEDICINE), hold(3, HORN)};
    int changes = 0;
    auto& picker = show(ui::newRecyclePicker({.onChange = [&] { ++changes; }}));
    picker.setContentSize(360, 440);
    picker.show(pieces);
    EXPECT_EQ(picker.getItemCount(), 20);
    // Cells count from 1, so the index equals the goods id as long as the full list is shown.
    const auto tapPiece = [&](int index) { tap(picker.getCellByIndex(index)->get("icon")); };

    tapPiece(3);
    tapPiece(1);
    tapPiece(7);
    EXPECT_EQ(picker.chosenIds(), (std::vector<int64_t>{3, 1})) << "an empty cell chooses nothing";
    tapPiece(3);
    EXPECT_EQ(picker.chosenIds(), std::vector<int64_t>{1});
    // Three changes for four taps, as the tap on the empty cell 7 does not count.
    EXPECT_EQ(changes, 3);

    picker.chooseWhere([](const GoodsModel& goods) { return goods.typeId() == HORN; });
    EXPECT_EQ(picker.chosenIds(), (std::vector<int64_t>{1, 3}));
    picker.show({pieces[1], pieces[2]});
    EXPECT_EQ(picker.chosenIds(), std::vector<int64_t>{3}) << "a piece that has gone leaves the choice";
    EXPECT_EQ(picker.chosen(), GoodsList{pieces[2]});

    auto& sticky = show(ui::newRecyclePicker({.tapUnchooses = false}));
    sticky.setContentSize(360, 440);
    sticky.show(pieces);
    tap(sticky.getCellByIndex(2)->get("icon"));
    tap(sticky.getCellByIndex(2)->get("icon"));
    EXPECT_EQ(sticky.chosenIds(), std::vector<int64_t>{2});
}

TEST_F(GoodsWidgets, TheRecycleConfirmationAddsUpTheYields) {
    config::substitute(gameconfig::itemVO, "typeid,name\n1,魂晶\n2,精铁\n");
    // Equal types are added up, 6 + 6 = 12, in the order they first appear; experience comes last
    // and is left out when 0.
    EXPECT_EQ(GameUtil::recycleConfirmText({{1, 6}, {2, 1}, {1, 6}}, 0).str(),
              "回收成功可获得魂晶×12、精铁×1，确认回收选中装备？");
    EXPECT_EQ(GameUtil::recycleConfirmText({}, 30).str(), "回收成功可获得30经验，确认回收选中装备？");
    EXPECT_EQ(GameUtil::recycleConfirmText({{2, 2}}, 30).str(), "回收成功可获得精铁×2、30经验，确认回收选中装备？");
}

}  // namespace
