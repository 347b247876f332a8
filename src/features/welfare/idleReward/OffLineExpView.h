#pragma once

#include "ui/windows/BaseLayer.h"

/// What idle play earns for the role and what it has gathered so far, with the two pick-up settings and the way to
/// the idle reward panel. The 24-hour idle panel shows it; `offline` gives the words of idling while offline.
class OffLineExpView : public BaseLayer {
public:
    explicit OffLineExpView(bool offline = true) : BaseLayer({.layout = "OffLineExpView"}), offline_(offline) {}

protected:
    void build() override;

private:
    void buildSettings();
    void showTotals();
    /// The check box and number box of one setting.
    void placeSetting(int line, bool on, int64_t threshold, int64_t most);

    bool offline_;
};
