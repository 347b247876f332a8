#pragma once

#include "ui/windows/BaseLayer.h"

class EditBox;

/// The gift-code page: a box for the code and the redeem button. It is the welfare hall's tab, and the same page
/// serves as a panel of its own.
class ActCodeView : public BaseLayer {
public:
    ActCodeView();

protected:
    void build() override;

private:
    void redeem();

    /// Without its pictures the page stays blank.
    bool hasAtlas_ = false;
    Handle<EditBox> box_;
};
