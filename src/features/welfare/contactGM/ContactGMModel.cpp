/*
 * Keeps the report cool-down as a moment on the server's clock, so that nothing has to count down,
 * and checks mail addresses.
 */
#include "features/welfare/contactGM/ContactGMModel.h"

#include <algorithm>

#include "runtime/state/GameGlobal.h"

namespace {

constexpr size_t LEAST_ADDRESS_BYTES = 6, LEAST_NAME_CHARACTERS = 3, MOST_DOMAIN_DOTS = 3;

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

int64_t ContactGMModel::getCD() const {
    return std::max<int64_t>(0, coolsAt_ - gameGlobal().serverTime);
}

void ContactGMModel::setCD(int64_t seconds) {
    // With the clock at 1000, 60 seconds store 1060; at 1055 getCD gives 5, and after 1060 it
    // stays at 0.
    coolsAt_ = seconds > 0 ? gameGlobal().serverTime + seconds : 0;
}

bool ContactGMModel::isMailAddress(std::string_view text) {
    // This finds the first '@'; a second one falls into the domain and is refused there.
    const size_t at = text.find('@');
    if (text.size() < LEAST_ADDRESS_BYTES || at == std::string_view::npos) return false;
    const std::string_view name = text.substr(0, at), domain = text.substr(at + 1);
    if (name.size() < LEAST_NAME_CHARACTERS || !std::ranges::all_of(name, isNameCharacter)) return false;
    if (domain.empty() || domain.front() == '.' || domain.back() == '.') return false;
    if (domain.find("..") != std::string_view::npos || domain.find('@') != std::string_view::npos) return false;
    const auto dots = static_cast<size_t>(std::ranges::count(domain, '.'));
    // "x.y.z" has two dots and passes, "a.b.c.d.e" has four and fails.
    return dots >= 1 && dots <= MOST_DOMAIN_DOTS;
}
