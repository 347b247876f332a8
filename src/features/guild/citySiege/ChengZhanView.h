#pragma once

#include <optional>
#include <string>
#include <vector>

#include "proto/siege.pb.h"
#include "ui/windows/BasePanel.h"

/// A guild that has applied for the siege, as the server sends it.
using SiegeFamilyEntry = moxproto::p_siege_family;

/// The city siege panel: the application page with the royal city's office holders as figures, and the rules page.
class ChengZhanView : public BasePanel {
public:
    ChengZhanView() : BasePanel({.style = 1}) {}

    void updateSiegeRoles(const moxproto::m_siege_office_roles_toc& reply);
    void updateJoinerInfo(const google::protobuf::RepeatedPtrField<SiegeFamilyEntry>& families);

    /// The applied guilds, the own one first: the first applicant, then the rest from the last, the own guild moved
    /// to the front.
    static std::vector<SiegeFamilyEntry> joinOrder(const google::protobuf::RepeatedPtrField<SiegeFamilyEntry>& families,
                                                   int64_t ownFamilyId);

protected:
    void build() override;
    void onCloseClickedHandler() override;
    /// The applicants' popup goes with the panel.
    void onExit() override;

private:
    void createChengZhanBaoMingPage();
    void createChengZhanRulePage();
    void showJoinButton();
    void showVacantOffices(BaseLayer& page);

    std::vector<SiegeFamilyEntry> joinList_;
    /// The guild that the page names as the holder, once a reply has named one.
    std::optional<std::string> shownHolder_;
    bool is_join_ = false;
    Handle<Node> joinListView_;
};

/// The guilds that have applied for the siege, the own one in green.
class JoinListView : public BaseLayer {
public:
    JoinListView() : BaseLayer({.touches = Touches::Inside}) {}

    void updateJoinList(std::vector<SiegeFamilyEntry> list);

protected:
    void build() override;

private:
    std::vector<SiegeFamilyEntry> list_;
};
