/*
 * Drives the start-up with resource packages built in, loaded, damaged or missing, and checks
 * which files count as absent and which screens open. Package state is set up between `powerOn`
 * and `Enter::enterGame`, which acts on it. The later tests draw real frames to check what the
 * update screen and the first loading screen keep decoded, and which glyphs are prepared while
 * they stand.
 */
#include <fmt/format.h>

#include "app/Enter.h"
#include "app/StartupFixture.h"
#include "app/update/UpdateView2.h"
#include "engine/IdleWork.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "engine/text/CommonGlyphs.h"
#include "game/packages/FirstLoadingView.h"
#include "game/packages/ResourcePackages.h"
#include "runtime/state/DataGlobal.h"
#include "support/Waiting.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Packages : public StartupTest {
protected:
    // Writes a package's file list where downloaded files lie. Each name goes in as "res/a " with
    // a trailing blank, while the tests expect a plain "a" in `segCache`, so reading the list has
    // to strip both.
    static void list(const std::string& package, const Texts& names) {
        std::string xml;
        for (const std::string& name : names) xml += fmt::format(R"(<file name="res/{} "/>)", name);
        files::write(downloaded("config/" + package + ".xml"), "<root>" + xml + "</root>");
    }
    static bool isLoaded(int number) { return ResourcePackage{number}.isLoaded(); }

    void startWithoutPackages() {
        options().builtinPackages = 0;
        Version::getInstance().segPackageInfo.resize(2);
        // Listens before the game is entered, so that a loading screen opened during the entry is
        // counted too.
        listenAny(this, {EventType::OPEN_CLOSE_LOGIN_LODING_VIEW}, [this] { ++loadingsOpened; });
        Enter::enterGame();
    }

    int loadingsOpened = 0;
};

TEST_F(Packages, AreForgottenOnlyAfterAnUpdateFromAnUnsupportedBuild) {
    struct Case {
        int64_t minimum;
        std::optional<std::string> before;
        bool kept;
    };
    // With a minimum of 1600, build 1599 loses its package and build 1600 keeps it; no earlier
    // version at all counts as unsupported. The last row keeps its package although 1648 is below
    // 1700, so the rule is more than a comparison with the minimum.
    for (const Case& each : {Case{Version::ALWAYS_SUPPORTED, "1.0.0.1", true},
                             {1600, "1.0.0.1599", false},
                             {1600, "1.0.0.1600", true},
                             {1600, std::nullopt, false},
                             {1700, "1.0.0.1648", true}}) {
        powerOn(PlatformKind::Mac);
        // Packages 1 to 3 are built in and stay loaded in every case. Package 4 is the first
        // beyond them, so it shows whether the stored status was forgotten.
        options().builtinPackages = 3;
        ResourcePackage{4}.setStatus(SEG_STATUS_LOADED);
        Version::getInstance().minsupportedversion = each.minimum;
        Enter::enterGame(each.before);
        EXPECT_TRUE(isLoaded(3));
        EXPECT_EQ(isLoaded(4), each.kept) << each.minimum << " " << each.before.value_or("");
        EXPECT_EQ(loginsOpened, 1);
    }
}

TEST_F(Packages, TheFilesOfMissingOnesCountAsAbsent) {
    list("google1", {"g"});
    list("exclude1", {"a", "both12"});
    list("exclude2", {"b", "both12", "both23"});
    list("exclude3", {"c", "both23"});
    const auto absentOn = [this](PlatformKind platform, const char* channel = "debug") {
        powerOn(platform, channel);
        // Package 1 is built in and 3 is loaded, which leaves only 2 missing. Of the files in two
        // lists, "both12" is present through package 1, but "both23" is absent although package 3
        // lists it too: the lower number decides.
        options().builtinPackages = 1;
        ResourcePackage{3}.setStatus(SEG_STATUS_LOADED);
        Enter::enterGame();
        return dataGlobal().segCache;
    };
    EXPECT_THAT(absentOn(PlatformKind::Android), ElementsAre("b", "both23"));
    EXPECT_THAT(absentOn(PlatformKind::Android, "google"), ElementsAre("b", "both23", "g"));
    EXPECT_THAT(absentOn(PlatformKind::Windows), IsEmpty());
    // Windows counts nothing as absent until this is set; then the files of all three lists are,
    // even those of the built-in and the loaded package. The setting has to outlast the `powerOn`
    // that follows.
    UserDefault::setString("windowsnorespackage", "true");
    EXPECT_THAT(absentOn(PlatformKind::Windows), ElementsAre("a", "b", "both12", "both23", "c"));
}

TEST_F(Packages, TheFirstOneIsRetriedAndTheLoadingWaitsForIt) {
    list("exclude1", {"a"});
    list("exclude2", {"b"});
    const std::string genuine = web().fetch(web().origin() + "/k7rm2/exclude1.zip").body;
    std::string served = genuine;
    // One changed bit keeps the length right, so only a check of the content can reject the
    // archive. The route reads `served` by reference, so assigning the genuine bytes later changes
    // what the next request gets.
    served.back() ^= 1;
    web().route("/k7rm2/exclude1\\.zip", [&](const auto&) { return devserver::WebReply{served}; });
    startWithoutPackages();
    EXPECT_TRUE(shows("正在初始化资源，请稍候"));
    ASSERT_TRUE(reachesLogin());
    // Asked while the first package is still failing: the loading screen must not open now, but
    // later without a second call.
    FirstLoadingView::getInstance().checkNextLoading();
    // A second request for a signature shows that the download was tried again after the
    // rejection.
    ASSERT_TRUE(runUntil([&] { return requestsFor(".sig").size() > 1; }));
    EXPECT_TRUE(shows("正在开启您的上古之旅"));
    EXPECT_EQ(loadingsOpened, 0);

    served = genuine;
    ASSERT_TRUE(runUntil([&] { return loadingsOpened == 1; }));
    EXPECT_FALSE(FirstLoadingView::hasIntance());
    EXPECT_EQ(loginsOpened, 1);
    EXPECT_THAT(dataGlobal().segCache, ElementsAre("b"));

    // Entering the world sets off the second package, whose "b" leaves the absent files once it is
    // loaded.
    dispatchEvent<EventType::GAME_ENTER>();
    ASSERT_TRUE(runUntil([] { return isLoaded(2); }));
    EXPECT_THAT(dataGlobal().segCache, IsEmpty());
}

TEST_F(Packages, OneThatWasCompleteOnDiskStillOpensTheLogin) {
    // The whole archive is in place before the start, so the package must become loaded without
    // any download.
    files::write(downloaded("exclude1.zip"), web().fetch(web().origin() + "/k7rm2/exclude1.zip").body);
    startWithoutPackages();
    ASSERT_TRUE(reachesLogin());
    EXPECT_TRUE(isLoaded(1));
    EXPECT_THAT(downloads(), IsEmpty());
    EXPECT_EQ(loadingsOpened, 0);
    // With nothing left to wait for, this opens the loading screen within the call, with no frames
    // run in between.
    FirstLoadingView::getInstance().checkNextLoading();
    EXPECT_EQ(loadingsOpened, 1);
}

// The first loading screen follows the update screen with the same backdrop, which the update screen let go of as it
// closed: it stood without it until a thread had decoded it again, and so did an update screen opened again.
TEST_F(Packages, TheFirstLoadingScreenShowsTheUpdateScreensBackdropAtOnceAndTheLoginLetsGoOfIt) {
    static constexpr char BACKDROP[] = "platform/loading.jpg";
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    Node& update = stage.getRoot().add<UpdateView2>();
    // Runs frames until nothing is left out or still decoding, so that the backdrop is surely
    // decoded before its screen goes.
    ASSERT_TRUE(framesUntil([&stage] {
        stage.tick(0);
        stage.draw();
        return stage.getPicturesLeftOut() == 0 && !TextureCache::getInstance().isDecoding();
    }));
    update.removeFromParent();
    stage.tick(0);
    ASSERT_TRUE(TextureCache::getInstance().isKept(BACKDROP));
    startWithoutPackages();
    ASSERT_TRUE(FirstLoadingView::hasIntance());
    // One frame only, with no wait for the decoding threads: a picture not kept from before would
    // be found undecoded here.
    stage.tick(0);
    stage.draw();
    // Its progress bar too, which the update screen never showed.
    for (const Texture* picture : stage.findUndecoded(FirstLoadingView::getInstance()))
        ADD_FAILURE() << picture->getFile() << " is left out of its first frame";

    // On the desktop the update screen goes on to the login, which lets go of what it kept: the screen before the
    // world holds none of it.
    powerOn(PlatformKind::Mac);
    Stage::getInstance().openWindow("test");
    Stage::getInstance().getRoot().add<UpdateView2>();
    ASSERT_TRUE(reachesLogin());
    EXPECT_FALSE(TextureCache::getInstance().isKept(BACKDROP));
    EXPECT_EQ(TextureCache::getInstance().getReferenceCount(BACKDROP), 0);
}

TEST_F(Packages, TheScreensBeforeTheLoginRasteriseTheCommonCharactersInTheCommonestStyleAloneWhileTheyStand) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    const std::vector<GlyphStyle>& styles = commonGlyphStyles();
    const auto prepared = [&stage](const GlyphStyle& style) {
        return std::ranges::all_of(commonCharacters(),
                                   [&](char32_t each) { return stage.getGlyphs().isPrepared(each, style); });
    };
    Node& update = stage.getRoot().add<UpdateView2>();
    // Runs the spare-time work to its end, so a style that is still unprepared was never asked
    // for, rather than merely late.
    IdleWork::getInstance().finish();
    EXPECT_TRUE(prepared(styles.front()));
    // Starts at 1 because the style at 0 is the commonest, the one prepared already.
    for (size_t other = 1; other < styles.size(); ++other)
        EXPECT_FALSE(prepared(styles[other])) << styles[other].fontSize << " while the update screen stands";

    update.removeFromParent();
    // The tick lets the removal take effect before the spare-time work is run out again, now for
    // every style.
    stage.tick(0);
    IdleWork::getInstance().finish();
    EXPECT_TRUE(std::ranges::all_of(styles, prepared)) << "once it has gone";
}

}  // namespace
