#pragma once

#include "devserver/core/Domain.h"
#include "devserver/domains/Container.h"
#include "proto/item.pb.h"
#include "tables/itemVO.h"

namespace devserver {

/// What using an item does: medicine, gifts, skill books, stones, the experience bead, and what the domain or feature
/// that owns an item adds for it from its own `init` (a kind's effect, or one item's, which goes before its kind's).
class ItemUse : public Domain {
public:
    struct Use {
        Player& player;
        const gameconfig::itemVORow& item;
        const Goods& goods;
        int count;
        int64_t choice;                                     ///< the first of the request's effect ids, or 0
        const moxproto::m_item_use_tos* request = nullptr;  ///< for effects that read its other ids and texts
        std::string* refusal = nullptr;  ///< where an effect that refuses may say why, in place of its code's text
        int64_t* spent = nullptr;        ///< how many of the goods are taken, `count` unless the effect says otherwise
    };
    /// Gives 0, and the items are then taken from the bag, or an error code.
    using Effect = std::function<int(const Use&)>;

    /// For every item of a kind.
    void setEffect(int64_t kind, Effect effect) { effects_[kind] = std::move(effect); }
    /// For one item, whatever its kind does.
    void setEffectOf(int64_t typeId, Effect effect) { itemEffects_[typeId] = std::move(effect); }
    /// For one item that nothing here gives a use: its use is refused with this text.
    void refuseUseOf(int64_t typeId, std::string reason) { refusals_[typeId] = std::move(reason); }
    /// Whether using the item does something here: an effect of its own or of its kind, a choice box's slots or a
    /// gift's contents.
    bool hasEffect(const gameconfig::itemVORow& item) const;
    /// 0, or why the role's class, level or rebirth tier forbids the item.
    static int whyUnfit(Player& player, const gameconfig::itemVORow& item);
    /// A call item's summons from where the caller stands, of a type (1 the team, 2 the guild), for the others to
    /// answer until it ends.
    moxproto::m_role2_call_toc callFrom(Player& caller, int type) const;

private:
    void init() override;
    void addAbsorbers();
    void use(Player& player, const moxproto::m_item_use_tos& request);
    void sendLimit(Player& player, const moxproto::m_item_use_limit_info_tos& request);

    int apply(const Use& use);
    int openGift(const Use& use);
    int openChoiceBox(const Use& use);
    int emptyBead(const Use& use);
    int travel(const Use& use);
    int giveTitle(const Use& use);

    std::map<int64_t, Effect> effects_, itemEffects_;
    std::map<int64_t, std::string> refusals_;
};

}  // namespace devserver
