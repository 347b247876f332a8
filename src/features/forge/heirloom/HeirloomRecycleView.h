#pragma once

#include <map>

#include "runtime/time/TimerManager.h"
#include "tables/cfg_equip_heirloom_recycle.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BaseLayer.h"

class TabHost;
struct OpenCloseRequest;

/// The recycle tab: a tab for each recycle kind, `tindex` of the open request naming the first shown.
class HeirloomRecycleview : public BaseLayer {
public:
    explicit HeirloomRecycleview(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    int selectIndex_ = 1;
    TabHost* tabs_ = nullptr;
};

/// One recycle kind: its pieces, those the bag holds first, what each yields, and the buttons that break the chosen
/// piece down, one or all.
class HeirloomRecycleSubview : public BaseLayer {
public:
    using Row = gameconfig::cfg_equip_heirloom_recycleRow;

    explicit HeirloomRecycleSubview(int64_t kindId);

    /// Sorts, keeps or moves the selection, refills the list and the chosen piece.
    void updateTable();

protected:
    void build() override;

private:
    void updateContent();
    void fillEntry(TableCell& cell, const Row& row) const;
    void recycle(bool all);
    void requestUpdate();

    std::vector<Row> configs_;
    int64_t selectTypeId_ = 0;
    ListView<Row>* list_ = nullptr;
    Timer refresh_;
};
