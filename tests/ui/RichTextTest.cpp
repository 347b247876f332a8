/*
 * Checks the path that rich text takes: helpers write markup, the parser turns it into characters,
 * styled runs and links, the layout cuts these into pieces, and a label on the stage shows them
 * and takes taps. The string helpers are compared with exact output, so a change of quoting,
 * spacing or attribute order fails here. Wrapping is checked on the layout alone, without a label.
 * The label cases at the end need the client fixture, and the last one feeds random fragments
 * through the whole path.
 */
#include "base/Random.h"
#include "base/Utf8.h"
#include "engine/Stage.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClientTest.h"
#include "support/Links.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Nodes.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/RichLayout.h"

namespace richTextTest {

namespace {

using namespace HtmlUtil;

// Rebuilds the text of each laid out line. A piece at x 0 opens a new line and later pieces are
// appended to it, so the first piece of a layout must stand at 0, or `back()` would be called on
// an empty list. `begin` and `end` count decoded characters, not bytes, hence the encoding
// afterwards.
Texts linesOf(std::string_view text, float width) {
    const auto document = markup::parse(text, {.fontSize = 20});
    Texts lines;
    for (const auto& piece : markup::layOut(document, {.width = width}).pieces) {
        if (piece.box.x == 0) lines.emplace_back();
        lines.back() += utf8::encode(document.characters.substr(piece.begin, piece.end - piece.begin));
    }
    return lines;
}

TEST(HtmlUtil, WritesMarkup) {
    const Color red = Color::rgb(0xff0000);
    EXPECT_EQ(HtmlUtil::font("a"), R"(<font face="font22" color="#ffffff">a</font>)");
    EXPECT_EQ(fontGradient("a", red, {}, 20),
              R"(<font color="#ff0000" start_color="#ff0000" end_color="#ffffff" face="font20" >a</font>)");
    EXPECT_EQ(link("a", "open|70", true), "<u><a href='event:open|70'>a</a></u>");
    EXPECT_EQ(fontTable({{"a", {}, "ignored"}, {"b", red, "go"}}, 18),
              R"(a<a href="go"> <font face="font18" color="#ff0000">b</font></a>)");
}

TEST(HtmlUtil, ReadsLinksAndColours) {
    EXPECT_EQ(getLinkHref(link("<b>去</b>", "npc|10000228", true).str()), "event:npc|10000228");
    EXPECT_EQ(getLinkDesc(link("<b>去</b>", "npc|10000228", true).str()), "<b>去</b>");
    // Joining both results checks in one comparison that each getter gives an empty string for an
    // unfinished link.
    for (const char* none : {"", R"(<a href="event:1">)", "<a href='plain'>", "<a</a>"}) {
        EXPECT_EQ(getLinkHref(none) + getLinkDesc(none), "") << none;
    }
    // Digits are read in pairs from the left and a missing pair counts as 0: 1e is 30, ff is 255,
    // blue is 0. Read as one number, 0x1eff would give 0, 30, 255 instead.
    EXPECT_EQ(convertToRgbColorCode("#1eff"), (Color{30, 255, 0}));
    EXPECT_EQ(convertToRgbColorCode("0x10203f"), (Color{16, 32, 63}));
    EXPECT_EQ(convertToRgbColorCode("#zz0000"), std::nullopt);
}

TEST(HtmlUtil, EscapesEveryTextThatIsNotMarkup) {
    const std::string name = "<font color='red'>x</font>";
    const std::string shown = "&lt;font color=&apos;red&apos;&gt;x&lt;/font&gt;";
    EXPECT_EQ(HtmlUtil::font(name, "#ffffff", 18).str(), R"(<font face="font18" color="#ffffff">)" + shown + "</font>");
    // The literal keeps its tags here, while the `std::string` above is escaped: the argument's
    // type decides what counts as markup.
    EXPECT_EQ(colored(HtmlUtil::font("<b>a</b>"), Color::rgb(0xff0000)),
              R"(<font color='#ff0000'><font face="font22" color="#ffffff"><b>a</b></font></font>)");
    // Both arguments hold the same name, one escaped beforehand and one raw. Equal output shows
    // that markup is not escaped a second time.
    EXPECT_EQ(HtmlUtil::format("{}得到{}个{}", escape(name), 3, name).str(), shown + "得到3个" + shown);
    EXPECT_EQ(fill("<b>%s</b>献祭了%d次", {name, 2}).str(), "<b>" + shown + "</b>献祭了2次");
    EXPECT_EQ(HtmlUtil::replaceAll("你好，#username#", "#username#", name).str(), "你好，" + shown);
    EXPECT_EQ(lines({"a", name, bold("b")}).str(), "a<br/>" + shown + "<br/><b>b</b>");
    // A target cannot end its quotes.
    EXPECT_EQ(link("去", "x'><b>", true), "<u><a href='event:x&#39;&#62;&#60;b&#62;'>去</a></u>");
    EXPECT_EQ(plainText(link(name, "x'>")), name);
}

TEST(Pictures, AnOutsideNameIsUsedOnlyAsAPlainNameOfOurOwnArt) {
    for (const char* plain : {"flag", "wing_3", "a-b"}) EXPECT_TRUE(ui::isPlainName(plain)) << plain;
    for (const char* odd : {"", "../x", "a/b", "#common/x", "x.png", "a b", "中"})
        EXPECT_FALSE(ui::isPlainName(odd)) << odd;
    ui::addPlist("common");
    EXPECT_EQ(ui::ownPicture("#common/", "gold"), "#common/gold.png");
    EXPECT_EQ(ui::ownPicture("#common/", "nothing_like_it"), std::nullopt);
    EXPECT_EQ(ui::ownPicture("#common/", "../common/gold"), std::nullopt);
    ui::removePlist("common");
}

TEST(HtmlUtil, ConvertsEmoticonCodes) {
    EXPECT_EQ(createHtmlExpression("a$βb$1"), R"(a<cs id="$β"/>b$1)");
    EXPECT_EQ(createHtmlExpression("$β&γδ"), R"($β<cs id="$γδ"/>)");
    EXPECT_EQ(replaceHtmlExpression("$β$γ$5"), "&β&γ$5");
    // Escaping turns the & before β into &amp;, which must still be taken as the start of a code.
    // The last & has no letter after it and stays as text.
    EXPECT_EQ(createHtmlExpression(escape("<&β&")), R"(&lt;<cs id="$β"/>&amp;)");
}

TEST(HtmlUtil, RewritesOnlyWellFormedItemLinks) {
    const auto line = [](std::string fields) {
        return "<a href='event:" + fields + "'><font color='#fff'>剑</font></a>";
    };
    // The second argument goes between the first two fields, so 7=1 with 99 becomes 7=99=1. The
    // remaining fields do not reach the new target.
    EXPECT_EQ(createHtmlChatItem(line("7=1=0=3=x"), 99),
              R"(<a href="chat_item=7=99=1" ><font color='#fff'>剑</font></a>)");
    EXPECT_THAT(createHtmlChatItem(line("7=1=0=14"), 99),
                testing::HasSubstr(R"(<font color="#f9dc8f" start_color="#f9dc8f" end_color="#ff7800" >)"));
    // Input that does not match comes back unchanged: a fourth field that is no number, too few
    // fields, a space in the first field, a cut off tag, and plain text.
    for (const auto& kept :
         {line("7=1=0=high"), line("7=1"), line("x y=1=0=3"), std::string("<a"), std::string("剑")}) {
        EXPECT_EQ(createHtmlChatItem(kept, 99), kept);
    }
}

TEST(Markup, ShowsTheWordsOfAnyText) {
    const std::pair<const char*, const char*> cases[] = {
        {"a<br/>b<br>c</br>d", "a\nb\nc\nd"},
        {"&lt;&#20013;&#x41;&gt;&nbsp;&what;&", "<中A> &what;&"},
        {"1 < 2 <3 <<b>x</u></b> <中>", "1 < 2 <3 <x <中>"},
        {"<font color='#f00>未完<a", "未完<a"},
        {"<p>段</p><cs id=\"$βγ\"/><cs id=\"$β\"/>", "段$βγ"},
    };
    // An unclosed quote must not swallow the words after its tag, and closing tags without an
    // opening one vanish. The two-letter code shows as its id, while the one-letter code adds no
    // text.
    for (const auto& [text, shown] : cases) EXPECT_EQ(plainText(text), shown);
    const std::string hostile = "<a href='event:1'>&lt;\"x\"</a>";
    EXPECT_EQ(plainText(escape(hostile)), hostile);
}

TEST(Markup, NestsStylesWhateverTheQuoting) {
    const auto document = markup::parse(
        "<font size=\"16\" color ='#00EA11' ><u><a href='event:a=1'>链</a></u><font>内</font></font>外", {});
    // Stops the test here on a wrong count, because the lines below index the runs.
    ASSERT_EQ(document.runs.size(), 3u);
    const auto& linked = document.runs[0].style;
    EXPECT_TRUE(linked.underline && linked.fontSize == 16 && linked.color == Color::rgb(0x00ea11));
    EXPECT_EQ(document.links.at(linked.link), "event:a=1");
    const auto& inner = document.runs[1].style;
    // The inner font names no attributes, so it inherits the outer colour, while underline and
    // link ended with their own tags.
    EXPECT_TRUE(!inner.underline && inner.link == markup::NO_LINK && inner.color == linked.color);
    EXPECT_EQ(document.runs[2].style.fontSize, 22);
}

TEST(Markup, WrapsAcrossRunsWithoutSplittingWordsOrStrandingPunctuationOrALastCharacter) {
    // Four characters of size 20 fit into 81. The full stop may not begin a line, so 四 moves down
    // with it.
    EXPECT_EQ(linesOf("一二三<b>四</b>。五", 81), (Texts{"一二三", "四。五"}));
    EXPECT_EQ(linesOf("一二三四五<br/>六", 81), (Texts{"一二三", "四五", "六"}));
    // Filling each line would give 4, 4 and 1. The second line gives up a character so that the
    // last does not stand alone.
    EXPECT_EQ(linesOf("一二三四五六七八九", 81), (Texts{"一二三四", "五六七", "八九"}));
    EXPECT_EQ(linesOf("一二 wo<b>rds</b>", 81), (Texts{"一二 ", "words"}));
    // The empty line needs a piece of its own at x 0, or `linesOf` would not count it.
    EXPECT_EQ(linesOf("一<br/><br/>二", 0), (Texts{"一", "", "二"}));
    // Even a width below one character must place one on each line, or the layout would never
    // advance.
    EXPECT_EQ(linesOf("一二", 1), (Texts{"一", "二"}));
}

using RichText = ClientTest;

TEST_F(RichText, OnlyLinksTakeTapsAndTheirHandlerMayReplaceTheText) {
    auto& label =
        ui::addCentered(LayerManager::topLayer(), ui::newHtmlLabel("前面的文字" + HtmlUtil::link("链接", "open|70")));
    Texts followed;
    label.onLink([&](const std::string& target) {
        label.setString("换了");
        // Read after `setString` on purpose: the target is a reference, and must stay valid
        // although the text that held the link is gone.
        followed.push_back(target);
    });
    Stage::getInstance().tap(label.convertToWorldSpace({10, 10}));
    EXPECT_EQ(followed, Texts{});
    tapLink("链接");
    EXPECT_EQ(followed, Texts{"event:open|70"});
    EXPECT_EQ(texts(label), Texts{"换了"});
}

// What a link opens beside it (a tip) opens where the player tapped: each link hands on its own target and the spot.
TEST_F(RichText, ATappedLinkTellsWhereTheTapBegan) {
    auto& label = ui::addCentered(
        LayerManager::topLayer(),
        ui::newHtmlLabel(HtmlUtil::link("甲", "a") + "中间的几个字" + HtmlUtil::link("乙", "b"), {.width = 90}));
    std::vector<std::pair<std::string, Vec2>> tapped;
    label.onLinkAt([&](const std::string& target, Vec2 where) { tapped.emplace_back(target, where); });
    ASSERT_EQ(label.getLinkAreas().size(), 2u);
    for (const HtmlLabel::LinkArea& link : label.getLinkAreas()) {
        const Vec2 spot = label.convertToWorldSpace(link.box.center());
        Stage::getInstance().tap(spot);
        ASSERT_FALSE(tapped.empty());
        EXPECT_EQ(tapped.back().first, link.target);
        EXPECT_NEAR(tapped.back().second.x, spot.x, 0.5f) << link.text;
        EXPECT_NEAR(tapped.back().second.y, spot.y, 0.5f) << link.text;
    }
    EXPECT_EQ(tapped.size(), 2u);
    // Guards the setup: the width of 90 has to wrap the text, or the spots would differ only in x.
    EXPECT_NE(tapped.front().second.y, tapped.back().second.y) << "the two links stand on two lines";
}

TEST_F(RichText, SurvivesRandomMarkup) {
    const char* const bits[] = {"<",   ">",       "</",     "font",   "<font ",
                                "<a ", "<cs id=", "$β",     "/>",     "'",
                                "\"",  "=",       " ",      "&",      "&#",
                                ";",   "size=",   "999999", "color=", "start_color='#ff0000' end_color='#00ff00'",
                                "中",  "\xe4",    "\n",     "br",     "</font>"};
    auto& label = ui::addCentered(LayerManager::topLayer(), ui::newHtmlLabel({}, {.width = 60}));
    for (int round = 0; round < 500; ++round) {
        std::string text;
        // Both bounds are inclusive, hence the -1. The bits include a lone UTF-8 lead byte, so the
        // text may be invalid as well as badly nested.
        for (int i = 0; i < 25; ++i) text += bits[Random::between(0, std::ssize(bits) - 1)];
        // Whatever the bits make, the label lays it out.
        label.setString(HtmlUtil::fromServer(createHtmlChatItem(text, 1) + getLinkDesc(text) + getLinkHref(text)));
        // Runs a frame with each text in place. There is no expectation, so the case fails only by
        // a crash, a hang or an error raised on the way.
        frame();
    }
}

}  // namespace

}  // namespace richTextTest
