/*
 * Drives the scrolling lists, stacks, wheel, pages, folding menu, tab bar and ranking as a player
 * would, by taps, drags, flings and wheel turns, and checks where they come to rest and what they
 * tell their handlers. Most cases build their options from rows(), put the widget on the screen
 * with show() and let its motion run with advance(). Handlers made by report() write lines that
 * reports() hands over, and each reading starts afresh, so a later check sees just what came after
 * the one before. Rows, pages, tabs and menu lines count from 1.
 */
#include "base/Text.h"
#include "ui/WidgetTest.h"
#include "ui/lists/FoldingMenu.h"
#include "ui/lists/PageView.h"
#include "ui/lists/RankingList.h"
#include "ui/lists/WheelList.h"
#include "ui/tabs/TabBar.h"

namespace {

class Lists : public WidgetTest {
protected:
    /// Four rows in view, each with its number on the left and a button on the right.
    TableViewOptions rows(int count) {
        return {.size = {300, 200},
                .cellSize = {300, 50},
                .count = count,
                .updateCell =
                    [this](TableCell& cell, int index) {
                        // Cells are reused for other rows, so the old label and button must go
                        // first, or a recycled cell would show two rows at once.
                        cell.removeAllChildren();
                        ui::addChild(cell, ui::newLabel("row" + text::number(index)), {50, 25});
                        ui::addChild(cell, ui::newGreen3Button("buy" + text::number(index), report("buy")), {240, 25});
                    },
                .onSelect = report("select")};
    }
};

TEST_F(Lists, RecyclesCellsAndKeepsWithinItsRows) {
    auto& list = show(ui::newSimpleTableview(rows(10000)));
    list.scrollToIndex(5000);
    EXPECT_EQ(texts(list).front(), "row5000");
    list.scrollToBottom();
    EXPECT_TRUE(shows("row10000"));
    // A view of 200 shows four rows of 50, or five when the first and last are cut, so 10,000 rows
    // need no more than five cells.
    EXPECT_LE(list.getCellByIndex(10000)->getParent()->getChildrenCount(), 5);

    // Row 9999 no longer exists once flushView(2) cuts the list to two rows, so the selection
    // falls back to 0, which stands for none.
    list.setItemSelected(9999);
    list.flushView(2);
    EXPECT_THAT(texts(list), testing::UnorderedElementsAre("row1", "buy1", "row2", "buy2"));
    EXPECT_EQ(list.getSelectedIndex(), 0);
}

TEST_F(Lists, TapGoesToTheButtonOrTheRowButNeverFollowsADrag) {
    auto& list = show(ui::newSimpleTableview(rows(100)));
    tap("buy2");
    tap("row3");
    EXPECT_EQ(reports(), (Texts{"buy", "select 3"}));

    // The drag begins on a button, yet neither the button nor its row may report it.
    drag(*find("buy3"), {0, 20});
    advance(1);
    EXPECT_NEAR(list.getOffset(), 20, 10);
    // Scrolled by about 20, the list shows some 20 of row 5's 50, while the button's centre lies
    // 25 down, outside the view.
    tap(*find("buy5"));  // its middle is clipped
    EXPECT_EQ(reports(), Texts{});
}

TEST_F(Lists, GlidesAfterAFlingSpringsBackAndTurnsWithTheWheel) {
    auto& list = show(ui::newSimpleTableview(rows(100)));
    fling(list, {0, 300});
    advance(0.05);
    // This tap catches the gliding list: it stops where it is, already past the 300 of the fling
    // itself, and the row under the finger is not selected.
    tap(list);
    const float caught = list.getOffset();
    advance(1);
    EXPECT_GT(caught, 300);
    EXPECT_EQ(list.getOffset(), caught);
    EXPECT_EQ(reports(), Texts{});

    // Pulls the list back beyond its first row; the negative offset must then spring back to 0.
    drag(list, {0, -600});
    EXPECT_LT(list.getOffset(), 0);
    advance(2);
    EXPECT_EQ(list.getOffset(), 0);

    // Two notches move the list 120 from rest, 60 for each.
    stage().scrollWheel(list.getWorldBox().center(), -2);
    advance(2);
    EXPECT_EQ(list.getOffset(), 120);
}

TEST_F(Lists, StacksLineUpTheirVisibleItemsInRowsColumnsAndGrids) {
    const auto corner = [](const Node& node) { return node.getBoundingBox().origin(); };
    auto row = ui::newRow(10, ui::newNode({50, 20}), ui::newNode({30, 40}));
    // Width is 50 + 10 + 30 = 90 and height that of the tallest item; the item of 20 sits (40 -
    // 20) / 2 = 10 up.
    EXPECT_EQ(row->getContentSize(), Size(90, 40));
    EXPECT_EQ(corner(*row->getChildren()[0]), Vec2(0, 10)) << "centred across the row";
    EXPECT_EQ(corner(*row->getChildren()[1]), Vec2(60, 0));

    auto column = ui::newColumn(5);
    Node& top = column->addItem(ui::newNode({40, 20}));
    Node& bottom = column->addItem(ui::newNode({60, 30}));
    EXPECT_EQ(column->getContentSize(), Size(60, 55));
    // The y axis points up, so the first item stands above the second: 30 + 5 = 35. Across, it
    // keeps to the left edge instead of being centred.
    EXPECT_EQ(corner(top), Vec2(0, 35));
    // A hidden item gives up its gap as well as its height: 30 remains, not 35.
    top.setVisible(false);
    column->arrange();
    EXPECT_EQ(column->getContentSize(), Size(60, 30));
    top.setVisible(true);
    column->removeItem(bottom);
    EXPECT_EQ(column->getContentSize(), Size(40, 20));
    EXPECT_EQ(corner(top), Vec2(0, 0));

    auto grid = ui::newCustomContainer(3, 4);
    for (int cell = 0; cell < 4; ++cell) grid->addItem(ui::newNode({20, 20}));
    // Three columns with gaps of 4 make 3 * 20 + 2 * 4 = 68, and two rows make 2 * 20 + 4 = 44.
    EXPECT_EQ(grid->getContentSize(), Size(68, 44));
    EXPECT_EQ(corner(*grid->getChildren()[0]), Vec2(0, 24));
    EXPECT_EQ(corner(*grid->getChildren()[2]), Vec2(48, 24));
    EXPECT_EQ(corner(*grid->getChildren()[3]), Vec2(0, 0)) << "the fourth begins the second row";
}

TEST_F(Lists, NestedViewsEachTakeTheirOwnDirection) {
    auto column = ui::newColumn(0);
    auto& strip = column->addItem(ui::newScrollview(ui::newNode({900, 100}), {ui::Direction::Horizontal, {300, 100}}));
    auto& outer = show(ui::newScrollview(std::move(column), {.size = {300, 200}}));
    // The column now belongs to the outer view, so it is reached through the strip's parent. The
    // tall node makes the content 1000 high in a view of 200, which gives the outer view room to
    // scroll.
    dynamic_cast<Stack&>(*strip.getParent()).addItem(ui::newNode({300, 900}));

    // Both drags start on the strip; the larger part of the movement decides which view takes it,
    // and the other must not move at all.
    drag(strip, {-150, 20});
    EXPECT_GT(strip.getOffset(), 100);
    EXPECT_EQ(outer.getOffset(), 0);
    const float sideways = strip.getOffset();
    drag(strip, {-20, 150});
    EXPECT_EQ(strip.getOffset(), sideways);
    EXPECT_GT(outer.getOffset(), 100);
}

TEST_F(Lists, DefaultIsReportedOnceWhenHandlerEntriesAndScreenAreAllThere) {
    auto options = rows(50);
    options.defaultIndex = 30;
    auto made = ui::newSimpleTableview(options);
    EXPECT_EQ(reports(), Texts{});
    // Being shown completes the conditions for the default's report; the further flush must not
    // repeat it.
    show(std::move(made)).flushView();
    EXPECT_EQ(reports(), Texts{"select 30"});
    EXPECT_TRUE(shows("row30"));

    auto& late =
        show(ui::newList<std::string>({.size = {300, 200}, .cellSize = {90, 50}, .columns = 3, .defaultIndex = 1},
                                      [](TableCell&, const std::string&) {}));
    // Here the entries come before the handler, so the default can be reported only once
    // onSelect() is given. Showing the same items again adds no second "item a".
    late.show(Texts{"a", "b", "c", "d", "e"});
    late.onSelect(report("item"));
    late.show(late.items());
    tap(*late.getCellByIndex(5));
    EXPECT_EQ(reports(), (Texts{"item a", "item e"}));
}

TEST_F(Lists, AWheelComesToRestOnAnEntryAndTellsWhichIsInItsMiddle) {
    auto options = rows(30);
    // Five rows of 50 fit, so the third is the middle one.
    options.size = {300, 250};
    auto& wheel = show(Node::make<WheelList>(options));
    int middle = 0;
    wheel.turned.connect(wheel, [&](int index) { middle = index; });
    fling(wheel, {0, 230});
    advance(3);
    EXPECT_GT(wheel.getOffset(), 0);
    EXPECT_EQ(std::fmod(wheel.getOffset(), 50.f), 0);
    // At an offset of 100, for example, rows 3 to 7 are in view and the middle is 100 / 50 + 3 =
    // 5.
    EXPECT_EQ(middle, static_cast<int>(wheel.getOffset() / 50) + 3);

    wheel.turnTo(10);
    advance(1);
    EXPECT_EQ(middle, 10);
    EXPECT_TRUE(shows("row10"));
}

TEST_F(Lists, PagesComeToRestWhole) {
    auto& pages = show(ui::newPageTableview(rows(9))).pageChangedHandler(report("page"));
    // Nine rows at four a page make three pages. A slow drag of 60 falls back to the first, while
    // a fling over the same distance turns to the second, at 200.
    drag(pages, {0, 60});
    advance(2);
    EXPECT_EQ(pages.getOffset(), 0);
    fling(pages, {0, 60});
    advance(2);
    EXPECT_EQ(pages.getOffset(), 200);
    // A page beyond the end is held to the last, which shows row 9 alone, not filled up with rows
    // of the page before.
    pages.jumpToPage(99);
    EXPECT_EQ(texts(pages), (Texts{"row9", "buy9"}));
    EXPECT_EQ(reports(), (Texts{"page 1", "page 2", "page 3"}));
}

TEST_F(Lists, FoldingMenuOpensOneLineAtATime) {
    auto menu = ui::newFoldingMenu({.headers = {"甲", "乙"},
                                    .entries =
                                        [](int line) {
                                            return line == 1 ? Texts{"a", "b"} : Texts{};
                                        },
                                    .onSelect = report("select"),
                                    .onCollapse = report("collapse")});
    menu->setContentSize(180, 400);
    auto& shown = show(std::move(menu));
    tap("b");
    tap("乙");
    EXPECT_EQ(texts(shown), (Texts{"甲", "乙"}));
    tap("乙");
    // The first line opens by itself with its first entry chosen. The open line collapses before
    // another is selected, and a line without entries reports entry 0. Tapping the open header
    // again just closes it.
    EXPECT_EQ(reports(), (Texts{"select 1 1", "select 1 2", "collapse 1", "select 2 0", "collapse 2"}));
}

TEST_F(Lists, TabBarPassesOverRefusedAndHiddenTabs) {
    auto& bar = show(ui::newTabBar({.labels = {"甲", "乙", "丙"},
                                    .defaultSelected = 2,
                                    .gate = [](int tab) { return tab != 2; },
                                    .badge = [](int tab) { return tab == 3; }}));
    bar.onButtonSelectChanged(report("tab"));
    tap("乙");
    tap("丙");
    tap("丙");
    // The default, tab 2, is refused by the gate, so tab 1 is reported in its place. Neither the
    // tap on the refused tab nor the second tap on the chosen one reports anything.
    EXPECT_EQ(reports(), (Texts{"tab 1", "tab 3"}));
    EXPECT_TRUE(ui::hasRedPoint(bar.getButtonAtIndex(3)) && !ui::hasRedPoint(bar.getButtonAtIndex(1)));

    // Hiding the chosen tab moves the choice to tab 1, since the gate still refuses tab 2.
    bar.setTabVisible(3, false);
    EXPECT_EQ(reports(), Texts{"tab 1"});
}

// The theme's tabs carry an outline, a rim and a fine line 6 px deep; the list cells an outline and an edge 2 px
// deep. A caption keeps clear of them, words with some air and a picture of words (which has its own) up to them; one
// that fits keeps its size, and a picture is scaled down whole, in the middle.
TEST_F(Lists, TabAndCellCaptionsStayWithinTheirFacesFrames) {
    constexpr float TAB_FRAME = 6, CELL_FRAME = 2, AIR = 2;
    const struct {
        TabStyle style;  // or a folding menu's entry, a list cell
        std::string caption;
        Size size;  // empty: the style's
        bool shrinks;
    } cases[] = {
        {ui::TOP_TABS, "全民每日特卖", {}, true},
        {ui::TOP_TABS, "VIP5每日特卖", {}, true},
        {ui::TOP_TABS, "任务", {}, false},
        {ui::MENU_TABS, "全民每日特卖限时礼包", {}, true},
        {ui::MENU_TABS, "每日特卖", {}, false},
        {ui::SIDE_TABS, "帮派商店", {}, false},                     // upright: a column of characters
        {ui::TOP_TABS, "#common/fontConfirm.png", {80, 44}, true},  // a picture wider than the face within its frame
        {ui::TOP_TABS, "#common/fontConfirm.png", {}, false},
        {{}, "一键领取全部奖励", {}, true},
        {{}, "#common/fontTips.png", {}, false},
    };
    for (const auto& [style, caption, size, shrinks] : cases) {
        UIButton* button = nullptr;
        float frame = TAB_FRAME;
        // Only tab styles have an off picture; an empty style stands for a list cell, tested as an
        // entry of a folding menu.
        if (style.offPicture) {
            auto& bar = show(ui::newTabBar({.labels = {caption}, .style = style, .tabSize = size}));
            button = &bar.getButtonAtIndex(1);
        } else {
            frame = CELL_FRAME;
            auto menu = ui::newFoldingMenu(
                {.headers = {"领取"}, .entries = [&caption](int) { return Texts{caption}; }, .entrySize = {120, 42}});
            menu->setContentSize(180, 400);
            // The menu opens its first line by itself, so the entry is already there to be found
            // by its caption.
            show(std::move(menu)).forEachNode([&](Node& node) {
                if (auto* entry = dynamic_cast<UIButton*>(&node); entry && entry->getString() == caption)
                    button = entry;
            });
        }
        ASSERT_TRUE(button) << caption;
        // Words must keep 6 + 2 = 8 from a tab's edge and 2 + 2 = 4 from a cell's; a picture only
        // 6 or 2. A tab 80 wide thus leaves a picture 68.
        if (!caption.ends_with(".png")) frame += AIR;
        const Rect faceBox = button->getWorldBox(), captionBox = button->getCaption().getWorldBox();
        EXPECT_GE(captionBox.x, faceBox.x + frame) << caption;
        EXPECT_LE(captionBox.right(), faceBox.right() - frame) << caption;
        EXPECT_NEAR(captionBox.center().x, faceBox.center().x, 0.5f) << caption;
        EXPECT_EQ(button->getCaption().getScale() < 1, shrinks) << caption;
        // Clears the layer so that no widget of this case remains for the next; button points to
        // nothing valid afterwards.
        LayerManager::uiLayer().removeAllChildren();
    }
}

TEST_F(Lists, ARankingShowsItsColumnsPlainlyAndColoursTheFirstThree) {
    auto ranking = ui::newRankingList({.columns = {{"排名"}, {"名字", 2}}, .onSelect = report("select")});
    ranking->setContentSize({300, 200});
    auto& shown = show(std::move(ranking));
    EXPECT_TRUE(shows("排名") && shows("暂无数据"));

    const std::vector<std::string> names{"甲", "<b>乙</b>", "丙", "丁"};
    shown.show(names, [](const std::string& name, int place) {
        return RankingRow{.cells = {text::number(place), name}, .mine = place == 4};
    });
    EXPECT_FALSE(shows("暂无数据"));
    // Names are shown as they are written, so markup in one appears as plain characters.
    EXPECT_TRUE(shows("<b>乙</b>"));
    const auto colorOf = [](std::string_view text) { return dynamic_cast<Label&>(*find(text)).getStyle().color; };
    EXPECT_EQ(colorOf("甲"), ui::color::yellow);
    // Fourth place keeps the default colour even though its row is marked as mine.
    EXPECT_EQ(colorOf("丁"), ui::color::def1);
    EXPECT_LT(find("1")->getWorldBox().right(), find("甲")->getWorldBox().x);
    tap("丙");
    EXPECT_EQ(reports(), Texts{"select 3"});
}

}  // namespace
