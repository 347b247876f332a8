/*
 * Parses JSON and XML, and reports a resource that is present but damaged; a missing one gives a
 * failed result in silence.
 */
#include "platform/formats/Documents.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "base/Failure.h"
#include "platform/Files.h"

namespace {

/// Copying and printing a value recurse, so its depth must be bounded.
constexpr int MAX_JSON_DEPTH = 64;

}  // namespace

nlohmann::json documents::parseJson(std::string_view text) {
    bool tooDeep = false;
    // Returning false drops only the part that is too deep, and the rest could still pass as a
    // valid value. So tooDeep remembers it: reaching depth 65 once discards the whole text.
    const auto checkDepth = [&](int depth, auto, const auto&) { return !(tooDeep |= depth > MAX_JSON_DEPTH); };
    nlohmann::json value = nlohmann::json::parse(text, checkDepth, /*allow_exceptions=*/false);
    if (tooDeep) return nlohmann::json::value_t::discarded;
    return value;
}

nlohmann::json documents::loadJson(std::string_view name) {
    const auto content = Files::getInstance().read(name);
    nlohmann::json value = parseJson(content.value_or(""));
    if (content && value.is_discarded())
        Failures::report(Failure::Kind::DamagedFile, fmt::format("{}: not valid JSON", name));
    return value;
}

std::string documents::textOf(const nlohmann::json& object, const std::string& key) {
    const auto member = object.find(key);
    if (member == object.end()) return "";
    if (member->is_string()) return *member;
    // The number 12 gives "12"; true, null, a list or an object gives an empty text.
    return member->is_number() ? member->dump() : "";
}

bool documents::loadXml(std::string_view name, pugi::xml_document& document) {
    const auto content = Files::getInstance().read(name);
    if (!content) return false;
    const pugi::xml_parse_result result = document.load_buffer(content->data(), content->size());
    if (!result) Failures::report(Failure::Kind::DamagedFile, fmt::format("{}: {}", name, result.description()));
    return result;
}
