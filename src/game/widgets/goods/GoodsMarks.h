#pragma once

class GoodsModel;
class Node;

/// The small signs on an item's icon: bind lock, level, class, faction, enhancements and the like.
namespace GoodsMarks {

inline constexpr char WORN_TAG[] = "wornTag";
/// The bind lock, in the bottom left corner.
inline constexpr char LOCK_TAG[] = "lockTag";

/// Adds those that the item earns to a node that has the icon's origin.
void addAll(Node& marks, const GoodsModel& goods, bool alsoOwnClass);
bool isExpired(const GoodsModel& goods);

}  // namespace GoodsMarks
