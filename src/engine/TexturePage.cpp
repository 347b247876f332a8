#include "engine/TexturePage.h"

#include "base/Containers.h"
#include "base/Singleton.h"
#include "platform/window/Canvas.h"

namespace {

struct Pages : Singleton<Pages> {
    std::vector<std::weak_ptr<TexturePage>> all;
};

}  // namespace

TexturePage::TexturePage() : Texture({}, SIDE, SIDE) {}

std::shared_ptr<TexturePage> TexturePage::admit(Texture& texture) {
    if (std::max(texture.getSize().width, texture.getSize().height) > SLOT_SIDE - 2 * BORDER) return nullptr;
    auto& pages = Pages::getInstance().all;
    std::erase_if(pages, [](const auto& page) { return page.expired(); });
    for (const auto& known : pages) {
        if (auto page = known.lock(); page->take(texture)) return page;
    }
    auto page = std::make_shared<TexturePage>();
    page->take(texture);
    pages.push_back(page);
    return page;
}

bool TexturePage::take(Texture& texture) {
    Slot* free = findIf(slots_, [](const Slot& slot) { return !slot.texture; });
    if (free) *free = {&texture};
    return free != nullptr;
}

void TexturePage::release(const Texture& texture) {
    if (Slot* slot = findIf(slots_, [&](const Slot& each) { return each.texture == &texture; })) *slot = {};
}

Vec2 TexturePage::offsetOf(const Texture& texture) const {
    const auto index = std::ranges::find(slots_, &texture, &Slot::texture) - slots_.begin();
    return {index % SLOTS_ACROSS * SLOT_SIDE + BORDER, index / SLOTS_ACROSS * SLOT_SIDE + BORDER};
}

CanvasTexture* TexturePage::upload(Canvas& canvas, bool) {
    const bool fresh = std::exchange(copyCanvasId_, canvas.getId()) != canvas.getId();
    if (fresh) copy_ = canvas.createTexture(SIDE, SIDE);
    for (Slot& slot : slots_) {
        if (!slot.texture || (std::exchange(slot.uploaded, true) && !fresh)) continue;
        pasteSheet(slot.texture->takePixels(), offsetOf(*slot.texture));
    }
    return copy_.get();
}

void TexturePage::pasteSheet(const Image& pixels, Vec2 offset) {
    Image framed(SLOT_SIDE, SLOT_SIDE);
    const int width = std::min(pixels.width, SLOT_SIDE - 2 * BORDER);
    for (int row = 0; row < std::min(pixels.height, SLOT_SIDE - 2 * BORDER); ++row)
        std::copy_n(pixels.at(0, row), width * 4, framed.at(BORDER, BORDER + row));
    copy_->paste(framed, static_cast<int>(offset.x) - BORDER, static_cast<int>(offset.y) - BORDER);
}
