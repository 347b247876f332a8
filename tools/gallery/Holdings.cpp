/*
 * Measures what was gained and spent by the difference of two snapshots, and reads the amounts
 * that texts show. Attributes are found through protobuf reflection, so a new one of a handled
 * type is counted without a change here. `compare` needs the earlier snapshot first, as swapped
 * arguments would turn gains into costs. Amounts carry no sign, in `spent` as in what `numbersIn`
 * answers.
 */
#include "gallery/Holdings.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"

namespace gallery {
namespace {

/// The money that a price may take of both kinds, bound first.
constexpr std::pair<const char*, const char*> BOUND_AND_UNBOUND[] = {{"gold_bind", "gold"}, {"silver_bind", "silver"}};

int64_t valueOf(const std::map<std::string, int64_t>& numbers, const std::string& name) {
    const auto found = numbers.find(name);
    return found == numbers.end() ? 0 : found->second;
}

}  // namespace

Holdings Holdings::now() {
    Holdings holdings;
    // Entries of the same type add up to one count.
    for (const GoodsPtr& goods : BagModel::getInstance().getAllBagGoods())
        holdings.goods[goods->typeId()] += goods->num();
    const google::protobuf::Message& attr = myRole().attr();
    const auto* reflection = attr.GetReflection();
    const auto* descriptor = attr.GetDescriptor();
    using Field = google::protobuf::FieldDescriptor;
    // An unset field is entered too, with its default, so two snapshots hold the same names and
    // `compare` can go through the later one's alone.
    for (int index = 0; index < descriptor->field_count(); ++index) {
        const Field* field = descriptor->field(index);
        // The getters below are for single values and abort on a repeated field.
        if (field->is_repeated()) continue;
        switch (field->cpp_type()) {
            case Field::CPPTYPE_INT32: holdings.numbers[field->name()] = reflection->GetInt32(attr, field); break;
            case Field::CPPTYPE_INT64: holdings.numbers[field->name()] = reflection->GetInt64(attr, field); break;
            case Field::CPPTYPE_UINT32: holdings.numbers[field->name()] = reflection->GetUInt32(attr, field); break;
            default: break;
        }
    }
    return holdings;
}

HoldingsChange compare(const Holdings& before, const Holdings& after) {
    HoldingsChange change;
    for (const auto& [typeId, count] : after.goods) {
        const auto had = before.goods.find(typeId);
        if (count > (had == before.goods.end() ? 0 : had->second)) change.arrived = true;
    }
    // Goods that a price takes, as keys for a draw.
    for (const auto& [typeId, count] : before.goods) {
        // A kind that is used up is missing afterwards and counts as 0: 5 before and none after
        // gives 5 spent.
        const auto left = after.goods.find(typeId);
        const int64_t spent = count - (left == after.goods.end() ? 0 : left->second);
        if (spent > 0) change.spent.push_back(spent);
    }
    for (const auto& [name, value] : after.numbers) {
        const int64_t had = valueOf(before.numbers, name);
        if (value > had) change.arrived = true;
        if (value < had) change.spent.push_back(had - value);
    }
    // The sum comes on top of the single falls entered above: bound gold from 30 to 0 and unbound
    // from 100 to 30 give 70, 30 and then 100. When only one of the two fell, its amount is in the
    // list twice.
    for (const auto& [bound, unbound] : BOUND_AND_UNBOUND) {
        const int64_t spent = valueOf(before.numbers, bound) - valueOf(after.numbers, bound) +
                              valueOf(before.numbers, unbound) - valueOf(after.numbers, unbound);
        if (spent > 0) change.spent.push_back(spent);
    }
    return change;
}

std::vector<int64_t> numbersIn(const std::vector<std::string>& texts) {
    // Digits with the thousands' commas, a fraction, and the ten thousands or hundred millions that a big amount is
    // shown in: "1,000", "2万", "1.5万".
    static const std::regex number(R"((\d[\d,]*)(?:\.(\d+))?(万|亿)?)");
    std::vector<int64_t> numbers;
    for (const std::string& text : texts) {
        for (auto match = std::sregex_iterator(text.begin(), text.end(), number); match != std::sregex_iterator();
             ++match) {
            std::string whole = (*match)[1];
            // `std::stod` would stop at a comma and read "1,000" as 1.
            std::erase(whole, ',');
            const std::string fraction = (*match)[2];
            const std::string unit = (*match)[3];
            if (whole.size() + fraction.size() > 15) continue;
            const int64_t scale = unit == "万" ? 10'000 : unit == "亿" ? 100'000'000 : 1;
            // The fraction is joined on before scaling: "1.5万" is 1.5 times 10,000, so 15000.
            // Without a unit it is rounded, "2.5" to 3.
            const double value =
                std::stod(whole + (fraction.empty() ? "" : "." + fraction)) * static_cast<double>(scale);
            numbers.push_back(std::llround(value));
        }
    }
    return numbers;
}

}  // namespace gallery
