// The room for pictures decoded ahead, shared out between the panels that the screen offers, by size and by turn.

#include <filesystem>
#include <list>
#include <span>

#include "engine/TextureCache.h"
#include "platform/Files.h"
#include "platform/window/Image.h"
#include "runtime/screen/LayerManager.h"
#include "support/Waiting.h"
#include "ui/WindowsTest.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Nodes.h"
#include "ui/tabs/TabHost.h"
#include "ui/windows/PanelsAhead.h"

namespace roomAheadTest {

using windowsTest::ATLAS;
using windowsTest::EVENT;
using windowsTest::SampleView;
using windowsTest::Windows;

namespace {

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

/// Four panels of 4.6 to 5.9 MiB, 20.4 MiB together, each under half the room for pictures decoded ahead, and one of
/// 21.3 MiB, over half, which fits beside the first alone. Their atlases, and the others' that the cases below weigh
/// against them, are made for the case at the sizes it needs, where the stand-in art's move with its packing.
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

}  // namespace

}  // namespace roomAheadTest
