#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "app/Client.h"
#include "engine/Stage.h"
#include "gallery/LocalWorld.h"
#include "gallery/Tour.h"
#include "ui/windows/PanelOpener.h"

namespace {

/// A view that steps bring above another panel is waited for from the moment that the panel is on the screen, as a
/// player taps in it only once it is shown: the panel's own opening, its pictures and the frames that let its answers
/// come in are the setup. Measured with the pictures decoded in the background, as the window does, where the guild
/// panel waits off the screen for its atlases.
TEST(StepMarks, AViewAboveTheGuildPanelIsWaitedForFromWhenThePanelIsShown) {
    Client::getInstance().boot();
    for (const char* name : {"FamilySkillView", "FamilyShopView"}) {
        SCOPED_TRACE(name);
        gallery::Tour tour(gallery::samplesNamed({name}).at(0));
        tour.arrive();
        Stage& stage = Stage::getInstance();
        stage.setDecodingInBackground(true);
        gallery::StepMarks::getInstance().clear();
        tour.requestOpening();
        const auto mark = gallery::StepMarks::getInstance().waitStart();
        ASSERT_TRUE(mark);
        // Nothing of the steps runs after the mark but what opens the view: the guild panel's six settling frames
        // came before it.
        EXPECT_LE(stage.getFrameCount() - mark->frame, 1);
        // The view above may cover it, but it came with its pictures.
        const PanelSlot& guild = *PanelRegistry::find("FamilyView");
        EXPECT_TRUE(guild.isOpen() && !guild.isWaitingForPictures());
        stage.setDecodingInBackground(false);
    }
}

/// Steps that run on once their view stands on the screen, the escort's three seconds on the road after the request
/// that opens its information, are the player looking at it: the watch of the frames finds where the wait ends, in
/// the few frames after the request, and not at the end of the steps.
TEST(StepMarks, StepsThatRunOnOnceTheViewIsShownEndTheWaitAtTheFrameThatShowsIt) {
    Client::getInstance().boot();
    gallery::Tour tour(gallery::samplesNamed({"FamilyMapYunSongTaskInfoView"}).at(0));
    tour.arrive();
    const PanelSlot& info = *PanelRegistry::find("FamilyMapYunSongTaskInfoView");
    Stage& stage = Stage::getInstance();
    gallery::StepMarks& marks = gallery::StepMarks::getInstance();
    marks.clear();
    const Subscription watch = marks.watchFrames(
        [&info] { return info.getNode() && info.getNode()->isShown() && !info.isWaitingForPictures(); });
    tour.requestOpening();
    const auto start = marks.waitStart();
    ASSERT_TRUE(start && marks.firstShown);
    // The request is answered in the next frame or the one after, and the view stands in the frame that takes it.
    EXPECT_GT(marks.firstShown->frame, start->frame);
    EXPECT_LE(marks.firstShown->frame - start->frame, 3);
    // The road's frames came after it.
    EXPECT_GE(stage.getFrameCount() - marks.firstShown->frame, 100);
    EXPECT_LE(marks.firstShown->at, gallery::StepMarks::now().at);
}

/// The view standing on the screen before the last tap (a tab tapped in an open panel) ends no wait from that tap: the
/// first frame after the tap does.
TEST(StepMarks, AViewShownBeforeTheLastTapEndsTheWaitOnlyInAFrameAfterIt) {
    const std::function<bool()> SHOWN = [] { return true; }, HIDDEN = [] { return false; };
    Client::getInstance().boot();
    Stage& stage = Stage::getInstance();
    gallery::StepMarks& marks = gallery::StepMarks::getInstance();
    marks.clear();
    stage.tick(1.f / 40);
    marks.noteFrame(SHOWN);
    ASSERT_TRUE(marks.firstShown);
    const long before = marks.firstShown->frame;
    marks.lastTap = gallery::StepMarks::now();
    marks.noteFrame(SHOWN);  // the same frame as the tap's mark: before it
    EXPECT_EQ(marks.firstShown->frame, before);
    stage.tick(1.f / 40);
    marks.noteFrame(SHOWN);
    EXPECT_EQ(marks.firstShown->frame, before + 1);
    stage.tick(1.f / 40);
    marks.noteFrame(HIDDEN);  // kept: the wait ended in the frame before
    EXPECT_EQ(marks.firstShown->frame, before + 1);
}

/// Another player's client that logs in for the steps (the team mate who joins the role's room) is the other
/// player's work and the server's, on machines of their own: it comes before the mark from which the player waits.
TEST(StepMarks, AnotherPlayerLoggedInForTheStepsEntersTheWorldBeforeTheWaitBegins) {
    Client::getInstance().boot();
    gallery::Tour tour(gallery::samplesNamed({"TeamBossSubView.room"}).at(0));
    tour.arrive();
    gallery::StepMarks& marks = gallery::StepMarks::getInstance();
    std::vector<std::optional<gallery::StepMarks::Mark>> marksAtEntries;
    const Subscription entries = tour.world().server().entered.subscribe(
        [&](devserver::Player&) { marksAtEntries.push_back(marks.waitStart()); });
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        marks.clear();
        marksAtEntries.clear();
        tour.requestOpening();
        const auto wait = marks.waitStart();
        ASSERT_TRUE(wait);
        ASSERT_EQ(marksAtEntries.size(), 1U);
        // Entered before the last tap: the mark then was an earlier one, or none.
        const auto& atEntry = marksAtEntries.front();
        EXPECT_TRUE(!atEntry || atEntry->at < wait->at);
        EXPECT_TRUE(PanelRegistry::find("BossFBView")->isOpen());
        // Closed as the benchmark closes it between its first opening and its next.
        for (PanelSlot* slot : PanelRegistry::all()) {
            if (slot->isOpen()) slot->close();
        }
        gallery::LocalWorld::settle();
    }
}

}  // namespace

/// The screens that open once in a run (the update screens and the loading screens, which only a restart of the game
/// opens again) say so, so that the benchmark counts their first opening alone; a screen that a player opens again
/// does not. The tour still opens such a screen more than once: the loading screen comes back at its next opening.
TEST(StepMarks, AScreenThatOpensOnceInARunSaysSoAndTheTourStillOpensItAgain) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"LoadingView", true}, {"FirstLoadingView", true}, {"UpdateView", true},        {"UpdateView2", true},
        {"LoginView", false},  {"CreateRoleView", false},  {"SelectServerView", false}, {"TeamBossSubView", false},
    };
    std::vector<std::string> names;
    for (const auto& [name, once] : cases) names.push_back(name);
    const std::vector<gallery::Sample> samples = gallery::samplesNamed(names);
    ASSERT_EQ(samples.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(samples[i].opensOnceInARun, cases[i].second) << cases[i].first;

    Client::getInstance().boot();
    gallery::Tour tour(samples.at(0));
    tour.arrive();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        tour.requestOpening();
        gallery::LocalWorld::advanceUntil([&tour] { return tour.findView() != nullptr; }, 1);
        Node* view = tour.findView();
        ASSERT_TRUE(view);
        tour.close(*view);
        gallery::LocalWorld::advanceUntil([&tour] { return tour.findView() == nullptr; }, 1);
    }
}
