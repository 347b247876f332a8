#pragma once

#include <map>
#include <optional>

#include "features/mainScreen/MainUIParts.h"
#include "ui/windows/BaseLayer.h"

class UIButton;
struct LeftIconChange;
struct LeftIconEntry;

/// The strip above the chat box: one bobbing icon for each push of the model.
class MainUIPushView : public PushStripPart {
public:
    MainUIPushView();

    /// The icons and what stands on them (the full bag's pointer); its own box while it shows none.
    Rect drawnBox() const override;
    void fitInto(std::vector<Size> rooms) override;

protected:
    void build() override;

private:
    void updateView();
    /// Places the icons of the pushes shown in the rooms, and fits its box to them.
    void layOut();
    UIButton& createIcon(int type);
    UIButton* iconOf(int type) const;
    void click(int type);
    void onMapChangedHandler();
    void showAnimationDelay(int type);
    void showAnimation(int type);
    void updateGodIcon();

    Handle<Node> iconLayer_;
    std::map<int, Handle<UIButton>> icons_;  ///< by push type; each bobs inside a slot of its own
    std::vector<int> shown_;                 ///< the types shown, in their order
    std::vector<Size> rooms_;                ///< where its home lets it lay them out
    bool isShowEff_ = false;                 ///< a fly-in is owed for the next arrival in the main city
    std::optional<int> owedFlight_;          ///< the type whose fly-in waits for the strip to be shown
    std::optional<int64_t> lastGodClick_;
};

/// The buttons beside the quest tracker: the left entries of the icon table whose switch is on.
class MainUIActPushView : public BaseLayer {
public:
    MainUIActPushView();

protected:
    void build() override;

private:
    void updateView();
    void addButton(const LeftIconEntry& entry, int index);
    void updateNotice(const LeftIconEntry& entry);

    std::vector<const LeftIconEntry*> shown_;
};
