#pragma once

#include <functional>
#include <optional>

#include "base/Lifetime.h"
#include "base/Singleton.h"

class Stage;

/// Notices a slow game: raises HIDE_SCENE_ALL when the frame rate stays low in the world, and logs very long frames.
/// Only the frames that the player plays in count: those of a map's load and those while the window is hidden say
/// nothing of the device's rate, and a window that held them starts afresh.
class FrameWatch : public Singleton<FrameWatch>, public Owner {
public:
    struct DownloadProgress {
        int index = 0;
        double value = 0;
    };
    /// Filled in by the package download, the usual cause of a long frame.
    std::function<std::optional<DownloadProgress>()> getNowProgress;
    /// Filled in by the scene: true while a map loads, from the request for it until its pictures are shown.
    std::function<bool()> isLoadingMap;

    /// Hears when the stage's window goes to the background and comes back.
    void follow(Stage& stage);
    void countFrame(double dt);
    /// Frames that a wait whose frames nobody looks at ran as one longer frame, drawing nothing between them: they
    /// count toward the rate as the frames that they stand for, the longer one counting itself.
    void countMergedFrames(int frames) { frames_ += frames; }
    /// Something has just held the frame up (a map was loaded): the window starts afresh after the frame under way
    /// and the next one, whose length holds that time.
    void restart();

private:
    bool isHeld();

    double seconds_ = 0;
    int frames_ = 0;
    long counted_ = 0;     ///< calls of countFrame so far
    long heldUntil_ = -1;  ///< the last of them that does not count
    bool hidden_ = false;
};
