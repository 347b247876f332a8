#pragma once

#include "engine/Label.h"
#include "engine/ProgressTimer.h"

/// Opens the platform's exit dialog.
void askToExit();

/// What the screens before the login share: the title picture, a progress bar with a line of text, and a back key
/// that offers to leave. It needs nothing but the engine, because the update screens run before the core. Its box is
/// the design size.
class DownloadScreen : public Node {
public:
    DownloadScreen();

    /// Has what these screens show in their first frame (the backdrop, the title and the bar) decoded on the
    /// decoder's threads before any of them is built: the program's first screen is one of them, built once the
    /// window is open, and so finds them decoded, or on their way, where it asks for them.
    static void decodeAhead();

    /// Shows the bar.
    void updatepercent(int percent);
    int percent() const { return static_cast<int>(bar_->getPercentage()); }

protected:
    void build() override;
    void onEnter() override;
    void onExit() override;

    Label& newLabel(std::string name, Vec2 position, int fontSize = 21);
    Label& progressLabel() const { return *progressLabel_; }

private:
    Handle<Node> track_;
    Handle<ProgressTimer> bar_;
    Handle<Node> knob_;
    Handle<Label> progressLabel_;
};
