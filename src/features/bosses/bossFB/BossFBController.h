#pragma once

#include "runtime/Controller.h"

struct CommonInstance;

/// The boss hall's controller. It owns the requests by which any feature enters and leaves a common instance.
class BossFBController : public Controller<BossFBController> {
public:
    void init();

    /// The common instance that the role last asked to enter.
    int64_t curMapId = 0;

private:
    void m_common_fb_enter_tos(const CommonInstance& instance);
};
