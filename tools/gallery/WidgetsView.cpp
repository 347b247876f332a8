/*
 * Builds a window with four side tabs that shows the shared controls filled with fixed sample
 * values. The window sets its title and names one page type per tab; each page is a layer that
 * names its own layout and fills the places of that layout by name. The pages share no state with
 * one another. Within the list and growth pages, later steps keep references to controls placed
 * earlier, so the order of those steps matters.
 */
#include "gallery/WidgetsView.h"

#include "base/Random.h"
#include "base/Text.h"
#include "game/widgets/GrowthLine.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/NumberSelect.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/SpinSelector.h"
#include "ui/lists/FoldingMenu.h"
#include "ui/lists/PageView.h"
#include "ui/lists/RankingList.h"
#include "ui/lists/ScrollText.h"
#include "ui/tabs/TabHost.h"
#include "ui/text/CountDownLabel.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int64_t HELP_TEXT_ID = 45;

// Joins one string out of differently styled runs, so that a single rich text shows colours,
// sizes, a gradient, a link and expressions together. Plain literals go in as markup, which is why
// the <br/> breaks the line, while the player's text passes through escape and shows its <b> tags
// as typed.
Markup sampleMarkup() {
    using namespace HtmlUtil;
    return font_b("霜原烬歌", "#ffe08a", 28) + " 的富文本在 Chinese 与 Latin words 之间换行，标点不会落在行首。它有" +
           colored("颜色", ui::color::green) + "、" + HtmlUtil::font("小字", ui::color::blue, 16) + "、" +
           fontOfGrade("从左到右的渐变", 12) + "、" + colored(link("可点的链接", "open|70", true), ui::color::green) +
           createHtmlExpression("和表情$β$γ$δ。") + "<br/>玩家写的 " + escape("<b>标签</b>") + " 原样显示。";
}

class TextPage : public BaseLayer {
public:
    // The layout named here and the names given to place in build belong together: renaming a
    // position on one side needs the same change on the other.
    TextPage() : BaseLayer({.layout = "WidgetsView.text"}) {}

private:
    void build() override {
        place("labelsTitle", ui::newBiaoTiFrame("标签"));
        // The two condition labels cover both outcomes. The caller passes the outcome as a bool
        // beside the text, so "0/1" is shown as unmet because of the false, and the two have to be
        // kept in agreement by hand.
        place(
            "labels",
            ui::newColumn(21,
                          ui::newRow(24, ui::newLabel("正文"), ui::newStrokeLabel("描边"),
                                     ui::newGradientLabel("渐变", 26, ui::color::yellow1, ui::color::orange)),
                          gradeNames(1), gradeNames(10), ui::newLabelAtlas("1234567890", {"number/powernum.png"}),
                          ui::newValueLabel("剩余次数：", "3"),
                          ui::newMultiLabel({{"消耗："}, {.picture = "#common/gold.png"}, {"500", ui::color::yellow}}),
                          ui::newConditionLabel("进入条件：", "50级", true),
                          ui::newConditionLabel("进入消耗：", "副本卷轴（0/1）", false),
                          CountDownLabel::lasting(3725, {.prefix = "剩余时间："})));
        place("richTitle", ui::newBiaoTiFrame("富文本"));
        // A tapped link hands over its target, here "open|70", and the page shows that text
        // instead of opening anything. The target is escaped first, so characters that mean
        // something in markup appear as themselves.
        setHtml("rich", sampleMarkup()).onLink([](const std::string& target) {
            ui::showTip(HtmlUtil::escape(target));
        });
        place("scrollTitle", ui::newBiaoTiFrame("滚动文本"));
        Markup rules;
        for (int rule = 1; rule <= 12; ++rule)
            rules += HtmlUtil::format("{}. 活动期间每日登录即可领取一份奖励。<br/>", rule);
        place("scroll", ui::newScrollText(rules, {.lineGap = 6}));
    }

    // Makes a row of nine names for consecutive grades, each with the text and the colour of its
    // grade: gradeNames(1) covers 1 to 9 and gradeNames(10) covers 10 to 18. The caller takes
    // ownership of the row.
    static std::unique_ptr<Stack> gradeNames(int firstGrade) {
        auto row = ui::newRow(8);
        for (int grade = firstGrade; grade < firstGrade + 9; ++grade) {
            row->addItem(ui::newLabelViaGoodsColor(ui::color_names(grade), 19, grade));
        }
        return row;
    }
};

class ControlsPage : public BaseLayer {
public:
    ControlsPage() : BaseLayer({.layout = "WidgetsView.controls"}) {}

private:
    void build() override {
        addButtons();
        addInputs();
    }

    void addButtons() {
        place("buttonsTitle", ui::newBiaoTiFrame("按钮"));
        // The buttons that need a further call after creation are built first and moved into the
        // rows below. The move gives them away, so greying and red points have to be set before
        // it.
        auto disabled = ui::newGreen1Button("已领取");
        disabled->setGrey(true);
        auto dotted = ui::newGreen1Button("领取", [] { ui::showTip("领取奖励成功！"); });
        ui::setRedPoint(*dotted, true);
        auto counted = ui::newBlueButton("邮件");
        ui::changeRedPoint(*counted, 12);
        const auto ask = [] { ui::confirm("确定花费<font color='#6fe06a'>20钻石</font>扫荡该副本？", {}, "gallery"); };
        place("buttons",
              ui::newColumn(36,
                            ui::newRow(12, ui::newYellow1Button("确认框", ask), std::move(dotted), std::move(disabled)),
                            ui::newRow(12, std::move(counted), ui::newRed1Button("删除"),
                                       ui::newYellow1Button("#common/fontConfirm.png")),
                            ui::newRow(12, ui::newYellow2Button("进入副本"), ui::newGreen3Button("购买"),
                                       ui::newTextButton("抽奖记录")),
                            ui::newRow(24, ui::newArrow2Button(180), ui::newArrow2Button(0), ui::newSubButton(),
                                       ui::newAddButton(), ui::newHelpButton(HELP_TEXT_ID), ui::newSmalCloseButton()),
                            ui::newTabBar({.labels = {"玩家", "怪物", "很长的标签名字"},
                                           .badge = [](int tab) { return tab == 2; }})));
    }

    void addInputs() {
        place("inputsTitle", ui::newBiaoTiFrame("输入"));
        // Built ahead of the column because its value is set by a call of its own: 650 of 1000
        // fills 65 percent of the bar.
        auto experience = ui::newProgress({.size = {400, 22}});
        experience->setValue(650, 1000);
        place("inputs",
              ui::newColumn(
                  22,
                  ui::newRow(30, ui::newCheckBoxButton({.label = "自动购买", .selected = true}),
                             ui::newCheckBoxButton({.label = "跳过动画"})),
                  ui::newButtonGroup({.labels = {"单倍", "双倍", "三倍"}, .selected = 2}),
                  ui::newNumberSelect({.max = 99, .value = 5, .maxButton = true}), std::move(experience),
                  ui::newSlider({.width = 400, .percentage = 40}),
                  ui::newRow(10, ui::newEditBox({.size = {230, 44}, .placeholder = "请输入角色名"}),
                             ui::newEditBox({.size = {160, 44}, .text = "secret", .password = true})),
                  ui::newEditBox(
                      {.size = {400, 96}, .text = "多行输入框会把写满一行的文字折到下一行继续显示。", .wraps = true})));
    }
};

class ListsPage : public BaseLayer {
public:
    ListsPage() : BaseLayer({.layout = "WidgetsView.lists"}) {}

private:
    void build() override {
        // The entries callback ignores which header it is asked about, so all five headers unfold
        // to the same three entries.
        place("menu", ui::newFoldingMenu(
                          {.headers = {"宝石合成", "装备合成", "材料合成", "翅膀合成", "时装合成"}, .entries = [](int) {
                               return std::vector<std::string>{"一级宝石", "二级宝石", "三级宝石"};
                           }}));
        addRanking();
        // Writes a cell's own index into it, which makes a wrongly reused or misplaced cell easy
        // to spot. It captures nothing, so the grid and the paged list can both use it.
        const auto number = [](TableCell& cell, int index) { cell.setText("number", text::number(index)); };
        // With 10000 cells in three columns the grid comes to 3334 rows, the last holding a single
        // cell.
        place("grid", ui::newSimpleTableview({.cell = "WidgetsView.cell",
                                              .columns = 3,
                                              .gap = 4,
                                              .count = 10000,
                                              .defaultIndex = 2,
                                              .scrollBar = true,
                                              .updateCell = number}));
        // Kept as a reference to the placed list, since the page handler and both arrow buttons go
        // on using it after build has returned. It must therefore be placed before them and stay
        // on the page as long as they do.
        auto& pages = place("pages", ui::newPageTableview({.cell = "WidgetsView.cell",
                                                           .direction = ui::Direction::Horizontal,
                                                           .gap = 4,
                                                           .count = 17,
                                                           .updateCell = number}));
        pages.pageChangedHandler(
            [this, &pages](int page) { setText("page", fmt::format("{}/{}", page, pages.getPageCount())); });
        // Both arrows work from the current page at the moment of the tap and pass on its
        // neighbour without checking for the first or last page; the ends of the range are left to
        // jumpToPage.
        place("previous", ui::newArrow2Button(180, [&pages] { pages.jumpToPage(pages.getCurPageIndex() - 1, true); }));
        place("next", ui::newArrow2Button(0, [&pages] { pages.jumpToPage(pages.getCurPageIndex() + 1, true); }));
    }

    void addRanking() {
        const std::vector<std::string> names{"寒江雪", "北风行", "烬中歌", "一个名字特别长的玩家", "青衫客", "白鹿",
                                             "长夜",   "孤舟",   "远山"};
        place("ranking", ui::newRankingList({.columns = {{"排名"}, {"名字", 2}, {"战力", 1.5f}}}))
            .show(names, [](const std::string& name, int place) {
                // Inside this lambda, place is the row's rank and hides the layer's method of that
                // name. The rank divides the sample power, so it must never be 0: rank 3 gives
                // 333333, rank 9 gives 111111. Rank 5 is marked as the player's own row.
                return RankingRow{.cells = {text::number(place), name, text::number(1'000'000 / place)},
                                  .mine = place == 5};
            });
    }
};

/// The shared pieces of the growth and lottery panels: a growth line with its cost, and a board that spins.
class GrowthPage : public BaseLayer {
public:
    GrowthPage() : BaseLayer({.layout = "WidgetsView.growth"}) {}

private:
    // Sets the number of placed slots, the selector's range and the upper bound of the draw
    // together. Changing it also needs matching slot positions in the layout.
    static constexpr int SLOTS = 12;

    void build() override {
        place("growthTitle", ui::newBiaoTiFrame("成长"));
        auto& line = place("growth", ui::newGrowthLine({.currentTitle = "当前战宠属性",
                                                        .nextTitle = "下级战宠属性",
                                                        .cost = {.caption = "消耗魔晶"}}));
        // The caption of the cost was fixed when the line was created; the currency and the amount
        // are set here, through the line's own cost part.
        line.cost().show(MONEY_TYPE_MOJING, 2500);
        // Attributes grow linearly with the level, so the two sides differ visibly: level 3 gives
        // 3600, 240 and 75, level 4 gives 4800, 320 and 100. The third value is flagged as a
        // percentage.
        const auto lines = [](int64_t level) {
            return std::vector<AttrLine>{{.value = 1200 * level, .caption = "生命："},
                                         {.value = 80 * level, .caption = "全防："},
                                         {.value = 25 * level, .caption = "麻痹：", .percent = true}};
        };
        // The current level carries attributes and a sentence of markup, the next level attributes
        // alone.
        line.show({lines(3), "每次攻击有几率<font color='#6fe06a'>麻痹</font>目标"}, GrowthLevel{lines(4)}, 6);
        place("upgrade", ui::newGreen1Button("升 级"));

        place("spinTitle", ui::newBiaoTiFrame("抽奖"));
        // Slots count from 1 in their names as in their amounts: slot1 shows 50, slot7 shows 350
        // and slot12 shows 600.
        for (int slot = 1; slot <= SLOTS; ++slot)
            place("slot" + std::to_string(slot), ui::newView("WidgetsView.growth.slot"))
                .setText("amount", text::number(slot * 50));
        // Placed before the selector, which is handed a reference to it as the thing to move from
        // slot to slot.
        auto& highlight = place("highlight", ui::newSpr("#common/goodsBjSelected.png"));
        auto& board = addChild(ui::newSpinSelector(
            {.slots = SLOTS, .pace = SpinPace::slowing(), .show = movingOnto(highlight, *this), .fromFirst = true}));
        // Each tap puts the highlight back on slot 1 before spinning to a randomly drawn slot. The
        // draw's bounds follow the slot numbering, which has no slot 0. The tip is handed to the
        // spin as its callback.
        place("start", ui::newYellow2Button("开始抽奖", [&board] {
                  board.showAt(1);
                  board.spinTo(static_cast<int>(Random::between(1, SLOTS)), [] { ui::showTip("恭喜你中奖了！"); });
              }));
        place("skip", ui::newCheckBoxButton({.label = "跳过动画"}));
        // Gives the board a highlighted slot, the one showing 350, before the first spin.
        board.showAt(7);
    }
};

}  // namespace

void WidgetsView::build() {
    setTitleTxt("控件一览");
    // Pages are passed as types without arguments, so a page added here needs a constructor that
    // takes none.
    ui::placeTabs(*this,
                  {{"文字", ui::pageOf<TextPage>()},
                   {"控件", ui::pageOf<ControlsPage>()},
                   {"列表", ui::pageOf<ListsPage>()},
                   {"成长抽奖", ui::pageOf<GrowthPage>()}},
                  {.style = ui::SIDE_TABS});
}
