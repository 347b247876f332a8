#pragma once

#include "features/guild/family/FamilyModel.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BasePanel.h"

/// The guilds of the server, page by page: a role without a guild applies to one or founds its own, and a guild's
/// leader or deputy declares war on another.
class FamilyListView : public BasePanel {
public:
    explicit FamilyListView(const OpenCloseRequest& request = {});

private:
    void build() override;
    void onListReply();
    void redraw();
    void fillRow(TableCell& cell, const FamilyListEntry& entry, int row);
    void pressRow(int row);
    void turnPage(int step);
    void createFamily();
    /// The button that joins a faction, or the role's faction once it has one.
    void showFaction();
    void joinFaction();
    /// At most one guide finger stands; none with an empty text.
    void pointAt(Node* target, const std::string& say, float above = 0);
    /// The arrow on the next-page button points a little above its middle.
    static constexpr float NEXT_PAGE_ARROW_ABOVE = 10;
    /// The arrow on a row's apply button, at its right end. Its bubble keeps clear of the words and buttons of the rows
    /// in sight, of the buttons below them and of the close button, which the screen's room does not know of by itself.
    void pointAtRow(Node& button);
    void followRowButton();
    void listRowWords(std::vector<Rect>& rects);
    static constexpr const char* ROW_WORDS[] = {"rank", "faction", "name", "owner", "level", "members", "op"};
    static constexpr const char* FOOT[] = {"factionCaption", "factionName", "faction", "prev",
                                           "pages",          "next",        "create"};
    void placeGuide();

    int page_ = 1;
    int totalPages_ = 1;
    /// The own role leads its guild or is its deputy, as when the list opened.
    bool isManager_ = false;
    /// The row that the guide points at, and whether the finger has ever stood over the table.
    std::optional<int> guideRow_;
    bool guidedTable_ = false;
    Handle<Node> guide_;
    Handle<Node> guideButton_;  ///< the apply button that the arrow on the table points at
    Handle<ListView<FamilyListEntry>> table_;
};

/// The dialog that founds a guild.
class FamilyCreateView : public BasePanel {
public:
    FamilyCreateView() : BasePanel({.style = 2}) {}

private:
    void build() override;
    void confirm();
};
