#pragma once

#include "features/marriage/children/ChildrenEvents.h"
#include "ui/windows/BasePanel.h"

/// Four children who may be born; a paid refresh offers four others.
class ChildrenBornView : public BasePanel {
public:
    ChildrenBornView() : BasePanel({.style = 1}) {}
    /// Draws the candidates; after a paid refresh a high grade is celebrated.
    void updateView(bool refreshed);

protected:
    void build() override;

private:
    /// Marks the chosen cell, 1 to 4: the first after each drawing, else the one last tapped.
    void choose(int index);
};

/// The rules of birth.
class ChildrenBornDescView : public BasePanel {
public:
    ChildrenBornDescView() : BasePanel({.style = 2}) {}

protected:
    void build() override;
};

/// Boy or girl, and then the birth.
class ChildrenSexSelectView : public BasePanel {
public:
    explicit ChildrenSexSelectView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void choose(int sex);

    std::optional<moxproto::p_children_birth> candidate_;
    int sex_ = 1;
};

/// A new name for a child: the first is free.
class ChildrenChangeNameView : public BasePanel {
public:
    explicit ChildrenChangeNameView(const OpenCloseRequest& request);
    /// Builds the input once the price is known.
    void updateView(const moxproto::m_children_rename_open_toc& price);

protected:
    void build() override;

private:
    void confirm();

    moxproto::p_children child_;
    int64_t price_ = 0;
    int times_ = 0;
    std::string typed_;
};

/// Gives a child up for experience items, once the player has typed "确定".
class ChildrenDiscardView : public BasePanel {
public:
    static constexpr const char* CONSENT = "确定";

    explicit ChildrenDiscardView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void confirm() const;

    moxproto::p_children child_;
    std::string typed_;
};

/// Where a child's experience comes from.
class ChildrenGetItemView : public BasePanel {
public:
    ChildrenGetItemView() : BasePanel({.style = 2}) {}

protected:
    void build() override;
};
