#pragma once

#include <cstdint>
#include <memory>

#include "base/Lifetime.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"

class ClaimList;

/// The recharge tab of a competition: the amounts of recharged diamonds to reach, with today's amount and the days,
/// hours and minutes left.
class ChongZhiView : public BaseLayer {
public:
    ChongZhiView(int64_t type, bool suit);

protected:
    void build() override;

private:
    void refresh();
    void showTimeLeft(int64_t seconds);

    int64_t type_;
    bool suit_;
    Deadline countdown_;
};

/// The comparison tab of events 1, 3 and 4: the tiers of one growth line to reach.
class BiPingView : public BaseLayer {
public:
    explicit BiPingView(int64_t event);

protected:
    void build() override;

private:
    void refresh();

    int64_t event_;
    int64_t type_;
    Deadline countdown_;
    Handle<ClaimList> list_;
};

/// The divine-suit comparison of event 2: today's conditions, counted against the pieces that the role wears.
class TaoZhuangBiPingView : public BaseLayer {
protected:
    void build() override;

private:
    void refresh();
    /// The divine-suit level and item grade of each worn main piece, as the tab was built.
    std::vector<std::pair<int64_t, int64_t>> worn_;
};

/// The page of a tab of an event; null for an event that has none.
std::unique_ptr<Node> newCompetitionTab(int64_t event, int tab);
