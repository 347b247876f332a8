#include <filesystem>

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
