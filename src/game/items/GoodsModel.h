#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Signal.h"
#include "config/CellValues.h"
#include "game/items/GoodsRecord.h"
#include "game/items/ItemConstant.h"
#include "tables/itemVO.h"

class GoodsModel;
using GoodsPtr = std::shared_ptr<GoodsModel>;
using GoodsList = std::vector<GoodsPtr>;

struct EquipAttrLine {
    std::string key;
    std::string name;
    int64_t baseVal = 0;

    bool operator==(const EquipAttrLine&) const = default;
};

struct EquipAttrOptions {
    bool force = false;  ///< list them also for what is not equipment
    int64_t level = 1;   ///< the beast-soul tier
};

struct MoYinInfo {
    struct RandomLine {
        std::string name;
        std::string value;
        Color color;
    };
    std::vector<EquipAttrLine> base;
    std::vector<RandomLine> random;
};

struct LevelStar {
    int level = 0;
    int star = 0;

    bool operator==(const LevelStar&) const = default;
};

/// The one object through which an item is handled, be it in a bag cell, worn, or only shown as a reward: a goods
/// record joined with the item table's row.
class GoodsModel {
public:
    explicit GoodsModel(RecordPtr record);
    /// An item that is only shown; without a type, an empty cell.
    static GoodsPtr create(int64_t typeId = 0, int64_t num = 0);
    static GoodsPtr create(const config::Item& item);
    /// Shares the record with whoever else holds it.
    static GoodsPtr createWithPGoods(RecordPtr record);
    static GoodsPtr createWithPGoods(const moxproto::p_goods& message);

    /// Writing to it notifies nobody.
    GoodsRecord& p_goods() const { return *record_; }
    const RecordPtr& record() const { return record_; }
    /// Takes another record. `recordChanged` follows if it is another object or `force` is set. The record is taken
    /// by value: `notifyChanged` passes `record_` itself, and the copy keeps the record alive while the listeners run.
    void setRecord(RecordPtr record, bool force = false);
    /// Tells the listeners of a change that was made in place.
    void notifyChanged() { setRecord(record_, true); }
    /// The new record, the old one and the force flag. The row matches the new record by then.
    Signal<const GoodsRecord&, const GoodsRecord&, bool> recordChanged;

    /// For an unknown type every cell of it reads as absent.
    const gameconfig::itemVORow& itemConfig() const { return row_; }
    bool hasConfig() const { return row_ != gameconfig::itemVORow(); }
    /// After a write to the record's type.
    void forceUpdateItemConfig();

    int64_t id() const { return record_->id; }
    int64_t typeId() const { return record_->typeid_; }
    int64_t num() const { return record_->num; }
    int64_t kind() const { return kind_; }
    void setGoodsBindState(bool bound) { record_->bind = bound; }
    void setHorcruxSharerName(std::string name) { record_->sharerName = std::move(name); }
    void setGoodsId(int64_t id) { record_->id = id; }

    /// Empty for an empty cell.
    std::string getImgPath() const;
    static std::string getImgPathByTypeid(int64_t typeId);
    /// Adds the icon of the kind to `pictures`, once, where it is a file of its own: what an opener decodes ahead of
    /// a page that shows the goods (`PanelRules::picturesAhead`). One drawn from an atlas comes with the atlas, and
    /// no type (0) has none.
    static void addLooseIcon(std::vector<std::string>& pictures, int64_t typeId);
    static void addLooseIcons(std::vector<std::string>& pictures, std::span<const config::Item> items);
    /// With the marks of a god item, beast-soul tier and smelt grade in front.
    std::string getNamePrefixed() const;

    bool isEquiped() const { return id() != 0 && record_->loadposition != 0; }
    bool isBroken() const { return isEquipGoods() && record_->current_endurance == 0; }
    /// Whether the player's class may use it.
    bool fitsMyClass() const;
    /// The hole that holds such a gem, or 0.
    int getHasXianQianPosByTypeid(int64_t gemTypeId) const;
    /// Worn, and of a kind that has gem holes.
    bool isEquipedInBaoShi() const;
    LevelStar getStrengthLevelStar() const;
    LevelStar getWuHunLevelStar() const;

    bool isEquipGoods() const;
    bool isSkillBook() const { return hasConfig() && typeId() >= 2110101 && typeId() <= 2113307; }
    bool isZhaoHuanKind() const { return kindWithin(301, 302); }  ///< summons the team or guild
    bool isFashionEquip() const { return kindWithin(501, 507); }
    bool isFlower() const { return kind_ == ItemKind::FLOWER; }
    bool isMarriageFlower() const { return kind_ == ItemKind::MARRIAGE_FLOWER; }
    bool isLingEquip() const { return kindWithin(801, 802); }      ///< guild token
    bool isMoYinEquip() const { return kindWithin(803, 806); }     ///< magic seal
    bool isShenhunEquip() const { return kindWithin(907, 911); }   ///< divine soul
    bool isShouHunEquip() const { return kindWithin(921, 930); }   ///< beast soul
    bool isZhenYingEqiup() const { return kindWithin(931, 941); }  ///< faction equipment
    bool isFangDingEqiup() const { return kind_ == 941; }          ///< the faction's cauldron
    bool isQinglongEquip() const { return kindWithin(1001, 1010); }
    bool isZodiac() const { return kindWithin(1101, 1112); }
    bool isRizAvoEquip() const { return kindWithin(1201, 1210); }  ///< thunder equipment
    bool isHorcrux() const { return kindWithin(142, 146); }        ///< soul artifact
    bool isChildrenEquip() const { return slotWithin(901, 906); }
    bool isNeedDefaultEquip() const { return slotWithin(1401, 1410) || slotWithin(1601, 1610); }  ///< heirloom
    bool isCommonEquip() const { return isEquipedInSlot() || kindWithin(931, 940); }
    /// Of one of the ten main slots, worn or not.
    bool isEquipedInSlot() const { return kindWithin(EQUIP_POS_WEAPON, EQUIP_POS_BRACELET_RIGHT); }
    bool isShowPartSuitAttr() const { return isEquipedInSlot(); }
    bool isShowSuitAttr() const { return record_->loadposition > 0 && isEquipedInSlot(); }
    bool isShowShenHuaAttr() const { return isShowSuitAttr(); }
    bool isShowTiPinSuitAttr() const { return isShowSuitAttr(); }
    bool isGemstone() const { return kind_ == ItemKind::GEM; }
    bool costNeedShowAlert() const { return kind_ == ItemKind::PAID_BOX; }
    bool isLimitTime() const { return kind_ == ItemKind::TRIAL_CARD || kindWithin(501, 505); }
    bool isNeedShowName() const { return hasConfig() && typeId() == ItemId::ALCHEMY_SCROLL; }
    bool isSaveExp() const { return hasConfig() && typeId() == ItemId::EXP_BEAD; }
    /// An experience bead that holds all it can.
    bool isFullBead() const { return isSaveExp() && record_->bead_acc_exp >= row_.reserveField(); }

    // Whether a table lists the item.
    bool isShengOrShenEquip() const;
    bool isInEquipRecycle() const;
    bool isInForeverRecycle() const;
    bool isInSingleRecycle() const;
    bool isInFashionsEquip() const;
    bool isInSuit() const;
    bool isShowEquipBuffSuitAttr() const;

    // What the tip shows. Each is empty where it does not apply.
    std::vector<EquipAttrLine> getEquipBaseAttr(const EquipAttrOptions& options = {}) const;
    std::vector<EquipAttrLine> getShouhunEquipBaseAttr(int64_t level = 1) const;
    /// The wear position's bonus to each of the base lines, in their order.
    std::vector<int64_t> getEquippedReinforceAttr() const;
    std::vector<int64_t> getEquippedSublimationAttr() const;
    std::map<std::string, int64_t> getEquipDeifyAttr() const;
    std::vector<EquipAttrLine> getEquipEliteAttr() const;
    /// The attributes in hundredths of a percent, under their long names.
    std::vector<EquipAttrLine> getAttrExceptMainAttr() const;
    MoYinInfo getMoYinInfo() const;

    bool forceShowSuit = false;   ///< show deification although the item has none
    bool is_other_equip = false;  ///< of a role that the player is looking at
    bool is_loaded = false;       ///< a worn mark that some lists sort by
    bool is_moyin_show_tag = false;
    bool isInChildrenBag = false;
    GoodsList allEquips;

private:
    bool kindWithin(int64_t first, int64_t last) const { return kind_ >= first && kind_ <= last; }
    /// By the wear position where there is no kind, as for an empty slot.
    bool slotWithin(int64_t first, int64_t last) const;

    RecordPtr record_;
    gameconfig::itemVORow row_;
    int64_t kind_ = 0;
};
