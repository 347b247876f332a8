#pragma once

#include "ui/windows/BasePanel.h"

struct InstanceRun;

/// The time and the kill counters of a god-stone instance.
class EveryDayFBMsgView : public BaseLayer {
protected:
    void build() override;

private:
    void updateMonsterNum(const InstanceRun& run);
};
