#pragma once

#include "engine/Node.h"
#include "runtime/Listening.h"

class DigitLabel;
struct ExpGain;

/// A gain of experience: its number counts up, and then a ball carries it to the experience bar.
class ExpCountUp : public Listening<Node> {
public:
    /// In place of one that is still counting.
    static void play(const ExpGain& gain);

    explicit ExpCountUp(const ExpGain& gain);

protected:
    void build() override;

private:
    DigitLabel& addNumber(const char* name, int64_t number, float x, Vec2 anchorPoint);
    void tick();
    void launchBall();

    int64_t num_;
    bool isTemple_;
    // The leading digit and the others count up apart.
    int64_t lead_ = 0, step_ = 0;
    int tick_ = 0;
    DigitLabel *leadLabel_ = nullptr, *restLabel_ = nullptr, *fullLabel_ = nullptr;
    Timer timer_;
};
