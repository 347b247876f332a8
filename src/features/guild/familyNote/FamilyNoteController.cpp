/*
 * Hooks the event log and the horn into the guild: the horn's panel opens on its own event, with
 * the chat atlas, and the guild panel gets one function that makes the log page and one that hands
 * it a reply.
 */
#include "features/guild/familyNote/FamilyNoteController.h"

#include "features/guild/FamilyHooks.h"
#include "features/guild/familyNote/FamilyLaBaView.h"
#include "features/guild/familyNote/FamilyNoteEvents.h"
#include "features/guild/familyNote/FamilyNoteView.h"

FEATURE_ENTRY(FamilyNoteController)

void FamilyNoteController::init() {
    horn_.opensOn(events::OPEN_CLOSE_FAMILY_LABA_VIEW, {.atlases = {"allPlist/chat.plist"}});
    familyHooks().notePage = [] { return Node::make<FamilyNoteView>(); };
    familyHooks().updateFamilyNote = [](Node& page, const moxproto::m_family_note_toc& reply) {
        // The page handed in may belong to another tab; the cast then gives null and the reply is
        // dropped.
        if (auto* notes = dynamic_cast<FamilyNoteView*>(&page)) notes->updateFamilyNote(reply);
    };
}
