#include "features/mainScreen/icons/ActivityIcons.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "base/Containers.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "config/WorldConstants.h"
#include "config/derived/Activities.h"
#include "engine/Sprite.h"
#include "features/instances/runtime/BossModel.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/IconsFixture.h"
#include "tables/activity.h"
#include "ui/windows/PanelsAhead.h"

namespace activityNoticeTest {

namespace {

TEST_F(Icons, TheNoticeShowsTheMostImportantActivityAndEachBubbleOnce) {
    config::substitute(gameconfig::activity,
                       "id,actName,level,icon,priority,guide,dieAway,guideWords\n"
                       "13,世界BOSS,1,2013,1,1,0,首领现身\n"
                       "81,勇登神塔,1,9003,2,1,5,神塔已开\n");
    const auto& hub = openings(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
    const auto list = [](int64_t id, bool running) {
        auto& model = BossModel::getInstance();
        running ? model.addActNoticeShowId(id) : void(model.deleteActNoticeShowId(id));
        dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
    };
    EXPECT_FALSE(shown("actNoticeBtn"));
    ASSERT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, 6));
    list(13, true);
    list(81, true);
    // The notice offers the hub's page that it opens to the room ahead.
    EXPECT_TRUE(PanelsAhead::offers(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, 6));
    tap("actNoticeBtn");
    ASSERT_EQ(hub.size(), 1u);
    EXPECT_EQ(hub[0].index, 6);
    closePanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
    advance(5.5);
    EXPECT_TRUE(shows("神塔已开"));
    advance(1);
    EXPECT_FALSE(shows("神塔已开"));

    list(81, false);
    EXPECT_TRUE(shows("首领现身"));
    EXPECT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, 6))
        << "the world boss's asks the server";
    tap("actNoticeBtn");
    EXPECT_THAT(requests(), testing::Contains(testing::StartsWith("m_activity_check_tos")));
    world().goTo(640001);
    EXPECT_FALSE(shown("actNoticeBtn"));
    world().goTo(MAIN_CITY_MAP_ID);
    EXPECT_TRUE(shown("actNoticeBtn"));
    EXPECT_FALSE(shows("首领现身"));
}

/// The notice shows an activity of the sample table by its own picture, or not at all: the faction boss, whose code no
/// notice picture has, once came with the celebration boss's.
TEST_F(Icons, TheNoticeShowsNoActivityByAnotherActivitysPicture) {
    const struct {
        int64_t actId;
        bool shown;
    } cases[] = {{34, true}, {79, false}, {13, true}};
    auto& model = BossModel::getInstance();
    for (const auto& [actId, expected] : cases) {
        SCOPED_TRACE(actId);
        model.addActNoticeShowId(actId);
        dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
        EXPECT_EQ(shown("actNoticeBtn") != nullptr, expected);
        model.deleteActNoticeShowId(actId);
    }
    const auto celebration = gameconfig::activityById().at(34), faction = gameconfig::activityById().at(79);
    EXPECT_NE(celebration.icon(), faction.icon());
}

/// The caption that the stand-in art writes on a picture of the main screen's icons, from its recipe: that of the
/// icons' own atlas, else of the shared one.
std::string standInCaption(std::string picture) {
    if (picture.starts_with('#')) picture.erase(0, 1);
    std::string recipes = documentPart("src/features/mainScreen/icons/art.json", '"' + picture + '"', "\n");
    if (recipes.empty()) recipes = documentPart("data/art/common.json", '"' + picture + '"', "\n");
    // "file": "emblem WxH CAPTION options…"
    const std::vector<std::string> words = text::split(recipes, " ");
    return words.size() > 3 ? words[3] : "";
}

/// The picture of a button, "" where none is shown.
std::string pictureOn(Node* button) {
    std::string picture;
    if (button) {
        button->forEachNode([&picture](Node& node) {
            if (const auto* sprite = dynamic_cast<Sprite*>(&node); sprite && picture.empty())
                picture = sprite->getPicture();
        });
    }
    return picture;
}

/// Whether the characters of `caption` stand in `name` in their order, a "首领" of the caption standing for "BOSS".
bool isDrawnFrom(std::string_view caption, std::string_view name) {
    const std::u32string wanted = utf8::decode(text::replaceAll(caption, "首领", "BOSS")), in = utf8::decode(name);
    size_t at = 0;
    for (const char32_t character : wanted) {
        at = in.find(character, at);
        if (at == std::u32string::npos) return false;
        ++at;
    }
    return !wanted.empty();
}

// Each notice picture's caption is drawn from the name of an activity that it announces, whose prompt or panel a tap
// brings up: the cross-server bosses' once read "进阶首领", an activity that no table holds.
TEST_F(Icons, EachNoticePictureIsCaptionedFromAnActivityThatItAnnounces) {
    auto& model = BossModel::getInstance();
    std::map<std::string, std::set<std::string>> announced;
    for (const auto activity : gameconfig::activity()) {
        model.addActNoticeShowId(activity.id());
        dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
        if (Node* button = shown("actNoticeBtn")) announced[pictureOn(button)].insert(activity.actName());
        model.deleteActNoticeShowId(activity.id());
    }
    ASSERT_GE(announced.size(), 15u);
    for (const auto& [picture, names] : announced) {
        const std::string caption = standInCaption(picture);
        EXPECT_TRUE(std::ranges::any_of(names, [&](const std::string& name) { return isDrawnFrom(caption, name); }))
            << picture << " reads " << caption << ", announcing " << text::join({names.begin(), names.end()}, ", ");
    }
}

// Each activity with a notice is announced by a picture captioned for it, not by another activity's that shares its
// row kind or its NPC: the faction war came as the melee's "跨服乱斗", and 全民挂机 as "双倍挂机". The table holds
// every activity of the sample table whose notice shows.
TEST_F(Icons, EachActivityIsAnnouncedUnderItsOwnCaption) {
    const std::map<int64_t, std::string> captions{
        {1, "双倍挂机"},  {2, "双倍挂机"},  {3, "双倍挂机"},  {13, "世界首领"}, {18, "帮派首领"}, {21, "秘境试炼"},
        {24, "荣誉之战"}, {34, "庆典首领"}, {35, "跨服首领"}, {37, "答题竞赛"}, {38, "神幻空间"}, {39, "跨服乱斗"},
        {40, "跨服首领"}, {41, "英雄会"},   {42, "天降宝箱"}, {43, "天降宝箱"}, {44, "天降宝箱"}, {45, "巅峰赛"},
        {47, "全民挂机"}, {48, "世界首领"}, {49, "世界首领"}, {50, "世界首领"}, {54, "魔兽入侵"}, {57, "跨服乱斗"},
        {66, "钻石首领"}, {69, "钻石首领"}, {70, "帮派战"},   {72, "跨服首领"}, {73, "跨服首领"}, {74, "跨服首领"},
        {80, "阵营战"},   {81, "勇登神塔"}, {82, "尸王殿"},   {83, "尸王殿"},   {84, "跨服神龙"}, {85, "跨服神龙"},
    };
    auto& model = BossModel::getInstance();
    std::set<int64_t> announced;
    for (const auto activity : gameconfig::activity()) {
        SCOPED_TRACE(activity.id());
        model.addActNoticeShowId(activity.id());
        dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
        if (Node* button = shown("actNoticeBtn")) {
            announced.insert(activity.id());
            const std::string* caption = findIn(captions, activity.id());
            ASSERT_TRUE(caption) << activity.actName() << " has a notice that the table leaves out";
            EXPECT_EQ(standInCaption(pictureOn(button)), *caption) << activity.actName();
        }
        model.deleteActNoticeShowId(activity.id());
    }
    EXPECT_EQ(announced.size(), captions.size());
}

// A debug build shows the command line's icon among the others, captioned with its name and as large as they are; it
// once came as a bare gear, larger than its row.
TEST_F(Icons, TheCommandLinesIconOfADebugBuildIsNamedAndOpensTheCommandPanel) {
    switchOn({});
    EXPECT_FALSE(shown("gm"));
    gameGlobal().isDebug = true;
    switchOn({});
    Node* icon = shown("gm");
    ASSERT_TRUE(icon);
    EXPECT_EQ(standInCaption(pictureOn(icon)), "命令行");
    const Rect box = icon->getWorldBox(), other = shown("shop")->getWorldBox();
    EXPECT_LE(box.width, other.width);
    EXPECT_LE(box.height, other.height);
    tap(*icon);
    settle();
    EXPECT_THAT(panels(), testing::Contains("CmdView"));
}

// Those of the table that no panel of their own answers bring up their own travel prompt.
TEST_F(Icons, ATapOnTheCrossServerBossesNoticeBringsUpThatBosssPrompt) {
    const struct {
        int64_t actId;
        const char* prompt;
    } cases[] = {{40, "跨服神殿BOSS于20:30-21:00开启，进入地图，开启战斗！"},
                 {35, "跨服BOSS于21:30-22:00开启，进入地图，开启战斗！"}};
    auto& model = BossModel::getInstance();
    for (const auto& [actId, prompt] : cases) {
        SCOPED_TRACE(actId);
        model.addActNoticeShowId(actId);
        dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
        tap("actNoticeBtn");
        settle();
        EXPECT_TRUE(shows(prompt));
        tap("取 消");
        model.deleteActNoticeShowId(actId);
    }
}

}  // namespace

}  // namespace activityNoticeTest
