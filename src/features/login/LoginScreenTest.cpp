#include <functional>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/Table.h"
#include "engine/GreyParts.h"
#include "engine/IdleWork.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/text/CommonGlyphs.h"
#include "engine/text/GlyphAtlas.h"
#include "features/login/account/LoginView.h"
#include "features/login/loading/LoadingView.h"
#include "features/login/servers/ServerList.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/GameGlobal.h"
#include "support/LoginFixture.h"
#include "support/Waiting.h"
#include "tables/platAgreementInfo.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace loginScreenTest {

using namespace moxproto;

namespace {

class LoginScreen : public LoginFixture {
protected:
    /// Boots and starts the login screen as the program does, in a window whose pictures are decoded on threads: its
    /// pictures decoded ahead while the window opens, the notice board closed. Gives the shared atlas, of which the
    /// screen holds a small copy.
    TexturePtr startAsTheProgramDoes() {
        boot();
        Stage& stage = Stage::getInstance();
        stage.setDecodingInBackground(true);
        LoginView::decodeAhead();
        openLogin();
        stage.openWindow("test");
        return TextureCache::getInstance().getTextureForKey(SpriteFrameCache::texturePathOf(LoginView::SHARED_ATLAS));
    }
};

TEST_F(LoginScreen, RefusesWhatCannotLogIn) {
    webPages.clear();
    start();
    EXPECT_EQ(lastToast(), "获取服务器列表失败1");
    tap("loginBtn");
    EXPECT_EQ(lastToast(), "请先选择服务器");

    webPages["newnewserverlists"] = binaryList({{"3服", "1"}, {"1服"}}, "&lt;维护&gt;");
    tap("serverBtn");
    advance(0.3);
    tap("loginBtn");
    EXPECT_EQ(lastToast(), "<维护>");

    pickServer("1服");
    const std::pair<std::string, std::string> accounts[] = {{std::string(51, 'a'), "账号名字不能超过50个字符!"},
                                                            {"a中", "账号名字不能包含中文！"}};
    for (const auto& [account, refusal] : accounts) {
        type("account", account);
        Stage::getInstance().pressKey(Key::Enter);
        EXPECT_TRUE(shows(refusal));
        tap("loginBtn");
        EXPECT_TRUE(shows("登陆名不能为空"));
    }
    EXPECT_TRUE(socket().connects.empty());
}

TEST_F(LoginScreen, AnotherServerGetsItsOwnConnection) {
    start();
    EXPECT_EQ(logIn(" ann ").account_name(), "ann");
    deliver<m_role_auth_toc>("err_code: 1 reason: '已满'");
    EXPECT_EQ(lastToast(), "已满");

    pickServer("2服");
    tap("serverBtn");  // the fresh answer must not undo the pick
    advance(0.3);
    tap("closeBtn");
    EXPECT_EQ(logIn("ann").server_id(), 2);
    EXPECT_EQ(socket().connects, (Texts{"10.0.0.1:7000", "10.0.0.2:7000"}));
}

TEST_F(LoginScreen, UnreadableAnswersKeepTheList) {
    start();
    const std::string whole = binaryList({{"9服"}});
    const std::pair<std::string, std::string> answers[] = {{whole.substr(0, whole.size() - 1), "获取服务器列表失败2"},
                                                           {"<html>busy</html>", "获取服务器列表失败2"},
                                                           {R"({"list":{)", "获取服务器列表失败2"},
                                                           {R"(":{")", "获取服务器列表失败3"}};
    for (const auto& [answer, failure] : answers) {
        webPages["newnewserverlists"] = answer;
        tap("serverBtn");
        advance(0.3);
        EXPECT_EQ(lastToast(), failure);
        EXPECT_TRUE(shows("2服"));
        EXPECT_FALSE(dataGlobal().serverlist.contains("9服"));
        tap("closeBtn");
    }
}

/// A second of frames with spare time after each, in which what the screen offers is decoded ahead.
void framesWithSpareTime() {
    for (int frame = 0; frame < 60; ++frame) {
        Stage::getInstance().tick(1.f / 60);
        IdleWork::getInstance().useSpareTime(IdleWork::Clock::now() + std::chrono::milliseconds(5));
    }
}

TEST_F(LoginScreen, DecodesAheadNoGreyCopyOfTheSharedAtlasUntilTheWorldIsEntered) {
    start();
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    ASSERT_TRUE(PanelsAhead::offers(EventType::OPEN_CLOSE_LOGIN_AGE_EXPLAIN_VIEW)) << "so the screen wants pictures";
    TextureCache& textures = TextureCache::getInstance();
    const TexturePtr shared = textures.getTextureForKey(SpriteFrameCache::texturePathOf("allPlist/common.plist"));
    ASSERT_TRUE(shared) << "the screen draws from the shared atlas";
    framesWithSpareTime();
    EXPECT_EQ(textures.getWantedBytes(), 0U) << "the login screen shows none of its buttons grey";

    gameGlobal().alreadyEnterGame = true;
    framesWithSpareTime();
    // In the world, any panel may: the pictures that panels draw grey are greyed ahead, in a small copy of their own,
    // beside the guide's pointing hand, which any panel may show.
    const GreyParts* parts = shared->getGreyParts();
    ASSERT_NE(parts, nullptr);
    const size_t hand = TextureCache::decodedBytes(SpriteFrameCache::texturePathOf(ui::GUIDE_TIP_ATLAS));
    EXPECT_GT(hand, 0U);
    EXPECT_EQ(textures.getWantedBytes(), parts->getByteCount() + hand);
    // Those that the panels were seen to draw grey, each panel opened in turn: the toolkit's and the goods' cells'
    // widgets say so as the client starts (the skill bar's cool-down and lock come with its feature, not started here).
    constexpr const char* SEEN_GREY[] = {
        "common/btn_yellow1_1.png", "common/btn_green1_1.png", "common/btn_red1_1.png", "common/btn_blue1_1.png",
        "common/btn_green3_1.png",  "common/btn_red2_1.png",   "common/goodsBj.png",    "common/goodsBj2.png",
        "common/itemBg2.png",       "common/itemBg3.png",      "common/itemBg4.png",    "common/itemBg5.png",
        "common/itemBg6.png",       "common/itemBg7.png",      "common/closebtn1.png",  "common/listBg.png"};
    const auto held = [parts](const char* name) {
        return parts->find(SpriteFrameCache::regionOf(SpriteFrameCache::getInstance().findFrame(name))).has_value();
    };
    // Greyed on a thread behind the frame, which a machine loaded past its cores gives a sliver of one: the wait lasts
    // while it still has work, not for a fixed time.
    EXPECT_TRUE(framesUntil([&held] { return held(SEEN_GREY[0]); }));
    for (const char* name : SEEN_GREY) EXPECT_TRUE(held(name)) << name;
    EXPECT_LT(parts->getByteCount(), shared->getByteCount() / 10);
}

// Of the atlas that every panel shares, 8 MiB decoded, the login screen and the panels that it opens show a few small
// pictures: it is shown whole with those drawn from a small copy of their own, and the rest waits for its login to be
// asked.
TEST_F(LoginScreen, ShowsWholeWithASmallCopyOfTheSharedPicturesItShowsAndTheWholeAtlasAfterItsLoginIsAsked) {
    const TexturePtr shared = startAsTheProgramDoes();
    Stage& stage = Stage::getInstance();
    ASSERT_TRUE(shared && shared->getPlainParts());
    const PanelSlot* login = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_LOGIN_VIEW);
    ASSERT_TRUE(login && login->isOpen());
    ASSERT_TRUE(framesUntil([&] { return shared->getPlainParts()->isIn() && stage.getPicturesLeftOut() == 0; }));
    // It stands a second, its panels offered, its texts rasterised in spare time.
    for (int frame = 0; frame < 60; ++frame) {
        stage.tick(1.f / 60);
        stage.draw();
        IdleWork::getInstance().useSpareTime(IdleWork::Clock::now() + std::chrono::milliseconds(5));
    }
    EXPECT_EQ(stage.getPicturesLeftOut(), 0);
    EXPECT_FALSE(login->isWaitingForPictures());
    EXPECT_TRUE(stage.findUndecoded(*login->getNode()).empty()) << "every picture that it shows is in";
    EXPECT_FALSE(shared->isReady() || shared->isDecodingInBackground()) << "nothing decodes the whole atlas";
    for (const auto& names : {LoginView::sharedPicturesShown(), LoginView::sharedPicturesOfItsPanels()}) {
        for (const std::string& name : names) {
            const PixelRect region = SpriteFrameCache::regionOf(SpriteFrameCache::getInstance().findFrame(name));
            EXPECT_TRUE(shared->getPlainParts()->find(region)) << name;
        }
    }
    EXPECT_LT(shared->getPlainParts()->getByteCount(), shared->getByteCount() / 8);

    logIn("ann");
    EXPECT_TRUE(framesUntil([&] { return shared->isReady(); })) << "decoded whole while the server answers";
}

// What the screen draws first of the shared atlas comes in a copy of its own, a thirtieth of the atlas, which the frame
// that shows it waits for alone: its panels' pictures, four times as large, are copied after it by the same decoding.
// With one copy of both, the first frame waited for the whole of it, and the start for a frame more.
TEST_F(LoginScreen, ItsFirstFrameIsDrawnFromACopyOfItsOwnPicturesAloneAndItsPanelsFromTheOneAfter) {
    const TexturePtr shared = startAsTheProgramDoes();
    ASSERT_TRUE(shared && shared->getPlainParts());
    const PanelSlot* login = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_LOGIN_VIEW);
    ASSERT_TRUE(framesUntil([&] { return shared->getPlainParts()->isIn(); }));
    ASSERT_TRUE(login && login->getNode() && login->getNode()->isShown());
    const auto copyHolding = [&shared](const std::string& name) {
        const auto place =
            shared->drawnPlain(SpriteFrameCache::regionOf(SpriteFrameCache::getInstance().findFrame(name)));
        return place ? place->first : nullptr;
    };
    const Texture* own = copyHolding(LoginView::sharedPicturesShown().front());
    ASSERT_NE(own, nullptr);
    EXPECT_LT(own->getByteCount(), shared->getByteCount() / 30);
    for (const std::string& name : LoginView::sharedPicturesShown()) EXPECT_EQ(copyHolding(name), own) << name;
    for (const std::string& name : LoginView::sharedPicturesOfItsPanels()) {
        const Texture* panels = copyHolding(name);
        EXPECT_TRUE(panels && panels != own) << name;
    }
    EXPECT_FALSE(shared->isReady() || shared->isDecodingInBackground()) << "nothing decodes the whole atlas";
}

// A client that decodes nothing ahead (no window, as the tests' own clients run) has none of the shared atlas decoded
// by its login either: nothing would upload or draw it, and it held 8 MiB for as long as the client ran.
TEST_F(LoginScreen, ItsLoginDecodesNothingOfTheSharedAtlasWhereNothingIsDecodedAhead) {
    start();
    const std::string path = SpriteFrameCache::texturePathOf(LoginView::SHARED_ATLAS);
    ASSERT_FALSE(path.empty());
    logIn("ann");
    advance(1);
    const TextureCache& textures = TextureCache::getInstance();
    EXPECT_EQ(textures.getWantedBytes(), 0U);
    EXPECT_FALSE(textures.isReadyAhead(path));
    const TexturePtr shared = textures.getTextureForKey(path);
    EXPECT_FALSE(shared && (shared->hasPixelsToUpload() || shared->isDecodingInBackground()));
}

// The panels that the login screen itself opens (its server list, its agreements, its notice board, its age note) show
// of the shared atlas only pictures that its small copy holds: each, opened over the standing screen, is shown whole in
// the frame of its opening, and the whole atlas is still not decoded. They waited for the whole, 8 MiB decoded after
// their opening.
TEST_F(LoginScreen, ItsOwnPanelsAreShownInTheFrameOfTheirOpeningFromItsSmallCopyOfTheSharedAtlas) {
    const TexturePtr shared = startAsTheProgramDoes();
    Stage& stage = Stage::getInstance();
    ASSERT_TRUE(shared && shared->getPlainParts());
    const auto frame = [&stage] {
        stage.tick(1.f / 60);
        stage.draw();
        IdleWork::getInstance().useSpareTime(IdleWork::Clock::now() + std::chrono::milliseconds(5));
    };
    ASSERT_TRUE(framesUntil([&] { return shared->getPlainParts()->isIn() && stage.getPicturesLeftOut() == 0; }));
    for (int standing = 0; standing < 60; ++standing) frame();
    ASSERT_TRUE(shows("1服")) << "the list has come, its first server chosen";
    const struct {
        EventType panel;
        std::function<void()> open;
    } panels[] = {
        {EventType::OPEN_CLOSE_SELECT_SERVER_VIEW, [] { tap("serverBtn"); }},
        {EventType::OPEN_CLOSE_NOTICE_VIEW, [] { openPanel(EventType::OPEN_CLOSE_NOTICE_VIEW); }},
        {EventType::OPEN_CLOSE_AGREEMENT_VIEW2, [] { openPanel(EventType::OPEN_CLOSE_AGREEMENT_VIEW2); }},
        {EventType::OPEN_CLOSE_AGREEMENT_VIEW3, [] { openPanel(EventType::OPEN_CLOSE_AGREEMENT_VIEW3); }},
        {EventType::OPEN_CLOSE_LOGIN_AGE_EXPLAIN_VIEW, [] { tap("ageBtn"); }},
    };
    for (const auto& [event, open] : panels) {
        const PanelSlot* slot = PanelRegistry::findByEvent(event);
        ASSERT_NE(slot, nullptr);
        SCOPED_TRACE(slot->getName());
        open();
        frame();
        ASSERT_TRUE(slot->isOpen());
        EXPECT_FALSE(slot->isWaitingForPictures()) << "shown in the frame of its opening";
        EXPECT_EQ(stage.getPicturesLeftOut(), 0);
        for (const Texture* texture : stage.findUndecoded(*slot->getNode()))
            ADD_FAILURE() << "it waits for " << texture->getFile();
        closePanel(event);
        for (int after = 0; after < 3; ++after) frame();
    }
    EXPECT_FALSE(shared->isReady() || shared->isDecodingInBackground()) << "nothing decodes the whole atlas";
}

// The loading screen that an accepted login opens: the login screen that stands holds none of its own pictures, the
// login's tap has them decoded while the server answers, and the screen shows them in the frame that opens it.
TEST_F(LoginScreen, ItsLoginHasTheLoadingScreenDecodedWhileTheServerAnswers) {
    start();
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    const TextureCache& textures = TextureCache::getInstance();
    const auto decoded = [&textures](const std::string& picture) {
        return textures.isReadyAhead(picture) || textures.getTextureForKey(picture) != nullptr;
    };
    std::vector<std::string> ownPictures = LoadingView::picturesShown();
    const std::vector<std::string> login = LoginView::picturesShown();
    std::erase_if(ownPictures, [&login](const std::string& picture) { return contains(login, picture); });
    ASSERT_FALSE(ownPictures.empty());
    framesWithSpareTime();
    for (const std::string& picture : ownPictures) EXPECT_FALSE(decoded(picture)) << picture << " at the still login";

    logIn("ann");
    EXPECT_TRUE(framesUntil([&] { return std::ranges::all_of(ownPictures, decoded); })) << "before the answer";
    deliver<m_role_auth_toc>("role_infos { role_id: 1 }");
    const PanelSlot* loading = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_LOGIN_LODING_VIEW);
    ASSERT_TRUE(loading && loading->isOpen());
    EXPECT_FALSE(loading->isWaitingForPictures());
    EXPECT_TRUE(stage.findUndecoded(*loading->getNode()).empty());
}

TEST_F(LoginScreen, RasterisesTheCommonCharactersInTheCommonestStyleAloneUntilItsLoginIsAsked) {
    start();
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    const GlyphAtlas& glyphs = stage.getGlyphs();
    const std::vector<GlyphStyle>& styles = commonGlyphStyles();
    ASSERT_GT(styles.size(), 1u);
    const auto prepared = [&](const GlyphStyle& style) {
        return std::ranges::all_of(commonCharacters(), [&](char32_t each) { return glyphs.isPrepared(each, style); });
    };
    framesWithSpareTime();
    EXPECT_TRUE(prepared(styles.front()));
    for (size_t other = 1; other < styles.size(); ++other)
        EXPECT_FALSE(prepared(styles[other])) << styles[other].fontSize << " at the still login";

    logIn("ann");
    EXPECT_TRUE(framesUntil([&] { return std::ranges::all_of(styles, prepared); })) << "before the answer";
}

TEST_F(LoginScreen, ARefusedLoginLetsGoOfTheLoadingScreensPicturesDecodedAhead) {
    start();
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    TextureCache& textures = TextureCache::getInstance();
    std::vector<std::string> ownPictures = LoadingView::picturesShown();
    const std::vector<std::string> login = LoginView::picturesShown();
    std::erase_if(ownPictures, [&login](const std::string& picture) { return contains(login, picture); });
    framesWithSpareTime();
    const size_t standing = textures.getWantedBytes();

    logIn("ann");
    ASSERT_TRUE(framesUntil([&] {
        return std::ranges::all_of(ownPictures,
                                   [&](const std::string& picture) { return textures.isReadyAhead(picture); });
    }));
    EXPECT_GT(textures.getWantedBytes(), standing);
    deliver<m_role_auth_toc>(R"(err_code: 1 reason: "账号已封停")");
    framesWithSpareTime();
    for (const std::string& picture : ownPictures) {
        EXPECT_FALSE(textures.isReadyAhead(picture) || textures.getTextureForKey(picture)) << picture;
    }
    EXPECT_EQ(textures.getWantedBytes(), standing);
}

TEST(ServerList, JsonIsFilteredByVersionAndSortedNewestFirst) {
    const auto parsed = login::parseServerList(R"({"default":"a","weight":{"b":100},"list":{
        "a":{"ip":"h","port":1,"time":"2020-01","clientver":1667}, "b":{"port":"2","time":"2020-03"},
        "c":{"time":"2020-04","clientver":"1668"}, "d":{"time":"2020-02","clientver":1629}, "e":7}})");
    Texts names;
    for (const auto& server : parsed.answer.value().infoindextable) names.push_back(server.name);
    EXPECT_EQ(names, (Texts{"b", "d", "a", "e"}));
    EXPECT_EQ(parsed.answer->defaultserverinfo.value().port, 2);
}

TEST_F(LoginScreen, TheBarsBadgeTellsTheChosenServersState) {
    serveList({{"1服"}, {"2服", "0", "2020-02-02"}, {"3服", "1", "2030-03-03"}});
    GameUtil::setServerInfo(GameUtil::RECENT_SERVERS_KEY, {{"3服"}});
    start();
    const auto badge = [] { return static_cast<Sprite*>(find("statusLight"))->getPicture() + " " + textOf("status"); };
    EXPECT_EQ(badge(), "#login/status_weihu.png 维护");
    pickServer("2服");
    EXPECT_EQ(badge(), "#login/status_baoman.png 爆满");
    serveList({{"1服"}, {"2服", "0", "2020-02-02"}});
    tap("serverBtn");
    advance(0.3);
    tap("2服");
    EXPECT_EQ(badge(), "#login/status_xinfu.png 新服");
}

TEST_F(LoginScreen, QueryValuesAreEncoded) {
    GameUtil::setUserKey("moxplatformname", " developer&x=1 ");
    webPages["champion"] = R"({"is_show":1,"cate":99,"family_name":"霜"})";
    start();
    const auto asked = [this](std::string_view piece) { return text::contains(text::join(webRequests, " "), piece); };
    EXPECT_TRUE(
        asked("/game/newnewserverlists.php?platform=developer%26x%3D1&channelnumber=all&device=all&version=1.0.0."));
    EXPECT_TRUE(asked("18080/notice/B0.0.1.php?platform=developer%26x%3D1&device=all"));
    EXPECT_TRUE(asked("https://10.0.0.1/api/get_familylol_champion.php?platform=debug"));
    EXPECT_TRUE(shows("帮派：霜"));
    EXPECT_TRUE(shows("帮主：空缺"));
}

TEST_F(LoginScreen, WaitsForConsent) {
    config::substitute(
        gameconfig::platAgreementInfo,
        "platform,desc,desc2,isdefault,show_type,default_check,default_popup\ndebug,条款,隐私,0,1,0,1\n");
    start();
    EXPECT_FALSE(find("loginBtn"));
    tap("同  意");
    EXPECT_TRUE(shows("条款"));
    tap("拒  绝");

    tap("我已详细阅读并同意");
    advance(0.3);
    EXPECT_EQ(GameUtil::getUserKey("platAgreePermitStatus"), "1");
    tap("确  定");
    tap("我已详细阅读并同意");
    tap("loginBtn");
    EXPECT_EQ(lastToast(), "请阅读并同意《用户协议》和《隐私政策》");
}

TEST_F(LoginScreen, TheDeveloperToolPicksChannelAndStoredAccount) {
    LaunchOptions::getInstance().debug = true;
    for (int number = 1; number <= 10; ++number)
        GameUtil::setUserKey(fmt::format("name_{}", number), fmt::format("u{}", number));
    start();
    tap("选择平台");
    tap("腾讯");
    tap("u3");
    acceptConnection();
    const auto request = sent<m_role_auth_tos>().at(0);
    EXPECT_EQ(request.account_name(), "u3");
    EXPECT_EQ(request.login_platform(), "zevi_qq_syj");
    EXPECT_EQ(GameUtil::getUserKey("name_10"), "u3");

    logIn("eleventh");
    EXPECT_EQ(GameUtil::getUserKey("name_1"), "u2");
}

TEST_F(LoginScreen, ServersAreGroupedSearchedAndRefused) {
    std::vector<Listed> servers;
    for (int n = 1; n <= 20; ++n)
        servers.push_back({fmt::format("S{}", n), n == 19 ? "2" : "0", fmt::format("2020-01-{:02}", n)});
    serveList(servers);
    LaunchOptions::getInstance().debug = true;
    GameUtil::setServerInfo(GameUtil::RECENT_SERVERS_KEY, {{"gone"}, {"S5"}});
    GameUtil::saveCurrHeroInfoToRecord("S5", 2, 77);
    start();
    tap("serverBtn");
    advance(0.3);
    EXPECT_EQ(textOf("groups"), "17—20服9—16服1—8服");
    EXPECT_EQ(textOf("servers"), "S20S19S18S17");
    EXPECT_EQ(textOf("lastServer"), "S5");
    tap("S19");
    EXPECT_EQ(lastToast(), "服务器尚未开启");

    tap("9—16服");
    EXPECT_EQ(textOf("servers"), "S16S15S14S13S12S11S10S9");
    tap("已有角色");
    EXPECT_EQ(textOf("servers"), "S5Lv.77");
    type("searchBox", " 12 ");
    tap("服务器搜索");
    advance(0.4);
    EXPECT_EQ(textOf("servers"), "S1201月12日");
    tap("S12");
    EXPECT_FALSE(find("servers"));
    EXPECT_TRUE(shows("S12"));
}

}  // namespace

}  // namespace loginScreenTest
