#pragma once

#include "game/items/GoodsModel.h"
#include "ui/windows/BaseLayer.h"

class NoThroughLayer;

/// The album page: one artifact type with its full-level effect and where to get it, and the collection buff's
/// levels.
class AllHorcruxView : public BaseLayer {
public:
    /// The buff type of the collection buff.
    static constexpr int64_t COLLECTION_BUFF = 100001;
    /// The summoning stone that "魂器召唤石" shows.
    static constexpr int64_t SUMMONING_STONE = 27400002;
    static constexpr int LINKS_PER_LINE = 3;

    AllHorcruxView() : BaseLayer({.layout = "HorcruxView.album"}) {}

    void updateHorcruxInfo(int64_t typeId);

protected:
    void build() override;

private:
    void showCollection();
    void showBuffLinks(int64_t activeLevel);
    /// The level's tip beside `where` (in the world), where the player tapped its link.
    void showBuffTip(int level, Vec2 where);

    Handle<NoThroughLayer> buffTip_;
};

/// The number formed by the digits of a text, every other character dropped; 0 without digits.
int64_t horcruxDigitsOf(const std::string& text);
