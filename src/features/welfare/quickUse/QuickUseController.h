#pragma once

#include <map>

#include "game/items/GoodsModel.h"
#include "runtime/Controller.h"
#include "ui/basics/Nodes.h"

class LvDrugAutoComposePanel;
class QuickUsePanel;
class ZhaoHuanCollView;

/// The prompts of the bottom-right corner: the quick use of a newly arrived item, one a goods id, and the level
/// potions' auto-compose; and the summons box of a call for support.
class QuickUseController : public Controller<QuickUseController> {
public:
    void init();

    void openCloseQuickUsePanel(const GoodsPtr& goods);
    /// Closes every prompt, without the queue: after the bag was tidied.
    void clearQuickUsePanel();
    void openCloseAutoComposeLvdrugPanel();

    /// The skill bar's red dot is asked again when a skill book arrives.
    static void isSkillBook(const GoodsModel& goods);
    /// No prompt comes while the player infuses a piece or watches a draw turn: it would cover the draw, or use
    /// the prize or the piece being worked on.
    static bool isHeldBack();

    /// Where the prompts stand: their bottom-right corner.
    static Vec2 cornerPoint();

private:
    /// Hidden while the function menu is unfolded over their corner, shown again when it folds.
    void showOrHidePrompts();
    /// An open chat window stays in front of the prompts, since their corner holds its send button and the player is
    /// typing there: they stand beneath it together, the newest on top, and are at hand once it closes.
    void keepChatInFront();

    std::map<int64_t, Handle<QuickUsePanel>> prompts_;
    Handle<LvDrugAutoComposePanel> compose_;
    /// The box of the latest call of each kind: a newer call takes the older one's place.
    std::map<int, Handle<ZhaoHuanCollView>> calls_;
};
