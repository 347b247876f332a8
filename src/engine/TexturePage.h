#pragma once

#include <array>

#include "engine/Texture.h"

/// One large texture with equal slots for smaller ones. Figures overlap each other in every order, so a crowd can be
/// drawn in few calls only when its sheets are one texture. A page lives as long as any texture on it.
class TexturePage : public Texture {
public:
    TexturePage();

    /// Puts the texture on a page that has room, or on a new one. Null when it is too large for a slot.
    static std::shared_ptr<TexturePage> admit(Texture& texture);
    void release(const Texture& texture);
    /// Of the texture's top left corner from the page's.
    Vec2 offsetOf(const Texture& texture) const;

    /// A page is never drawn grey.
    CanvasTexture* upload(Canvas& canvas, bool grey) override;

private:
    static constexpr int SIDE = 4096, SLOTS_ACROSS = 5, SLOT_SIDE = SIDE / SLOTS_ACROSS;
    /// Transparent, so that smoothing takes nothing from a neighbour.
    static constexpr int BORDER = 1;

    struct Slot {
        Texture* texture = nullptr;
        bool uploaded = false;
    };

    bool take(Texture& texture);
    void pasteSheet(const Image& pixels, Vec2 offset);

    std::array<Slot, SLOTS_ACROSS * SLOTS_ACROSS> slots_;
    std::unique_ptr<CanvasTexture> copy_;
    uint64_t copyCanvasId_ = 0;
};
