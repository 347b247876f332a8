#pragma once

#include "base/Singleton.h"
#include "runtime/Controller.h"
#include "ui/model/BaseModel.h"
#include "ui/windows/PanelOpener.h"

class ActivityBoxView;

/// The status of the sky treasure boxes of the main city, which floats above the panels while the event runs. Its open
/// request's `type`, when given, is the boss style to set.
class ActivityBoxController : public Controller<ActivityBoxController> {
public:
    void init();

    /// Goes out also before the client has entered the world.
    static void m_activity_box_info_tos();

private:
    PanelOpener<ActivityBoxView> panel_;
};

/// Exists for the feature; the boxes' state lives in the panel, which asks for it whenever it is shown.
class ActivityBoxModel : public BaseModel, public Singleton<ActivityBoxModel> {};
