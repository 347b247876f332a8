#pragma once

#include <functional>
#include <optional>

#include "base/Singleton.h"

/// Notices a slow game: raises HIDE_SCENE_ALL when the frame rate stays low in the world, and logs very long frames.
class FrameWatch : public Singleton<FrameWatch> {
public:
    struct DownloadProgress {
        int index = 0;
        double value = 0;
    };
    /// Filled in by the package download, the usual cause of a long frame.
    std::function<std::optional<DownloadProgress>()> getNowProgress;

    void countFrame(double dt);
    /// Frames that a wait whose frames nobody looks at ran as one longer frame, drawing nothing between them: they
    /// count toward the rate as the frames that they stand for, the longer one counting itself.
    void countMergedFrames(int frames) { frames_ += frames; }

private:
    double seconds_ = 0;
    int frames_ = 0;
};
