/*
 * Works buttons, boxes, edit boxes, number selectors, bars and labels as a player would, by taps,
 * drags and keys, and checks the looks that result and the callbacks that ran. Many tests set a
 * value from code as well as by touch, because the two differ in what they report. As reports
 * empties its list when read, an expectation holds just what has happened since the last reading.
 * The countdown test moves the game's clock instead of touching anything.
 */
#include "engine/IdleWork.h"
#include "engine/SpriteFrameCache.h"
#include "runtime/state/GameGlobal.h"
#include "support/Glyphs.h"
#include "ui/WidgetTest.h"
#include "ui/basics/FaceFrames.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/NumberSelect.h"
#include "ui/controls/ProgressBar.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/MultiLabel.h"

namespace {

using Controls = WidgetTest;

TEST_F(Controls, ButtonIgnoresTapsWhileCoolingGreyOrReleasedOutside) {
    auto& button = show(ui::newGreen1Button("领取", report("click"))).setCoolingTime(1);
    // The press starts on the button and ends 200 px to its right, so it is no click. It starts no
    // cooling either, or the tap after it would be lost.
    drag(button, {200, 0});
    EXPECT_EQ(reports(), Texts{});

    tap(button);
    tap(button);
    EXPECT_EQ(reports(), Texts{"click"});

    advance(1.1);
    button.setGrey(true);
    tap(button);
    EXPECT_EQ(reports(), Texts{});
    button.setGrey(false);
    // Unlike setGrey, setGreyEffect changes the look alone: the button still takes the tap.
    button.setGreyEffect(true);
    tap(button);
    EXPECT_EQ(reports(), Texts{"click"});
}

// The theme's faces carry a gilt rim 6 px wide with a fine line inside it; a caption keeps clear of both, however
// wide the button is drawn, and one that fits keeps its size.
TEST_F(Controls, ACaptionStaysWithinItsFacesFrameAndOnlyAWideOneShrinks) {
    constexpr float FRAME = 8;
    const struct {
        ui::ThemeButton face;
        Size size;  // empty: the picture's
        std::string caption;
        bool shrinks;
    } cases[] = {
        {ui::newYellow1Button, {}, "50000钻石刷新", true},             // the price and four characters
        {ui::newYellow2Button, {}, "一键领取全部奖励", true},          // the large face
        {ui::newGreen3Button, {}, "立即前往", true},                   // the small face
        {ui::newRed1Button, {220, 50}, "一键领取全部奖励奖励", true},  // stretched: its frame keeps its pixels
        {ui::newBlue3Button, {50, 40}, "领取", true},  // narrower than its corners: the frame is squeezed
        {ui::newYellow1Button, {}, "领 取", false},
        {ui::newGreen3Button, {}, "前往", false},
    };
    for (const auto& [face, size, caption, shrinks] : cases) {
        auto& button = show(face(caption));
        if (!size.empty()) button.setContentSize(size);
        // A nine-slice's corners are a third of its picture each.
        const float corners = 2 * std::floor(ui::newSpr(face.pictures().normal)->getWidth() / 3);
        // A button narrower than its two corners has its frame squeezed in proportion. With a
        // picture 120 wide, the corners take 80, so a button of 50 leaves a frame of 8 * 50 / 80 =
        // 5.
        const float frame = FRAME * std::min(1.0f, button.getWidth() / corners);
        const Rect faceBox = button.getWorldBox(), captionBox = button.getLabel().getWorldBox();
        EXPECT_GE(captionBox.x, faceBox.x + frame) << caption;
        EXPECT_LE(captionBox.right(), faceBox.right() - frame) << caption;
        EXPECT_EQ(button.getLabel().getScale() < 1, shrinks) << caption;
        button.removeFromParent();
    }
    auto& words = show(ui::newTextButton("查看详情"));
    EXPECT_EQ(words.getLabel().getScale(), 1);
}

// A button's caption is stroked: its outline's shapes are glyphs of their own, which the spare time of the screen
// before it rasterises for the common characters as it does their fills, so that the frame that first shows a panel's
// buttons rasterises none of them.
TEST_F(Controls, AButtonsStrokedCaptionOfCommonCharactersIsRasterisedInSpareTimeBeforeItIsFirstDrawn) {
    stage().openWindow("test");
    // The idle work has to be finished before the buttons are made, and no frame is drawn before
    // the check: drawing would rasterise the captions itself and hide what the spare time had left
    // out.
    IdleWork::getInstance().finish();
    show(ui::newGreen1Button("领取奖励"));
    show(ui::newYellow1Button("确定"));
    EXPECT_EQ(textsNotRasterised(LayerManager::uiLayer(), {"领取奖励", "确定"}), Texts{});
    // This shows that the helper does report a missing glyph, so the empty result above means
    // something.
    show(ui::newGreen1Button("霾"));
    EXPECT_EQ(textsNotRasterised(LayerManager::uiLayer(), {"霾"}), Texts{"霾"}) << "a rare character";
}

// A feature's own faces carry the frames that their art says, as the common ones do; words and art that say nothing
// keep the thin frame.
TEST_F(Controls, EachFaceTakesTheFrameItsArtSays) {
    constexpr const char* ATLAS = "allPlist/findBack.plist";
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFrames(ATLAS));
    const std::pair<const char*, float> cases[] = {
        {"#common/btn_yellow1_1.png", 7}, {"#common/tab1_1.png", 6},   {"#findBack/tab1_2.png", 6},
        {"#common/listBg.png", 2},        {"#findBack/itemBg.png", 2}, {"#findBack/imgFind.png", 4},
        {"#common/reddot.png", 4},        {"quarters.png", 4},         {"", 0},
    };
    for (const auto& [picture, frame] : cases) EXPECT_EQ(ui::faceFrame(picture), frame) << picture;
    // The same picture gave 6 while its atlas was loaded, so the answer must not be kept past the
    // atlas's removal.
    SpriteFrameCache::getInstance().removeSpriteFrames(ATLAS);
    EXPECT_EQ(ui::faceFrame("#findBack/tab1_2.png"), 4) << "unloaded";
}

TEST_F(Controls, BoxesReportOnlyThePlayersChanges) {
    auto& box = show(ui::newCheckBoxButton({.label = "自动", .onChange = report("box")}));
    box.setSelected(true);
    tap("自动");
    box.removeFromParent();

    auto& group = show(ui::newButtonGroup({.labels = {"甲", "乙"}, .onSelect = report("radio")}));
    // The first choice is selected from the start, so tapping it changes nothing and reports
    // nothing, as does the second tap on the other. Choices are reported counting from 1.
    tap("甲");
    tap("乙");
    tap("乙");
    EXPECT_EQ(reports(), (Texts{"box false", "radio 2"}));
    EXPECT_TRUE(dynamic_cast<CheckBox&>(*group.getChildren()[1]).isSelected());
}

TEST_F(Controls, EditBoxEditsAtTheCaretWithinItsLimit) {
    auto& box = show(ui::newEditBox(
        {.placeholder = "请输入", .maxLength = 5, .onEnded = report("ended"), .onReturn = report("return")}));
    tap("请输入");
    stage().typeText("a中c");
    stage().pressKey(Key::Left);
    stage().pressKey(Key::Backspace);
    // Left and Backspace have taken out the middle character, leaving the caret between a and c.
    // Text still being composed is drawn there but is not yet part of the string; the character
    // typed next takes its place.
    stage().composeText("wen");
    EXPECT_EQ(texts(box), Texts{"awenc"});
    EXPECT_EQ(box.getString(), "ac");
    stage().typeText("文");
    stage().setClipboard("1\n234");
    // The box holds 3 characters of its 5, so the paste loses its line break and keeps just 1 and
    // 2. The limit counts characters, not bytes. Enter then ends the editing and reports ended
    // before return, whereas a tap elsewhere, further down, reports ended alone.
    stage().pressKey({.key = Key::Character, .character = 'v', .control = true});
    stage().pressKey(Key::Enter);
    EXPECT_EQ(reports(), (Texts{"ended a文12c", "return a文12c"}));

    tap(box);
    stage().pressKey({.key = Key::Character, .character = 'a', .control = true});
    stage().typeText("新");
    stage().tap({1, 1});
    EXPECT_EQ(reports(), Texts{"ended 新"});
    EXPECT_EQ(stage().getTextInputNode(), nullptr);
}

TEST_F(Controls, PasswordIsNeitherShownNorCopied) {
    auto& box = show(ui::newEditBox({.text = "abc", .password = true}));
    tap(box);
    // Control with a selects the whole text, so that control with c has something to copy.
    for (const char letter : {'a', 'c'})
        stage().pressKey({.key = Key::Character, .character = letter, .control = true});
    EXPECT_EQ(texts(box), Texts{"***"});
    EXPECT_EQ(stage().getClipboard(), "");
}

TEST_F(Controls, NumberSelectKeepsToItsRangeAndItsTest) {
    auto& select = show(ui::newNumberSelect(
        {.max = 20, .onChange = report("count"), .isAvailable = [](int64_t count) { return count != 19; }}));
    // The count starts at its lowest, 1, so minus does nothing and plus gives 2. The typed 9x9
    // loses its letter, exceeds 20 and becomes 20, reported once. The last minus would give 19,
    // which isAvailable refuses, so the count stays.
    tap("minus");
    tap("plus");
    tap("number");
    stage().typeText("9x9");
    tap("minus");
    EXPECT_EQ(reports(), (Texts{"count 2", "count 20"}));
    EXPECT_EQ(texts(select), Texts{"20"});
}

TEST_F(Controls, BarsStayWithinTheirRange) {
    auto& bar = show(ui::newProgress());
    for (const auto& [value, total, percentage] : {std::tuple(-1, 4, 0), {9, 4, 100}, {0, 0, 100}, {1, 4, 25}}) {
        bar.setValue(value, total);
        EXPECT_EQ(bar.getPercentage(), percentage);
    }
    // The bar glides from 25 to 75 in 2 seconds, so it is near 50 after one; the tolerance allows
    // for the length of a frame.
    bar.setPercentage(75, 2);
    advance(1);
    EXPECT_NEAR(bar.getPercentage(), 50, 2);

    drag(show(ui::newSlider({.onRelease = report("slider")})), {900, 0});
    EXPECT_EQ(reports(), Texts{"slider 100"});
}

TEST_F(Controls, AMultiPartLabelChangesItsDefaultPartAndKeepsItsPartsApart) {
    auto& cost = show(ui::newMultiLabel({{"消耗"}, {"50"}, {"钻石"}}, {.defaultPart = 2}));
    // Without a part number the text goes to the default part, here the second of parts counted
    // from 1. The longer figure has to push the third part along, which the boxes show after a
    // frame.
    cost.setString("5000");
    cost.setString("银两", 3);
    EXPECT_EQ(cost.getString(), "消耗5000银两");
    frame();
    for (int part = 1; part < 3; ++part)
        EXPECT_LE(cost.getPart(part).getWorldBox().right(), cost.getPart(part + 1).getWorldBox().x) << part;

    auto& condition = show(ui::newConditionLabel("进入条件："));
    EXPECT_EQ(condition.getPart().getStyle().color, ui::metColor(false));
    condition.showCount(3, 3);
    EXPECT_TRUE(condition.isMet());
    EXPECT_EQ(condition.getString(), "进入条件：3/3");
    EXPECT_EQ(condition.getPart().getStyle().color, ui::metColor(true));
}

TEST_F(Controls, ARedPointSitsOnceAtTheCornerAndCountsUpTo99) {
    auto& icon = show(ui::newNode({80, 60}));
    ui::setRedPoint(icon, false);
    EXPECT_EQ(icon.getChildrenCount(), 0) << "hiding makes no dot";
    ui::setRedPoint(icon, true);
    ui::setRedPoint(icon, true);
    EXPECT_EQ(icon.getChildrenCount(), 1);
    EXPECT_TRUE(ui::hasRedPoint(icon));
    const Vec2 dot = icon.getChildren()[0]->getPosition();
    EXPECT_TRUE(dot.x > 40 && dot.x <= 80 && dot.y > 30 && dot.y <= 60) << "at the top right corner";

    for (const auto& [count, shown] : {std::pair<int64_t, const char*>{3, "3"}, {120, "99+"}}) {
        ui::changeRedPoint(icon, count);
        EXPECT_TRUE(ui::hasRedPoint(icon) && shows(shown)) << count;
    }
    // A count of 0 hides the dot but leaves its node in place, so the child count stays at 1.
    ui::changeRedPoint(icon, 0);
    EXPECT_FALSE(ui::hasRedPoint(icon));
    EXPECT_EQ(icon.getChildrenCount(), 1);
}

TEST_F(Controls, LabelsTakeTheColoursOfTheirGradeAndShrinkButNeverGrow) {
    const struct {
        int64_t grade;
        Color color;
        std::optional<Color> gradientTo;
    } cases[] = {
        {2, ui::goodsColor(2), std::nullopt},
        {0, ui::goodsColor(1), std::nullopt},
        {14, ui::findGradeColors(14)->start, ui::findGradeColors(14)->end},
    };
    for (const auto& expected : cases) {
        const TextStyle style = ui::newLabelViaGoodsColor("剑", 20, expected.grade)->getStyle();
        EXPECT_EQ(style.color, expected.color) << expected.grade;
        EXPECT_EQ(style.gradientTo, expected.gradientTo) << expected.grade;
    }
    EXPECT_EQ(ui::color_names(2), "绿色");
    EXPECT_EQ(ui::bossColor(99), ui::goodsColor(9));

    auto& name = show(ui::newLabel("一个名字特别长的玩家"));
    ui::shrinkToFit(name, name.getWidth() / 2);
    EXPECT_NEAR(name.getBoundingBox().width, name.getWidth() / 2, 0.5);
    // getWidth is the width before scaling, so this offers three times the room needed. The label
    // goes back to scale 1, which undoes the earlier shrinking, and no further.
    ui::shrinkToFit(name, name.getWidth() * 3);
    EXPECT_EQ(name.getScale(), 1);
}

TEST_F(Controls, CountDownFollowsTheServersClockAndEndsOnce) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. After 3600 of them 125 are left, and the
    // skip of 500 overshoots the end, which must still be reported just once.
    auto& label = show(CountDownLabel::until(gameGlobal().serverTime + 3725,
                                             {.prefix = "剩余", .endedText = "已结束", .onEnd = report("end")}));
    EXPECT_EQ(label.getString(), "剩余01:02:05");
    skip(3600);
    frame();
    EXPECT_EQ(label.getString(), "剩余00:02:05");
    skip(500);
    advance(2);
    EXPECT_EQ(label.getString(), "剩余已结束");
    EXPECT_EQ(reports(), Texts{"end"});
}

}  // namespace
