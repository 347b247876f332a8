// Every item that the bag offers to use is one that the local server can use.

#include <filesystem>

#include "base/Text.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Roles.h"
#include "game/items/BagModel.h"
#include "game/widgets/tip/GoodsTipConfig.h"
#include "platform/Files.h"
#include "support/WorldTest.h"
#include "tables/itemVO.h"

namespace itemUseInWorldTest {

namespace {

using ItemUseInWorld = WorldTest;

/// The items whose use the server refuses because nothing tells what using them does, with that reason.
struct RefusedByDesign {
    int64_t typeId;
    const char* why;
};
constexpr RefusedByDesign REFUSED_BY_DESIGN[] = {
    {23500603, "魂珠碎片（大）: its row has no soul value and no rule gives it one"},
};

/// The items that the bag offers to use and that nothing has given a use yet, one "type id name" a line: the
/// features that own them have still to say what using them does. An item leaves the list when it gains a use.
constexpr const char* AWAITING_A_USE = "src/features/inventory/itemUse/itemsAwaitingAUse.txt";

std::set<std::string> awaitingAUse() {
    const auto project = std::filesystem::canonical(Files::getInstance().installFolder()).parent_path();
    std::set<std::string> lines;
    for (auto& line : text::split(files::read(project / AWAITING_A_USE).value(), "\n"))
        if (!line.empty()) lines.insert(std::string(line));
    return lines;
}

/// The bag's own use button, with what it does, if the tip of these goods offers one.
std::optional<GoodsTipButton> useButton(const GoodsModel& goods) {
    for (auto& button : GoodsTipConfig::buttonsFor(goods))
        if (button.labelName == "使 用") return button;
    return std::nullopt;
}

/// The rows that a role of a class may use, by that class (0: any).
std::map<int, std::vector<gameconfig::itemVORow>> rowsByClass() {
    std::map<int, std::vector<gameconfig::itemVORow>> rows;
    for (const auto row : gameconfig::itemVO()) rows[static_cast<int>(row.category_limit())].push_back(row);
    return rows;
}

// An item that the tip's use button sends to the server and that the server refuses for want of an effect (not for
// a rule of the role's: the role here has every level, tier and class an item asks) is a purchase that buys nothing.
TEST_F(ItemUseInWorld, EveryItemTheBagOffersToUseDoesSomething) {
    constexpr size_t BATCH = 20;
    auto& items = domain<devserver::ItemUse>();
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_grade(99); });
    std::set<int64_t> designed;
    for (const auto& entry : REFUSED_BY_DESIGN) designed.insert(entry.typeId);

    Texts wanting, offered, usable;
    for (const auto& [category, rows] : rowsByClass()) {
        if (category != 0)
            domain<devserver::Roles>().change(player(),
                                              [&](auto& role) { role.mutable_attr()->set_category(category); });
        for (size_t first = 0; first < rows.size(); first += BATCH) {
            const auto batch = std::span(rows).subspan(first, std::min(BATCH, rows.size() - first));
            for (const auto& row : batch) {
                if (devserver::Roles::of(player()).attr().level() < row.levelNeed())
                    domain<devserver::Roles>().setLevel(player(), static_cast<int>(row.levelNeed()));
                domain<devserver::Bag>().add(player(), row.typeid_());
            }
            settle();
            std::vector<std::pair<gameconfig::itemVORow, int64_t>> tried;
            for (const auto& row : batch) {
                const GoodsPtr goods = BagModel::getInstance().findFirst(row.typeid_());
                if (!goods) continue;  // money and scores never lie in the bag
                const auto button = useButton(*goods);
                if (!button) continue;
                offered.push_back(row.name());
                requests();
                button->action(goods);
                if (std::ranges::any_of(requests(),
                                        [](const auto& sent) { return sent.starts_with("m_item_use_tos"); }))
                    tried.emplace_back(row, goods->id());
            }
            settle();
            for (const auto& [row, id] : tried) {
                const bool refused = devserver::Bag::container(player()).find(id) != nullptr;
                if (!refused && designed.contains(row.typeid_())) usable.push_back(row.name());
                if (refused && !items.hasEffect(row) && !designed.contains(row.typeid_()))
                    wanting.push_back(fmt::format("{} {}", row.typeid_(), row.name()));
            }
            for (const auto& row : batch)
                domain<devserver::Bag>().remove(player(), row.typeid_(),
                                                devserver::Bag::count(player(), row.typeid_()));
            settle();
        }
    }
    EXPECT_GT(offered.size(), 100u);
    EXPECT_EQ(usable, Texts{}) << "refused by design, yet used";
    const std::set<std::string> awaiting = awaitingAUse(), found(wanting.begin(), wanting.end());
    Texts added, mended;
    std::ranges::set_difference(found, awaiting, std::back_inserter(added));
    std::ranges::set_difference(awaiting, found, std::back_inserter(mended));
    EXPECT_TRUE(added.empty()) << added.size() << " items that the bag offers to use do nothing:\n"
                               << text::join(added, "\n");
    EXPECT_TRUE(mended.empty()) << "these have a use now; take them off " << AWAITING_A_USE << ":\n"
                                << text::join(mended, "\n");
}

}  // namespace

}  // namespace itemUseInWorldTest
