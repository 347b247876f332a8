#pragma once

#include "game/items/BagModel.h"
#include "runtime/Controller.h"
#include "tables/shop2.h"

/// What the bag does by itself as its contents change: it offers new items for quick use, keeps the main screen's
/// pushes and the bag button's dot up to date, and buys, recycles and composes for players with those privileges.
class BagReactions : public Controller<BagReactions> {
public:
    void init();

    /// Uses the goods at once or offers them for quick use, if they call for either.
    static void checkAutoTip(const RecordPtr& record, GoodsChange change = {});
    static void autoRecyleEquip();
    static void autoComposeEquip();
    /// Whether the bag holds something to wear that beats what is worn.
    static bool isNotice();
    /// `currency` is that of a shop row.
    static bool getHasMoney(int64_t currency, int64_t amount);

    // Offers that came while the quick-use panel was in use; it takes the first when it closes.
    void addnewNeedShowGoods(GoodsPtr goods) { newNeedShowGoods_.push_back(std::move(goods)); }
    const GoodsList& getnewNeedShowGoods() const { return newNeedShowGoods_; }
    /// `index` counts from 1.
    void removenewNeedShowGoods(int index);

private:
    /// One of the two automatic purchases.
    struct AutoBuy {
        Timer pending;
        bool shortageShown = false;
    };

    void updatePushes();
    static void updatePush_grid();
    static void updatePush_jingyanzhu();
    void updatePush_medicine();
    void updatePush_medicine2();
    void checkMedicine();
    void checkGinseng();
    static bool buy(AutoBuy& purchase, const gameconfig::shop2Row* goods, int64_t count);
    void makeRoomSoon();

    AutoBuy medicine_;
    AutoBuy ginseng_;
    Timer makingRoom_;
    GoodsList newNeedShowGoods_;
};
