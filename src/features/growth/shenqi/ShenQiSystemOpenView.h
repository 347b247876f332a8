#pragma once

#include <deque>
#include <optional>

#include "features/growth/shenqi/ShenQiEvents.h"
#include "ui/windows/BaseLayer.h"

/// The shows played over everything: a skill that opens flies to where it is shown, a high grade is celebrated
/// toward its card. Shows asked for while one plays follow it. Whatever way it ends, every unlock's `endCallback`
/// runs once.
class ShenQiSystemOpenView : public BaseLayer {
public:
    explicit ShenQiSystemOpenView(const OpenCloseRequest& request);
    ~ShenQiSystemOpenView() override;

    /// A type this view plays, with what it needs.
    static bool canPlay(const OpenCloseRequest& request);
    void enqueue(const OpenCloseRequest& request);

    struct Show {
        int64_t type = 0;
        ShenQiShowOptions options;
    };

protected:
    void build() override;

private:
    void playNext();
    void playUnlock(const ShenQiShowOptions& options);
    void playGrade(const ShenQiShowOptions& options);
    /// Brings the centrepiece to the end point, then ends the show.
    void flyToEnd(Node& piece, Vec2 endPoint);
    void finishShow();

    std::deque<Show> waiting_;
    std::optional<Show> playing_;
};
