#pragma once

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/items/GoodsModel.h"

struct GoodsItemOptions {
    bool clickEnable = false;
    bool isShowNum = false;
    bool ignoreZero = false;  ///< shows a count of 0 or 1 too
    bool dragEnable = false;
    /// Runs on a tap, in place of the item's tip.
    std::function<void(const GoodsPtr&)> clickCallback;
    bool notShowEff = false;
    bool notRunScale = false;  ///< does not shrink while pressed
    std::string bgImgPath = "#common/goodsBj.png";
    float scale = 1;
    bool ishidebg = false;
};

/// Draws an item anywhere in the client: picture, quality frame and glow, count and marks. It follows its model's
/// record, is anchored at its centre, and needs no special care inside a list.
class GoodsItem : public Node {
public:
    static constexpr float SIZE = 80;
    /// The font size of its count.
    static constexpr int COUNT_SIZE = 20;
    /// The name of its count's label.
    static constexpr char COUNT_TAG[] = "goodsCount";

    /// Without a model it shows an empty cell.
    explicit GoodsItem(GoodsPtr model = nullptr, GoodsItemOptions options = {});
    /// Says which pictures of the shared atlas a cell shows grey, its backgrounds and quality frames: goods that
    /// cannot be had (`PanelsAhead::showsSharedGrey`). Once, as the client starts.
    static void declareShownGrey();

    /// Null is ignored.
    void setModel(GoodsPtr model);
    const GoodsPtr& getModel() const { return model_; }
    /// Shows a reward or a cost.
    void setItem(const config::Item& item) { setModel(GoodsModel::create(item)); }

    void setClickCallback(std::function<void(const GoodsPtr&)> callback) {
        options_.clickCallback = std::move(callback);
    }
    /// Hears a finger come down on the icon (true) and leave it (false), before any tap is reported.
    void setPressCallback(std::function<void(bool pressed)> callback) { onPress_ = std::move(callback); }
    /// Of the item's picture alone, 0 to 255.
    void setPictureOpacity(int opacity) { img_.setOpacity(opacity); }
    /// Runs first on every change of the record.
    void setGoodsModelHandlerCallBack(std::function<void()> callback) { onRecordChange_ = std::move(callback); }
    void setClickEnable(bool enabled, bool alsoGrey = false);
    void setNotShowEff(bool hidden);
    /// Greys picture, background and frame until the next redraw.
    void setGrey(bool grey = true);
    /// Shows the class mark also for the player's own class.
    void forceShowCategory();

    /// Shows another number than the record's, if the icon shows counts at all.
    void setItemNum(int64_t count);
    /// Any words in the count's place, such as "3/5".
    void setNumText(const std::string& text, Color color = {});
    /// 12300 as "1.23万".
    static std::string formatNum(int64_t number);
    /// The count of so many goods as a cell draws it, made aside for `ui::prepareTextsAhead`.
    static std::unique_ptr<Node> newCountAside(int64_t count);

    void showUpRocket(bool shown);
    /// A frame around the icon, one inside it, and one over all its marks.
    void showSelectEff(bool shown);
    void showSelGoodItemSpr(bool shown, std::string_view picture = "#common/goodsBjSelected.png");
    /// Takes away the "已穿戴" tag.
    void removeMoyinSpr();

protected:
    void build() override;
    void onEnter() override;
    void onExit() override;

    /// Redraws everything.
    virtual void createAndRemove();
    virtual void goodsModelHandler(const GoodsRecord& now, const GoodsRecord& before, bool force);
    virtual void clickedHandler();
    /// Empty draws no item.
    virtual std::string getImgPath() const { return model_->getImgPath(); }

    void refreshCount();
    /// Adds or removes a picture that is known by `name`.
    void showBadge(const char* name, bool shown, std::string_view picture, Vec2 position, int zOrder);

    GoodsItemOptions options_;

private:
    void follow();
    void refreshQualityFrame();
    void refreshMarks();
    /// Shrinks the count to the room that the marks at the icon's foot leave it.
    void fitCount();
    bool press(const Touch& touch);
    void startDrag();
    void moveFinger(const Touch& touch);
    void release(const Touch& touch);
    /// True when a drag was running.
    bool endPress();

    GoodsPtr model_;
    Subscription following_;
    std::function<void()> onRecordChange_;
    std::function<void(bool pressed)> onPress_;
    Sprite& bg_;
    Sprite& frame_;
    Sprite& img_;
    Handle<Node> effects_;
    Handle<Node> marks_;
    Handle<Label> numLabel_;
    Handle<Node> dragged_;
    /// The record last drawn, to notice what changed while the icon was off screen.
    RecordPtr drawn_;
    Vec2 pressedAt_;
    Vec2 finger_;
    /// The scale to return to, while a press has changed it.
    std::optional<float> restScale_;
    bool forceShowCategory_ = false;
};
