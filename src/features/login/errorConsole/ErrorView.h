#pragma once

#include <deque>

#include "ui/windows/BaseLayer.h"

class ScrollView;
class Stack;

/// A small arrow in the screen's corner that unfolds into the error texts of this run.
class ErrorView : public BaseLayer {
public:
    void onErrorMsg(const std::string& text);

protected:
    void build() override;
    bool onTouchBegan(const Touch& touch) override;

private:
    enum State { ERROR_CONSOLE_COLLAPSED = 1, ERROR_CONSOLE_EXPANDED = 2 };

    void toggle();
    void updateState(State state);
    void createContent();
    /// Unfolded, the touches that it lets go on: those outside its texts.
    bool letsThrough(Vec2 point);

    State state_ = ERROR_CONSOLE_COLLAPSED;
    std::deque<std::string> pending_;
    Handle<Stack> content_;
};
