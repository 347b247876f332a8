#pragma once

#include <array>
#include <set>

#include "config/codes/ThunderKinds.h"
#include "ui/windows/BaseLayer.h"

class Sprite;
class UIButton;

/// The card flop "翻牌寻宝": fifteen cards that show the dealt rewards face up, are shuffled face down when a game
/// starts, and are opened one at a time or all at once for diamonds. What lies where is the server's.
class RizAvoFlopSearchView : public BaseLayer {
public:
    static constexpr int CARDS = THUNDER_CARDS;

protected:
    void build() override;

private:
    enum class Mode { Single, OneKey };
    /// What the start button does.
    enum StartMode { START = 1, NEW_BOARD = 2 };

    void drawBoard();
    void drawControls();
    void layBacks();
    void showBack(int position);
    void showFace(int position, int64_t reward);
    void turn(int position, int64_t reward, std::function<void()> atHalf = {});
    void tapCard(int position);
    void tapStart();
    void tapOneKey();
    void opened();
    void reset();
    void shuffle();
    void setStart(std::string caption, StartMode mode, bool shown);
    /// The cost of the card after `count` opened ones; 0 past the last row.
    int64_t costAfter(int64_t count) const;
    bool isOpen(int position) const;

    std::array<Handle<Sprite>, CARDS> cards_;
    std::array<Handle<Node>, CARDS> icons_;
    std::array<Vec2, CARDS> places_{};
    Handle<UIButton> start_, oneKey_;
    StartMode startMode_ = START;
    bool lock_ = false;
    Mode mode_ = Mode::Single;
    int chosen_ = 0;
    std::set<int> chosenAll_;
    bool shuffled_ = false;
};
