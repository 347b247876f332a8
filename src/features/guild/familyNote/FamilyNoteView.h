#pragma once

#include "ui/windows/BaseLayer.h"

namespace moxproto {
class p_family_log;
class m_family_note_toc;
}  // namespace moxproto

/// An entry of the event log as the server sends it.
using FamilyLogEntry = moxproto::p_family_log;

/// The guild panel's event log: a page of the guild's history, one line an entry, turned by two arrows; a page is
/// asked of the server when it is turned to.
class FamilyNoteView : public BaseLayer {
public:
    FamilyNoteView() : BaseLayer({.layout = "FamilyNoteView"}) {}

    /// Draws a page that the server sent; its own page number is not read.
    void updateFamilyNote(const moxproto::m_family_note_toc& reply);
    /// The line of an entry: its time in the device's time zone, then the words of its kind.
    static Markup lineOf(const FamilyLogEntry& entry);

private:
    void build() override;
    void turn(int by);
    void showPage();

    int page_ = 1;
    int pages_ = 1;
};
