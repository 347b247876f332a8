#pragma once

#include <string>
#include <vector>

#include "ui/windows/BaseLayer.h"

struct WindowOptions {
    /// 1 is the full window, 960 x 600; 2 to 6 are dialogs, which need a size here or in their layout file.
    int style = 1;
    Size size;
    std::string bgImg;   ///< a picture that fills the inside
    std::string layout;  ///< empty: the name of the class
    bool closeButton = true;
    /// Dims the screen and takes the touches beside the window too.
    bool modal = true;
    bool closesOnOutsideTap = false;
};

/// A window: frame, title and close button. Content belongs within `getInnerRect`.
class BasePanel : public BaseLayer {
public:
    explicit BasePanel(const WindowOptions& options = {});

    /// The pictures of the atlas that every panel shares that a window of this style draws: its frame, its title's bar
    /// and its close button's faces.
    static std::vector<std::string> sharedPicturesOf(int style);

    void setTitleTxt(std::string text, int fontSize = 26);
    /// A picture as the title.
    void setTitleLabel(std::string_view picture);
    UIButton& getCloseBtn() { return closeBtn_; }
    /// 16 from the edges and 56 from the top.
    Rect getInnerRect() const;
    bool closeByBackKey() override {
        onCloseClickedHandler();
        return true;
    }
    /// Of style 1: while another such panel over it on the stack covers its frame, it is hidden (`CoveredPanels`).
    bool fillsTheWindow() const { return fillsTheWindow_; }

protected:
    /// What the close button does; `close` unless it is overridden.
    virtual void onCloseClickedHandler() { close(); }
    void onResize() override;
    void onTouchEnded(const Touch& touch) override;

private:
    NineSlice& frame_;
    Sprite& background_;
    Sprite& titleBar_;
    Label& titleLabel_;
    Sprite& titlePicture_;
    UIButton& closeBtn_;
    bool closesOnOutsideTap_;
    bool fillsTheWindow_;
};
