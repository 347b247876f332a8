#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_shop_items_toc;
class m_shenqi_info_toc;
}  // namespace moxproto

/// One pack of a discount shop as the server listed it.
struct DiscountEntry {
    int64_t goodsId = 0;
    int64_t count = 0;        ///< stock left to the role
    int64_t secondsLeft = 0;  ///< until the stock is renewed
};

/// A shop whose discounted goods a pop-up sells, with the `type` that opens that pop-up.
struct DiscountPopUp {
    int64_t type = 0;
    int64_t shopId = 0;
    const char* title = "";
};

/// The divine artifact: the stage and reinforcement level that the server reports, whether either can go on, the
/// discount shops that other growth lines send the player to, and its instances.
class ShenQiModel : public BaseModel, public Singleton<ShenQiModel> {
public:
    /// The soul bead's discount packs.
    static constexpr int64_t SOUL_BEAD_DISCOUNT_SHOP = 8014;
    /// The highest stage and reinforcement level.
    static constexpr int64_t MAX_STAGE = 5, MAX_REINFORCE = 20;

    /// The snowman's shop, sold from its panel's own pop-up.
    static constexpr int64_t SNOWMAN_QUICK_SHOP = 8018;
    /// The shops whose listings are kept: those of the discount pop-ups and the snowman's.
    static std::vector<int64_t> keptShops();

    static std::optional<DiscountPopUp> discountShopOf(int64_t type);

    /// In the server's order; empty before the shop was listed and for a shop that sells nothing.
    const std::vector<DiscountEntry>& getDiscountDataByShopId(int64_t shopId) const;
    /// The same listing, for the pop-ups that sell a shop's goods one at a time.
    const std::vector<DiscountEntry>& getQuickShopData(int64_t shopId) const { return getDiscountDataByShopId(shopId); }
    /// Whether one of the shop's packs is still in stock.
    bool hasDiscountOnOffer(int64_t shopId) const;

    /// Keeps the shop's listing in place of the one before. Lists that do not pair goods with stock are cut to the
    /// pairs they hold.
    void setDiscountData(const moxproto::m_shop_items_toc& reply);
    /// Emitted with the shop's id after each listing.
    Signal<int64_t> quickShopDataUpdate;

    /// The weapon's stage, 0 before the first: the tier that the recharge competitions compare.
    int64_t getJieWeiLevel() const { return stage_; }
    int64_t getReinforceLevel() const { return reinforce_; }
    /// Values outside their range are held to it.
    void setInfo(const moxproto::m_shenqi_info_toc& info);
    /// Emitted when the stage or the reinforcement level changed.
    Signal<> shenqi_upgrade;

    /// Whether the bag and purse allow the next stage or the next reinforcement level now.
    bool getNotice() const;

    /// On one of the artifact's instance maps.
    static bool isInMap(int64_t mapId);
    static bool isInMap();

private:
    bool canRaiseStage() const;
    bool canReinforce() const;

    std::map<int64_t, std::vector<DiscountEntry>> byShop_;
    int64_t stage_ = 0;
    int64_t reinforce_ = 0;
};
