#pragma once

#include "features/festival/HubPages.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"

/// The hub's page of the fireworks instance: its rewards and the button that enters it while it runs.
class FireWork : public HubPage {
public:
    explicit FireWork(const TabPageOptions& options) : HubPage(options, {.layout = "FireWork"}) {}

protected:
    void buildPage() override;
};

/// Thirty seconds of fireworks over the whole screen: one or two bursts every two seconds.
class ShowFireWorkEffect : public BaseLayer {
public:
    explicit ShowFireWorkEffect(const OpenCloseRequest& request);

    static constexpr int64_t DEFAULT_TICKS = 15;
    static constexpr double TICK_SECONDS = 2;

protected:
    void build() override;

private:
    void launch();

    int64_t ticks_;
    Deadline show_;
};
