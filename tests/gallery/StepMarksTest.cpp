#include <gtest/gtest.h>

#include "app/Client.h"
#include "engine/Stage.h"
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

}  // namespace
