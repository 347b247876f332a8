#pragma once

#include "ui/lists/TableView.h"

/// Lists the players and monsters that the role can attack nearby, and the blacklisted roles that it can fly to.
class SelectTargetLayer : public BaseLayer {
public:
    SelectTargetLayer() : BaseLayer({.touches = Touches::Inside}) {}

    struct Row {
        int elementType = 0;
        int64_t id = 0;
        std::string name;
        bool blacklisted = false;

        bool operator==(const Row&) const = default;
    };

protected:
    void build() override;

private:
    enum Tab { PLAYERS = 1, MONSTERS = 2 };

    std::vector<Row> readRows() const;
    void showTab(int tab);
    void refreshSoon(Tab tab);

    int nowindex_ = PLAYERS;
    /// The model may still hold the answer to an earlier search.
    bool hasBlacklist_ = false;
    Timer pendingRefresh_;
    Handle<ListView<Row>> list_;
};
