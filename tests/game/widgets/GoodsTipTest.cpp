/*
 * Opens goods tips and reads back their buttons, sections, colours and the requests they send.
 * Tests describe a goods record, put worn pieces into WornModel where the tip must compare or
 * count them, and open the tip through showGoodsTip; nodes are then found by name or by their
 * words. The expected numbers rest on the item tables, so a change of table data can break a test
 * without any change of code. The last two tests instead follow the work done before a tap, when
 * shown cells have glyphs and textures prepared by IdleWork and the decoding threads.
 */
#include "game/widgets/tip/GoodsTip.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "base/Text.h"
#include "base/Utf8.h"
#include "engine/IdleWork.h"
#include "engine/Label.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "engine/text/GlyphAtlas.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/AnimationView.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemHooks.h"
#include "game/items/SuitModel.h"
#include "game/items/WardrobeModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/TipPanel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/Waiting.h"
#include "tables/itemVO.h"
#include "tables/item_kind_name.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"

using testing::HasSubstr;

namespace {

constexpr int64_t OLD_SWORD = 1011005, GRADE_5_SWORD = 1011012, GRADE_7_ARMOUR = 1021013, MAGE_STAFF = 1012012;
constexpr int64_t PAID_BOX = 30000001, FASHION = 5020059, HORCRUX = 1440032, CHILD_SWORD = 9010001;

class ItemTip : public BagFixture {
protected:
    // Closes a tip still open from an earlier case first, so that searches by name meet only the
    // new one. The goods model is built from the record alone and is not put into the bag.
    static void show(GoodsRecord record, const GoodsTipOptions& options = {}) {
        if (find("mainTip")) tap("closeBtn");
        GoodsTip::showGoodsTip(GoodsModel::createWithPGoods(makeRecord(std::move(record))), options);
    }

    // Puts a piece on in the slot of its kind, which must have a row in itemVO. The kind serves as
    // both id and loadposition, so worn pieces of different kinds never share an id. Returns the
    // completed record, which a test can pass to show() to open the tip of the worn piece itself.
    static GoodsRecord wear(GoodsRecord record) {
        record.id = record.loadposition = gameconfig::itemVO().at(record.typeid_).kind();
        record.roleid = dataGlobal().myId;
        WornModel::getInstance().putOn(makeRecord(record));
        return record;
    }

    // Finds a label by its words; without one, a default Color comes back instead of a null
    // pointer being read.
    static Color colorOf(std::string_view words) {
        const auto* label = dynamic_cast<Label*>(find(words));
        return label ? label->getStyle().color : Color{};
    }
};

// The same type gets other buttons in another place: HORCRUX offers 提取 in bag 7, 穿 戴 with no bag,
// and 卸 下 once isPutOn is set. A stack of two adds 批 量 and 拆分. Spaces inside a caption count,
// because 使用 and 使 用 are different captions here.
TEST_F(ItemTip, ButtonsFollowFromKindAndPlace) {
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_level(60); });
    const std::pair<GoodsRecord, const char*> cases[] = {
        {{.typeid_ = OLD_SWORD, .bagid = 1}, "使用,放入仓库,上架,展示,卖出,丢弃"},
        {{.typeid_ = 10010001, .bind = true, .bagid = 1}, "使用,放入仓库,展示,丢弃"},
        {{.typeid_ = 9310001, .bind = true, .bagid = 1}, "使用,放入仓库,回收,展示,卖出,丢弃"},
        {{.typeid_ = 9310001, .loadposition = 931}, "升级,卸 下,展示"},
        {{.typeid_ = 1880001, .loadposition = 188}, "卸 下,注灵,展示"},
        {{.typeid_ = 1340001, .loadposition = 134}, "展示"},
        {{.typeid_ = 8010001, .loadposition = 801}, "展示"},
        {{.typeid_ = 601003, .num = 1, .bagid = 1}, "使 用,放入仓库,丢 弃,展示,出 售"},
        {{.typeid_ = 601003, .num = 2, .bagid = 1}, "使 用,批 量,拆分,放入仓库,丢 弃,展示,出 售"},
        {{.typeid_ = 601002}, ""},
        {{.typeid_ = OLD_SWORD, .bagid = 6}, "取出物品"},
        {{.typeid_ = CHILD_SWORD, .bagid = 6}, "取出物品"},
        {{.typeid_ = CHILD_SWORD, .bind = true, .bagid = 1}, "使用,升级,放入仓库,展示,卖出,丢弃"},
        {{.typeid_ = CHILD_SWORD}, "卸下"},
        {{.typeid_ = FASHION, .bagid = 6}, "使用"},
        {{.typeid_ = FASHION, .isEquipped = true}, "卸下"},
        {{.typeid_ = HORCRUX, .bagid = 7}, "提取"},
        {{.typeid_ = HORCRUX}, "穿 戴"},
        {{.typeid_ = HORCRUX, .isPutOn = true}, "卸 下"},
    };
    for (const auto& [record, expected] : cases) {
        show(record);
        EXPECT_EQ(text::join(texts(*find("tipButtons")), ","), expected) << record.typeid_;
    }
}

TEST_F(ItemTip, AButtonActsOnTheShownGoodsAndCloses) {
    hold(1, OLD_SWORD);
    GoodsTip::showGoodsTip(bag().getAllBagGoodsByBagPosition().front());
    // The update arrives while the tip is open and brings goods 7 into the bag; the request must
    // still name id 1, the goods the tip was opened for.
    deliver<moxproto::m_goods_update_toc>(goods(1, OLD_SWORD, 1, 2) + goods(7, GRADE_5_SWORD, 1, 1));
    tap("使用");
    EXPECT_EQ(requests(), Texts{"m_equip_load_tos equipid: 1"});
    EXPECT_FALSE(find("mainTip"));

    int64_t offered = 0;
    // hideButtons takes away the tip's own buttons but not the extra ones, whose callback receives
    // the shown goods, here id 4.
    show({.id = 4, .typeid_ = OLD_SWORD, .bagid = 1},
         {.hideButtons = true, .extraButtons = {{"放入", [&](const GoodsPtr& goods) { offered = goods->id(); }}}});
    EXPECT_EQ(textOf("tipButtons"), "放入");
    tap("放入");
    EXPECT_EQ(offered, 4);

    show({.typeid_ = 42});
    EXPECT_FALSE(find("mainTip"));
}

TEST_F(ItemTip, APaidBoxAndTheRemoteWarehouseAskFirst) {
    const GoodsPtr box = hold(1, PAID_BOX);
    GoodsTip::showGoodsTip(box);
    tap("使 用");
    EXPECT_TRUE(shows("鎏金宝箱需要消耗100钻石才能开启"));
    tap("cancel");
    EXPECT_EQ(requests(), Texts{});
    GoodsTip::showGoodsTip(box);
    tap("使 用");
    tap("confirm");
    EXPECT_THAT(requests(), testing::ElementsAre(HasSubstr("m_item_use_tos")));

    int deposits = 0;
    listen<EventType::REQUSET_PUT_DEPOT>(this, [&] { ++deposits; });
    dataGlobal().month_vip_lv = 3;
    GoodsTip::showGoodsTip(box);
    tap("放入仓库");
    dataGlobal().month_vip_lv = 2;
    GoodsTip::showGoodsTip(box);
    tap("放入仓库");
    // One deposit for two taps: at month_vip_lv 3 the event is sent, while at 2 a prompt to go to
    // the warehouse takes its place.
    EXPECT_EQ(deposits, 1);
    EXPECT_TRUE(shows("前往仓库"));
}

TEST_F(ItemTip, ComparesWithTheWornPiece) {
    // The hook answers 9999 for the slot's level, but the compared panel must show no more than
    // the worn sword's own maxReinforceLevel.
    ItemHooks::getInstance().slotLevels = [](int64_t, bool) { return SlotLevels{9999, 0}; };
    const GoodsRecord worn = wear({.typeid_ = OLD_SWORD});
    const auto cap = gameconfig::itemVO().at(OLD_SWORD).maxReinforceLevel();

    show({.typeid_ = GRADE_5_SWORD});
    EXPECT_THAT(textOf("compareTip1"), HasSubstr(fmt::format("龙吟刀 +{} +0", cap)));
    EXPECT_THAT(textOf("compareTip1"), HasSubstr("  升+0 )"));
    EXPECT_THAT(textOf("mainTip"), Not(HasSubstr("强+")));
    EXPECT_TRUE(find("jiantou1"));
    tap("closeBtn", 2);
    EXPECT_FALSE(find("mainTip"));

    show({.typeid_ = MAGE_STAFF});
    EXPECT_FALSE(find("jiantou1"));
    show({.typeid_ = GRADE_5_SWORD}, {.noCompare = true});
    EXPECT_FALSE(find("compareTip1"));
    // A worn piece is not compared with itself.
    show(worn);
    EXPECT_FALSE(find("compareTip1"));
}

TEST_F(ItemTip, CountsDownToUseAndToExpiry) {
    const int64_t now = gameGlobal().serverTime;
    show({.id = 1, .typeid_ = 31800001, .start_time = now + 90, .end_time = now + 200});
    EXPECT_EQ(textOf("use_cd_time"), "0天0时01分30秒后可以使用");
    EXPECT_TRUE(shows("物品过期时间："));
    // 201 seconds pass both the start at 90 and the end at 200, and the open tip must change by
    // itself, without another show().
    skip(201);
    advance(1);
    EXPECT_EQ(textOf("use_cd_time"), "");
    EXPECT_TRUE(shows("物品已经过期"));
}

// Each case opens one tip and reads one named section. The words may run over several labels,
// which textOf joins without a separator, as in the attack and defence of the engraving. A
// fengling level of INT32_MAX must give +0 rather than fail. The seal's value is in hundredths of
// a percent, so 447 reads 4.47%.
TEST_F(ItemTip, SectionsTellWhatTheRecordAndTheTablesSay) {
    const struct {
        GoodsRecord record;
        const char* section;
        const char* words;
    } cases[] = {
        {{.typeid_ = 29400001, .trearure_pos = {{100002, 4, 7}}}, "description", "（4,7）"},
        {{.typeid_ = HORCRUX, .reinforce_result = 1}, "horcrux", "对战士增加攻击力1555"},
        {{.typeid_ = 1880001, .fuling_level = 1}, "engraving", "攻击：1679防御：559魔防：559"},
        {{.typeid_ = 1880001, .fengling = {2}}, "base", "(灵+1008)"},
        {{.typeid_ = 1880001, .fengling = {INT32_MAX}}, "base", "(灵+0)"},
        {{.typeid_ = GRADE_5_SWORD}, "holy", "内力：120掉落保护概率：15%"},
        {{.typeid_ = GRADE_5_SWORD, .ronglian = 1}, "smelt", "攻击：17"},
        {{.typeid_ = GRADE_5_SWORD}, "recycle", "强化石"},
        {{.typeid_ = OLD_SWORD, .alchemist_prop_list = {{100, 4, 0}, {1, 70, 1}, {999, 1, 1}}},
         "alchemy",
         "制作者：攻击力：70（4段1星）"},
        {{.typeid_ = 10010001}, "dragonSuit", "(10/10)触发几率: 3%额外伤害: 500000"},
        {{.typeid_ = 8031001, .moyin_attr_list = {{100102, 447}}}, "seal", "加强攻杀:4.47%"},
        {{.typeid_ = 20192101, .fursuit_stone_list = {{20041301, 1, 413}}},
         "elementStone",
         "（0/10）伤害+50（未激活）"},
        {{.typeid_ = 9310001}, "camp", "霸气:10煞气:"},
    };
    for (const auto& [record, section, words] : cases) {
        show(record);
        EXPECT_THAT(textOf(section), HasSubstr(words));
    }
}

// The kind line of a faction piece names the place that the piece's own name does: kind 931 is the helmet of the
// faction's sets ("7转苍龙头盔"), not the weapon of the main wear positions.
TEST_F(ItemTip, AFactionPiecesKindLineNamesThePlaceItsNameDoes) {
    show({.typeid_ = 93107101});
    EXPECT_EQ(textOf("kind1"), "7转阵营头盔");
    show({.typeid_ = 93207101});
    EXPECT_EQ(textOf("kind1"), "7转阵营面具");
    // Walks the whole item table, so a newly added faction piece is checked too: the kind name
    // 阵营头盔 loses its prefix and leaves 头盔, which must end the item's name.
    for (const auto row : gameconfig::itemVO()) {
        if (row.kind() < 931 || row.kind() > 940) continue;
        // The prefix is cut by its byte length, six in UTF-8; substr throws if a kind's name is
        // shorter than that.
        const std::string place = gameconfig::item_kind_name().at(row.kind()).name().substr(std::string("阵营").size());
        // Besides its helmets, kind 931 holds the factions' war blades.
        if (row.name().find("紫微战刃") != std::string::npos) continue;
        EXPECT_TRUE(row.name().ends_with(place)) << row.typeid_() << " " << row.name() << " of kind " << row.kind();
    }
}

TEST_F(ItemTip, SlotSuitsNeedAllTenPieces) {
    GoodsRecord last;
    // Type ids here are the kind times 10000 plus 1005, so kinds 101 to 109 give nine worn pieces,
    // the first being 1011005.
    for (int64_t kind = 101; kind <= 109; ++kind) last = wear({.typeid_ = kind * 10000 + 1005, .shenhua_level = 2});
    show(last);
    EXPECT_THAT(textOf("deifySuit"), HasSubstr("(9/10)尚未激活"));
    // The tenth piece completes the suit although its shenhua_level is 1 and the others have 2.
    // The second gem, type 42, must not keep the first one's attack from being listed.
    show(wear({.typeid_ = 1101005, .shenhua_level = 1, .baoshi_list = {{28610101, 3}, {42, 1}}}));
    EXPECT_EQ(textOf("deifySuit"), "(10/10)暴击: 200暴击值: 3000");
    EXPECT_THAT(textOf("refinementSuit"), HasSubstr("(0/10)尚未激活"));
    EXPECT_THAT(textOf("gems"), HasSubstr("攻击+20"));
}

// The armour alone counts as 0 of 2 on the tip of a sword that is not worn: with the sword's own
// slot empty, its partner does not count either. Putting the sword on raises the count straight to
// 2.
TEST_F(ItemTip, APairCountsFromThePiecesOwnSlot) {
    wear({.typeid_ = GRADE_7_ARMOUR});
    show({.typeid_ = GRADE_5_SWORD});
    EXPECT_THAT(textOf("partSuit"), HasSubstr("武器和衣服(0/2)"));
    show(wear({.typeid_ = GRADE_5_SWORD}));
    EXPECT_THAT(textOf("partSuit"), testing::AllOf(HasSubstr("(2/2)"), HasSubstr("攻击：19113")));
}

TEST_F(ItemTip, ZodiacBonusesAreGreyUntilGathered) {
    // Eight pieces fill the six-piece set, whose count stops at 6, and leave the twelve-piece set
    // at 8, so the first bonus is white and the second grey.
    for (int64_t kind = 1101; kind <= 1108; ++kind) wear({.typeid_ = kind * 10000 + 1});
    SuitModel::getInstance().setShenglingLv(1101, 1);
    show({.typeid_ = 11010001}, {.noCompare = true});
    EXPECT_TRUE(shows("生肖6件套(6/6)"));
    EXPECT_TRUE(shows("生肖12件套(8/12)"));
    EXPECT_EQ(colorOf("攻击: 1260"), ui::color::white);
    EXPECT_EQ(colorOf("攻击: 2520"), ui::color::grey);
    EXPECT_TRUE(shows("升灵提升后："));
}

TEST_F(ItemTip, FashionShowsItsStageAndTheNext) {
    WardrobeModel::getInstance().setOneClothesState(FASHION, 1);
    show({.typeid_ = FASHION});
    // With one piece activated, the tip lists the bonus for 1 marked as active and then the one
    // for 2 unmarked; the regex also holds them to that order.
    EXPECT_THAT(textOf("base"),
                testing::ContainsRegex("激活1件时获得属性（已激活）攻击：20280.*激活2件时获得属性攻击：35490"));
    WardrobeModel::getInstance().setOneClothesState(FASHION, 3);
    show({.typeid_ = FASHION});
    // At state 3 no further stage follows, so neither the limit nor a fourth piece is mentioned.
    EXPECT_FALSE(shows("最多可激活"));
    EXPECT_FALSE(shows("激活4件"));
}

TEST_F(ItemTip, ACellsTipIsBuiltAheadInSpareTimeOnceAKindSoThatItsFirstFrameFindsItsWordsRasterised) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    const auto cell = [](GoodsRecord record, GoodsItemOptions options = {.clickEnable = true}) -> GoodsItem& {
        auto item =
            Node::make<GoodsItem>(GoodsModel::createWithPGoods(makeRecord(std::move(record))), std::move(options));
        return ui::addChild(LayerManager::uiLayer(), std::move(item), {100, 100});
    };
    // Frames that decode in the frame prepare nothing, as tests and the gallery draw.
    cell({.typeid_ = FASHION});
    // Idle work is finished by hand before each count, so a zero means that nothing was queued,
    // not that it has yet to run.
    IdleWork::getInstance().finish();
    EXPECT_EQ(GoodsTip::preparedAheadCount(), 0u);

    stage.setDecodingInBackground(true);
    // Of these five only the first sword counts: the second is the same kind, the box has its own
    // click callback, the horcrux cell takes no clicks, and the old sword leaves before finish().
    cell({.typeid_ = GRADE_5_SWORD});
    cell({.typeid_ = GRADE_5_SWORD});
    cell({.typeid_ = PAID_BOX}, {.clickEnable = true, .clickCallback = [](const GoodsPtr&) {}});
    cell({.typeid_ = HORCRUX}, {});
    cell({.typeid_ = OLD_SWORD}).removeFromParent();
    IdleWork::getInstance().finish();
    EXPECT_EQ(GoodsTip::preparedAheadCount(), 1u)
        << "the sword's once; not what a tap does not open, nor a cell gone before its turn";
    // Frames, in which the decoding threads have their turn: half a second, and on a busy machine as long as they
    // still decode.
    decodedUntil(
        [] {
            const TexturePtr held = TextureCache::getInstance().getTextureForKey(ui::atlasTexture("goodsBackground"));
            return held && held->isReady();
        },
        100,
        [&] {
            frame();
            IdleWork::getInstance().finish();
        });
    const TexturePtr atlas = TextureCache::getInstance().addImage(ui::atlasTexture("goodsBackground"));
    EXPECT_TRUE(atlas && atlas->isReady()) << "the tips' atlas, decoded while the cells are shown";

    show({.typeid_ = GRADE_5_SWORD});
    const GlyphAtlas& glyphs = stage.getGlyphs();
    std::vector<std::string> unprepared;
    // No frame() runs between show() and this walk, so the glyphs are looked up before the test
    // draws the tip.
    find("mainTip")->forEachNode([&](Node& node) {
        const auto* label = dynamic_cast<const Label*>(&node);
        if (!label) return;
        const TextStyle& style = label->getStyle();
        for (const char32_t character : utf8::decode(label->getText())) {
            // A character needs two glyphs, one without outline and one with the label's outline
            // width. Spaces and control characters such as line breaks are left out.
            const bool drawn = glyphs.isPrepared(character, {style.fontSize, 0, style.bold}) &&
                               glyphs.isPrepared(character, {style.fontSize, style.outline, style.bold});
            if (character > U' ' && !drawn) unprepared.push_back(label->getText());
        }
    });
    EXPECT_EQ(unprepared, std::vector<std::string>{}) << "every word of the tip is rasterised before it is drawn";
}

TEST_F(ItemTip, ACellWhoseTipStandsAFigureHasItsSheetsDecodedAheadForTheTapsTipToTake) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    TextureCache& textures = TextureCache::getInstance();
    const auto sheets = GoodsTip::showcaseSheets(gameconfig::itemVO().at(FASHION));
    ASSERT_FALSE(sheets.empty()) << "the fashion piece's tip stands the player's figure wearing it";
    const auto decodedAhead = [&] {
        return std::ranges::count_if(sheets, [&](const std::string& sheet) { return textures.isReadyAhead(sheet); });
    };
    const auto cell = [](int64_t kind) {
        auto item = Node::make<GoodsItem>(GoodsModel::createWithPGoods(makeRecord({.typeid_ = kind})),
                                          GoodsItemOptions{.clickEnable = true});
        ui::addChild(LayerManager::uiLayer(), std::move(item), {100, 100});
    };
    const auto shownFrames = [] {
        frame();
        IdleWork::getInstance().finish();
    };
    cell(FASHION);
    for (int each = 0; each < 10; ++each) shownFrames();
    EXPECT_EQ(decodedAhead(), 0) << "frames that decode in the frame, as tests and the gallery draw, want nothing";

    // A full bag: the cells shown before it fill the queue of tips to build ahead, so that only its want decodes the
    // figure's sheets.
    stage.setDecodingInBackground(true);
    // Must be at least the length of the queue of tips; with fewer cells the fashion tip itself
    // could be built ahead, and the test would no longer show that the cell's want is enough.
    constexpr int QUEUED_CELLS = 64;
    for (int each = 0; each < QUEUED_CELLS; ++each) cell(GRADE_5_SWORD);
    cell(FASHION);
    decodedUntil([&] { return decodedAhead() == std::ssize(sheets); }, 100, shownFrames);
    ASSERT_EQ(decodedAhead(), std::ssize(sheets)) << "the figure's sheets, decoded while the cell is shown";

    show({.typeid_ = FASHION});
    AnimationView* figure = nullptr;
    ASSERT_TRUE(find("showcase"));
    find("showcase")->forEachNode([&](Node& node) {
        if (auto* view = dynamic_cast<AnimationView*>(&node); view && !figure) figure = view;
    });
    ASSERT_TRUE(figure);
    // One frame is all the figure gets before its resource must exist; the clock is advanced only
    // afterwards, to reach a picture to draw.
    frame();
    EXPECT_TRUE(
        AnimationManager::hasResource(AnimationManager::sheetFiles(figure->typeName(), figure->fileName(), 0).key))
        << "the tip's figure takes its sheets as they were decoded, in the frame after the tap";
    advance(0.1);
    EXPECT_TRUE(figure->currentFrame());
}

}  // namespace
