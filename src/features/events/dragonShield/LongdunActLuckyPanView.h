#pragma once

#include <vector>

#include "ui/windows/BaseLayer.h"

class SpinSelector;
class UIButton;

namespace moxproto {
class m_shield_act_dial_do_toc;
}

/// The lucky dial of the dragon-shield event: eight multiples on a dial, a draw a press, and the pointer turned onto
/// the multiple drawn, or set on it at once while "跳过动画" is ticked.
class LongdunActLuckyPanView : public BaseLayer {
protected:
    void build() override;
    void onExit() override;

private:
    void redraw();
    void start();
    void updateResult(const moxproto::m_shield_act_dial_do_toc& reply);

    /// The multiples in hundredths, ascending: the i-th on stop i.
    std::vector<int64_t> multiList_;
    bool multiplesShown_ = false;
    bool isPlayEffect_ = true;  ///< the animation is skipped
    Handle<SpinSelector> dial_;
};

namespace longdun {
/// A multiple in hundredths as the dial shows it: 150 as "1.5", 1000 as "10.0".
std::string multipleText(int64_t hundredths);
}  // namespace longdun
