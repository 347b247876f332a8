/*
 * Drives the client from power-on to the login and checks what it asks of the server, what it
 * installs and what it tells the player when something is amiss. A typical test publishes files or
 * replaces a route, seeds the download folder, launches, and pumps frames until a text or the
 * login appears. Then it compares the request log and the files on disk with what it expects. A
 * fresh client stands at build 1648, and the packages mostly lead to 1700. Routes belong to the
 * server object, so they must be set after the powerOn() that builds it.
 */
#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>

#include <random>

#include "app/Launcher.h"
#include "app/StartupFixture.h"
#include "app/update/UpdateService.h"
#include "app/update/UpdateView2.h"
#include "engine/TextureCache.h"
#include "game/packages/PackageFetcher.h"
#include "platform/MessageDispatcher.h"
#include "platform/bridges/DesktopApp.h"
#include "platform/formats/Archive.h"
#include "platform/formats/Digest.h"
#include "platform/formats/PackageManifest.h"
#include "platform/window/Image.h"
#include "runtime/state/GameGlobal.h"

namespace {

using devserver::WebReply;
using testing::EndsWith;
using testing::IsEmpty;
namespace fs = std::filesystem;

// The address names the target build first and the starting build second.
constexpr char PACKAGE[] = "/hotupdate/1700/1648/update.zip";
// The name under which the client keeps this package in its download folder; a test that writes
// bytes there plays an earlier run's transfer.
constexpr char PACKAGE_FILE[] = "qudaoceshi1700_1648_2.zip";

class Update : public StartupTest {
protected:
    void answer(const std::string& path, WebReply reply) {
        // The reply is captured by value because the route outlives this call and may be asked
        // several times.
        web().route(path, [reply](const auto&) { return reply; });
    }
    // Asks the server object directly, past the client's HTTP, so the fetch leaves no trace in
    // `fetched`. Call it after publish(), since the bytes depend on what is published.
    std::string package() { return web().fetch(web().origin() + PACKAGE).body; }

    /// The manifest of the package from 1648 to 1700 as the server would sign it, unless the test changes it.
    static PackageManifest manifestOf(const std::string& bytes) {
        // Size and digest come from the bytes given, so a manifest stays true to a package even
        // when the package itself is forged. The channel is left at its default.
        return {.name = "update.zip",
                .fromBuild = 1648,
                .toBuild = 1700,
                .size = static_cast<int64_t>(bytes.size()),
                .sha256 = digest::sha256(bytes)};
    }
    /// Serves `bytes` as that package, with `manifest` signed by the key (the server's own, when none).
    void serve(const std::string& bytes, const PackageManifest& manifest, std::string privateKey = "") {
        // The first word of the key file is the private key, the one whose signatures the client
        // accepts unless a test changes its updateKey.
        if (privateKey.empty())
            privateKey = text::split(files::read(scratchFolder() / "update-keys").value(), " ").at(0);
        answer(PACKAGE, {bytes});
        answer("update.zip.sig", {manifest.sign(privateKey)});
    }
    // A refusal leaves neither the package nor anything unpacked from it, and the build number
    // stays. The ASSERT leaves only this helper, so the calling test goes on after a failure.
    void expectRefused() {
        ASSERT_TRUE(comesToShow("解压缩通用资源错误，点击重试"));
        EXPECT_TRUE(fs::is_empty(downloaded("")));
        EXPECT_EQ(version(), "1.0.0.1648");
    }
};

TEST_F(Update, DesktopsAndDevelopersDevicesEnterWithoutAsking) {
    // Written once for all four cases, because powerOn() keeps what is on disk. "AB\n12\n" matches
    // the entry once its line breaks are ignored, "ab12" does not because case counts, and the
    // "nodevice" setting makes even the listed device ask.
    files::write(downloaded("config/device.json"), R"([{"facno": "AB12"}])");
    struct Case {
        PlatformKind platform;
        const char *deviceId, *nodevice;
        bool asks;
    };
    for (const Case& each : {Case{PlatformKind::Linux, "", "", false},
                             {PlatformKind::Android, "AB\n12\n", "", false},
                             {PlatformKind::Android, "ab12", "", true},
                             {PlatformKind::Android, "AB12", "nodevice", true}}) {
        powerOn(each.platform);
        DesktopApp::current().answers["getUniID"] = each.deviceId;
        UserDefault::setString("nodevice", each.nodevice);
        launch();
        ASSERT_TRUE(reachesLogin());
        EXPECT_EQ(requestsFor("version.php").size(), each.asks ? 1 : 0) << each.deviceId;
    }
}

// The program's first screen asked for its backdrop as it was built, once the window was open, and its first frames
// stood without it until a thread had decoded it. Started as the program starts, the screens' pictures are decoded
// while the window opens; on the desktop, where the update screen goes before a frame has drawn it, only the login's.
TEST_F(Update, TheFirstScreensFirstFrameLeavesOutNoneOfItsPictures) {
    for (const auto& [platform, stands] : {std::pair{PlatformKind::Android, true}, {PlatformKind::Mac, false}}) {
        powerOn(platform);
        Stage& stage = Stage::getInstance();
        stage.setDecodingInBackground(true);
        decodeFirstScreensAhead();
        stage.openWindow("test");
        // Decoding has to be over before launch(); otherwise the one frame drawn below could lack
        // pictures merely because the thread was still busy.
        ASSERT_TRUE(decodedUntil([] { return !TextureCache::getInstance().isDecoding(); }, 0, [] {}));
        launch();
        // Exactly one frame, with no time passing, so nothing gets a second chance to appear.
        stage.tick(0);
        stage.draw();
        const auto screens = stage.getRoot().getChildren();
        EXPECT_EQ(std::ranges::any_of(screens, [](Node* each) { return dynamic_cast<UpdateView2*>(each); }), stands);
        for (const Texture* picture : stage.findUndecoded(stage.getRoot()))
            ADD_FAILURE() << picture->getFile() << " is left out of the first frame";
    }
}

TEST_F(Update, ADamagedSettingsStoreIsSetAsideAndTheLoginStillOpens) {
    const fs::path store = Files::getInstance().writableFolder() / "settings.db";
    // The process restarts before the garbage is written, and powerOn() restarts it again, so the
    // next start meets a store that is no database.
    restartProcess();
    files::write(store, std::string(4096, '?'));
    powerOn(PlatformKind::Linux);
    launch();
    ASSERT_TRUE(reachesLogin());
    EXPECT_TRUE(fs::exists(store.string() + ".damaged"));
}

TEST_F(Update, SettingsThatCannotBeKeptAreToldOfOnce) {
    // A folder in the place of the settings file makes it impossible to write there.
    fs::create_directories(Files::getInstance().writableFolder() / "settings.db");
    restartProcess();
    powerOn(PlatformKind::Linux);
    launch();
    ASSERT_TRUE(reachesLogin());
    // A further write after the start must not bring the message up a second time, hence the count
    // of exactly one.
    UserDefault::setString("lost", "at exit");
    frame();
    EXPECT_EQ(std::ranges::count(texts(), std::string("设置无法保存")), 1);
}

TEST_F(Update, FetchesThePlatformPackageAndThenEachBuildInTurn) {
    // Both builds carry a.txt, so the content that remains tells the order: 1648 to 1690 installs
    // "first", then 1690 to 1700 replaces it with "second".
    publish("1690/a.txt", "first");
    publish("1700/a.txt", "second");
    publish("platform/qudaoceshi/b.txt", "ours");
    DesktopApp::current().answers = {{"getUniID", "a&b"}, {"getChannelID", "store7"}};
    launch();
    ASSERT_TRUE(reachesLogin());

    // The "&" in the device's id must arrive as %26, or it would split the query into another
    // parameter.
    EXPECT_EQ(fetched.front().url, web().origin() +
                                       "/version.php?platform=qudaoceshi&device=android&uuid=a%26b"
                                       "&version=1.0.0.1648&updateVer=1.0");
    EXPECT_EQ(downloads(), (Texts{"/hotupdate/1700/1648/qudaoceshi/update_platform.zip 0",
                                  "/hotupdate/1690/1648/update.zip 0", "/hotupdate/1700/1690/update.zip 0"}));
    EXPECT_EQ(resource("a.txt") + resource("b.txt"), "secondours");
    EXPECT_EQ(Version::getInstance().ChannelNumber, "store7");

    // A second start on the same disk must find build 1700 installed and fetch no package.
    powerOn();
    launch();
    ASSERT_TRUE(reachesLogin());
    EXPECT_EQ(version(), "1.0.0.1700");
    EXPECT_THAT(requestsFor(".zip"), IsEmpty());
}

TEST_F(Update, SaysWhatIsWrongWithTheVersionAnswer) {
    const auto headers = [](const char* version, const char* name = "other", const char* value = "1") {
        return WebReply{.headers = {{"k7rm2_version", version}, {name, value}}};
    };
    // An empty `action` means that no hint to tap is shown. It does not settle whether a tap
    // retries: the malformed version numbers show no hint, yet a tap asks again.
    struct Case {
        WebReply reply;
        const char *text, *action;
        bool tapRetries = true;
    };
    const char* badFormat = "服务器版本文件格式错误";
    // The version header needs five fields parted by "#", so "1.0.0.1700#0#0#0" with four is
    // malformed. The version itself needs four parts with a numeric build, which rules out
    // "1.0.1700" and "1.0.0./x". The entries of the old-version list and the scheme of the update
    // address are checked as well. A second field of 1 means maintenance, the one case where a tap
    // does nothing.
    for (const Case& each : std::vector<Case>{
             {{.status = 404}, "未发现服务端的版本文件", "点击重试"},
             {{.status = 500}, "网络异常", "点击重试"},
             {{"rubbish"}, badFormat, "点击重试"},
             {{.headers = {{"k7rm2_error", "closed: ask later"}}}, "closed: ask later", "点击重试"},
             {headers("1.0.0.1700#0#0#0"), badFormat, "点击重试"},
             {headers("1.0.1700#0#0#0#0"), badFormat, ""},
             {headers("1.0.0./x#0#0#1#0"), badFormat, ""},
             {headers("1.0.0.1700#0#0#1#0", "k7rm2_old_version", "1690#../x"), badFormat, "点击重试"},
             {headers("1.0.0.1700#0#0#1#0", "k7rm2_update_url", "file:///etc/"), badFormat, "点击重试"},
             {headers("1.0.0.1700#0#0#1#0", "k7rm2_local_ver", "1675"), "获取不到服务器的更新文件1675-1700",
              "点击重试"},
             {headers("1.0.0.1700#1#0#0#0"), "服务器维护中", "", false},
         }) {
        powerOn();
        answer("/version.php", each.reply);
        launch();
        ASSERT_TRUE(comesToShow(each.text));
        EXPECT_EQ(textOf("forceLabel"), each.action) << each.text;
        // A 500 is tried five times before the player is told; the other answers are taken at
        // their word after one request.
        EXPECT_EQ(requestsFor("version.php").size(), each.reply.status == 500 ? 5 : 1);

        // Cleared so that only requests made by the tap count. No frame runs in between, so the
        // retry must go out within the tap itself.
        fetched.clear();
        tapAnywhere();
        EXPECT_EQ(!fetched.empty(), each.tapRetries) << each.text;
    }
}

TEST_F(Update, ContinuesWhateverAnEarlierRunLeft) {
    publish("1700/a.txt", "new");
    const std::string whole = package();
    const auto from = [](size_t start) { return fmt::format("{} {}", PACKAGE, start); };
    // What lies on disk decides where the transfer starts. A shorter file is continued at its
    // length, a whole one needs no transfer, and one that is too long is fetched again from 0. So
    // is a file of the right length with wrong bytes, which its size alone would not give away.
    const std::pair<std::string, Texts> cases[] = {
        {whole.substr(0, 1), {from(1)}},
        {whole.substr(0, whole.size() - 1), {from(whole.size() - 1)}},
        {whole, {}},
        {whole + "more", {from(0)}},
        {std::string(whole.size(), 'x'), {from(0)}},
    };
    for (const auto& [onDisk, expected] : cases) {
        // Each case starts from an empty download folder, or the a.txt and build number installed
        // by the case before would hide the result.
        fs::remove_all(downloaded(""));
        powerOn();
        files::write(downloaded(PACKAGE_FILE), onDisk);
        launch();
        ASSERT_TRUE(reachesLogin());
        EXPECT_EQ(downloads(), expected);
        EXPECT_EQ(resource("a.txt"), "new");
        EXPECT_FALSE(fs::exists(downloaded(PACKAGE_FILE)));
    }
}

TEST_F(Update, AKillWhileUnpackingIsMadeGoodOnTheNextStart) {
    constexpr int FILES = 40;
    // Random bytes hardly compress, so 40 files of 250,000 bytes make about 10 MB to unpack,
    // enough time for the kill to land midway. The fixed seed keeps the bytes the same in each
    // run.
    std::mt19937_64 noise(7);
    std::string bulk(250'000, '\0');
    for (char& byte : bulk) byte = static_cast<char>(noise());
    for (int file = 0; file < FILES; ++file) publish(fmt::format("1700/bulk/{}", file), bulk + text::number(file));
    files::write(downloaded(PACKAGE_FILE), package());

    // A separate process does the unpacking, so that SIGKILL can stop it without any cleanup while
    // the test lives on.
    const pid_t unpacker = fork();
    if (unpacker == 0) {
        archive::unpack(downloaded(PACKAGE_FILE), downloaded(""), VERSION_DIFF);
        // _exit() skips the exit handlers and static destructors that the child inherited from the
        // test program.
        _exit(0);
    }
    ASSERT_TRUE(drainUntil([&] { return fs::exists(downloaded("bulk/0")); }));
    kill(unpacker, SIGKILL);
    // Waiting for the child's end makes sure that it writes nothing more before the folder is
    // examined.
    waitpid(unpacker, nullptr, 0);
    ASSERT_FALSE(fs::exists(downloaded(VERSION_DIFF))) << "the unpacking was over before the kill";

    powerOn();
    launch();
    ASSERT_TRUE(reachesLogin());
    EXPECT_EQ(version(), "1.0.0.1700");
    // The whole package was still on disk, so it is unpacked again without a transfer, and the
    // half-written files are replaced.
    EXPECT_EQ(downloads(), Texts{});
    for (int file = 0; file < FILES; ++file)
        EXPECT_EQ(resource(fmt::format("bulk/{}", file)), bulk + text::number(file));
}

TEST_F(Update, AsksFirstOnMobileDataAndResumesOnATap) {
    publish("1700/a.txt", "new");
    options().onWifi = false;
    files::write(downloaded(PACKAGE_FILE), package().substr(0, 40));
    // Only transfers into a file are cut; the version request still gets through, so the question
    // about mobile data can appear.
    cutsOff = [](const HttpRequest& request) { return !request.saveTo.empty(); };
    launch();
    ASSERT_TRUE(comesToShow("建议在wifi环境下下载"));
    EXPECT_THAT(requestsFor(".zip"), IsEmpty());
    tap("更 新");
    ASSERT_TRUE(comesToShow("网络异常，点击重试"));

    cutsOff = nullptr;
    tapAnywhere();
    // A package this small can arrive, be unpacked and give way to the login within one frame, so its last progress
    // need not be seen: what counts is that the transfer went on from the bytes already there and was installed.
    ASSERT_TRUE(reachesLogin());
    // The 40 bytes seeded before the first start survived the failed attempt, and the transfer
    // goes on from there.
    EXPECT_THAT(downloads().back(), EndsWith(" 40"));
    EXPECT_EQ(resource("a.txt"), "new");
}

TEST_F(Update, RefusesATamperedPackageAndOneThatReachesOutside) {
    const auto keys = signature::generateKeys();
    // The first round signs with a key the client does not know, so the signature stops the
    // package. The second gives the client that key, so the signature holds and the path
    // "../b.txt" has to be the reason for the refusal.
    for (const bool tampered : {true, false}) {
        powerOn();
        publish("1700/a.txt");
        archive::pack(scratchFolder() / "bad.zip", {{"a.txt", "evil"}, {tampered ? "b.txt" : "../b.txt", "evil"}});
        const std::string bytes = *files::read(scratchFolder() / "bad.zip");
        serve(bytes, manifestOf(bytes), keys.privateKey);
        if (!tampered) options().updateKey = keys.publicKey;
        launch();
        ASSERT_TRUE(comesToShow("解压缩通用资源错误，点击重试"));
        // Not even a.txt is left behind, though its own path is harmless and it comes first in the
        // archive.
        EXPECT_TRUE(fs::is_empty(downloaded("")));
        EXPECT_FALSE(fs::exists(downloaded("../b.txt")));
    }
}

TEST_F(Update, RefusesAManifestThatDoesNotDescribeTheStepAskedFor) {
    publish("1700/a.txt", "new");
    const std::string bytes = package();
    // Changes one field of an otherwise true manifest. As serve() signs it with the server's own
    // key and the bytes are genuine, only the comparison with the step asked for can refuse it.
    const auto changed = [&](auto change) {
        PackageManifest manifest = manifestOf(bytes);
        change(manifest);
        return manifest;
    };
    for (const PackageManifest& manifest : {
             changed([](auto& replayed) { replayed.fromBuild = 1600; }),
             changed([](auto& replayed) { replayed.toBuild = 1648; }),
             changed([](auto& platforms) { platforms.channel = "qudaoceshi"; }),
             changed([](auto& ios) { ios.name = "update_ios.zip"; }),
             changed([](auto& other) { other.sha256 = digest::sha256("other"); }),
         }) {
        powerOn();
        serve(bytes, manifest);
        launch();
        expectRefused();
    }
}

TEST_F(Update, NeverStepsToTheCurrentBuildOrBelow) {
    publish("1700/a.txt", "new");
    // The server names 1600 as the step to take, below the installed 1648. It must be turned down
    // before any package is requested.
    answer("/version.php", {.headers = {{"k7rm2_version", "1.0.0.1700#0#0#1#0"}, {"k7rm2_old_version", "1600"}}});
    launch();
    expectRefused();
    EXPECT_THAT(requestsFor(".zip"), IsEmpty());
}

TEST_F(Update, AnEndlessDownloadStopsAtTheManifestsSizeAndIsNotKept) {
    publish("1700/a.txt", "new");
    const std::string bytes = package();
    // Sends 4 MiB more than the manifest states. The signature and manifest are in order, so the
    // stated size is what has to end the transfer.
    serve(bytes + std::string(4 << 20, 'x'), manifestOf(bytes));
    launch();
    expectRefused();
    // One transfer only: the oversized package is not fetched again by itself.
    EXPECT_EQ(downloads().size(), 1);
}

TEST_F(Update, APackageLargerUnpackedThanTheDiskAllowsIsRefusedBeforeAnythingIsWritten) {
    archive::pack(scratchFolder() / "big.zip", {{"a.txt", "x"}, {"b.txt", std::string(5000, 'b')}});
    const fs::path into = scratchFolder() / "into";
    fs::create_directories(into);
    // Unpacked, the archive holds 1 + 5000 = 5001 bytes. The first limit, 4096, is too small for
    // that, and the second asks to keep 2^62 bytes free, more than a disk has.
    for (const archive::Limits& limits :
         {archive::Limits{.maxTotalBytes = 4096}, {.reserveBytes = uint64_t{1} << 62}}) {
        EXPECT_THROW(archive::unpack(scratchFolder() / "big.zip", into, "", limits), std::runtime_error);
        // a.txt would fit by itself, so an empty folder proves that the total is checked before
        // the first write.
        EXPECT_TRUE(fs::is_empty(into));
    }
    // Exactly 5001 is accepted: the limit is inclusive.
    archive::unpack(scratchFolder() / "big.zip", into, "", {.maxTotalBytes = 5001});
    EXPECT_EQ(files::read(into / "b.txt"), std::string(5000, 'b'));
}

TEST_F(Update, AnUnpackingThatBreaksOffLeavesTheOldBuildNumber) {
    publish("1700/z/a.txt", "new");
    // A plain file named "z" stands where the package needs a folder, so unpacking fails partway.
    files::write(downloaded("z"), "in the way");
    launch();
    ASSERT_TRUE(comesToShow("解压缩通用资源错误"));

    fs::remove(downloaded("z"));
    powerOn();
    launch();
    // Looked at straight after launch(), before frames run, while the build number still is the
    // one the failed attempt left.
    EXPECT_TRUE(shows("当前版本:1.0.0.1648"));
    ASSERT_TRUE(reachesLogin());
    EXPECT_EQ(resource("z/a.txt"), "new");
}

TEST_F(Update, OpensAnInstallerOnlyWhenItsDigestFits) {
    publish("installer.apk", "the installer");
    Texts opened;
    MessageDispatcher::getInstance().openRequested.connect(*this, [&](const auto& url) { opened.push_back(url); });
    // An MD5 digest has 32 hex digits; with 31 the answer cannot be one. It is asked for three
    // times before the installer is given up, and the report names the version with underscores
    // for dots.
    answer("/apkmd5.php", {std::string(31, '0')});
    launch();
    ASSERT_TRUE(comesToShow("点击开始下载"));
    tapAnywhere();
    ASSERT_TRUE(comesToShow("校验错误，安装包已损坏"));
    EXPECT_EQ(requestsFor("apkmd5.php").size(), 3);
    EXPECT_THAT(requestsFor("error=md5error_").at(0).url, EndsWith("1_0_0_1648"));
    EXPECT_TRUE(fs::is_empty(MessageDispatcher::getInstance().getDiskCacheDir()));

    // Well formed this time, but the digest of other content, so the comparison itself must refuse
    // the installer.
    answer("/apkmd5.php", {digest::md5("another")});
    tapAnywhere();
    ASSERT_TRUE(comesToShow("校验错误，安装包已损坏"));
    EXPECT_THAT(opened, IsEmpty());

    answer("/apkmd5.php", {digest::md5("the installer")});
    tapAnywhere();
    ASSERT_TRUE(runUntil([&] { return !opened.empty(); }));
    EXPECT_THAT(opened[0], EndsWith("/w9zevi.apk"));
}

TEST_F(Update, AFailedInstallerDownloadSaysWhyAndIsOfferedAgain) {
    publish("installer.apk", "the installer");
    launch();
    // Each round begins by waiting for the offer, which proves that the failure before it led back
    // there. Status 0 stands for no answer at all, so that round cuts the connection and its route
    // is not reached.
    for (const auto& [status, text] : {std::pair{404, "3地址无效!"}, {500, "未知错误!"}, {0, "网络错误!"}}) {
        ASSERT_TRUE(comesToShow("点击开始下载"));
        answer("/release_zevi.apk", {.status = status});
        cutsOff = [cut = status == 0](const HttpRequest&) { return cut; };
        tapAnywhere();
        EXPECT_TRUE(comesToShow(text));
    }
}

TEST_F(Update, ADevelopersSettingsLeadToAnotherService) {
    UserDefault::setString("ckdg170tku", " http://other.test/game/ ");
    for (const auto& [word, host] : {std::pair{"someone", web().origin()}, {"developer", "http://other.test/game"}}) {
        UserDefault::setString("moxplatformname", word);
        EXPECT_THAT(updateService::versionFileUrl(), testing::StartsWith(host + "/version.php?"));
    }
}

TEST_F(Update, BringsDataAndPictures) {
    publish("1700/tables/core/platAgreementInfo.csv",
            "platform,desc,desc2,isdefault,show_type,default_check,default_popup\n"
            "text,text,text,bool,int,bool,bool\n,,,,,,\ndefault,新的协议,,false,0,true,false\n#end,1\n");
    Image(40, 20).savePng(scratchFolder() / "background.png");
    // The bytes are PNG under a .jpg name, so the picture must be recognised by its content. Its
    // size of 40 by 20 shows that the packaged one was loaded.
    publish("1700/platform/loginBj.jpg", files::read(scratchFolder() / "background.png").value());
    launch();
    ASSERT_TRUE(reachesLogin());
    EXPECT_EQ(TextureCache::getInstance().addImage("platform/loginBj.jpg")->getSize(), (Size{40, 20}));
    openPanel(EventType::OPEN_CLOSE_AGREEMENT_VIEW2);
    EXPECT_TRUE(shows("新的协议"));
}

TEST_F(Update, APackageMayReplaceTheVersionSettings) {
    publish("1700/config/Version.json", R"({"currentVersion": "1.1.0.1", "gameVersionInfo": ["1.1.0.1", "B2"]})");
    launch();
    ASSERT_TRUE(reachesLogin());
    // The packaged settings supply "1.1.0", while the last part is the build just installed, 1700,
    // and not the 1 in the file.
    EXPECT_EQ(version(), "1.1.0.1700");
    EXPECT_EQ(Version::getInstance().gameVersionInfo[1], "B2");
}

TEST_F(Update, TheBackKeyOffersToLeaveBeforeTheCoreHasBooted) {
    publish("maintenance");
    launch();
    ASSERT_TRUE(comesToShow("服务器维护中"));
    Stage& stage = Stage::getInstance();
    // Maintenance holds the start before the login, so the dialog has to work this early. It is
    // cancelled once and confirmed the second time, to show that cancelling neither quits nor
    // blocks the next press.
    stage.pressKey(Key::Back);
    tap("取消");
    EXPECT_FALSE(shows("你确定要退出游戏吗？") || stage.isQuitting());
    stage.pressKey(Key::Back);
    tap("确定");
    EXPECT_TRUE(stage.isQuitting());
    EXPECT_EQ(stage.getQuitReason(), "the player chose to leave in the system's exit dialog") << "as the end tells it";
}

// --- The start movie and the screen that follows it

TEST_F(Update, AfterTheMovieOnePackageComesAndObsoleteFilesGo) {
    powerOn(PlatformKind::Android, "debug");
    // "../outside" lies beyond the download folder. The deletion list below names it too, and it
    // must survive.
    for (const char* name : {"old.txt", "a.skrip", "a.skripc", "../outside"}) files::write(downloaded(name), "x");
    publish("1690/a.txt", "new");
    publish("1700/del.xml", R"(<root><f name="old.txt"/><f name="a.skrip"/><f name="../outside"/></root>)");
    launch();
    ASSERT_TRUE(reachesLogin());

    // On this route one package spans 1648 to 1700, so a.txt from build 1690 arrives without a
    // stop there.
    EXPECT_EQ(downloads(), Texts{"/game/android/update_1648_1700.zip 0"});
    EXPECT_EQ(version(), "1.0.0.1700");
    // Naming a.skrip in the list removes a.skripc and leaves a.skrip itself, hence the "x" at the
    // end.
    EXPECT_EQ(resource("a.txt") + resource("old.txt") + resource("a.skripc") + resource("a.skrip"), "newabsentabsentx");
    EXPECT_TRUE(fs::exists(downloaded("../outside")));
}

TEST_F(Update, TheOlderScreenGivesUpAfterTwentyRetriesUntilItsTextIsTapped) {
    powerOn(PlatformKind::IPhone);
    publish("audit");
    // Only the version request fails, and it goes on failing until `cutsOff` is cleared.
    cutsOff = [](const HttpRequest& request) { return text::contains(request.url, "version.php"); };
    launch();
    EXPECT_EQ(DesktopApp::current().movies, Texts{"startmovie.mp4"});
    ASSERT_TRUE(comesToShow("网络好像有问题"));
    EXPECT_TRUE(gameGlobal().G_isIosAuditPackage);
    tapAnywhere();
    advance(3);
    // The first request and twenty retries make 21. Neither the tap elsewhere nor the three
    // seconds that follow add another.
    EXPECT_EQ(requestsFor("/game/ios/version.php?channelnumber=zevi&version=1.0.0.1648").size(), 21);

    cutsOff = nullptr;
    tap("点击再次连接");
    EXPECT_TRUE(reachesLogin());
}

TEST_F(Update, ATouchSkipsTheMovieOnce) {
    powerOn(PlatformKind::Android, "debug");
    launch();
    tapAnywhere();
    EXPECT_TRUE(shows("当前版本:1.0.0.1648"));
    ASSERT_TRUE(reachesLogin());
    // Skipping must not leave the movie's own end to start the check a second time.
    EXPECT_EQ(requestsFor("version.php").size(), 1);
}

}  // namespace
