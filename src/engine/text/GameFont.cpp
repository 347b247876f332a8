#include "engine/text/GameFont.h"

#include <filesystem>

#include "platform/Files.h"

namespace {

constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
/// Symbols and emoji in outline, which take the text's colour as the main font does.
constexpr const char* FALLBACK_FONTS[] = {"/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"};

}  // namespace

const std::vector<std::string>& gameFontFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> found{Files::getInstance().find("fonts/default.ttf").value_or(SYSTEM_FONT)};
        std::error_code error;
        for (const char* fallback : FALLBACK_FONTS)
            if (std::filesystem::is_regular_file(fallback, error)) found.emplace_back(fallback);
        return found;
    }();
    return files;
}
