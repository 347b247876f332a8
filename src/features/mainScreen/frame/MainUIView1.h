#pragma once

#include "features/mainScreen/MainUIFrame.h"
#include "features/mainScreen/frame/TargetMarker.h"

class MainUIFuncView1;

/// The main screen of a review server, arranged by the server's switches. No state moves or hides a part.
class MainUIView1 : public MainUIFrame {
public:
    explicit MainUIView1(MainUIOptions options = {});

    ScreenButton getFuncViewBtnByIndex(int index);

protected:
    void addOwnParts() override;
    void onStateChanged() override;
    void onRefitted() override;
    bool sharesPlaceWithIcons() const override { return false; }
    Node* findFuncButton(const std::string& key) override;

private:
    bool mirrored_ = false;
    int skillLayout_ = 1;
    Vec2 chatOffset_{88, 130};
    TargetMarker marker_{{.highlightsElement = false}};
    Handle<MainUIFuncView1> funcView_;
};
