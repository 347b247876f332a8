#pragma once

#include "game/items/GoodsModel.h"
#include "proto/item.pb.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"

class NumberSelect;

/// The box in the bottom-right corner that offers a newly arrived item to wear or use at once, and below a level
/// uses it by itself at the end of a count-down. One a goods id.
class QuickUsePanel : public BaseLayer {
public:
    /// Style 2 uses the item at the end of the count-down whether or not the bag still holds it.
    enum Style { STYLE_OFFER = 1, STYLE_USE = 2 };

    explicit QuickUsePanel(GoodsPtr goods);

    int64_t goodsId() const { return goodsId_; }
    /// While the player types a count, the prompt stays and new requests for its item wait.
    bool isEditing() const { return editing_; }
    /// Closes and brings the next waiting request up.
    void closeStep();
    /// Closes without the queue.
    void justClose();

protected:
    void build() override;

private:
    void updateView();
    void startCountDown();
    void use();

    GoodsPtr goods_;
    int64_t goodsId_ = 0;
    Style style_ = STYLE_OFFER;
    bool flies_ = false;
    bool editing_ = false;
    int64_t count_ = 1;
    Deadline countDown_;
    NumberSelect* select_ = nullptr;
};

/// Offers to compose as many level potions as the bag's materials allow and the role can still use.
class LvDrugAutoComposePanel : public BaseLayer {
public:
    LvDrugAutoComposePanel() : BaseLayer({.layout = "LvDrugAutoComposePanel"}) {}

    /// Recomputes the potion and its count, and closes when there is nothing to compose.
    void refreshOffer();

    /// The potion's recipe and how many of it to compose now; none when there is nothing.
    struct Offer {
        int64_t recipeId = 0;
        int64_t potion = 0;
        int64_t count = 0;
    };
    static std::optional<Offer> offer();

protected:
    void build() override;

private:
    Offer offer_;
};

/// Asks whether to go to a team-mate or guild member who called for support, while the call lasts.
class ZhaoHuanCollView : public BaseLayer {
public:
    explicit ZhaoHuanCollView(const moxproto::m_role2_call_toc& call)
        : BaseLayer({.layout = "ZhaoHuanCollView", .touches = Touches::Everywhere}), call_(call) {}

protected:
    void build() override;

private:
    /// The push of the call on the main screen.
    int pushKind() const;
    void end();

    moxproto::m_role2_call_toc call_;
    Deadline timeout_;
};
