#pragma once

#include "features/events/celebration/CelebrationTab.h"

class ClaimList;

/// Rewards for the diamonds recharged during the celebration, in the server's order.
class CelebrationRechargeRowsTab : public CelebrationTab {
public:
    void takeRecord(const moxproto::m_festival_activity_info_toc& record) override;

private:
    Handle<ClaimList> tableview_;
};

/// Rewards for the number of treasure hunts.
class CelebrationTreasureRowsTab : public CelebrationTab {
public:
    void takeRecord(const moxproto::m_festival_activity_info_toc& record) override;

private:
    Handle<ClaimList> tableview_;
};

/// Rewards for the diamonds spent.
class CelebrationConsumeRowsTab : public CelebrationTab {
public:
    void takeRecord(const moxproto::m_festival_activity_info_toc& record) override;

protected:
    void build() override;

private:
    Handle<ClaimList> tableview_;
};
