#include <filesystem>
#include <list>
#include <span>

#include "config/fixed/ExpressionConfig.h"
#include "engine/GreyParts.h"
#include "engine/IdleWork.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "engine/text/GlyphAtlas.h"
#include "platform/Files.h"
#include "platform/window/Image.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "support/Heap.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"
#include "ui/WindowsTest.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Nodes.h"
#include "ui/notices/GuideTip.h"
#include "ui/tabs/TabHost.h"
#include "ui/windows/PanelsAhead.h"

namespace panelsAheadTest {

using windowsTest::ATLAS;
using windowsTest::EVENT;
using windowsTest::ModalView;
using windowsTest::SampleView;
using windowsTest::Windows;

namespace {

/// A panel that shows one picture of its atlas grey, and another plain.
class GreyedView : public BasePanel {
    void build() override {
        setTitleTxt("灰");
        ui::addChild(*this, ui::newSpr("#1/1001.png"), {100, 100}).setGrey(true);
        ui::addChild(*this, ui::newSpr("#1/1002.png"), {200, 100});
    }
};

/// A panel whose page shows one backdrop of an atlas that the art cut into parts, and a small picture of the atlas's
/// own.
class BackdropView : public BasePanel {
    void build() override {
        setTitleTxt("七日");
        ui::addChild(*this, ui::newSpr("#sevenDayLogin/bg_3.png"), {400, 300});
        ui::addChild(*this, ui::newSpr("#sevenDayLogin/klq.png"), {100, 100});
    }
};

/// A challenge's result, which draws a picture of the atlas that the count-down before it holds and draws none of.
class ResultView : public BaseLayer {
public:
    explicit ResultView(const OpenCloseRequest&) {}

private:
    void build() override {
        setContentSize({100, 100});
        ui::addChild(*this, ui::newSpr("#" + ExpressionKeyConfig()[0].frameName(1)), {50, 50});
    }
};

/// As large as most panels, with a picture at each corner: the pictures of four atlases, drawn small.
class CornersView : public BaseLayer {
public:
    static constexpr const char* ATLASES[] = {"allPlist/expression.plist", "allPlist/npcleader.plist",
                                              "allPlist/runeTower.plist", "allPlist/bossHall.plist"};

    /// Centred on its point, as a panel is.
    explicit CornersView(const OpenCloseRequest&) { setAnchorPoint(anchor::CENTER); }

private:
    void build() override {
        setContentSize({900, 560});
        const Vec2 corners[] = {{20, 20}, {880, 20}, {20, 540}, {880, 540}};
        for (size_t corner = 0; corner < std::size(corners); ++corner) {
            ui::addChild(*this, ui::newSpr(SpriteFrameCache::texturePathOf(ATLASES[corner])), corners[corner])
                .setScale(0.02f);
        }
    }
};

/// A panel of two atlases, a picture of each drawn small at a corner.
class TwoAtlasesView : public BaseLayer {
public:
    static constexpr const char* ATLASES[] = {"allPlist/createRole.plist", "allPlist/bossHall.plist"};

    explicit TwoAtlasesView(const OpenCloseRequest&) { setAnchorPoint(anchor::CENTER); }

private:
    void build() override {
        setContentSize({900, 560});
        for (const auto& [atlas, corner] : {std::pair(ATLASES[0], Vec2{20, 20}), std::pair(ATLASES[1], Vec2{880, 540})})
            ui::addChild(*this, ui::newSpr(SpriteFrameCache::texturePathOf(atlas)), corner).setScale(0.02f);
    }
};

/// TwoAtlasesView's pictures on the page of its one tab, which it builds once it is on the screen.
class TabbedTwoAtlasesView : public BaseLayer {
public:
    explicit TabbedTwoAtlasesView(const OpenCloseRequest&) { setAnchorPoint(anchor::CENTER); }

private:
    void build() override {
        setContentSize({900, 560});
        Node& area = ui::addChild(*this, ui::newNode({900, 560}), {}, anchor::BOTTOM_LEFT);
        const auto page = [] {
            auto node = ui::newNode({900, 560});
            for (const auto& [atlas, corner] : {std::pair(TwoAtlasesView::ATLASES[0], Vec2{20, 20}),
                                                std::pair(TwoAtlasesView::ATLASES[1], Vec2{880, 540})})
                ui::addChild(*node, ui::newSpr(SpriteFrameCache::texturePathOf(atlas)), corner).setScale(0.02f);
            return node;
        };
        addChild(Node::make<TabHost>(area, std::vector<Tab>{{"甲", page}}, TabHostOptions{}));
    }
};

TEST_F(Windows, APanelWhosePicturesAreNotDecodedWaitsOffScreenWhileFramesGoOn) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    opener.opensOn(EVENT, {.atlases = {ATLAS}, .onClosed = report("closed")});

    openPanel(EVENT, {.index = 1});
    EXPECT_TRUE(opener.isOpen() && opener.isWaitingForPictures());
    EXPECT_EQ(panels(), Texts{});
    closePanel(EVENT);
    EXPECT_FALSE(opener.isOpen() || atlasLoaded()) << "closed before it was shown";
    EXPECT_EQ(reports(), Texts{"closed"});
    framesUntil([] { return false; }, 30);
    EXPECT_EQ(panels(), Texts{}) << "and it stays closed";

    openPanel(EVENT, {.index = 2});
    EXPECT_TRUE(framesUntil([&] { return !opener.isWaitingForPictures(); }));
    EXPECT_EQ(panels(), Texts{"SampleView"});
    EXPECT_TRUE(shows("第2"));

    closePanel(EVENT);
    openPanel(EVENT, {.index = 3});
    EXPECT_FALSE(opener.isWaitingForPictures()) << "its pictures were kept, uploaded: it shows at once";
    EXPECT_TRUE(shows("第3"));
}

TEST_F(Windows, ATabsPageWhosePicturesAreNotDecodedStaysHiddenUntilItCanBeDrawnWhole) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    const auto page = [] {
        auto node = ui::newNode({100, 100});
        node->keep(ui::borrowPlists({ATLAS}));
        ui::addChild(*node, ui::newSpr("#" + ExpressionKeyConfig()[0].frameName(1)), {50, 50}).setName("picture");
        return node;
    };
    Node& area = LayerManager::uiLayer().addChild(ui::newNode({100, 100}));
    auto& tabs =
        LayerManager::uiLayer().addChild(Node::make<TabHost>(area, std::vector<Tab>{{"甲", page}}, TabHostOptions{}));

    Node* shown = tabs.getPage();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->isVisible()) << "the page waits for its picture";
    EXPECT_TRUE(framesUntil([&] { return shown->isVisible(); }));
    EXPECT_TRUE(stage.findUndecoded(*shown).empty()) << "and shows once it can be drawn whole";
}

/// Rows of goods' icons of 64 x 64 drawn at half their size: `count` of them from the `first` of the art's, by name.
std::unique_ptr<Node> iconRows(size_t first, size_t count) {
    std::vector<std::string> icons;
    const auto folder = Files::getInstance().find("icon/goods/10000006.png").value().parent_path();
    for (const auto& file : std::filesystem::directory_iterator(folder))
        icons.push_back("icon/goods/" + file.path().filename().string());
    std::ranges::sort(icons);
    auto rows = ui::newNode({600, 200});
    for (size_t index = 0; index < count; ++index) {
        const Vec2 at{20 + 32.0f * static_cast<float>(index % 16), 20 + 32.0f * static_cast<float>(index / 16)};
        ui::addChild(*rows, ui::newSpr(icons.at(first + index)), at).setScale(0.5f);
    }
    return rows;
}

// A second tap on its opener shows a waiting panel at once: a wait whose answer never came would else keep it shut,
// every later tap dropped as one on a panel already open.
TEST_F(Windows, APanelAskedForAgainWhileItWaitsForItsPicturesIsShownAtOnceAndOnlyOnce) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    opener.opensOn(EVENT, {.atlases = {ATLAS}});

    openPanel(EVENT, {.index = 1});
    ASSERT_TRUE(opener.isWaitingForPictures());
    openPanel(EVENT, {.index = 1});
    EXPECT_FALSE(opener.isWaitingForPictures());
    EXPECT_EQ(panels(), Texts{"SampleView"});
    framesUntil([] { return false; }, 30);
    EXPECT_EQ(panels(), Texts{"SampleView"}) << "the wait's answer shows it no second time";
    EXPECT_TRUE(shows("第1"));
}

/// A panel that shows nothing but icons: as many as its request's index says, after those of its id.
class IconsView : public BasePanel {
public:
    explicit IconsView(const OpenCloseRequest& request)
        : first_(request.id.value_or(0)), count_(request.index.value_or(0)) {}

private:
    void build() override { addChild(iconRows(first_, count_)); }

    size_t first_, count_;
};

// The frame that first shows a few small pictures decodes them itself, sooner than the threads answer on a busy
// machine: a panel or a tab's page that lacks no more than those is shown at once, and one that lacks more waits.
TEST_F(Windows, AFewSmallPicturesHoldNeitherAPanelNorATabsPageForTheFrameThatShowsThemDecodesThem) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    PanelOpener<IconsView> icons;
    icons.opensOn(EVENT);
    // The panel's own frame first, which is no small picture.
    openPanel(EVENT);
    ASSERT_TRUE(framesUntil([&] { return icons.getNode() && icons.getNode()->isShown(); }));
    closePanel(EVENT);
    constexpr int FEW = 16, MORE = 17;
    const uint64_t readBefore = Texture::getDecodedWhereDrawn();
    openPanel(EVENT, {.index = FEW});
    EXPECT_FALSE(icons.isWaitingForPictures()) << "sixteen icons";
    framesUntil([] { return false; }, 1);
    EXPECT_EQ(stage.getPicturesLeftOut(), 0);
    EXPECT_EQ(Texture::getDecodedWhereDrawn() - readBefore, 16u) << "the frame that showed them read them";
    EXPECT_TRUE(stage.findUndecoded(*icons.getNode()).empty()) << "decoded by the frame that showed them";
    closePanel(EVENT);
    openPanel(EVENT, {.index = MORE, .id = FEW});
    EXPECT_TRUE(icons.isWaitingForPictures()) << "seventeen";
    EXPECT_TRUE(framesUntil([&] { return !icons.isWaitingForPictures(); }));
    closePanel(EVENT);

    Node& area = LayerManager::uiLayer().addChild(ui::newNode({600, 200}));
    auto& tabs = LayerManager::uiLayer().addChild(
        Node::make<TabHost>(area,
                            std::vector<Tab>{{"甲", [] { return iconRows(FEW + MORE, FEW); }},
                                             {"乙", [] { return iconRows(2 * FEW + MORE, MORE); }}},
                            TabHostOptions{}));
    ASSERT_TRUE(tabs.getPage());
    EXPECT_TRUE(tabs.getPage()->isVisible()) << "sixteen icons do not hide it";
    tabs.select(2);
    ASSERT_TRUE(tabs.getPage());
    EXPECT_FALSE(tabs.getPage()->isVisible()) << "seventeen do";
    EXPECT_TRUE(framesUntil([&] { return tabs.getPage()->isVisible(); }));
}

TEST_F(Windows, APanelWaitsForThePicturesAtAllItsCornersNotOnlyForThoseOnTheScreenBeforeItIsPlaced) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    PanelOpener<CornersView> corners;
    corners.opensOn(EVENT);

    openPanel(EVENT);
    ASSERT_TRUE(corners.isWaitingForPictures());
    EXPECT_TRUE(framesUntil([&] { return !corners.isWaitingForPictures(); }));
    ASSERT_EQ(panels(), Texts{"CornersView"});
    EXPECT_TRUE(stage.findUndecoded(*corners.getNode()).empty()) << "shown with all four decoded";
    framesUntil([] { return false; }, 1);
    EXPECT_EQ(stage.getPicturesLeftOut(), 0);
}

TEST_F(Windows, AnNpcOffTheScreenHasItsPanelDecodedAheadOnlyOnceTheRoleWalksUpToIt) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    opener.opensOn(EVENT, {.atlases = {ATLAS}});
    const std::string texture = SpriteFrameCache::texturePathOf(ATLAS);
    // The screen draws the atlas that every panel shares.
    auto& screen = LayerManager::uiLayer().addChild(ui::newSpr("#common/helpBtn.png"));
    Node& npc = LayerManager::sceneLayer().addChild(Node::create());
    npc.setPosition(VisibleRect::center() + Vec2{3000, 0});
    PanelsAhead::mayOpen(npc, EVENT, {.place = PanelsAhead::Place::Map});

    framesUntil([] { return false; }, 40);
    EXPECT_FALSE(PanelsAhead::offers(EVENT)) << "the player cannot tap it";
    EXPECT_FALSE(TextureCache::getInstance().isReadyAhead(texture));
    npc.setPosition(VisibleRect::center() + Vec2{300, 0});
    EXPECT_TRUE(PanelsAhead::offers(EVENT)) << "on the screen";
    npc.setPosition(VisibleRect::center() + Vec2{3000, 0});

    // Tapped as the screen passed it, and walked up to.
    PanelsAhead::chosen(&npc);
    EXPECT_TRUE(framesUntil(
        [&] { return TextureCache::getInstance().isReadyAhead(texture) && stage.findUndecoded(screen).empty(); }));
    openPanel(EVENT, {.index = 1});
    EXPECT_FALSE(opener.isWaitingForPictures());
    EXPECT_TRUE(shows("第1"));
}

TEST_F(Windows, ThePanelThatAButtonOnScreenOpensIsDecodedAheadAndShowsAtOnce) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    opener.opensOn(EVENT, {.atlases = {ATLAS}});
    auto& button = LayerManager::uiLayer().addChild(ui::newCustomButton("#common/helpBtn.png", [] {}));
    PanelsAhead::mayOpen(button, EVENT);

    const std::string texture = SpriteFrameCache::texturePathOf(ATLAS);
    // The button itself is drawn by then, as it is before a player can tap it: the panel shares its atlas.
    EXPECT_TRUE(framesUntil(
        [&] { return TextureCache::getInstance().isReadyAhead(texture) && stage.findUndecoded(button).empty(); }));
    openPanel(EVENT, {.index = 1});
    EXPECT_FALSE(opener.isWaitingForPictures());
    EXPECT_TRUE(shows("第1"));
}

// The login's agreement pages, offered by a screen that had drawn nothing of the shared atlas yet, waited 250 frames at
// their tap for it: every panel's frame is drawn from it, and before the world nothing asked for it ahead.
TEST_F(Windows, BeforeTheWorldAScreenThatDrawsNothingOfTheSharedAtlasHasItDecodedAheadForThePanelsThatItOffers) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    opener.opensOn(EVENT, {.atlases = {ATLAS}});
    PanelsAhead::mayOpen(LayerManager::uiLayer().addChild(Node::create()), EVENT);

    TextureCache& textures = TextureCache::getInstance();
    // Its frames are known from the start, its pixels not decoded until something draws it.
    const TexturePtr shared = textures.getTextureForKey(SpriteFrameCache::texturePathOf("allPlist/common.plist"));
    ASSERT_TRUE(shared && !shared->isReady());
    EXPECT_TRUE(framesUntil(
        [&] { return textures.isReadyAhead(SpriteFrameCache::texturePathOf(ATLAS)) && shared->isReady(); }));
    openPanel(EVENT, {.index = 1});
    EXPECT_FALSE(opener.isWaitingForPictures()) << "its frame's pictures were decoded ahead with its own";
    EXPECT_TRUE(shows("第1"));
}

TEST_F(Windows, APanelsButtonHasThePanelThatItOpensDecodedAheadThoughItNamesItsAtlasShort) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    // As a load takes it, "expression" for ATLAS: so many panels name theirs.
    opener.opensOn(EVENT, {.atlases = {"expression"}});
    auto& button = LayerManager::uiLayer().addChild(
        ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT, {.index = 5}));

    const std::string texture = SpriteFrameCache::texturePathOf(ATLAS);
    EXPECT_TRUE(framesUntil(
        [&] { return TextureCache::getInstance().isReadyAhead(texture) && stage.findUndecoded(button).empty(); }));
    button.simulateClick();
    EXPECT_FALSE(opener.isWaitingForPictures());
    EXPECT_TRUE(shows("第5"));
}

TEST_F(Windows, APanelThatAMessageOpensOverAScreenThatHoldsItsAtlasUndrawnIsDecodedAheadWhileThatScreenIsShown) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    PanelOpener<ModalView> countDown;
    PanelOpener<ResultView> result;
    countDown.define({.atlases = {ATLAS}, .layer = LayerManager::windowLayer});
    result.define({.atlases = {ATLAS}, .layer = LayerManager::windowLayer});
    countDown.open();
    ASSERT_TRUE(countDown.isOpen() && !countDown.isWaitingForPictures());
    const TexturePtr atlas = TextureCache::getInstance().getTextureForKey(SpriteFrameCache::texturePathOf(ATLAS));
    ASSERT_TRUE(atlas) << "loaded by the count-down";
    framesUntil([] { return false; }, 40);
    EXPECT_FALSE(atlas->isReady()) << "which draws none of it, nor names what may follow";

    PanelsAhead::mayShow(*countDown.getNode(), result);
    EXPECT_TRUE(framesUntil([&] { return atlas->isReady() && !atlas->isDecodingInBackground(); }));
    result.open();
    EXPECT_TRUE(result.isOpen());
    EXPECT_FALSE(result.isWaitingForPictures()) << "shown at once, by the message's own frame";
    EXPECT_FALSE(PanelsAhead::offers(EventType{})) << "a panel shown by a message has no event to offer";
}

TEST_F(Windows, ButtonsThatOpenPanelsLeaveNothingBehindOnceGoneWhereNothingIsDecodedAhead) {
    // As every map's NPCs and every panel's buttons come and go, with no window to decode for.
    const auto comeAndGo = [] {
        for (int shown = 0; shown < 100; ++shown) {
            LayerManager::uiLayer()
                .addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT))
                .removeFromParent();
        }
        advance(0.1);
    };
    comeAndGo();
    const size_t before = heapBytes();
    for (int round = 0; round < 20; ++round) comeAndGo();
    EXPECT_LT(heapBytes(), before + 16 * 1024) << "after 2,000 buttons came and went";

    auto& button = LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT));
    EXPECT_TRUE(PanelsAhead::offers(EVENT)) << "the one on screen stays";
    button.removeFromParent();
    advance(0.1);
    EXPECT_FALSE(PanelsAhead::offers(EVENT));
}

TEST_F(Windows, TheLoosePicturesOfThePageThatAnOpenerOpensAreDecodedAheadAndThenThoseOfTheOpenPanelsNextShowing) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    // A picture for each tab, and one that the open panel's next showing comes to need.
    const std::vector<std::string> icons = {"icon/goods/10000006.png", "icon/goods/10000007.png",
                                            "icon/goods/10010001.png"};
    struct Asked {
        std::vector<std::optional<int>> tabs;
        bool more = false;
    };
    const auto asked = std::make_shared<Asked>();
    opener.opensOn(EVENT, {.atlases = {ATLAS}, .picturesAhead = [icons, asked](const OpenCloseRequest& request) {
                               asked->tabs.push_back(request.index);
                               std::vector<std::string> pictures{icons.at(request.index.value_or(1) - 1)};
                               if (asked->more) pictures.push_back(icons[2]);
                               return pictures;
                           }});
    auto& button = LayerManager::uiLayer().addChild(
        ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT, {.index = 2}));
    TextureCache& textures = TextureCache::getInstance();
    EXPECT_TRUE(PanelsAhead::offers(EVENT, 2));
    EXPECT_FALSE(PanelsAhead::offers(EVENT, 1)) << "an opener of the second tab opens no other";
    EXPECT_TRUE(framesUntil([&] {
        return textures.isReadyAhead(SpriteFrameCache::texturePathOf(ATLAS)) && textures.isReadyAhead(icons[1]);
    }));
    EXPECT_EQ(textures.getTextureForKey(icons[0]), nullptr) << "the first tab's is not the page opened";
    EXPECT_FALSE(textures.isReadyAhead(icons[0]));
    ASSERT_FALSE(asked->tabs.empty());
    EXPECT_EQ(asked->tabs.back(), 2);

    // Open, it is asked with the request that opened it, for what its next showing needs.
    button.simulateClick();
    ASSERT_TRUE(opener.isOpen());
    asked->tabs.clear();
    framesUntil([] { return false; }, 70);
    ASSERT_FALSE(asked->tabs.empty()) << "asked while open";
    EXPECT_EQ(asked->tabs.back(), 2);
    // Its model changed what it will show next: that picture is decoded, as a page about to show needs it.
    asked->more = true;
    PanelsAhead::nextShowingChanged(opener);
    EXPECT_TRUE(framesUntil([&] { return textures.isReadyAhead(icons[2]); }));
}

TEST_F(Windows, APanelThatOpensSoonByItsOwnDoingHasItsPicturesDecodedWhileItWaits) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    const std::string icon = "icon/goods/10000006.png";
    opener.opensOn(EVENT, {.atlases = {ATLAS}, .picturesAhead = [icon] { return std::vector<std::string>{icon}; }});
    TextureCache& textures = TextureCache::getInstance();
    const std::string atlas = SpriteFrameCache::texturePathOf(ATLAS);
    framesUntil([] { return false; }, 10);
    EXPECT_FALSE(textures.isReadyAhead(atlas)) << "nothing on screen opens it";
    // As a panel whose design opens it half a second after its request, with no opener on screen.
    PanelsAhead::opensSoon(opener, {});
    EXPECT_TRUE(framesUntil([&] { return textures.isReadyAhead(atlas) && textures.isReadyAhead(icon); }));
    opener.open();
    const TexturePtr loaded = textures.getTextureForKey(atlas);
    EXPECT_TRUE(loaded && loaded->isReady()) << "its opening takes the atlas decoded";
    EXPECT_FALSE(textures.isReadyAhead(atlas)) << "no longer wanted, in use";
}

// The New Year panel waited half a second for its data, then drew its first frame rasterising the characters of its
// rules that neither the common set nor the styles learnt hold: a panel says the texts of its first page, made aside.
TEST_F(Windows, APanelThatOpensSoonHasTheTextsOfThePageThatItsRequestNamesRasterisedWhileItWaits) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    const TextStyle style{.fontSize = 23, .outline = 1};
    int made = 0;
    opener.opensOn(EVENT,
                   {.atlases = {ATLAS}, .textsAhead = [&](const OpenCloseRequest& request) -> std::unique_ptr<Node> {
                        ++made;
                        return Label::create(request.index == 2 ? "霾霰" : "寒鸦", style);
                    }});
    const GlyphAtlas& glyphs = stage.getGlyphs();
    const auto prepared = [&](char32_t character) {
        return glyphs.isPrepared(character, {style.fontSize, style.outline, false}) &&
               glyphs.isPrepared(character, {style.fontSize, 0, false});
    };
    const auto frames = [&stage](int count) {
        for (; count > 0; --count) {
            stage.tick(1.f / 60);
            IdleWork::getInstance().useSpareTime(IdleWork::Clock::now() + std::chrono::milliseconds(5));
        }
    };
    frames(10);
    EXPECT_EQ(made, 0) << "nothing on screen opens it";
    PanelsAhead::opensSoon(opener, {.index = 2});
    EXPECT_TRUE(framesUntil([&] { return prepared(U'霾') && prepared(U'霰'); })) << "outlines and fills";
    EXPECT_FALSE(prepared(U'寒')) << "only the page that the request names";
    frames(70);
    EXPECT_LE(made, 4) << "made aside once a look at the screen, not at every round of wants";
}

TEST_F(Windows, TheGuidesPointingHandIsDecodedAheadInTheWorldSoThatAPanelThatPointsAsItOpensShowsItAtOnce) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    opener.opensOn(EVENT, {.atlases = {ATLAS}});
    LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT));
    TextureCache& textures = TextureCache::getInstance();
    const std::string guide = SpriteFrameCache::texturePathOf(ui::GUIDE_TIP_ATLAS);
    ASSERT_TRUE(framesUntil([&] { return textures.isReadyAhead(SpriteFrameCache::texturePathOf(ATLAS)); }));
    EXPECT_FALSE(textures.isReadyAhead(guide)) << "not before the world, where no panel points";
    gameGlobal().alreadyEnterGame = true;
    EXPECT_TRUE(framesUntil([&] { return textures.isReadyAhead(guide); })) << "no panel names it, any may show it";
    // As the daily instances' panel points at its button as it opens.
    opener.open();
    ASSERT_TRUE(opener.getNode());
    opener.getNode()->addChild(ui::newGuideTip({.say = "点击开始挑战"}));
    const TexturePtr hand = textures.getTextureForKey(guide);
    EXPECT_TRUE(hand && hand->isReady()) << "its glow is drawn in the frame that shows it";
}

TEST_F(Windows, APanelOfACutAtlasHasItsFirstBackdropDecodedAheadAndItsOtherPagesBackdropsWhereTheRoomLeavesThem) {
    constexpr char CUT[] = "allPlist/sevenDayLogin.plist";
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    PanelOpener<BackdropView> backdrop;
    backdrop.opensOn(
        EVENT, {.atlases = {CUT}, .picturesAhead = [] { return std::vector<std::string>{"#sevenDayLogin/bg_3.png"}; }});
    auto& button = LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT));
    TextureCache& textures = TextureCache::getInstance();
    const std::string own = SpriteFrameCache::texturePathOf(CUT);
    const std::vector<std::string> parts = SpriteFrameCache::partTexturesOf(CUT);
    ASSERT_EQ(parts.size(), 7u) << "a backdrop for each day";
    const std::string third = SpriteFrameCache::partTexturesOf(CUT, "sevenDayLogin/bg_3.png").at(0);
    size_t all = TextureCache::decodedBytes(own);
    for (const std::string& part : parts) all += TextureCache::decodedBytes(part);
    ASSERT_LT(all, textures.getRoomForAtlases()) << "the room holds the whole atlas beside nothing else";
    // The first page's come first, the other pages' after them, for a tab chosen straight away.
    EXPECT_TRUE(framesUntil([&] { return textures.isReadyAhead(own) && textures.isReadyAhead(third); }));
    EXPECT_TRUE(framesUntil([&] {
        return std::ranges::all_of(parts, [&](const auto& part) { return textures.isReadyAhead(part); });
    })) << "the other days' backdrops too, where the room leaves them";
    EXPECT_EQ(textures.getWantedBytes(), all);
    // The panel's frame comes from the shared atlas, which a screen has drawn long before a panel opens: decoded here,
    // so that the test does not lean on one before it having drawn it.
    const TexturePtr shared = textures.addImage(SpriteFrameCache::texturePathOf("allPlist/common.plist"));
    ASSERT_TRUE(shared);
    shared->decodeInBackground(true);
    EXPECT_TRUE(framesUntil([&] { return shared->isReady(); }));

    button.simulateClick();
    EXPECT_FALSE(backdrop.isWaitingForPictures()) << "shown at once";
    EXPECT_TRUE(framesUntil([&] {
        return std::ranges::all_of(parts, [&](const std::string& part) {
            const TexturePtr texture = textures.getTextureForKey(part);
            return texture && texture->isReady();
        });
    })) << "every day's backdrop loaded with the atlas, none decoded again";
}

/// Four panels of 4.6 to 5.9 MiB, 20.4 MiB together, each under half the room for pictures decoded ahead, and one of
/// 21.3 MiB, over half, which fits beside the first alone. Their atlases, and the others' that the cases below weigh
/// against them, are made for the case at the sizes it needs, where the stand-in art's move with its packing.
/// An atlas of one blank picture of this size, "allPlist/NAME.plist" under `folder`, with one frame, "NAME/a.png".
void makeAtlas(const std::filesystem::path& folder, std::string_view name, int width, int height) {
    std::filesystem::create_directories(folder / "allPlist");
    Image(width, height).savePng(folder / "allPlist" / fmt::format("{}.png", name));
    files::write(folder / "allPlist" / fmt::format("{}.plist", name),
                 fmt::format("<plist><dict><key>frames</key><dict><key>{0}/a.png</key><dict><key>frame</key>"
                             "<string>{{{{0,0}},{{16,16}}}}</string></dict></dict><key>metadata</key><dict>"
                             "<key>textureFileName</key><string>{0}.png</string></dict></dict></plist>",
                             name));
}

class WindowsRoomAhead : public Windows {
protected:
    struct MadeAtlas {
        const char* name;
        int width, height;
    };
    static constexpr MadeAtlas MADE[] = {
        {"aheadFirst", 1024, 1505},  {"aheadSecond", 1024, 1180}, {"aheadThird", 1024, 1180},
        {"aheadFourth", 1024, 1354}, {"aheadLarge", 2048, 2732},  {"aheadOther", 1024, 1614},
        {"aheadPage", 1024, 1485},   {"aheadFifth", 1024, 1315},  {"aheadSixth", 1024, 1034},
        {"aheadAfter", 1024, 1560},
    };
    static void makeAtlases() {
        const auto folder = scratchFolder() / "made";
        for (const auto& [name, width, height] : MADE) makeAtlas(folder, name, width, height);
        Files::getInstance().addSearchFolder(folder);
    }

    static constexpr std::pair<EventType, const char*> SMALLER[] = {
        {EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, "allPlist/aheadFirst.plist"},
        {EventType::OPEN_CLOSE_ACTCODE_VIEW, "allPlist/aheadSecond.plist"},
        {EventType::OPEN_CLOSE_ACTIVITY_BOX, "allPlist/aheadThird.plist"},
        {EventType::OPEN_CLOSE_RECHARGE_VIEW, "allPlist/aheadFourth.plist"},
    };
    static constexpr char LARGE[] = "allPlist/aheadLarge.plist";

    /// The room for atlases that the sizes above were chosen for.
    static constexpr size_t ROOM_OF_THE_SIZES = 33 << 20;
    /// The screen's budget is cut by what it gives beyond that room, so that the cases hold whatever the budget.
    static void keepTheRoomOfTheSizes() {
        TextureCache& textures = TextureCache::getInstance();
        const size_t room = textures.getRoomForAtlases();
        ASSERT_GE(room, ROOM_OF_THE_SIZES);
        textures.setScreenBudget(textures.getScreenBudget() - (room - ROOM_OF_THE_SIZES));
    }

    void SetUp() override {
        Windows::SetUp();
        makeAtlases();
        Stage::getInstance().openWindow("test");
        Stage::getInstance().setDecodingInBackground(true);
        keepTheRoomOfTheSizes();
        const size_t room = TextureCache::getInstance().getRoomForAtlases();
        size_t together = 0;
        for (const auto& [event, atlas] : SMALLER) {
            together += bytesOf(atlas);
            ASSERT_LT(bytesOf(atlas), room / 2);
        }
        ASSERT_GT(bytesOf(LARGE), room / 2);
        ASSERT_GT(together + bytesOf(LARGE), room) << "the case needs more than the room";
        ASSERT_LE(bytesOf(SMALLER[0].second) + bytesOf(LARGE), room);
    }
    static size_t bytesOf(const char* atlas) {
        return TextureCache::decodedBytes(SpriteFrameCache::texturePathOf(atlas));
    }
    static bool isReady(const char* atlas) {
        return TextureCache::getInstance().isReadyAhead(SpriteFrameCache::texturePathOf(atlas));
    }
    /// Whether the first `count` of the smaller ones are decoded ahead.
    static bool ready(size_t count) {
        return std::ranges::all_of(std::span(SMALLER).first(count),
                                   [](const auto& each) { return isReady(each.second); });
    }
    template <class View>
    void waitsAtItsTapAndIsGivenTheRoomThatAnotherFrees();
    void offerSmaller() {
        for (const auto& [event, atlas] : SMALLER) {
            openers.emplace_back().opensOn(event, {.atlases = {atlas}});
            buttons.push_back(
                &LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), event)));
        }
    }
    void offerLarge() {
        opener.opensOn(EVENT, {.atlases = {LARGE}});
        LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT));
    }

    std::list<PanelOpener<SampleView>> openers;
    std::vector<Node*> buttons;
};

TEST_F(WindowsRoomAhead, APanelWithALargeAtlasIsDecodedAheadOnlyWhereItFitsBesideTheSmallerOnesOnScreen) {
    offerSmaller();
    // Offered last, it would be asked for first where the room went to whoever asks first, and shut out three others.
    offerLarge();
    EXPECT_TRUE(framesUntil([] { return ready(4); }));
    framesUntil([] { return false; }, 40);
    EXPECT_TRUE(ready(4));
    EXPECT_FALSE(isReady(LARGE)) << "it does not fit beside them";

    for (size_t gone = 1; gone < buttons.size(); ++gone) buttons[gone]->removeFromParent();
    EXPECT_TRUE(framesUntil([] { return isReady(LARGE); })) << "now it does";
    EXPECT_TRUE(ready(1));
}

TEST_F(WindowsRoomAhead, APanelWhoseAtlasesDoNotFitTogetherLeavesTheRoomToOthersAndThenTakesWhatIsLeftOfIt) {
    // Offered last, so asked for first, with atlases that do not fit side by side.
    static constexpr char OTHERS[][32] = {"allPlist/aheadOther.plist", "allPlist/aheadPage.plist"};
    const size_t room = TextureCache::getInstance().getRoomForAtlases();
    ASSERT_GT(bytesOf(LARGE) + bytesOf(OTHERS[0]) + bytesOf(OTHERS[1]), room);
    ASSERT_LE(bytesOf(LARGE) + bytesOf(OTHERS[0]), room);
    offerSmaller();
    framesUntil([] { return false; }, 2);
    opener.opensOn(EVENT, {.atlases = {LARGE, OTHERS[0], OTHERS[1]}});
    LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT));
    EXPECT_TRUE(framesUntil([] { return ready(4); })) << "where its largest atlas took the room, three of them waited";
    framesUntil([] { return false; }, 40);
    EXPECT_TRUE(ready(4));
    EXPECT_FALSE(isReady(LARGE));

    // Its first page may draw only some of them: what the room holds, it has.
    for (Node* button : buttons) button->removeFromParent();
    EXPECT_TRUE(framesUntil([] { return isReady(LARGE) && isReady(OTHERS[0]); }));
    EXPECT_FALSE(isReady(OTHERS[1]));
}

TEST_F(WindowsRoomAhead, APanelThatSaysWhichAtlasesEachPageDrawsHasThoseOfThePageThatItsOpenerOpensDecodedFirst) {
    // Its pages draw one atlas each; the room holds one of them beside the five smaller panels, not both.
    static constexpr char PAGES[][32] = {"allPlist/aheadOther.plist", "allPlist/aheadPage.plist"};
    static constexpr char FIFTH[] = "allPlist/aheadFifth.plist";
    const size_t room = TextureCache::getInstance().getRoomForAtlases();
    size_t smaller = bytesOf(FIFTH);
    for (const auto& [event, atlas] : SMALLER) smaller += bytesOf(atlas);
    ASSERT_LE(smaller + bytesOf(PAGES[0]), room);
    ASSERT_LE(smaller + bytesOf(PAGES[1]), room);
    ASSERT_GT(smaller + bytesOf(PAGES[0]) + bytesOf(PAGES[1]), room);
    offerSmaller();
    openers.emplace_back().opensOn(EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW, {.atlases = {FIFTH}});
    LayerManager::uiLayer().addChild(
        ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW));
    opener.opensOn(EVENT, {.atlases = {PAGES[0], PAGES[1]}, .atlasesAhead = [](const OpenCloseRequest& request) {
                               return std::vector<std::string>{PAGES[request.index.value_or(1) - 1]};
                           }});
    LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT, {.index = 2}));
    // Asked for one by one in the rules' order, the first page's atlas took the room that the second page needed.
    EXPECT_TRUE(framesUntil([] { return ready(4) && isReady(FIFTH) && isReady(PAGES[1]); }));
    framesUntil([] { return false; }, 40);
    EXPECT_TRUE(ready(4) && isReady(FIFTH));
    EXPECT_TRUE(isReady(PAGES[1]));
    EXPECT_FALSE(isReady(PAGES[0])) << "only where the room still holds it, after every panel's first pictures";
}

/// A panel that waited at its tap, held off the screen or with its tab's page hidden, is given the room that another
/// frees before a smaller one.
template <class View>
void WindowsRoomAhead::waitsAtItsTapAndIsGivenTheRoomThatAnotherFrees() {
    // Beside the four smaller panels, two more fill the room; of the two after them neither fits, and the room that
    // one of the four frees holds either, not both: by size it goes to the smaller, until the other waits at its tap.
    static constexpr std::pair<EventType, const char*> FILLING[] = {
        {EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW, "allPlist/aheadFifth.plist"},
        {EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW, "allPlist/aheadSixth.plist"},
    };
    static constexpr char SMALLER_AFTER[] = "allPlist/aheadAfter.plist";
    static constexpr const auto& WAITED = TwoAtlasesView::ATLASES;
    const size_t waitedBytes = bytesOf(WAITED[0]) + bytesOf(WAITED[1]);
    const auto waitedReady = [] { return isReady(WAITED[0]) && isReady(WAITED[1]); };
    const size_t room = TextureCache::getInstance().getRoomForAtlases();
    size_t filled = 0;
    for (const auto& [event, atlas] : SMALLER) filled += bytesOf(atlas);
    for (const auto& [event, atlas] : FILLING) filled += bytesOf(atlas);
    ASSERT_LE(filled, room);
    ASSERT_GT(filled + bytesOf(SMALLER_AFTER), room);
    ASSERT_LT(bytesOf(SMALLER_AFTER), waitedBytes);
    ASSERT_LE(waitedBytes, room / 2) << "not one of the panels over a share of the room";
    const size_t freed = bytesOf(SMALLER[0].second);
    ASSERT_LE(filled - freed + waitedBytes, room);
    ASSERT_GT(filled - freed + waitedBytes + bytesOf(SMALLER_AFTER), room);
    offerSmaller();
    for (const auto& [event, atlas] : FILLING) {
        openers.emplace_back().opensOn(event, {.atlases = {atlas}});
        buttons.push_back(
            &LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), event)));
    }
    openers.emplace_back().opensOn(EventType::OPEN_CLOSE_ACTIVITY_REWARD_VIEW, {.atlases = {SMALLER_AFTER}});
    LayerManager::uiLayer().addChild(
        ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EventType::OPEN_CLOSE_ACTIVITY_REWARD_VIEW));
    PanelOpener<View> panel;
    panel.opensOn(EVENT, {.atlases = {WAITED[0], WAITED[1]}});
    auto& waited = LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT));
    const auto filling = [] {
        return ready(4) && std::ranges::all_of(FILLING, [](const auto& each) { return isReady(each.second); });
    };
    ASSERT_TRUE(framesUntil(filling));
    framesUntil([] { return false; }, 40);
    ASSERT_FALSE(isReady(WAITED[0]) || isReady(SMALLER_AFTER));
    buttons[0]->removeFromParent();
    EXPECT_TRUE(framesUntil([] { return isReady(SMALLER_AFTER); })) << "the smallest first";

    // Held off the screen, or shown with its tab's page hidden.
    const auto waits = [&panel] {
        if (panel.isWaitingForPictures()) return true;
        Node* tabs =
            panel.getNode()
                ? panel.getNode()->findNode([](Node& node) { return dynamic_cast<TabHost*>(&node) != nullptr; })
                : nullptr;
        return tabs && !static_cast<TabHost*>(tabs)->getPage()->isVisible();
    };
    waited.simulateClick();
    EXPECT_TRUE(panel.isOpen() && waits()) << "no room held it";
    ASSERT_TRUE(framesUntil([&] { return panel.getNode() && !waits(); }));
    closePanel(EVENT);
    frame();  // which frees the closed view, with its hold on its atlases
    // What is kept for a reopening goes to the panels that the player opens after it.
    TextureCache::getInstance().removeUnusedTextures();
    EXPECT_TRUE(framesUntil(waitedReady)) << "the room that the first freed";
    framesUntil([] { return false; }, 40);
    EXPECT_FALSE(isReady(SMALLER_AFTER));
    waited.simulateClick();
    EXPECT_TRUE(panel.isOpen() && !waits()) << "shown whole in the frame of its tap";
}

TEST_F(WindowsRoomAhead, APanelThatWaitedAtItsTapIsGivenTheRoomThatAnotherFreesAndShowsAtItsNextTap) {
    waitsAtItsTapAndIsGivenTheRoomThatAnotherFrees<TwoAtlasesView>();
}

TEST_F(WindowsRoomAhead, APanelWhosePageWaitedAtItsTapIsGivenTheRoomThatAnotherFreesAndShowsWholeAtItsNextTap) {
    waitsAtItsTapAndIsGivenTheRoomThatAnotherFrees<TabbedTwoAtlasesView>();
}

TEST_F(WindowsRoomAhead, APanelThatWasToOpenByItsOwnDoingAndCameAndWentLeavesItsRoomToTheScreensPanels) {
    // The loading screen of a quick entry into the world, open and closed between two looks at the screen.
    opener.opensOn(EVENT, {.atlases = {LARGE}});
    offerSmaller();
    PanelsAhead::opensSoon(opener, {});
    EXPECT_TRUE(framesUntil([] { return isReady(LARGE); }));
    framesUntil([] { return false; }, 40);
    ASSERT_FALSE(ready(4)) << "it goes first";
    openPanel(EVENT, {});
    closePanel(EVENT);
    EXPECT_FALSE(PanelsAhead::isOpeningSoon(opener));
    EXPECT_TRUE(framesUntil([] { return ready(4); })) << "its atlas no longer asked for before theirs";
}

/// A screen that shows few pictures has room ahead for all the panels that it offers, though their atlases add up past
/// the 40 MiB that one bound gave every screen, which left the last in size out; offered past its budget, what they
/// take with the pictures in use stays within it.
TEST_F(Windows, AScreenThatShowsLittleHasRoomAheadForAllThePanelsThatItOffersAndNeverPastItsBudget) {
    static constexpr EventType EVENTS[] = {
        EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW,     EventType::OPEN_CLOSE_ACTCODE_VIEW,
        EventType::OPEN_CLOSE_ACTIVITY_BOX,         EventType::OPEN_CLOSE_RECHARGE_VIEW,
        EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW, EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW,
        EventType::OPEN_CLOSE_ACTIVITY_REWARD_VIEW, EventType::OPEN_CLOSE_ACTIVITY_VIEW,
        EventType::OPEN_CLOSE_ALCHEMIST_VIEW,       EventType::OPEN_CLOSE_ARSENAL_VIEW,
        EventType::OPEN_CLOSE_BLACKMARKET_VIEW,     EventType::OPEN_CLOSE_BON_FIRE_VIEW,
    };
    // 8 MiB each: six of them past the old bound; all twelve past the world's budget.
    constexpr int WIDTH = 1024, HEIGHT = 2048;
    constexpr size_t FIRST = 6;
    const auto folder = scratchFolder() / "roomy";
    std::vector<std::string> atlases;
    for (size_t each = 0; each < std::size(EVENTS); ++each) {
        const std::string name = fmt::format("roomy{}", each);
        makeAtlas(folder, name, WIDTH, HEIGHT);
        atlases.push_back(fmt::format("allPlist/{}.plist", name));
    }
    Files::getInstance().addSearchFolder(folder);
    TextureCache& textures = TextureCache::getInstance();
    // The world's, as its entry sets it.
    textures.setScreenBudget(TextureCache::WORLD_BUDGET);
    Stage::getInstance().openWindow("test");
    Stage::getInstance().setDecodingInBackground(true);
    const auto ready = [&atlases](size_t count) {
        return std::ranges::all_of(std::span(atlases).first(count), [](const std::string& atlas) {
            return TextureCache::getInstance().isReadyAhead(SpriteFrameCache::texturePathOf(atlas));
        });
    };
    size_t mostHeld = 0;
    const auto held = [&mostHeld, &textures] { mostHeld = std::max(mostHeld, textures.getHeldBytes()); };
    std::list<PanelOpener<SampleView>> openers;
    const auto offer = [&](size_t from, size_t to) {
        for (size_t each = from; each < to; ++each) {
            openers.emplace_back().opensOn(EVENTS[each], {.atlases = {atlases[each]}});
            LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENTS[each]));
        }
    };

    offer(0, FIRST);
    ASSERT_GT(FIRST * WIDTH * HEIGHT * 4, size_t{40} << 20) << "the case needs more than the old bound";
    EXPECT_TRUE(framesUntil([&] { return held(), ready(FIRST); })) << "each of them decoded ahead";

    offer(FIRST, std::size(EVENTS));
    ASSERT_GT(std::size(EVENTS) * WIDTH * HEIGHT * 4, TextureCache::WORLD_BUDGET);
    framesUntil([&] { return held(), false; }, 60);
    EXPECT_LE(mostHeld, TextureCache::WORLD_BUDGET) << "within the screen's budget in every frame";
    EXPECT_FALSE(ready(std::size(EVENTS))) << "so some of them wait";
}

TEST_F(Windows, TheTabsButtonsOfAnOpenPanelHaveTheirPagesPicturesDecodedAheadAndTheScreensButtonsNot) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    const std::vector<std::string> backdrops = {"icon/goods/10000006.png", "icon/goods/10000007.png",
                                                "icon/goods/10010001.png"};
    opener.opensOn(EVENT, {.atlases = {ATLAS}, .picturesAhead = [backdrops](const OpenCloseRequest& request) {
                               return std::vector<std::string>{backdrops.at(request.index.value_or(1) - 1)};
                           }});
    // A button of the screen behind the panel that opens its third tab, which the open panel hides from the room.
    LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT, {.index = 3}));
    openPanel(EVENT, {.index = 1});
    ASSERT_TRUE(framesUntil([&] { return opener.getNode() && opener.getNode()->isShown(); }));
    TextureCache& textures = TextureCache::getInstance();
    EXPECT_EQ(textures.getTextureForKey(backdrops[1]), nullptr);
    auto& tab = opener.getNode()->addChild(ui::newCustomButton("#common/helpBtn.png", [] {}));
    PanelsAhead::mayOpen(tab, EVENT, {.request = {.index = 2}});
    EXPECT_TRUE(framesUntil([&] { return textures.isReadyAhead(backdrops[1]); })) << "the second tab's page";
    EXPECT_FALSE(textures.isReadyAhead(backdrops[2])) << "the screen's button opens nothing while the panel is open";
}

// The merged server's icon opens its first page, and its advance page is chosen by type: the benchmark took the icon
// for an opener of that page, so that nothing asked for the page's own atlas ahead of its tap.
TEST_F(Windows, AnOpenerOffersThePageThatItsRequestNamesByTabOrTypeAndNoOther) {
    LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT));
    LayerManager::uiLayer().addChild(
        ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT, {.index = 2, .type = 9}));
    const struct {
        OpenCloseRequest page;
        bool offered;
    } cases[] = {
        {{}, true},           {{.index = 1}, true},  {{.index = 2, .type = 9}, true},
        {{.type = 9}, false}, {{.index = 2}, false}, {{.index = 2, .type = 12}, false},
    };
    for (const auto& [page, offered] : cases) {
        EXPECT_EQ(PanelsAhead::offersPage(EVENT, page), offered)
            << "tab " << page.index.value_or(1) << ", type " << page.type.value_or(0);
    }
    EXPECT_FALSE(PanelsAhead::offersPage(EventType::OPEN_CLOSE_RECHARGE_VIEW, {}));
}

TEST_F(WindowsRoomAhead, TheLargePicturesThatAPanelShowsAreDecodedAheadInItsTurnWithItsAtlases) {
    // A boss's figure's sheet, too large to share a page, that the panel offered last shows on its first page; and
    // beside the four smaller panels one of 6.3 MiB, for which the room has no place once the sheet has one.
    constexpr char SHEET[] = "scene/monster/10000110.png";
    constexpr char OTHER[] = "allPlist/aheadOther.plist";
    const size_t room = TextureCache::getInstance().getRoomForAtlases();
    size_t together = bytesOf(ATLAS) + bytesOf(OTHER);
    for (const auto& [event, atlas] : SMALLER) together += bytesOf(atlas);
    ASSERT_LE(together, room) << "the atlases alone fit";
    ASSERT_GT(together + TextureCache::decodedBytes(SHEET), room);
    offerSmaller();
    openers.emplace_back().opensOn(EventType::OPEN_CLOSE_ACTIVITY_BOX, {.atlases = {OTHER}});
    LayerManager::uiLayer().addChild(
        ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EventType::OPEN_CLOSE_ACTIVITY_BOX));
    framesUntil([] { return false; }, 2);
    opener.opensOn(EVENT, {.atlases = {ATLAS}, .picturesAhead = [SHEET] { return std::vector<std::string>{SHEET}; }});
    LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT));

    TextureCache& textures = TextureCache::getInstance();
    EXPECT_TRUE(framesUntil([&] { return textures.isReadyAhead(SHEET) && ready(4); }));
    framesUntil([] { return false; }, 40);
    EXPECT_TRUE(textures.isReadyAhead(SHEET));
    EXPECT_FALSE(isReady(OTHER)) << "asked for after the sheet, where the atlases of all came before it";
}

TEST_F(WindowsRoomAhead, APanelWhosePagePlaysALargeSheetOnceShownHasItsAtlasInTheTurnOfItsSizeAndTheSheetAfter) {
    // Offered with the screen's others, a hub whose first page waits only for its small atlas and plays a boss's
    // sheet once shown: ranked with the sheet, it came after the six others and the room held not even its atlas.
    constexpr char SHEET[] = "allPlist/aheadLarge.png";
    static constexpr char PAGE[] = "allPlist/aheadSixth.plist";
    static constexpr std::pair<EventType, const char*> MORE[] = {
        {EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW, "allPlist/aheadFifth.plist"},
        {EventType::OPEN_CLOSE_ACTIVITY_REWARD_VIEW, "allPlist/aheadAfter.plist"},
    };
    TextureCache& textures = TextureCache::getInstance();
    const size_t room = textures.getRoomForAtlases();
    size_t others = 0;
    for (const auto& [event, atlas] : SMALLER) others += bytesOf(atlas);
    for (const auto& [event, atlas] : MORE) others += bytesOf(atlas);
    ASSERT_LE(others, room);
    ASSERT_GT(others + bytesOf(PAGE), room) << "after the others its atlas does not fit";
    ASSERT_GT(bytesOf(PAGE) + TextureCache::decodedBytes(SHEET), room / 2) << "with its sheet it takes over a share";
    offerSmaller();
    for (const auto& [event, atlas] : MORE) {
        openers.emplace_back().opensOn(event, {.atlases = {atlas}});
        LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), event));
    }
    opener.opensOn(EVENT, {.atlases = {PAGE}, .picturesAhead = [SHEET] { return std::vector<std::string>{SHEET}; }});
    LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT));

    EXPECT_TRUE(framesUntil([] { return isReady(PAGE); })) << "the smallest of what the taps wait for";
    framesUntil([] { return false; }, 40);
    EXPECT_TRUE(isReady(PAGE));
    EXPECT_FALSE(textures.isReadyAhead(SHEET));
    EXPECT_FALSE(isReady(MORE[1].second)) << "the largest of the others gave up its room";
}

TEST_F(WindowsRoomAhead, TheButtonsOfferedLastHaveTheirPanelsDecodedAheadFirstHoweverLarge) {
    offerSmaller();
    framesUntil([] { return false; }, 2);
    // As a panel's own buttons come over the screen's.
    offerLarge();
    EXPECT_TRUE(framesUntil([] { return isReady(LARGE) && isReady(SMALLER[1].second) && isReady(SMALLER[2].second); }));
    framesUntil([] { return false; }, 40);
    EXPECT_TRUE(isReady(LARGE));
    EXPECT_FALSE(ready(4)) << "the smallest of the others, side by side on the screen, fill what room is left";
}

TEST_F(Windows, APanelThatNamesThePicturesThatItShowsGreyHasOnlyThoseGreyedAheadInASmallCopy) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    PanelOpener<GreyedView> greyed;
    greyed.opensOn(EVENT, {.atlases = {ATLAS}, .shownGrey = {"#1/1001.png"}});
    auto& button = LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), EVENT));
    TextureCache& textures = TextureCache::getInstance();
    const std::string texture = SpriteFrameCache::texturePathOf(ATLAS);
    const size_t plain = TextureCache::decodedBytes(texture);
    EXPECT_TRUE(framesUntil([&] { return textures.isReadyAhead(texture) && stage.findUndecoded(button).empty(); }));
    const std::vector<PixelRect> regions = SpriteFrameCache::regionsIn(ATLAS, {"1/1001.png"});
    ASSERT_EQ(regions.size(), 1u);
    const Size size = TextureCache::pictureSize(texture);
    const size_t parts = GreyParts(static_cast<int>(size.width), static_cast<int>(size.height), regions).getByteCount();
    EXPECT_LT(parts, plain / 8);
    EXPECT_EQ(textures.getWantedBytes() - plain, parts) << "its plain copy and the small grey one, no whole grey copy";

    button.simulateClick();
    EXPECT_FALSE(greyed.isWaitingForPictures()) << "shown at once";
    framesUntil([] { return false; }, 3);
    EXPECT_EQ(textures.getTextureForKey(texture)->getGreyByteCount(), 0u) << "drawn grey from the small copy";
}

TEST_F(Windows, TheAtlasReleasedLastIsKeptEvenWhenItIsOverTheBound) {
    constexpr size_t BOUND = 16 << 20;
    TextureCache& textures = TextureCache::getInstance();
    const std::string large = SpriteFrameCache::texturePathOf("allPlist/activityShow.plist");
    const std::string small = SpriteFrameCache::texturePathOf(ATLAS);
    ASSERT_GT(textures.addImage(large)->getByteCount(), BOUND) << "the case needs an atlas over the bound";

    const uint64_t largeId = textures.addImage(large)->getId();
    textures.release(large);
    EXPECT_EQ(textures.addImage(large)->getId(), largeId) << "kept, alone over the bound";
    textures.release(large);
    const uint64_t smallId = textures.addImage(small)->getId();
    textures.release(small);
    EXPECT_EQ(textures.addImage(small)->getId(), smallId) << "the one released after it is kept";
    EXPECT_NE(textures.addImage(large)->getId(), largeId) << "and the large one let go for it";
}

}  // namespace

}  // namespace panelsAheadTest
