#pragma once

#include <cstdint>

#include "ui/windows/BasePanel.h"

/// Raises the guild's level from its funds.
class FamilyLevelUpView : public BasePanel {
public:
    FamilyLevelUpView(int64_t level, int64_t money);

private:
    void build() override;
    void showLines();
    void levelUp();

    int64_t level_ = 1;
    int64_t money_ = 0;
};

/// Makes the leader rename a guild whose name two guilds took when their servers merged. It cannot be dismissed.
class FamilyRenameView : public BasePanel {
public:
    FamilyRenameView() : BasePanel({.style = 2}) {}

private:
    void build() override;
    void onCloseClickedHandler() override;
    void confirm();
};

/// Edits the guild's public notice and its members' notice.
class FamilyNoticeView : public BasePanel {
public:
    FamilyNoticeView() : BasePanel({.style = 2}) {}

private:
    void build() override;
    void showSection(const std::string& name, const std::string& notice);
    void typed(const std::string& name, bool isPublic);
};

/// Donates diamonds for contribution and guild funds.
class FamilyDonateView : public BasePanel {
public:
    FamilyDonateView() : BasePanel({.style = 2}) {}

private:
    void build() override;
    void pick();
    void donate() const;

    int choice_ = 0;
};

/// Trades the own contribution for ingots.
class FamilyExchangeView : public BasePanel {
public:
    /// Shows the contribution that the own member record holds now.
    FamilyExchangeView();

private:
    void build() override;
    void exchange();

    int64_t contribution_ = 0;
};
