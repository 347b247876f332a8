#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

/// JSON and XML from resources and from the web. Callers include the library's own header to read the result.
namespace documents {

/// A discarded value (`is_discarded`) when the text is not JSON or is nested absurdly deep.
nlohmann::json parseJson(std::string_view text);
/// As `parseJson`, for a resource. A damaged file is reported by name; a missing one is not.
nlohmann::json loadJson(std::string_view name);
/// A member that is a text or a number, as text; empty for anything else.
std::string textOf(const nlohmann::json& object, const std::string& key);

/// False when the resource is missing or damaged; a damaged one is reported by name.
bool loadXml(std::string_view name, pugi::xml_document& document);

}  // namespace documents
