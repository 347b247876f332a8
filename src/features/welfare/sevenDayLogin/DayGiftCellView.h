#pragma once

#include <functional>

#include "ui/windows/BaseLayer.h"

class UIButton;

/// A list row for one day of the seven-day login gifts: the day, its four rewards and its claim button.
class DayGiftCellView : public BaseLayer {
public:
    struct Options {
        int level = 1;  ///< the day, 1 to 7
        Size size;      ///< empty: the size of the last row made with one
    };
    using Callback = std::function<void(DayGiftCellView& row, UIButton& button)>;

    explicit DayGiftCellView(Options options);

    /// Heard before the claim goes out.
    void setBtnCallBack(Callback callback) { callback_ = std::move(callback); }
    /// Redraws the claim for a state: 0 not reached, 1 claimable, 2 claimed. A row once drawn not reached has no
    /// button any more, and is built again for a later state.
    void setBtnImg(int state);
    int day() const { return day_; }

protected:
    void build() override;
    void onExit() override;

private:
    int day_;
    Callback callback_;
    Handle<UIButton> button_;
};
