#pragma once

#include "ui/windows/BasePanel.h"

struct BossFrameOptions {
    /// Lengthens the background downwards.
    float pad = 0;
    /// Its leaving does not bring other side panels back in.
    bool isLastDaBao = true;
};

/// The frame of the side panel on a boss map: a title, and an arrow that shrinks it away.
class BossBaseView : public BaseLayer {
public:
    explicit BossBaseView(const BossFrameOptions& options = {});

    void setTitleSpr(const std::string& title);
    void moveAction(bool show);
    void setLayerVisible(bool shown) { setVisible(shown); }

protected:
    void beforeBuild() override;
    /// Whether it may come back when the main screen hands over the left edge.
    virtual bool hasContent() const { return true; }

private:
    float pad_;
    Handle<Label> title_;
    /// Where its opener put it.
    std::optional<Vec2> home_;
};
