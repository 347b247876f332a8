#pragma once

#include <memory>

#include "runtime/Hook.h"

class Node;
namespace moxproto {
class m_family_note_toc;
}

/// What the guild panel asks of the guild features that give its tabs. A tab whose page nobody gives is not shown.
struct FamilyHooks : HooksOf<FamilyHooks> {
    /// Tab 3: the missions and post rewards.
    HOOK(missionPage, std::unique_ptr<Node>());
    /// Tab 4: the event log; the panel asks for its first page once it is built.
    HOOK(notePage, std::unique_ptr<Node>());
    /// A page of the event log came while the log's tab is shown; `page` is the node that `notePage` made.
    HOOK(updateFamilyNote, void(Node& page, const moxproto::m_family_note_toc& reply));
    /// Tab 5: the guild skills.
    HOOK(skillsPage, std::unique_ptr<Node>());
};

inline FamilyHooks& familyHooks() {
    return FamilyHooks::getInstance();
}
