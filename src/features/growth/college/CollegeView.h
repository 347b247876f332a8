#pragma once

#include <optional>

#include "features/growth/college/CollegeModel.h"
#include "ui/windows/BasePanel.h"

class TableCell;
class TableView;

/// The college window: the four lines in a list with their stages, stars and red dots; the chosen line's step, the
/// attributes it gives and the next step's, its stars, essence and costs, and the buttons that cultivate it or buy
/// its fragments. After a raise it moves on to the next line that can be raised, or points at the close button.
class CollegeView : public BasePanel {
public:
    explicit CollegeView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void fillRow(TableCell& cell, int position);
    void select(int position);
    void updateContentView();
    void showAttrs(std::string_view box, const gameconfig::schoolRow& row, bool shown, Color color);
    void showButtons(bool atTop, bool enabled);
    void showGuide();
    void cultivate();
    void buyFragments();
    void refresh();

    int index_ = 1;
    std::optional<int64_t> m_nKind;
    std::optional<gameconfig::schoolRow> m_nCurConfig;
    int64_t m_nGoodsId = 0;
    bool isLastNotice = false;
    bool isOperate = false;
    bool isGuideUpgradeBtn = false;
    TableView* list_ = nullptr;
};
