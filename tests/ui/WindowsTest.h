#pragma once

#include "engine/SpriteFrameCache.h"
#include "ui/WidgetTest.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/BasePanel.h"
#include "ui/windows/PanelOpener.h"

/// The windows' tests and the tests of the pictures decoded ahead for them share this fixture and its panels.
namespace windowsTest {

inline constexpr EventType EVENT = EventType::OPEN_CLOSE_BAG_VIEW;
inline constexpr char ATLAS[] = "allPlist/expression.plist";

class SampleView : public BasePanel {
public:
    explicit SampleView(const OpenCloseRequest& request) : index_(request.index.value_or(0)) {}

private:
    void build() override {
        setTitleTxt("第" + std::to_string(index_));
        if (index_ < 0) close();
    }

    int index_;
};

/// A window off the panel stack that takes every touch of the screen.
class ModalView : public BaseLayer {
public:
    explicit ModalView(const OpenCloseRequest&) : BaseLayer({.touches = Touches::Everywhere}) {}

private:
    void build() override { setContentSize({100, 100}); }
};

/// Has no features, so that their panels and listeners stay out of the way.
class Windows : public WidgetTest {
protected:
    void SetUp() override { boot(); }
    static bool atlasLoaded() { return SpriteFrameCache::getInstance().isLoaded(ATLAS); }
    static float toastHeight(int which) { return find("toast", which)->getPositionY(); }

    PanelOpener<SampleView> opener;
};

}  // namespace windowsTest
