#pragma once

#include "tables/npcLevelMap.h"
#include "ui/windows/BasePanel.h"

class CheckBox;

/// Base of the panels that lead into maps, built from the `npcLevelMap` row of the request's NPC.
class NpcEntryView : public BasePanel {
public:
    explicit NpcEntryView(const OpenCloseRequest& request, std::string layout = {});

    static bool isListed(const OpenCloseRequest& request);

protected:
    /// The row's maps that this client knows.
    std::vector<int64_t> maps() const;
    void placeEnterButton(std::function<void()> onClick);
    void enter(int64_t mapId);
    void enterOnlyMap();

    gameconfig::npcLevelMapRow row_;
};

/// Several maps, each from its own level.
class LevelMapEnterView : public NpcEntryView {
public:
    using NpcEntryView::NpcEntryView;

private:
    void build() override;
    void enterIfOldEnough(int64_t mapId);
};

/// One map.
class SuperRmbEnterView : public NpcEntryView {
public:
    using NpcEntryView::NpcEntryView;

private:
    void build() override;
};

/// One map and what it yields.
class ItemShowEnterView : public NpcEntryView {
public:
    explicit ItemShowEnterView(const OpenCloseRequest& request) : NpcEntryView(request, "ItemShowEnterView") {}

private:
    void build() override;
    virtual void onEnterClicked() { enterOnlyMap(); }
};

/// The same for an activity's instance, which can be joined only while it runs.
class ShiWangDianNpcView : public ItemShowEnterView {
public:
    using ItemShowEnterView::ItemShowEnterView;

private:
    void onEnterClicked() override;
};

/// A choice among maps that ask more and more of one thing; the best within reach is preselected.
class ZhuanShengNpcView : public NpcEntryView {
public:
    using NpcEntryView::NpcEntryView;

private:
    void build() override;
    void placeChoices();
    void choose(size_t choice);
    void showChoice();

    std::vector<int64_t> maps_;
    std::vector<CheckBox*> boxes_;
    std::optional<size_t> chosen_;
};

/// An NPC's long text.
class JiaoZhuNpcView : public BasePanel {
public:
    explicit JiaoZhuNpcView(const OpenCloseRequest& request);

    static bool isKnown(const OpenCloseRequest& request);

private:
    void build() override;

    int64_t npcId_;
};
