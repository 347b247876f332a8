#pragma once

#include "features/marriage/marriage/MarriageEvents.h"
#include "ui/windows/BaseLayer.h"

class EditBox;
class MultiLabel;

/// Writes the oath and proposes, publicly or quietly, at a price in diamonds. The server picks who receives it.
class MarriageProposeView : public BaseLayer {
public:
    static constexpr int OATH_LIMIT = 33;

    MarriageProposeView() : BaseLayer({.touches = Touches::Everywhere}) {}

    /// The oath cut to its limit, as the label shows it.
    static std::string cutOath(const std::string& typed);

protected:
    void build() override;

private:
    void editOath(bool editing);
    void setOath(const std::string& typed);
    void propose(int kind);

    std::string oath_;
};

/// One proposal that has come: the oath and who swore it; it goes only by an answer.
class MarriageReceiveProposeView : public BaseLayer {
public:
    explicit MarriageReceiveProposeView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void answer(int op);

    moxproto::p_marriage_propose record_;
};

/// After a proposal has been accepted: the way to the flowers.
class MarriageProposeSuccView : public BaseLayer {
public:
    MarriageProposeSuccView() : BaseLayer({.touches = Touches::Everywhere}) {}

protected:
    void build() override;
};
