#pragma once

#include <algorithm>
#include <functional>
#include <set>

#include "base/Singleton.h"
#include "game/items/BagCells.h"
#include "game/items/GoodsModel.h"

/// The circumstances under which a record reaches the bag.
struct GoodsChange {
    bool initial = false;    ///< it comes from a full list
    bool noCompare = false;  ///< offer equipment without comparing it with what is worn
    bool rearrange = false;  ///< a move or a tidy
    bool noGrowth = false;   ///< the stack has not grown
};

/// The player's main bag: its goods by id, by type and by cell, and a running total of each type.
class BagModel : public Owner, public BagCells, public Singleton<BagModel> {
public:
    BagModel();
    ~BagModel() override;

    using Filter = std::function<bool(const GoodsModel&)>;

    static constexpr int DEF_OPEN_NUM = 30;  ///< cells of a page
    static constexpr int MAX_PAGE_NUM = 10;
    static constexpr int PER_LINE_NUM = 10;
    static constexpr int BAG_MAX_GRID_NUM = DEF_OPEN_NUM * MAX_PAGE_NUM;
    /// Values of the item table's `type`.
    enum Classify { EQUIP_CLASSIFY = 1, PROP_CALSSIFY = 2 };

    // --- Changes. A record whose position is none of the cells is logged and skipped.

    void addGoods(const RecordPtr& record, GoodsChange change = {});
    /// False when the bag does not hold that id.
    bool updateGoods(const RecordPtr& record, GoodsChange change = {});
    void removeGoods(int64_t id);
    /// Removes all but the goods with these ids.
    void removeInvalidGoodsByComp(const std::set<int64_t>& valid);
    void resetBagGoodsFromIndex(int position);
    void removeAllGoods() { resetBagGoodsFromIndex(1); }
    /// Has the cells of equipment redraw their comparison with what is worn.
    void refreshEquips();
    /// The number of opened cells, at login and after an extension.
    void setBagGrid(int opened);
    void bagGridChanged(int opened);
    /// From the login answer's list of {bag_id, grid_number}.
    template <std::ranges::range Bags>
    void setBagGrid(const Bags& bags) {
        const auto main = std::ranges::find_if(bags, [](const auto& bag) { return bag.bag_id() == BAG_ID_MAIN; });
        if (main != bags.end()) setBagGrid(main->grid_number());
    }

    // --- By type

    /// The total of a type.
    int64_t getAllGoodsBy410(int64_t typeId) const;
    /// A model whose `num` is that total. It stays the same object while it is held or listened to, or counts
    /// something, so it can be followed; one that nobody follows and that counts nothing goes in time.
    GoodsPtr getKindOfGoodsModelByTypeid(int64_t typeId);
    /// The stacks in order of arrival. For a type never held, one placeholder that will become its first stack; kept
    /// while somebody holds or listens to it.
    GoodsList getBagGoodsByTypeid(int64_t typeId);
    /// How many totals and placeholders the bag keeps: at most twice those that are followed or count something, and
    /// a few more.
    size_t totalsKept() const { return countModels_.size(); }
    size_t placeholdersKept() const { return spareItemModels_.size(); }
    /// The oldest stack, or null.
    GoodsPtr findFirst(int64_t typeId) const;
    /// The uses left of all stacks together.
    int64_t getGoodsRemainTimesByTypeid(int64_t typeId) const;
    /// The record of the first cell with that type, else an empty one.
    RecordPtr getPgoodsByTypeid(int64_t typeId) const;

    // --- Held goods, in order of id. A model is emptied when its goods leave the bag.

    GoodsPtr getBagGoodsById(int64_t id) const;
    /// Looks among the worn items too.
    GoodsPtr getGoodsFromBagAndRoleById(int64_t id) const;
    GoodsList getAllBagGoods(const Filter& filter = {}) const;
    int getAllBagGoodsNum(const Filter& filter = {}) const;
    GoodsList getBagGoodsByKind(const std::vector<int64_t>& kinds) const;
    bool hasBagGoodsByKind(int64_t kind) const { return !getBagGoodsByKind({kind}).empty(); }
    GoodsList getAllEquipGoods(const std::set<int64_t>& exceptKinds = {}, const Filter& filter = {}) const;
    /// Equipment that has lost durability.
    GoodsList getAllEquipGoodsByEndurance(const std::set<int64_t>& exceptKinds = {}) const;
    /// Equipment that takes spirit infusion.
    GoodsList getAllEquipGoodsByZhuling(const std::set<int64_t>& exceptKinds = {}) const;
    /// Equipment that a role of the class may use; all of it for class 0.
    GoodsList getEquip(int64_t category) const;
    GoodsList getGoodsByClassify(Classify type) const;
    GoodsList getAllBagEquip() const { return getGoodsByClassify(EQUIP_CLASSIFY); }
    GoodsList getAllBagProp() const { return getGoodsByClassify(PROP_CALSSIFY); }

    // --- Cells, in order of position. A cell's model stays and takes the record of whatever lies there.

    const GoodsList& getAllBagGoodsByBagPosition() const { return cells_; }
    /// The occupied ones.
    GoodsList getAllGodds(const Filter& filter = {}) const;
    GoodsList getEquipInBag() const { return getAllGodds(&GoodsModel::isEquipGoods); }
    /// Padded with empty models.
    GoodsList getGemstoneListInBag(size_t atLeast = 0) const;
    std::optional<int> getEmptyItemPosition() const;
    /// The shown cells: the opened ones and a locked page beyond them.
    int getBagGridNum() const { return static_cast<int>(cells_.size()); }
    int getOpenedBagItemCount() const override { return bagOpenNum_; }
    int getRemainingSpace() const { return bagOpenNum_ - getAllBagGoodsNum(); }
    bool isBagFull() const { return bagOpenNum_ > 0 && getRemainingSpace() <= 0; }
    int getLastPosByExtend() const override { return lastPositionByExtend_; }

    /// Whether the item is used as soon as it arrives.
    static bool isAutoUse(const GoodsModel& goods);

    /// The experience bead's claims left today.
    int64_t getJingYanZhuTime() const { return jingyanzhu_usetime_; }
    void setJingYanZhuTime(int64_t claimsLeft);

    /// While either panel is shown, a growing stack is not offered for quick use.
    void setBagViewOpen(bool open) { bagViewOpened_ = open; }
    void setEquipRecyleViewIsOpen(bool open) { recycleViewOpened_ = open; }
    bool isBagViewOpened() const { return bagViewOpened_; }
    bool getEquipRecyleViewIsOpen() const { return recycleViewOpened_; }

    /// Held while a whole message of goods is applied record by record, after which `listApplied` follows: what is
    /// worked out over the whole bag may wait for that rather than follow each record.
    class ApplyingList {
    public:
        explicit ApplyingList(BagModel& bag) : bag_(bag) { ++bag_.listsApplying_; }
        ~ApplyingList() { --bag_.listsApplying_; }
        ApplyingList(const ApplyingList&) = delete;
        ApplyingList& operator=(const ApplyingList&) = delete;

    private:
        BagModel& bag_;
    };
    bool isApplyingList() const { return listsApplying_ > 0; }

    // --- News

    Signal<> goodsAdded, goodsUpdated, goodsRemoved;
    /// A whole message has been applied: the one to refresh a panel on.
    Signal<> listApplied;
    /// The number of opened cells has changed; the new cells are in place.
    Signal<> gridChanged;
    Signal<> beadClaimsChanged;
    /// A stack that `isAutoUse` has arrived or changed.
    Signal<const GoodsPtr&> autoUseDue;
    /// Any other that may be worth offering for quick use.
    Signal<const RecordPtr&, GoodsChange> offerDue;

private:
    std::optional<OpenGridCost> priceOfCell(int position) const override;
    GoodsModel* cellAt(int position) const;
    bool hasCellFor(const GoodsRecord& record) const;
    void vacateCell(const GoodsRecord& record);
    void removeWhere(const Filter& filter);
    GoodsPtr& spareModel(int64_t typeId);
    void pruneSpares();
    void trackCount(const GoodsRecord& now, const GoodsRecord& before);
    void adjustCount(int64_t typeId, int64_t difference);
    void useOrOffer(const RecordPtr& record, GoodsChange change, bool mayOffer);
    void setOpenedCells(int opened);
    void setLastExtendPos();

    std::map<int64_t, GoodsPtr> goodsById_;
    std::map<int64_t, GoodsList> goodsByTypeid_;
    GoodsList cells_;
    std::map<int64_t, GoodsPtr> countModels_;
    std::map<int64_t, GoodsPtr> spareItemModels_;
    /// Their sizes after they were last pruned (`pruneUnfollowed`).
    size_t countModelsPruned_ = 0;
    size_t spareModelsPruned_ = 0;
    int bagOpenNum_ = 0;
    int lastPositionByExtend_ = 0;
    int64_t jingyanzhu_usetime_ = 0;
    bool bagViewOpened_ = false;
    bool recycleViewOpened_ = false;
    int listsApplying_ = 0;
};

/// How many of a type the player's bag holds, its stacks together.
inline int64_t heldInBag(int64_t typeId) {
    return BagModel::getInstance().getAllGoodsBy410(typeId);
}
