#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/util/Rewards.h"
#include "tables/hefu_all.h"
#include "ui/windows/BasePanel.h"

/// The content of a merge activity's page, below its banner and rules. `updateView` redraws it from the model.
class MergePage : public BaseLayer {
public:
    using BaseLayer::BaseLayer;
    virtual void updateView() {}
};

/// One tab of the merge panel: the banner of the ladders, the rules, the days the activity has left and its page.
/// It asks for the activity's progress when it is shown.
class HeFuHuoDongTab : public BaseLayer {
public:
    explicit HeFuHuoDongTab(gameconfig::hefu_allRow row);
    /// A tab of a page that belongs to no activity of the table: no rules, no days and no progress to ask for.
    explicit HeFuHuoDongTab(std::unique_ptr<MergePage> (*makePage)());

    void updateView();

protected:
    void build() override;

private:
    std::optional<gameconfig::hefu_allRow> row_;
    std::unique_ptr<MergePage> (*makePage_)() = nullptr;
    Handle<MergePage> page_;
};

/// How a page looks beyond the merge panel's first atlas: the backdrop that only it shows, a picture of its own,
/// whether it draws from the panel's second atlas too, and the goods whose icons its first showing puts on the page.
struct MergePageLook {
    const char* backdrop = nullptr;
    bool secondAtlas = false;
    ItemList (*goods)() = nullptr;
};
/// What a page's first showing draws beyond the panel's first atlas: its own pictures (its backdrop, its ladder's
/// banner), whether it draws from the second atlas, and the goods' icons of its rewards.
struct MergePagePictures {
    std::vector<std::string> own;
    bool secondAtlas = false;
    std::vector<std::string> icons;
};
/// Those of the page of a merge activity type.
MergePagePictures mergePagePicturesOf(int64_t type);
/// The banner over a ladder's page (`hasMergeBanner`), a picture of its own.
std::string mergeBannerOf(int64_t type);
/// Those of the page that the request opens the panel at, today.
MergePagePictures mergePagePicturesAt(const OpenCloseRequest& request);

/// The pages that the merge panel offers after today's activities, while these run, with their tab titles.
struct MergeExtraPage {
    const char* label;
    std::unique_ptr<MergePage> (*make)();
    MergePageLook look;
};
std::vector<MergeExtraPage> mergeExtraPages();

/// The page of a merge activity type, or none for a type that shows its rules only.
std::unique_ptr<MergePage> newMergePage(int64_t type);
bool hasMergeBanner(int64_t type);
/// The goods' icons of `items`, each once, leaving out those that are an atlas's frames (the panel's rules name the
/// atlas): loose pictures, which a page's tab waits for unless they are decoded ahead.
std::vector<std::string> mergeIconsOf(const ItemList& items);
/// The goods that a ladder's page of `type` (the recharge, the treasure hunts, the consumption gifts and ranking)
/// shows: every rung's rewards, and the ranking's own reward for spending.
ItemList mergeLadderGoods(int64_t type);
/// The goods that the half-price advance offers before the server's reply: its stage now, or none.
ItemList mergeAdvanceGoods();
/// What the random bosses' page shows that they drop.
ItemList mergeRandomBossGoods();

/// The page of each type, made by the file that builds it.
std::unique_ptr<MergePage> newLeiChongYLView();
std::unique_ptr<MergePage> newBaoZangYLView();
std::unique_ptr<MergePage> newBaoZangDoubleView();
std::unique_ptr<MergePage> newChongZhiFanLiView();
std::unique_ptr<MergePage> newHeFeRechargeMultiView();
std::unique_ptr<MergePage> newJinJieView();
std::unique_ptr<MergePage> newZuanShiBOSSView();
std::unique_ptr<MergePage> newXianShiQGView();
std::unique_ptr<MergePage> newXiaoFeiSLView();
std::unique_ptr<MergePage> newXiaoFeiPHView();
std::unique_ptr<MergePage> newHefuNiepanBossView();
std::unique_ptr<MergePage> newHefuZhigouView();
std::unique_ptr<MergePage> newHefuExchangeView();
std::unique_ptr<MergePage> newHuangChengZbView();

/// The pages that no activity type opens: the daily recharge gift, the way to the merge bosses, the server-wide
/// hang-up and the random boss.
std::unique_ptr<MergePage> newChongZhiYouLiView();
std::unique_ptr<MergePage> newHeFuBossView();
std::unique_ptr<MergePage> newQuanFuSbView();
std::unique_ptr<MergePage> newRandbossView();
/// Whether the tables list the random bosses of a merged server.
bool isRandomBossListed();

/// What the royal city's button does: show the siege, or claim the castellan's reward.
enum class MergeCastellanMode { seeDesc = 1, fetchReward = 2 };

/// The key of the stage after `stage` of an advancement kind, in the advancement and item tables.
int64_t nextStageId(int64_t kind, int64_t stage);
/// The meridian's picture of a stage (1 for stages 1 to 8, ...) and which of its eight points are lit.
struct MeridianFigure {
    int64_t group = 1;
    std::vector<bool> lit;
};
MeridianFigure meridianFigureOf(int64_t stage, int64_t duan);
