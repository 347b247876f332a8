#include "platform/window/FontFace.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "platform/Files.h"
#include "platform/window/Sdl.h"

namespace {

/// A font file mapped into memory once for the process. The library reads an outline at every glyph that it has not
/// drawn yet, and from a file each of those reads is a seek and a system call; mapped, only the pages of the glyphs
/// drawn are read, and they belong to the system's file cache rather than to the game. An update puts a new file in
/// place of an old one by renaming it, so a mapped file stays whole.
std::string_view fontBytes(const std::string& file) {
    static std::map<std::string, std::string_view, std::less<>> mapped;
    auto known = mapped.find(file);
    if (known == mapped.end()) {
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        void* bytes = MAP_FAILED;
        if (descriptor >= 0 && ::fstat(descriptor, &status) == 0 && status.st_size > 0)
            bytes = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (descriptor >= 0) ::close(descriptor);
        if (bytes == MAP_FAILED) sdl::fail("cannot open the font " + file);
        known = mapped.emplace(file, std::string_view(static_cast<const char*>(bytes), status.st_size)).first;
    }
    return known->second;
}

/// The library keeps a face's tables, and a cache of glyphs, for each font that it opens: some hundreds of kilobytes
/// for a large Chinese font. The glyph atlas keeps what it draws, so each file is opened once for every size, and the
/// size that a face asks for is set before it asks. Set again, the size draws as it did when the font was opened at it.
class OpenFonts {
public:
    /// For the rest of the process, like the mapped files.
    static OpenFonts& get() {
        static OpenFonts& fonts = *new OpenFonts;
        return fonts;
    }

    std::mutex& lock() { return lock_; }

    /// Null when the file is no font.
    TTF_Font* font(const std::string& file) {
        auto known = fonts_.find(file);
        if (known == fonts_.end()) {
            const std::string_view bytes = fontBytes(file);
            SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            known = fonts_.emplace(file, Open{.font = TTF_OpenFontRW(stream, 1, FIRST_SIZE)}).first;
        }
        return known->second.font;
    }

    /// Sets the font to the size, unless it is at it.
    void use(TTF_Font* font, int size) {
        Open& open = std::ranges::find(fonts_, font, [](const auto& entry) { return entry.second.font; })->second;
        if (std::exchange(open.size, size) == size) return;
        constexpr int LARGEST_HINTED_SIZE = 48;
        TTF_SetFontSize(font, size);
        TTF_SetFontHinting(font, size <= LARGEST_HINTED_SIZE ? TTF_HINTING_LIGHT : TTF_HINTING_NONE);
    }

private:
    static constexpr int FIRST_SIZE = 20;
    struct Open {
        TTF_Font* font = nullptr;
        int size = 0;
    };

    OpenFonts() {
        if (TTF_Init() != 0) sdl::fail("cannot start the font library");
    }

    std::mutex lock_;
    std::map<std::string, Open, std::less<>> fonts_;
};

}  // namespace

struct FontFace::Native {
    /// The main font first.
    std::vector<TTF_Font*> fonts;
    int size = 0;

    /// The fonts, set to this face's size.
    std::unique_lock<std::mutex> use() const {
        std::unique_lock<std::mutex> held(OpenFonts::get().lock());
        for (TTF_Font* font : fonts) OpenFonts::get().use(font, size);
        return held;
    }

    /// The main font where none has the character, so that it shows the main font's box.
    TTF_Font* fontFor(char32_t character) const {
        for (TTF_Font* font : fonts)
            if (TTF_GlyphIsProvided32(font, character)) return font;
        return fonts.front();
    }
};

FontFace::FontFace(const std::vector<std::string>& files, int size) : native_(std::make_unique<Native>()) {
    if (files.empty()) sdl::fail("no font was named");
    native_->size = size;
    const std::lock_guard held(OpenFonts::get().lock());
    for (const std::string& file : files) {
        if (TTF_Font* font = OpenFonts::get().font(file)) {
            native_->fonts.push_back(font);
        } else if (native_->fonts.empty()) {
            sdl::fail("cannot open the font " + file);
        }
    }
}

FontFace::~FontFace() = default;

int FontFace::getAscent() const {
    const auto held = native_->use();
    return TTF_FontAscent(native_->fonts.front());
}

int FontFace::getHeight() const {
    const auto held = native_->use();
    return TTF_FontHeight(native_->fonts.front());
}

int FontFace::getAdvance(char32_t character) const {
    const auto held = native_->use();
    int advance = 0;
    TTF_GlyphMetrics32(native_->fontFor(character), character, nullptr, nullptr, nullptr, nullptr, &advance);
    return advance;
}

bool FontFace::provides(char32_t character) const {
    const auto held = native_->use();
    return std::ranges::any_of(native_->fonts,
                               [character](TTF_Font* font) { return TTF_GlyphIsProvided32(font, character) != 0; });
}

FontFace::Glyph FontFace::rasterise(char32_t character) const {
    const auto held = native_->use();
    TTF_Font* font = native_->fontFor(character);
    int minX = 0, maxY = 0;
    TTF_GlyphMetrics32(font, character, &minX, nullptr, nullptr, &maxY, nullptr);
    const sdl::Surface drawn(TTF_RenderGlyph32_Blended(font, character, {255, 255, 255, 255}));
    if (!drawn) return {};

    // The library answers with a whole line's box, grown where the glyph reaches out of it. Keep only the ink.
    const Image line = sdl::toImage(*drawn);
    int left = line.width, right = 0, top = line.height, bottom = 0;
    for (int y = 0; y < line.height; ++y) {
        for (int x = 0; x < line.width; ++x) {
            if (line.at(x, y)[3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    if (left >= right) return {};
    Glyph glyph{Image(right - left, bottom - top), left + std::min(minX, 0),
                std::max(TTF_FontAscent(font), maxY) - top};
    for (int y = top; y < bottom; ++y) std::copy_n(line.at(left, y), 4 * glyph.image.width, glyph.image.at(0, y - top));
    return glyph;
}
