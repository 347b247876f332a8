#pragma once

#include "features/instances/InstanceEvents.h"
#include "ui/windows/BasePanel.h"

/// A trial quest with its terms and reward. Its one button accepts it, enters the trial or hands it in.
class HeroFBEntryView : public BasePanel {
public:
    explicit HeroFBEntryView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void enterTrial();
    void handIn();

    HeroTrialOptions trial_;
};
