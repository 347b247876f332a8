#pragma once

#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

class EditBox;
class UIButton;
namespace moxproto {
class m_kefu_info_toc;
}

/// The phone verification: the reward in advance, the number and code boxes until a number is bound, then two empty
/// frames. Only its own close button closes it, and the back key, which does what that button does.
class CollectInfoView : public BasePanel {
public:
    CollectInfoView();
    ~CollectInfoView() override;

    void updateView(const moxproto::m_kefu_info_toc& reply);
    /// Starts the cool-down of the get-code button from the model's end time, capped at a minute.
    void updateCodeView();
    /// After a failed verification: the code box empties and a new code may be asked for at once.
    void resetEditBox();

protected:
    void build() override;
    void onCloseClickedHandler() override {}
    bool closeByBackKey() override;

private:
    void showBoxes();
    void showFrames();
    void idleCodeButton();
    void getCode();
    void submit();
    UIButton& codeButton();
    EditBox* phoneBox();
    EditBox* codeBox();
    void removeNamed(const char* name);

    Deadline cdTimer_;
    int replies_ = 0;
};
