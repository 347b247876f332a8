#pragma once

#include "features/bosses/BossHallPages.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/BasePanel.h"

class TabHost;

/// A boss panel: it frames the tabs that the features add (BossHallPages), builds the selected one with the options
/// it was opened with, and shows a red dot on each tab that asks for one.
class BossHallPanel : public BasePanel {
public:
    BossHallPanel(BossHall hall, const char* title, TabStyle style, const OpenCloseRequest& request);

    /// Asks for the glyphs of the title and the tabs that a panel of these shows, while an opener of it is on screen
    /// (`ui::readsAhead`); again only once the glyphs start afresh.
    static void prepareTextsAhead(BossHall hall, const char* title, TabStyle style);

    int getIndex() const { return index_; }
    /// The page of the selected tab.
    Node* getCurrView() const;

protected:
    void build() override;

private:
    std::unique_ptr<Node> buildPage(int tab);

    BossHall hall_;
    const char* title_;
    TabStyle style_;
    int index_;
    bool needGuide_;
    int64_t offerbossid_;
    TabHost* tabs_ = nullptr;
};

/// The all-bosses panel, "勇夺BOSS": the creation-god bosses, the rare bosses and the boss score.
class BossAllPanel : public BossHallPanel {
public:
    explicit BossAllPanel(const OpenCloseRequest& request)
        : BossHallPanel(BossHall::All, TITLE, ui::SIDE_TABS, request) {}

    static void prepareTextsAhead() { BossHallPanel::prepareTextsAhead(BossHall::All, TITLE, ui::SIDE_TABS); }

private:
    static constexpr const char* TITLE = "勇夺BOSS";
};

/// The boss instance panel, "勇 夺 BOSS": the high-explosive bosses, the boss score, and the personal, prerogative,
/// rebirth, field and team bosses and where the bosses stand.
class BossFBView : public BossHallPanel {
public:
    explicit BossFBView(const OpenCloseRequest& request) : BossHallPanel(BossHall::Instance, TITLE, TABS, request) {}

    static void prepareTextsAhead() { BossHallPanel::prepareTextsAhead(BossHall::Instance, TITLE, TABS); }

private:
    static constexpr const char* TITLE = "勇 夺 BOSS";
    /// Its eight tabs fit across the page only narrower than the style's, and their captions within them only a size
    /// smaller.
    static constexpr TabStyle TABS = [] {
        TabStyle style = ui::TOP_TABS;
        style.size.width = 110;
        style.fontSize = 20;
        return style;
    }();
};
