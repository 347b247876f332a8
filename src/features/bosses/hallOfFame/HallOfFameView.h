#pragma once

#include <memory>
#include <optional>

#include "proto/halloffame_fb.pb.h"
#include "ui/windows/BasePanel.h"

class TableCell;
class TableView;

/// The trial's stage list: the ladder of stages climbing up on the left, two to a cell, each drawn by its boss and
/// grey beyond the current stage; on the right the stage last described, its record holder, its first-clear reward
/// and the challenge; and the role's blood line.
class HallOfFameView : public BasePanel {
public:
    /// The challenge button's caption, greyed once today's challenge is spent: named in the panel's rules, so that it
    /// is greyed ahead in a small copy and the panel does not wait for its whole atlas greyed.
    static constexpr const char* SPENT_CAPTION = "#hallOfFame/jrytz.png";
    /// The digits of the blood level, which the first page shows.
    static constexpr const char* LEVEL_DIGITS = "number/hallOfFame.png";

    HallOfFameView() : BasePanel({.style = 1}) {}

protected:
    void build() override;

private:
    void infoCame(const moxproto::m_halloffame_fb_info_toc& reply);
    void makeList(int64_t currentPlace);
    void updateItem(TableCell& cell, int index);
    void drawSlot(TableCell& cell, int slot, int64_t place);
    void itemClickedHandler(int64_t place);
    void updateRightInfo();
    void createEntryBtn();
    void showBloodLevel(int64_t level);
    void showGuide();
    /// The first place of a cell, from 0: the cell at the bottom holds places 1 and 2.
    int64_t getCurConfigFontIndex(int index) const { return (m_nMaxNum - index) * 2; }

    std::optional<moxproto::m_halloffame_fb_info_toc> _curData;
    int64_t m_nChallengeMaxMissId = 0;
    int m_nMaxNum = 0;
    int64_t m_nSelIndex = 0;
    TableView* list_ = nullptr;
};

/// The trial's page in the dominate panel: what it is, the challenges left, and the way into the stage list.
class HallOfFameEntry : public BaseLayer {
public:
    HallOfFameEntry() : BaseLayer({.touches = Touches::Inside}) {}
    static std::unique_ptr<Node> create() { return std::make_unique<HallOfFameEntry>(); }

protected:
    void build() override;
};
