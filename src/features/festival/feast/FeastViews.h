#pragma once

#include <map>
#include <optional>

#include "config/CellValues.h"
#include "features/festival/HubPages.h"
#include "proto/jieri_jidc.pb.h"
#include "ui/windows/BasePanel.h"

/// The hub's page of the holiday feast: it leads to the feast panel.
class Feast : public HubPage {
public:
    explicit Feast(const TabPageOptions& options) : HubPage(options, {.layout = "Feast"}) {}

protected:
    void buildPage() override;
};

/// "节日大餐": eight dishes on a ring, tastes paid in meal tickets or diamonds, and a spoon that turns to the dish a
/// taste gave before its items are shown.
class JieRiDacan : public BasePanel {
public:
    JieRiDacan() : BasePanel({}) {}

    static constexpr int SLOTS = 8;
    static constexpr float SLOT_DEGREES = 45;

protected:
    void build() override;

private:
    struct Bundle {
        int64_t tastes = 0;
        int64_t price = 0;
    };

    void showState(const moxproto::m_jieri_jidc_info_toc& state);
    void taste(size_t bundle);
    void showResult(const moxproto::m_jieri_jidc_pinchang_toc& result);
    void turnTo(int slot, std::vector<config::Item> rewards);
    void buyAchievement() const;

    bool known_ = false;
    std::map<int64_t, int> slotOfDish_;
    std::vector<Bundle> bundles_;
    int64_t ticket_ = 0;
    int64_t curNum_ = 0, maxNum_ = 1, buyFee_ = 0;
    int spoonSlot_ = 5;
    bool turning_ = false;
};

/// The feast's achievement rewards, claimable first.
class JieRiRewards : public BasePanel {
public:
    JieRiRewards() : BasePanel({.style = 2}) {}

protected:
    void build() override;
};
