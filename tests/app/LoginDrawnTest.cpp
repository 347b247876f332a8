#include <algorithm>

#include "app/Enter.h"
#include "app/StartupFixture.h"
#include "engine/Stage.h"
#include "ui/windows/PanelOpener.h"

namespace {

class LoginDrawn : public StartupTest {};

// The start-up's figure ends at the log's line that the login is drawn: it comes in the frame that first draws the
// screen whole, as that frame is presented, once. Said at the start of the frame after, it came up to a frame of the
// window's loop later than the player saw the screen.
TEST_F(LoginDrawn, IsSaidAsTheFrameThatFirstDrewTheScreenWholeEnds) {
    powerOn(PlatformKind::Mac);
    Stage& stage = Stage::getInstance();
    stage.setDecodingInBackground(true);
    stage.openWindow("test");
    Enter::enterGame();
    const PanelSlot* login = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_LOGIN_VIEW);
    ASSERT_TRUE(login && login->isOpen());
    const auto said = [this] {
        return std::ranges::count_if(
            logLines(), [](const std::string& line) { return text::contains(line, "the login screen is drawn"); });
    };
    // Heard after the client's own listener, as the same frame ends.
    struct Frame {
        bool whole = false;
        long said = 0;
    };
    std::vector<Frame> frames;
    const Subscription watching = stage.frameDrawn.subscribe([&] {
        const Node* shown = login->isWaitingForPictures() ? nullptr : login->getNode();
        frames.push_back({shown && shown->isShown() && stage.getPicturesLeftOut() == 0, said()});
    });
    ASSERT_TRUE(framesUntil([&] { return !frames.empty() && frames.back().whole; }));
    for (int after = 0; after < 3; ++after) {
        stage.tick(1.f / 60);
        stage.draw();
    }
    const auto first = std::ranges::find_if(frames, &Frame::whole);
    ASSERT_NE(first, frames.end());
    for (auto before = frames.begin(); before != first; ++before) EXPECT_EQ(before->said, 0) << "not yet drawn whole";
    EXPECT_EQ(first->said, 1) << "said in the frame that drew it whole, of " << frames.size();
    EXPECT_EQ(said(), 1) << "and only once";
}

}  // namespace
