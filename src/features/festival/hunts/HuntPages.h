#pragma once

#include "features/festival/HubPages.h"

/// The holiday monsters of the field: where they appear, the rules and today's kills.
class SkillRandMonster : public HubPage {
public:
    explicit SkillRandMonster(const TabPageOptions& options) : HubPage(options, {.layout = "SkillRandMonster"}) {}

protected:
    void buildPage() override;
};

/// The holiday big-boss instance: its rewards and its entry.
class SkillBigBoss : public HubPage {
public:
    explicit SkillBigBoss(const TabPageOptions& options) : HubPage(options, {.layout = "SkillBigBoss"}) {}

protected:
    void buildPage() override;
};

/// The rabbit-god instance: its rewards and its entry within the event's time.
class Rabbit : public HubPage {
public:
    explicit Rabbit(const TabPageOptions& options) : HubPage(options, {.layout = "Rabbit"}) {}

protected:
    void buildPage() override;

private:
    int64_t mapId_ = 0;
};

/// The Nian-beast instance, and the exchange in which its drops are spent.
class YearMonaterView : public HubPage {
public:
    explicit YearMonaterView(const TabPageOptions& options) : HubPage(options, {.layout = "YearMonaterView"}) {}

protected:
    void buildPage() override;
};
