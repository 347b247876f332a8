/*
 * Shows the opening story: its typed talk, the button that leaves it, the black closing screen and
 * the tracker. Talk and closing type with a repeating timer that is stopped before the next line
 * starts; the talk then waits for a count-down or a touch, while the closing goes on by itself. A
 * talk that runs out of rows calls back to whoever opened it. The skip button and the closing
 * screen leave through the same request, and the tracker only watches the set of beaten monsters.
 */
#include "features/quests/story/PlotViews.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "config/derived/Quests.h"
#include "features/instances/InstanceEvents.h"
#include "features/quests/story/PlotGuideModule.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/sidePanel/KillConditions.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/DataGlobal.h"
#include "tables/newplays_mission.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr double LETTER_SECONDS = 0.05;
constexpr int READING_SECONDS = 5;
constexpr Color NAME_COLOR{0xFF, 0xD7, 0x00};

constexpr std::string_view CLOSING_LINES[] = {"每个人心中都有一个皇城之梦。", "此刻在魔幻大陆，新的梦想即将开始。"};
constexpr int CLOSING_FONT_SIZE = 30;
constexpr float CLOSING_LINE_GAP = 50;

// Only asks to leave; PlotGuideModule winds the run up once the main city's map is entered.
void leaveStory() {
    dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>();
}

}  // namespace

PlotTalkView::PlotTalkView(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}), talk_(optionsOf<EventType::OPEN_CLOSE_PLOT_TALK_VIEW>(request)) {
    setCloseEvent(EventType::OPEN_CLOSE_PLOT_TALK_VIEW);
}

void PlotTalkView::moveOn() {
    // A touch can come in mid-line or during the count-down, so whatever still runs for the old
    // line ends here.
    timer_.stop();
    const auto& rows = gameconfig::newplaysConfig()[talk_.plot_type];
    if (nextRow_ >= rows.size()) {
        // The callback runs while the talk is still open; closing comes last.
        if (talk_.plotEndCBFunc) talk_.plotEndCBFunc();
        return close();
    }
    const auto row = rows[nextRow_++];
    const bool ownRole = row.npcname().empty();
    showSpeaker(ownRole, ofClass(row.skin(), dataGlobal().myCategory));
    write(ownRole ? "天命之人：" : GameUtil::getMonsterName(ofClass(row.npcname(), dataGlobal().myCategory)) + "：",
          row.content());
}

void PlotTalkView::showSpeaker(bool ownRole, const std::string& head) {
    setPicture(ownRole ? "leftHead" : "rightHead", "icon/head/halfhead/" + head + ".png").setVisible(true);
    if (Node* other = find(ownRole ? "rightHead" : "leftHead")) other->setVisible(false);
    get("speech").setFlippedX(!ownRole);
}

void PlotTalkView::write(const std::string& name, const std::string& line) {
    setText("countDown", "");
    setHtml("words", "");
    timer_ = every(LETTER_SECONDS, [this, name, line, step = size_t{0}]() mutable {
        // The name's last character and the line's first appear together.
        const size_t nameLength = utf8::length(name);
        // With a name of five characters, steps 1 to 4 show nothing of the line, step 5 shows one
        // letter and step 6 two.
        const size_t letters = ++step < nameLength ? 0 : step - nameLength + 1;
        // After such a name, a line of three letters is complete at step 7, and step 8 starts the
        // count-down.
        if (letters > utf8::length(line)) return countDown(READING_SECONDS);
        setHtml("words", HtmlUtil::colored(utf8::substr(name, 0, step), NAME_COLOR) +
                             HtmlUtil::escape(utf8::substr(line, 0, letters)));
    });
}

// Calls itself once a second: 5s down to 1s stand for a second each, then 0 clears the text and
// moves on. The pending call is held in timer_, so a touch cancels it through moveOn.
void PlotTalkView::countDown(int seconds) {
    timer_.stop();
    setText("countDown", seconds > 0 ? text::number(seconds) + "s" : "");
    if (seconds == 0) return moveOn();
    timer_ = after(1, [this, seconds] { countDown(seconds - 1); });
}

// The first button of the alert keeps its defaults; leaving hangs on the second alone.
void PlotSkipView::build() {
    place("skipPlot", ui::newCustomButton("#plot/skip.png", [] {
              ui::createAlertView({.desc = "是否确定退出当前新手剧情？",
                                   .btns = {{}, {.action = leaveStory}},
                                   .alertTag = "newPlayerPlotGuide",
                                   .needCheckBox = false});
          }));
    // It lies above every panel, where it would cover a window's close button: it steps aside while one is open.
    every(0, [this] { setVisible(!PanelManager::hasView()); });
}

PlotClosingView::PlotClosingView() : BaseLayer({.size = VisibleRect::size()}) {}

void PlotClosingView::build() {
    constexpr float FADE_SECONDS = 0.5f;
    ui::dimScreenBehind(*this, 255);
    setOpacity(0);
    runAction(act::fadeIn(FADE_SECONDS));
    after(FADE_SECONDS, [this] { writeLine(0); });
}

void PlotClosingView::writeLine(size_t line) {
    writing_.stop();
    if (line == std::size(CLOSING_LINES)) {
        // The black screen stays for half a second after the request to leave.
        after(1.5, leaveStory);
        after(2, &BaseLayer::close);
        return;
    }
    const size_t length = utf8::length(CLOSING_LINES[line]);
    const Vec2 start = getCenter() + Vec2(-0.5f * CLOSING_FONT_SIZE * length, CLOSING_LINE_GAP * (1.f - line));
    auto& label = ui::addChild(*this, ui::newLabel("", CLOSING_FONT_SIZE, ui::color::white), start, anchor::LEFT);
    writing_ = every(LETTER_SECONDS, [this, &label, line, length, letters = size_t{0}]() mutable {
        label.setString(utf8::substr(CLOSING_LINES[line], 0, ++letters));
        if (letters == length) writeLine(line + 1);
    });
}

void PlotMissionView::build() {
    watch(PlotGuideModule::getInstance().beaten, &PlotMissionView::show);
}

void PlotMissionView::show(const std::set<int64_t>& beaten) {
    const auto& steps = gameconfig::newplays_mission();
    std::optional<gameconfig::newplays_missionRow> step;
    MonsterProgress goal;
    // Walks the ids up from 1 and ends at the first gap, so the rows have to be numbered without
    // one.
    for (int64_t id = 1; const auto row = steps.find(id); ++id) {
        // One target a class, from 1.
        const int64_t target = row->targetId().at(dataGlobal().myCategory - 1);
        step = *row;
        goal = {.monsterType = target, .totalNum = row->targetNum()};
        // Leaves the count at its start, as in (0/1). A step whose monster is already beaten is
        // filled up and passed, even if it fell out of turn; after the last row the filled goal
        // stands, as in (1/1).
        if (!beaten.contains(target)) break;
        goal.dieNum = goal.totalNum;
    }
    if (!step) return;
    setText("title", step->name());
    setHtml("goal",
            killLines(std::span(&goal, 1), {.caption = HtmlUtil::escape(step->desc()), .brackets = {"(", ")"}}));
}
