#pragma once

#include "proto/family.pb.h"
#include "ui/lists/ScrollView.h"
#include "ui/windows/BasePanel.h"

class Stack;

/// The guild statue: three kinds of sacrifice with their prices and the counts left, the log of sacrifices, and the
/// guild's total of the day on a strip of five thresholds, whose rewards each member claims once.
class FamilySacrificeView : public BasePanel {
public:
    static constexpr int THRESHOLDS = 5;

    explicit FamilySacrificeView(const OpenCloseRequest& request = {});

    /// 38000 as "3.8万", 570000 as "57万", 2000 as "2千".
    static std::string shortNumber(int64_t number);
    /// How full bar `bar` (from 1) of the strip is, 0 to 100, for the total.
    static float barPercentage(int bar, int64_t total);
    /// The log line of a sacrifice; empty for a kind without a row.
    static Markup logLine(int64_t kind, const std::string& roleName);

private:
    void build() override;
    void onCloseClickedHandler() override;
    void drawCards();
    void drawCard(int kind);
    void drawProgress();
    void addLogLine(int64_t kind, const std::string& roleName);
    void sacrificed(const moxproto::m_family_consume_pay_toc& reply);
    /// The point of the strip that the total has reached, in the panel.
    Vec2 reachedPoint();

    bool animating_ = false;
    Handle<Stack> log_;
    Handle<ScrollView> logView_;
};

/// The box of a threshold's reward, over the statue: its items, and the claim once the total has reached it.
class FamilySacrificeRewardView : public BasePanel {
public:
    /// `index` names the threshold, from 1.
    explicit FamilySacrificeRewardView(const OpenCloseRequest& request);

private:
    void build() override;

    int position_ = 1;
};
