#include <list>
#include <span>
#include <thread>

#include "config/fixed/ExpressionConfig.h"
#include "engine/GreyParts.h"
#include "engine/IdleWork.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "gallery/WidgetsView.h"
#include "runtime/Helper.h"
#include "runtime/Prompts.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "support/Heap.h"
#include "support/Waiting.h"
#include "tables/gameDesc.h"
#include "ui/WidgetTest.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Nodes.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/tabs/TabBar.h"
#include "ui/tabs/TabHost.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/NoThroughLayer.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"
#include "ui/windows/WaitingView.h"

namespace {

constexpr EventType EVENT = EventType::OPEN_CLOSE_BAG_VIEW;
constexpr char ATLAS[] = "allPlist/expression.plist";

class SampleView : public BasePanel {
public:
    explicit SampleView(const OpenCloseRequest& request) : index_(request.index.value_or(0)) {}

private:
    void build() override {
        setTitleTxt("第" + std::to_string(index_));
        if (index_ < 0) close();
    }

    int index_;
};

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

/// A window off the panel stack that takes every touch of the screen.
class ModalView : public BaseLayer {
public:
    explicit ModalView(const OpenCloseRequest&) : BaseLayer({.touches = Touches::Everywhere}) {}

private:
    void build() override { setContentSize({100, 100}); }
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

/// A full-window panel with a side tab that reaches out of its frame, as the guild panel's do; it counts the tab's
/// taps.
class TabbedView : public BasePanel {
public:
    int taps = 0;

private:
    void build() override {
        setTitleTxt("主");
        ui::addChild(*this, ui::newGreen3Button("页签", [this] { ++taps; }), {-40, 400});
    }
};

/// A page of the window's size, or a dialog, that leaves the touches beside it to what lies below.
template <int STYLE>
class PageView : public BasePanel {
public:
    PageView() : BasePanel({.style = STYLE, .modal = false}) {}

private:
    void build() override { setTitleTxt(STYLE == 1 ? "页" : "框"); }
};

/// Has no features, so that their panels and listeners stay out of the way.
class Windows : public WidgetTest {
protected:
    void SetUp() override { boot(); }
    static bool atlasLoaded() { return SpriteFrameCache::getInstance().isLoaded(ATLAS); }
    static float toastHeight(int which) { return find("toast", which)->getPositionY(); }

    PanelOpener<SampleView> opener;
};

TEST_F(Windows, OpenerHoldsOnePanelAndItsAtlasHoweverItLeaves) {
    opener.opensOn(EVENT, {.atlases = {ATLAS}, .onClosed = report("closed")});
    const std::function<void()> ways[] = {[] { tap("closeBtn"); }, [] { closePanel(EVENT); }, PanelManager::clearView};
    for (const auto& leave : ways) {
        openPanel(EVENT, {.index = 1});
        openPanel(EVENT, {.index = 2});
        EXPECT_EQ(panels(), Texts{"SampleView"});
        EXPECT_TRUE(shows("第1") && atlasLoaded());
        leave();
        closePanel(EVENT);
        EXPECT_FALSE(opener.isOpen() || atlasLoaded());
        EXPECT_EQ(reports(), Texts{"closed"});
    }
    openPanel(EVENT, {.index = -1});
    EXPECT_FALSE(PanelManager::hasView() || atlasLoaded());
    EXPECT_EQ(PanelRegistry::find("SampleView"), &opener);
}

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
/// 21.3 MiB, over half, which fits beside the first alone.
class WindowsRoomAhead : public Windows {
protected:
    static constexpr std::pair<EventType, const char*> SMALLER[] = {
        {EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, "allPlist/crossQualifying.plist"},
        {EventType::OPEN_CLOSE_ACTCODE_VIEW, "allPlist/csThreeeVsThree.plist"},
        {EventType::OPEN_CLOSE_ACTIVITY_BOX, "allPlist/carnival.plist"},
        {EventType::OPEN_CLOSE_RECHARGE_VIEW, "allPlist/baifu.plist"},
    };
    static constexpr char LARGE[] = "allPlist/activityShow.plist";

    void SetUp() override {
        Windows::SetUp();
        Stage::getInstance().openWindow("test");
        Stage::getInstance().setDecodingInBackground(true);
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
    static constexpr char OTHERS[][32] = {"allPlist/csFinish.plist", "allPlist/createRole.plist"};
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

TEST_F(WindowsRoomAhead, TheLargePicturesThatAPanelShowsAreDecodedAheadInItsTurnWithItsAtlases) {
    // A boss's figure's sheet, too large to share a page, that the panel offered last shows on its first page; and
    // beside the four smaller panels one of 6.3 MiB, for which the room has no place once the sheet has one.
    constexpr char SHEET[] = "scene/monster/10000110.png";
    constexpr char OTHER[] = "allPlist/csFinish.plist";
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

TEST_F(Windows, SecondOpenRequestFollowsTheRule) {
    const std::pair<WhenOpen, Texts> cases[] = {{WhenOpen::Keep, {"第1", "other"}},
                                                {WhenOpen::BringToFront, {"other", "第1"}},
                                                {WhenOpen::Rebuild, {"other", "第2"}},
                                                {WhenOpen::Close, {"other"}}};
    for (const auto& [rule, shown] : cases) {
        PanelOpener<SampleView> own;
        own.opensOn(EVENT, {.whenOpen = rule});
        openPanel(EVENT, {.index = 1});
        PanelManager::pushView(ui::newLabel("other"));
        openPanel(EVENT, {.index = 2});
        EXPECT_EQ(texts(), shown);
        PanelManager::clearView();
    }
}

/// A full-window page over a full-window panel hides it while it stands there: the panel's side tab, beside the page,
/// looked live and took no tap. A dialog over it, or a page closed or sent below it, leaves it as it was.
TEST_F(Windows, AFullWindowPanelCoveredByAnotherDrawsNothingAndTakesNoTapUntilItIsUncovered) {
    PanelOpener<TabbedView> panel;
    PanelOpener<PageView<1>> page, secondPage;
    PanelOpener<PageView<2>> dialog;
    panel.define({.whenOpen = WhenOpen::BringToFront});
    page.define();
    secondPage.define();
    dialog.define();
    panel.open();
    const Node& tab = *find("页签");
    const Vec2 tabAt = tab.getWorldBox().center();
    const auto tapTab = [&] {
        stage().tap(tabAt);
        return std::exchange(panel.get()->taps, 0);
    };
    ASSERT_EQ(tapTab(), 1);

    struct Case {
        const char* what;
        std::function<void()> cover, uncover;
        bool hides;
    };
    const Case cases[] = {
        {"a page", [&] { page.open(); }, [&] { page.close(); }, true},
        {"a dialog", [&] { dialog.open(); }, [&] { dialog.close(); }, false},
        {"two pages, the top one closed first",
         [&] {
             page.open();
             secondPage.open();
             secondPage.close();
         },
         [&] { page.close(); }, true},
        {"a page removed behind the stack's back", [&] { page.open(); }, [&] { page.get()->removeFromParent(); }, true},
        {"a page that the panel is brought in front of", [&] { page.open(); }, [&] { panel.open(); }, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.cover();
        advance(0.1);
        EXPECT_EQ(panel.get()->isShown(), !each.hides);
        EXPECT_EQ(tapTab(), each.hides ? 0 : 1);
        each.uncover();
        advance(0.1);
        EXPECT_TRUE(panel.get()->isShown());
        EXPECT_EQ(tapTab(), 1);
        page.close();
        advance(0.1);
    }
    // A panel that hides itself stays hidden when the page over it goes.
    panel.get()->setVisible(false);
    page.open();
    page.close();
    EXPECT_FALSE(panel.get()->isVisible());
}

TEST_F(Windows, RefusedRequestWaitsUntilItIsAnsweredOrClosed) {
    opener.opensOn(EVENT, {.gate = [](const auto&) { return false; },
                           .layer = LayerManager::uiLayer,
                           .screenAnchor = anchor::TOP_LEFT,
                           .offset = {0, -20}});
    openPanel(EVENT);
    closePanel(EVENT);
    opener.openPending();
    EXPECT_FALSE(opener.isOpen());

    openPanel(EVENT, {.index = 4});
    opener.openPending();
    EXPECT_TRUE(shows("第4"));
    EXPECT_EQ(opener.get()->getWorldBox(), Rect(0, 100, 960, 600));
    EXPECT_EQ(panels(), Texts{});
}

TEST_F(Windows, TheBackKeyClosesAModalWindowOffTheStackInTheOrderTheyAreDrawn) {
    // As the game's own handler does: the top panel of the stack, else the question whether to leave.
    int backsBelow = 0;
    stage().addKeyListener(*this, [&backsBelow](const KeyEvent& event) {
        if (event.key != Key::Back) return false;
        if (!PanelManager::closeTopByBackKey()) ++backsBelow;
        return true;
    });
    PanelOpener<ModalView> above, below;
    above.opensOn(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, {.layer = LayerManager::topLayer});
    below.opensOn(EventType::OPEN_CLOSE_ACTCODE_VIEW, {.layer = LayerManager::uiLayer});
    opener.opensOn(EVENT);

    openPanel(EVENT, {.index = 1});
    openPanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW);
    stage().pressKey(Key::Back);
    EXPECT_FALSE(above.isOpen());
    EXPECT_EQ(panels(), Texts{"SampleView"});

    openPanel(EventType::OPEN_CLOSE_ACTCODE_VIEW);
    stage().pressKey(Key::Back);
    EXPECT_TRUE(below.isOpen());
    EXPECT_EQ(panels(), Texts{});
    stage().pressKey(Key::Back);
    EXPECT_FALSE(below.isOpen());
    EXPECT_EQ(backsBelow, 0);

    // Of two on one layer, the one drawn in front, though it opened first.
    PanelOpener<ModalView> front, back;
    front.opensOn(EventType::OPEN_CLOSE_ACTIVITYSHOW_VIEW, {.layer = LayerManager::topLayer, .zOrder = 5});
    back.opensOn(EventType::OPEN_CLOSE_ACTIVITY_BOX, {.layer = LayerManager::topLayer, .zOrder = 1});
    openPanel(EventType::OPEN_CLOSE_ACTIVITYSHOW_VIEW);
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    stage().pressKey(Key::Back);
    EXPECT_FALSE(front.isOpen());
    EXPECT_TRUE(back.isOpen());
    stage().pressKey(Key::Back);
    EXPECT_FALSE(back.isOpen());
    EXPECT_EQ(backsBelow, 0);

    // A screen of the login is no window: the back key asks whether to leave.
    PanelOpener<ModalView> screen;
    screen.opensOn(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW, {.layer = LayerManager::fullLayer});
    openPanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW);
    stage().pressKey(Key::Back);
    EXPECT_TRUE(screen.isOpen());
    EXPECT_EQ(backsBelow, 1);
}

TEST_F(Windows, MissingAtlasOpensNothingAndKeepsNoOther) {
    ExpectedFailures failures;
    opener.opensOn(EVENT, {.atlases = {ATLAS, "nowhere"}});
    openPanel(EVENT);
    EXPECT_FALSE(opener.isOpen() || atlasLoaded());
}

TEST_F(Windows, OnlyATapIsToldThatAPanelIsMissing) {
    openPanel(EVENT);
    EXPECT_EQ(toasts(), Texts{});
    const std::function<void()> ways[] = {[] { openPanel(EVENT); }, [] { dispatchEvent<EVENT>({}); },
                                          [] { openPanelByName("OPEN_CLOSE_NO_SUCH_VIEW"); }};
    for (const auto& open : ways) {
        tap(show(ui::newGreen1Button("去", open)));
        EXPECT_EQ(toasts(), Texts{"该功能暂未开放"});
        advance(2);
    }
}

TEST_F(Windows, HelpButtonShowsItsRow) {
    config::substitute(gameconfig::gameDesc, "id,name,desc\n7,规则,<b>每日</b>一次\n");
    tap(show(ui::newHelpButton(8)));
    EXPECT_EQ(panels(), Texts{});
    tap(show(ui::newHelpButton(7)));
    EXPECT_THAT(texts(), testing::UnorderedElementsAre("规则", "每日一次"));
}

TEST_F(Windows, AlertIsModalAndEndsWithItsButtons) {
    auto& behind = show(ui::newGreen1Button("后面", report("behind")));
    behind.setPosition(100, 100);
    auto& alert =
        ui::createAlertView({.desc = HtmlUtil::escape("a<b>"), .btns = {{"", report("no")}, {"", report("yes")}}});
    alert.setCloseCallback(*this, report("gone"));
    EXPECT_TRUE(shows("a<b>"));
    tap(behind);
    tap("confirm");
    ui::confirm("再问", report("yes")).setCloseBtnCallback(report("dismissed"));
    tap("closeBtn");
    ui::confirm("三问", report("yes"));
    stage().pressKey({.key = Key::Character, .character = 'c'});
    EXPECT_EQ(reports(), (Texts{"yes", "gone", "dismissed"}));
    EXPECT_EQ(find("alert"), nullptr);
}

TEST_F(Windows, TheBackKeyEndsTheTopAlertAsItsCloseButtonWouldAndNoMore) {
    int backsBelow = 0;
    stage().addKeyListener(*this,
                           [&backsBelow](const KeyEvent& event) { return event.key == Key::Back && ++backsBelow; });
    ui::confirm("一问", report("first")).setCloseBtnCallback(report("first dismissed"));
    ui::confirm("再问", report("second")).setCloseBtnCallback(report("second dismissed"));
    stage().pressKey(Key::Back);
    EXPECT_TRUE(shows("一问"));
    EXPECT_FALSE(shows("再问"));
    stage().pressKey(Key::Back);
    EXPECT_FALSE(shows("一问"));
    EXPECT_EQ(reports(), (Texts{"second dismissed", "first dismissed"}));
    EXPECT_EQ(backsBelow, 0);

    Prompts::getInstance().showAlert({.text = "断开", .confirmLabel = "重连", .onConfirm = report("again")});
    stage().pressKey(Key::Back);
    EXPECT_TRUE(shows("断开"));
    EXPECT_EQ(backsBelow, 0);
    tap("重连");
    stage().pressKey(Key::Back);
    EXPECT_EQ(backsBelow, 1);
}

TEST_F(Windows, TheBackKeyGoesToTheWindowDrawnInFrontWhicheverOpenedFirst) {
    constexpr int OVER_THE_ALERTS = 9999;
    int backsBelow = 0;
    stage().addKeyListener(*this,
                           [&backsBelow](const KeyEvent& event) { return event.key == Key::Back && ++backsBelow; });
    const auto layerClosedByATouchOutside = [this](Node& parent, int zOrder) -> Node& {
        return parent.addChild(
            ui::newNoThroughLayer({.size = {50, 50}, .outclose = true, .closeCallBack = report("layer closed")}),
            zOrder);
    };
    // Opened first, but drawn over the question that comes after it: it hears the key first, and the question, which
    // only a button ends, keeps the next one.
    Node& over = layerClosedByATouchOutside(LayerManager::alertLayer(), OVER_THE_ALERTS);
    Prompts::getInstance().showAlert({.text = "断开", .confirmLabel = "重连", .onConfirm = report("again")});
    EXPECT_EQ(ui::backKeyWindow(), &over);
    stage().pressKey(Key::Back);
    frame();
    EXPECT_EQ(reports(), Texts{"layer closed"});
    stage().pressKey(Key::Back);
    EXPECT_TRUE(shows("断开"));
    tap("重连");
    EXPECT_EQ(reports(), Texts{"again"});

    // The other order: a question over a layer opened after it on a layer below.
    ui::confirm("再问", report("yes")).setCloseBtnCallback(report("question dismissed"));
    Node& under = layerClosedByATouchOutside(LayerManager::topLayer(), 0);
    EXPECT_NE(ui::backKeyWindow(), &under);
    stage().pressKey(Key::Back);
    frame();
    EXPECT_EQ(reports(), Texts{"question dismissed"});
    stage().pressKey(Key::Back);
    EXPECT_EQ(reports(), Texts{"layer closed"});
    EXPECT_EQ(backsBelow, 0);
    frame();
    EXPECT_EQ(ui::backKeyWindow(), nullptr);
    stage().pressKey(Key::Back);
    EXPECT_EQ(backsBelow, 1);
}

TEST_F(Windows, AShortQuestionStandsMidwayAndALongOneBelowTheTitle) {
    const auto messageOf = [this](const std::string& text) {
        const Rect message = ui::confirm(HtmlUtil::escape(text), report("yes")).getDesLabel().getWorldBox();
        const float titleBottom = find("提 示")->getWorldBox().y, buttonsTop = find("confirm")->getWorldBox().top();
        EXPECT_LT(message.top(), titleBottom) << text;
        EXPECT_GT(message.y, buttonsTop) << text;
        tap("cancel");
        return message.y + message.height / 2 - (titleBottom + buttonsTop) / 2;
    };
    EXPECT_NEAR(messageOf("你确定要退出游戏吗？"), 0, 10);
    std::string story;
    for (int line = 0; line < 12; ++line) story += "北风卷地白草折，胡天八月即飞雪。";
    EXPECT_NEAR(messageOf(story), 0, 40);
}

TEST_F(Windows, SilencedAlertActsAtOnceUntilTomorrow) {
    ui::confirm("卖？", report("sell"), "sellGoods");
    tap("今日不再提示");
    tap("cancel");
    ui::confirm("卖？", report("sell"), "sellGoods");
    EXPECT_EQ(reports(), Texts{"sell"});
    EXPECT_FALSE(shows("卖？"));

    ui::createAlertView({.desc = "总是问", .btns = {{}}, .alertTag = "sellGoods", .needCheckBox = false});
    tap("confirm");
    skip(24 * 3600);
    ui::confirm("卖？", report("sell"), "sellGoods");
    EXPECT_TRUE(shows("卖？"));
    EXPECT_EQ(reports(), Texts{});
}

TEST_F(Windows, ReconnectPromptYieldsOnlyToItsButton) {
    Prompts::getInstance().showAlert({.text = "断开", .confirmLabel = "重连", .onConfirm = report("again")});
    stage().pressKey({.key = Key::Character, .character = 'c'});
    EXPECT_EQ(find("closeBtn"), nullptr);
    tap("重连");
    EXPECT_EQ(reports(), Texts{"again"});
}

TEST_F(Windows, ARefusalReadsTheItemThatItsReplyDoesNotNameAsTheMaterials) {
    Helper::errorHandler(8, "");
    EXPECT_TRUE(shows("材料数量不足"));
    EXPECT_FALSE(shows("|item|"));
}

TEST_F(Windows, AtMostTwoToastsShowAndEachLeavesInTime) {
    for (const char* text : {"一", "二", "三"}) {
        ui::showTip(HtmlUtil::escape(text));
        advance(0.1);
    }
    EXPECT_EQ(toasts(), (Texts{"二", "三"}));
    EXPECT_EQ(toastHeight(1), 320);
    advance(0.8);
    EXPECT_EQ(toasts(), Texts{"三"});
    EXPECT_NEAR(toastHeight(1), 260, 0.1);

    ui::showTip("四");
    advance(0.25);
    EXPECT_NEAR(toastHeight(1), 320, 0.1);
    advance(0.25);
    EXPECT_EQ(toasts(), Texts{"四"});
}

TEST_F(Windows, TwoToastsThatComeCloseTogetherNeverOverlap) {
    // In one frame, and as far apart as the older one is still rising, or has just begun to stand.
    for (const double apart : {0.0, 0.05, 0.1, 0.3, 0.7}) {
        ui::showTip("一");
        advance(apart);
        ui::showTip("二");
        double together = 0;  // the last time that both were seen
        constexpr double STEP = 0.025;
        for (double passed = STEP; passed < 1.3; passed += STEP) {
            advance(STEP);
            const Node *older = find("toast", 1), *newer = find("toast", 2);
            if (!older || !newer) continue;
            together = passed;
            EXPECT_FALSE(older->getWorldBox().intersects(newer->getWorldBox()))
                << apart << " apart, after " << passed << ": " << toastHeight(1) << " and " << toastHeight(2);
        }
        EXPECT_GT(together, 0) << apart;
        // Making room cost the older one none of its time: it gets back the rise that it did not finish.
        if (apart == 0) EXPECT_GT(together, 1.2);
        advance(2);
        EXPECT_TRUE(toasts().empty()) << apart;
    }
}

TEST_F(Windows, ToastFollowsItsLinkAndMayLoseItsParent) {
    listenPanel(this, EventType::OPEN_CLOSE_RECHARGE_VIEW, [this](const auto&) { report("recharge")(); });
    Node& parent = LayerManager::topLayer().add();
    NotifyOnScreen::add(HtmlUtil::link("快速充值", "83,0"), {.parent = &parent});
    // While it shows, the room ahead has the panel that its link opens, and only that.
    EXPECT_TRUE(PanelsAhead::offers(EventType::OPEN_CLOSE_RECHARGE_VIEW, 1));
    EXPECT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_CAISHEN_VIEW));
    tap("快速充值");
    EXPECT_EQ(reports(), Texts{"recharge"});

    parent.removeFromParent();
    frame();
    EXPECT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_RECHARGE_VIEW));
    ui::showTip("后来");
    NotifyOnScreen::add("独占", {.clearOthers = true});
    EXPECT_EQ(toasts(), Texts{"独占"});
}

TEST_F(Windows, FiveInformationLinesStandAtMost) {
    for (const char* line : {"1", "", "undefined", "2", "3", "4", "5", "<b>6</b>"})
        NotifyOnScreen::showInfo(HtmlUtil::fromDesign(line));
    EXPECT_EQ(texts(), (Texts{"2", "3", "4", "5", "6"}));
    advance(3);
    EXPECT_EQ(texts(), Texts{});
}

TEST_F(Windows, BlockingLayersKeepTouchesFromWhatLiesBelow) {
    auto& behind = show(ui::newGreen1Button("后面", report("behind")));
    auto& waiting = WaitingView::show();
    tap(behind);
    waiting.removeFromParent();
    LayerManager::topLayer().addChild(
        ui::newNoThroughLayer({.size = {50, 50}, .outclose = true, .closeCallBack = report("closed")}));
    tap(behind);
    EXPECT_EQ(reports(), Texts{"closed"});
    tap(behind);
    EXPECT_EQ(reports(), Texts{"behind"});

    // The back key closes what a touch outside would.
    int backsBelow = 0;
    stage().addKeyListener(*this,
                           [&backsBelow](const KeyEvent& event) { return event.key == Key::Back && ++backsBelow; });
    LayerManager::topLayer().addChild(
        ui::newNoThroughLayer({.size = {50, 50}, .outclose = true, .closeCallBack = report("closed")}));
    stage().pressKey(Key::Back);
    tap(behind);
    EXPECT_EQ(reports(), (Texts{"closed", "behind"}));
    EXPECT_EQ(backsBelow, 0);
}

TEST_F(Windows, EveryTabOfTheWidgetPageBuildsAndLeavesNothingRunning) {
    const int active = stage().getActiveNodeCount();
    auto& view = PanelManager::pushView(Node::make<WidgetsView>());
    TabBar& tabs = *TabBar::findAll(view).at(0);
    for (int tab = 1; tab <= tabs.getTabCount(); ++tab) tap(tabs.getButtonAtIndex(tab));
    EXPECT_TRUE(shows("开始抽奖") && !shows("富文本"));
    tap("closeBtn");
    EXPECT_EQ(stage().getActiveNodeCount(), active);
    EXPECT_FALSE(atlasLoaded());
}

}  // namespace
