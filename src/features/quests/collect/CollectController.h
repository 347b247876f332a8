#pragma once

#include "runtime/Controller.h"

namespace moxproto {
class m_monster_touch_toc;
}
class Node;
class SceneElement;

/// Gathering a collectable: the walk to it, the start, the bar and the end. CLEAR_COLLECT calls it off.
class CollectController : public Controller<CollectController> {
public:
    void init();

    /// Gathers this element or, without one, the nearest of the type. Does nothing while another is being gathered.
    static void send_Collect(int64_t typeId, SceneElement* element = nullptr);
    /// False when it could not be sent.

private:
    void monster_touchHandler(const moxproto::m_monster_touch_toc& reply);
    void create_progress(float seconds);
    void remove_progress();
    void just_remove_progress();

    Handle<Node> bar_;
    Timer finish_;
};
