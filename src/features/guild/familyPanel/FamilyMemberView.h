#pragma once

#include <optional>

#include "features/guild/family/FamilyRecords.h"
#include "game/widgets/PlayerMenu.h"
#include "proto/family.pb.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BaseLayer.h"

/// The second tab of the guild panel: the members with their posts and whether they are online, a menu of what the
/// own post may do to a touched member, and at the foot the guild list, leaving, recruiting and expelling.
class FamilyMemberView : public BaseLayer {
public:
    FamilyMemberView() : BaseLayer({.layout = "FamilyMemberView"}) {}

    /// How long ago a member was last seen: "在线", or a count of minutes, hours, days or months.
    static std::string stateText(const FamilyMemberRecord& member, int64_t now);

private:
    void build() override;
    std::vector<FamilyMemberRecord> shown() const;
    void redraw();
    void fillRow(TableCell& cell, const FamilyMemberRecord& member);
    void touchRow(const FamilyMemberRecord& member);
    /// The menu of what may be done to the member of the selected row, beside that row.
    void showMenu(const OtherRole& role, std::vector<PlayerAction> actions);
    void recruit();
    void expelSelected();

    bool onlineOnly_ = false;
    std::optional<int64_t> coolingUntil_;
    Handle<ListView<FamilyMemberRecord>> table_;
};

/// The expulsion of a member: refused for oneself and for the leader and deputy, else confirmed.
void expelFamilyMember(const FamilyMemberRecord& member);
