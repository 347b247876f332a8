#pragma once

#include "ui/tabs/TabHost.h"
#include "ui/windows/BasePanel.h"

namespace moxproto {
class m_family_note_toc;
}

/// The own guild's panel: its information, members, missions, event log and skills, and for the leader and deputy
/// the applications, on tabs down the side.
class FamilyView : public BasePanel {
public:
    enum TabNumber { TAB_INFO = 1, TAB_MEMBERS, TAB_MISSIONS, TAB_NOTES, TAB_SKILLS, TAB_APPLICATIONS };

    explicit FamilyView(const OpenCloseRequest& request);

    /// The tab shown, from 1.
    int index() const { return index_; }
    /// Hands a page of the event log to the log's tab, if it is the one shown.
    void showNotes(const moxproto::m_family_note_toc& reply);

private:
    void build() override;
    void onCloseClickedHandler() override;

    int index_ = TAB_INFO;
    bool hasApplications_ = false;
    Handle<TabHost> tabs_;
};
