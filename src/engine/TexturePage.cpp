#include "engine/TexturePage.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "base/Singleton.h"
#include "platform/window/Canvas.h"

namespace {

/// Figures' sheets are large; the pictures of panels, icons mostly, are small.
int sideOf(PagePool pool) {
    return pool == PagePool::Figures ? 4096 : 1024;
}

struct Pages : Singleton<Pages> {
    std::map<PagePool, std::vector<std::weak_ptr<TexturePage>>> pools;
    uint64_t growths = 0;
    uint64_t overwrites = 0;
    uint64_t pastes = 0;
    Signal<> figuresFilling;
    /// Of each pool, the page that a picture was last drawn from: never read through, only compared.
    std::array<const TexturePage*, 3> lastDrawnFrom{};
    /// Of each group of textures, and of each kind of groups, the page that its last texture joined.
    std::map<std::string, std::weak_ptr<TexturePage>> groups, kinds;
};

/// These regions of a texture that lie inside it, each once, the tallest first, which packs best. One that
/// does not is drawn from the texture itself.
std::vector<PixelRect> packable(const Texture& texture, std::vector<PixelRect> regions) {
    const int width = static_cast<int>(texture.getSize().width), height = static_cast<int>(texture.getSize().height);
    std::erase_if(regions, [&](const PixelRect& region) {
        return region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
               region.x + region.width > width || region.y + region.height > height;
    });
    std::ranges::sort(regions, [](const PixelRect& a, const PixelRect& b) {
        return std::tie(b.height, b.width, a.y, a.x) < std::tie(a.height, a.width, b.y, b.x);
    });
    const auto [from, to] = std::ranges::unique(regions);
    regions.erase(from, to);
    return regions;
}

/// Those of its regions that are shared, or the whole of it.
std::vector<PixelRect> regionsOf(const Texture& texture) {
    std::vector<PixelRect> regions = texture.getSharedRegions();
    const Size size = texture.getSize();
    if (regions.empty()) regions.push_back({0, 0, static_cast<int>(size.width), static_cast<int>(size.height)});
    return packable(texture, std::move(regions));
}

}  // namespace

TexturePage::TexturePage(int side, PagePool pool)
    : Texture({}, side, std::min(side, LEAST_HEIGHT)), side_(side), pool_(pool) {}

uint64_t TexturePage::getGrowthCount() {
    return Pages::getInstance().growths;
}

void TexturePage::countGrowth() {
    ++Pages::getInstance().growths;
}

uint64_t TexturePage::getOverwriteCount() {
    return Pages::getInstance().overwrites;
}

uint64_t TexturePage::getPasteCount() {
    return Pages::getInstance().pastes;
}

Signal<>& TexturePage::figuresFilling() {
    return Pages::getInstance().figuresFilling;
}

size_t TexturePage::getHeldBytes() {
    size_t bytes = 0;
    for (const auto& [pool, pages] : Pages::getInstance().pools) {
        for (const auto& known : pages) {
            const auto page = known.lock();
            if (!page) continue;
            if (page->copy_) bytes += page->copy_->getHeldBytes();
            for (const auto& [texture, guest] : page->guests_) bytes += texture->getKeptForPageBytes();
        }
    }
    return bytes;
}

std::vector<TexturePage::Account> TexturePage::accounts() {
    std::vector<Account> all;
    for (const auto& [pool, pages] : Pages::getInstance().pools) {
        for (const auto& known : pages) {
            const auto page = known.lock();
            if (!page) continue;
            Account account{.pool = pool, .side = page->side_, .height = static_cast<int>(page->getSize().height)};
            std::set<std::string> groups;
            for (const auto& [texture, guest] : page->guests_) {
                ++account.textures;
                groups.insert(texture->getPageGroup());
                account.keptForPageBytes += texture->getKeptForPageBytes();
                for (const Region& region : guest.regions) {
                    const int64_t area = int64_t{region.from.width + 2 * BORDER} * (region.from.height + 2 * BORDER);
                    ++account.regions;
                    account.area += area;
                    if (!region.drawn) continue;
                    ++account.drawnRegions;
                    account.drawnArea += area;
                }
            }
            account.groups = groups.size();
            for (const std::string& group : groups) ++account.groupsByKind[group.substr(0, group.rfind('/'))];
            if (page->copy_) account.heldBytes = page->copy_->getHeldBytes();
            all.push_back(account);
        }
    }
    return all;
}

void TexturePage::drawnFrom(const TexturePage& page) {
    Pages::getInstance().lastDrawnFrom[static_cast<size_t>(page.pool_)] = &page;
}

std::shared_ptr<TexturePage> TexturePage::admit(Texture& texture, PagePool pool) {
    const bool mayOpen = pool != PagePool::Effects;
    if (!mayOpen) pool = PagePool::Figures;
    Pages& all = Pages::getInstance();
    auto& pages = all.pools[pool];
    std::erase_if(pages, [](const auto& page) { return page.expired(); });
    const auto tellIfFilling = [&](std::shared_ptr<TexturePage> page, bool opened) {
        const bool filling = std::exchange(page->filling_, false) || opened;
        if (filling && pool == PagePool::Figures) all.figuresFilling.emit();
        return page;
    };
    // The page of its group first, the one that its other sheets joined, whichever of them is drawn first: a figure's
    // sheets (its body, what it holds, its wings) are drawn next to each other, and on one page they are one call.
    // A group's first sheet goes to the page that its kind's last one joined: a crowd's players stand among each other
    // and so do its monsters, and the kinds on pages of their own turn from one page to another less often than
    // figures spread over both. Without a group, the page of the picture drawn just before it: a panel's icons are
    // drawn one after the other.
    const std::string& group = texture.getPageGroup();
    const std::string kind = group.substr(0, group.find('/'));
    const auto joined = [&](std::shared_ptr<TexturePage> page, bool opened) {
        if (!group.empty()) all.groups[group] = all.kinds[kind] = page;
        return tellIfFilling(std::move(page), opened);
    };
    const auto pageOf = [](auto& known, const std::string& name) -> const TexturePage* {
        const auto found = known.find(name);
        if (found == known.end()) return nullptr;
        if (const auto page = found->second.lock()) return page.get();
        known.erase(found);
        return nullptr;
    };
    const TexturePage* first = all.lastDrawnFrom[static_cast<size_t>(pool)];
    if (!group.empty()) {
        first = pageOf(all.groups, group);
        if (!first) first = pageOf(all.kinds, kind);
    }
    for (const bool firstOfAll : {true, false}) {
        for (const auto& known : pages) {
            auto page = known.lock();
            if ((page.get() == first) == firstOfAll && page->take(texture)) return joined(std::move(page), false);
        }
    }
    if (!mayOpen) return nullptr;
    auto page = std::make_shared<TexturePage>(sideOf(pool), pool);
    if (!page->take(texture)) return nullptr;
    pages.push_back(page);
    return joined(std::move(page), true);
}

/// All of the texture's regions or none.
bool TexturePage::take(Texture& texture) {
    Guest guest;
    if (!placeRegions(guest, regionsOf(texture))) return false;
    guest.texture = &texture;
    guests_[&texture] = std::move(guest);
    return true;
}

bool TexturePage::takeAlso(Texture& texture, const std::vector<PixelRect>& regions) {
    const auto guest = guests_.find(&texture);
    if (guest == guests_.end()) return false;
    std::vector<PixelRect> added = packable(texture, regions);
    std::erase_if(added, [&](const PixelRect& region) { return offsetOf(texture, Vec2(region.x, region.y)); });
    if (!placeRegions(guest->second, added)) return false;
    if (std::exchange(filling_, false) && pool_ == PagePool::Figures) Pages::getInstance().figuresFilling.emit();
    return true;
}

bool TexturePage::placeRegions(Guest& guest, const std::vector<PixelRect>& regions) {
    Space space = space_;
    std::vector<Region> placed;
    int bottom = 0;
    for (const PixelRect& region : regions) {
        const auto corner = place(space, region.width + 2 * BORDER, region.height + 2 * BORDER);
        if (!corner) return false;
        placed.push_back({region, *corner + Vec2(BORDER, BORDER)});
        bottom = std::max(bottom, static_cast<int>(corner->y) + region.height + 2 * BORDER);
    }
    guest.regions.insert(guest.regions.end(), placed.begin(), placed.end());
    std::ranges::sort(guest.regions, {}, [](const Region& region) { return std::pair(region.from.y, region.from.x); });
    if (guest.uploaded) guest.added.insert(guest.added.end(), placed.begin(), placed.end());
    space_ = std::move(space);
    if (bottom * 2 > static_cast<int>(getSize().height)) spareSince_.reset();
    // Told once a height, and again once rooms freed since have not held what comes.
    const int height = static_cast<int>(getSize().height);
    if (bottom * 4 > height * 3 && (filledAt_ != height || freedSinceFilled_)) {
        filledAt_ = height;
        freedSinceFilled_ = false;
        filling_ = true;
    }
    growToHold(bottom);
    return true;
}

void TexturePage::growToHold(int bottom) {
    int height = static_cast<int>(getSize().height);
    if (bottom <= height) return;
    while (height < bottom) height *= 2;
    setSize(side_, std::min(height, side_));
    ++Pages::getInstance().growths;
}

/// In the smallest place that a texture has left and that wastes at most a quarter of its height, else in the top of
/// the lowest one that holds it (rows of frames freed together join into one room of several rows), else as low on
/// the skyline as it goes.
std::optional<Vec2> TexturePage::place(Space& space, int width, int height) const {
    const auto holds = [&](const PixelRect& room) { return width <= room.width && height <= room.height; };
    const auto fits = [&](const PixelRect& room) { return holds(room) && height * 4 >= room.height * 3; };
    auto freed = std::ranges::min_element(
        space.freed, {}, [&](const PixelRect& room) { return fits(room) ? room.width * room.height : INT_MAX; });
    if (freed == space.freed.end() || !fits(*freed)) {
        freed = std::ranges::min_element(space.freed, {}, [&](const PixelRect& room) {
            return holds(room) ? std::pair(room.height, room.width) : std::pair(INT_MAX, INT_MAX);
        });
        if (freed == space.freed.end() || !holds(*freed)) return placeOnSkyline(space.skyline, width, height);
        // The rows under its own stay one room, for the frames of the same size that follow.
        const PixelRect room = *freed;
        *freed = {room.x, room.y + height, room.width, room.height - height};
        if (room.width > width) space.freed.push_back({room.x + width, room.y, room.width - width, height});
        return Vec2(room.x, room.y);
    }
    const PixelRect room = *freed;
    *freed = {room.x + width, room.y, room.width - width, room.height};
    if (freed->width == 0) space.freed.erase(freed);
    return Vec2(room.x, room.y);
}

std::optional<Vec2> TexturePage::placeOnSkyline(std::vector<Step>& skyline, int width, int height) const {
    if (skyline.empty()) skyline.push_back({0, 0, side_});
    struct Spot {
        int top = INT_MAX, x = 0, y = 0;
    } best;
    for (size_t first = 0; first < skyline.size() && skyline[first].x + width <= side_; ++first) {
        int y = 0;
        for (size_t step = first; step < skyline.size() && skyline[step].x < skyline[first].x + width; ++step)
            y = std::max(y, skyline[step].y);
        if (y + height <= side_ && std::pair(y + height, skyline[first].x) < std::pair(best.top, best.x))
            best = {y + height, skyline[first].x, y};
    }
    if (best.top == INT_MAX) return std::nullopt;
    // It starts where a step does. The steps that it covers give way to one at its top; the last keeps the rest.
    std::vector<Step> raised;
    const int right = best.x + width;
    for (const Step& step : skyline) {
        if (step.x < best.x || step.x >= right) raised.push_back(step);
        if (step.x == best.x) raised.push_back({best.x, best.top, width});
        if (step.x >= best.x && step.x < right && step.x + step.width > right)
            raised.push_back({right, step.y, step.x + step.width - right});
    }
    skyline.clear();
    for (const Step& step : raised) {
        if (!skyline.empty() && skyline.back().y == step.y)
            skyline.back().width += step.width;
        else
            skyline.push_back(step);
    }
    return Vec2(best.x, best.y);
}

void TexturePage::release(const Texture& texture) {
    const auto guest = guests_.find(&texture);
    if (guest == guests_.end()) return;
    for (const Region& region : guest->second.regions) {
        const PixelRect room{static_cast<int>(region.to.x) - BORDER, static_cast<int>(region.to.y) - BORDER,
                             region.from.width + 2 * BORDER, region.from.height + 2 * BORDER};
        if (copy_) copy_->forget(room);
        addFreed(room);
    }
    guests_.erase(guest);
    freedSinceFilled_ = true;
    const int height = static_cast<int>(getSize().height);
    if (!spareSince_ && height > std::min(side_, LEAST_HEIGHT) && top() * 2 <= height)
        spareSince_ = std::chrono::steady_clock::now();
}

size_t TexturePage::giveBackSpareRows() {
    size_t given = 0;
    for (const auto& [pool, pages] : Pages::getInstance().pools) {
        if (pool == PagePool::Figures) continue;
        for (const auto& known : pages) {
            const auto page = known.lock();
            if (!page || !page->spareSince_) continue;
            const size_t height = static_cast<size_t>(page->getSize().height);
            page->shrinkWhileTopHalfFree();
            // Its copy keeps its old height until the next frame draws from it.
            if (page->copy_)
                given += (height - static_cast<size_t>(page->getSize().height)) * static_cast<size_t>(page->side_) * 4;
        }
    }
    return given;
}

bool TexturePage::spareAtOrBefore(std::chrono::steady_clock::time_point before) const {
    return spareSince_ && *spareSince_ <= before;
}

void TexturePage::giveBackRowsSpareSince(std::chrono::steady_clock::time_point before) {
    for (const auto& [pool, pages] : Pages::getInstance().pools) {
        for (const auto& known : pages) {
            const auto page = known.lock();
            if (page && page->spareAtOrBefore(before)) page->shrinkWhileTopHalfFree();
        }
    }
}

void TexturePage::addFreed(PixelRect room) {
    std::vector<PixelRect>& freed = space_.freed;
    for (bool joined = true; joined;) {
        const auto beside = std::ranges::find_if(freed, [&](const PixelRect& other) {
            const bool row = other.y == room.y && other.height == room.height &&
                             (other.x + other.width == room.x || room.x + room.width == other.x);
            const bool column = other.x == room.x && other.width == room.width &&
                                (other.y + other.height == room.y || room.y + room.height == other.y);
            return row || column;
        });
        joined = beside != freed.end();
        if (!joined) break;
        const PixelRect other = *beside;
        freed.erase(beside);
        const int x = std::min(room.x, other.x), y = std::min(room.y, other.y);
        room = {x, y, std::max(room.x + room.width, other.x + other.width) - x,
                std::max(room.y + room.height, other.y + other.height) - y};
    }
    if (!giveBackToSkyline(room)) return freed.push_back(room);
    // The skyline came down to the rooms below it.
    for (bool given = true; given;) {
        const auto below =
            std::ranges::find_if(freed, [&](const PixelRect& other) { return giveBackToSkyline(other); });
        given = below != freed.end();
        if (given) freed.erase(below);
    }
}

bool TexturePage::giveBackToSkyline(const PixelRect& room) {
    std::vector<Step>& skyline = space_.skyline;
    const int right = room.x + room.width, top = room.y + room.height;
    const auto over = [&](const Step& step) { return step.x < right && step.x + step.width > room.x; };
    if (skyline.empty() ||
        !std::ranges::all_of(skyline, [&](const Step& step) { return !over(step) || step.y == top; }))
        return false;
    std::vector<Step> lowered;
    const auto add = [&](int x, int y, int width) {
        if (width <= 0) return;
        if (!lowered.empty() && lowered.back().y == y)
            lowered.back().width += width;
        else
            lowered.push_back({x, y, width});
    };
    for (const Step& step : skyline) {
        const int end = step.x + step.width;
        add(step.x, step.y, std::min(end, room.x) - step.x);
        add(std::max(step.x, room.x), room.y, std::min(end, right) - std::max(step.x, room.x));
        add(std::max(step.x, right), step.y, end - std::max(step.x, right));
    }
    skyline = std::move(lowered);
    return true;
}

int TexturePage::top() const {
    int top = 0;
    for (const auto& [key, guest] : guests_) {
        for (const Region& region : guest.regions)
            top = std::max(top, static_cast<int>(region.to.y) + region.from.height + BORDER);
    }
    return top;
}

/// Nothing lies above the new height, so the skyline comes down to it, and the freed rooms end there.
void TexturePage::shrinkWhileTopHalfFree() {
    spareSince_.reset();
    const int top = this->top();
    const int least = std::min(side_, LEAST_HEIGHT);
    int height = static_cast<int>(getSize().height);
    if (height <= least || top * 2 > height) return;
    while (height > least && top * 2 <= height) height /= 2;
    for (Step& step : space_.skyline) step.y = std::min(step.y, height);
    std::vector<PixelRect> freed = std::exchange(space_.freed, {});
    for (PixelRect& room : freed) {
        room.height = std::min(room.height, height - room.y);
        if (room.height > 0) addFreed(room);
    }
    setSize(side_, height);
    ++Pages::getInstance().growths;
}

std::optional<Vec2> TexturePage::offsetOf(const Texture& texture, Vec2 origin) const {
    const auto guest = guests_.find(&texture);
    if (guest == guests_.end()) return std::nullopt;
    const std::vector<Region>& regions = guest->second.regions;
    const auto corner = std::pair(static_cast<int>(origin.y), static_cast<int>(origin.x));
    const auto found = std::ranges::lower_bound(
        regions, corner, {}, [](const Region& region) { return std::pair(region.from.y, region.from.x); });
    if (found == regions.end() || std::pair(found->from.y, found->from.x) != corner) return std::nullopt;
    found->drawn = true;
    return found->to - Vec2(found->from.x, found->from.y);
}

bool TexturePage::holdsPasted(const Texture& texture) const {
    const auto guest = guests_.find(&texture);
    return copy_ && guest != guests_.end() && guest->second.uploaded && guest->second.added.empty();
}

CanvasTexture* TexturePage::upload(Canvas& canvas, bool) {
    bool fresh = std::exchange(copyCanvasId_, canvas.getId()) != canvas.getId();
    const int height = static_cast<int>(getSize().height);
    if (!fresh && copyHeight_ != height) copy_ = canvas.resized(std::move(copy_), side_, height);
    // Without a copy of what it held, a page is filled again from its textures' files.
    if (fresh || !copy_) {
        copy_ = pool_ == PagePool::Figures ? canvas.createTextureOfPastes(side_, height)
                                           : canvas.createGrowingTexture(side_, height, side_);
        fresh = true;
    }
    copyHeight_ = height;
    std::vector<const Texture*> damaged;
    for (auto& [key, guest] : guests_) {
        if (fresh) guest.uploaded = guest.cleared = false;
        if (!guest.uploaded) guest.added.clear();
        // Pasted already, it keeps its slot while its grey copy, which is drawn from its own file, is decoded.
        if (guest.uploaded && guest.added.empty()) continue;
        const std::vector<Region>& regions = guest.uploaded ? guest.added : guest.regions;
        // Decoding on a worker thread, it is a picture of a panel that waits off screen for it: it is pasted in a
        // frame after it comes, rather than decoded here in a frame that does not show it. Its slot is cleared
        // meanwhile, in case anything else shows it: it may hold a picture that had it before.
        if (guest.texture->isDecodingInBackground()) {
            if (!std::exchange(guest.cleared, true)) {
                for (const Region& region : regions) paste({}, region);
            }
            continue;
        }
        if (std::exchange(guest.cleared, false)) ++Pages::getInstance().overwrites;
        const Image& pixels = guest.texture->pixelsForPage();
        for (const Region& region : regions) paste(pixels, region);
        Pages::getInstance().pastes += regions.size();
        if (pixels.empty()) damaged.push_back(guest.texture);
        guest.texture->pastedOnPage();
        guest.uploaded = true;
        guest.added.clear();
    }
    // The frame being drawn shows their slots clear; the next ones draw them from their files, which draw nothing,
    // and another texture may have the room.
    for (const Texture* texture : damaged) release(*texture);
    return copy_.get();
}

void TexturePage::findUndecoded(const Canvas& canvas, bool, std::vector<Texture*>& found) {
    const bool fresh = copyCanvasId_ != canvas.getId();
    for (auto& [key, guest] : guests_) {
        const bool pasted = guest.uploaded && !fresh;
        if (!pasted && guest.texture->awaitsDecoding() && !guest.texture->isDecodingInBackground())
            found.push_back(guest.texture);
    }
}

/// With the ring of pixels round it in the texture, or its own edge where it meets the texture's, so that smoothing
/// takes from the page just what it would take from the texture. Clear where the pixels do not hold the region (the
/// file is damaged, or has changed since its header was read): a page's memory holds anything until pasted over.
void TexturePage::paste(const Image& pixels, const Region& region) {
    const PixelRect& from = region.from;
    Image framed(from.width + 2 * BORDER, from.height + 2 * BORDER);
    const auto corner = region.to - Vec2(BORDER, BORDER);
    if (from.x + from.width > pixels.width || from.y + from.height > pixels.height) {
        copy_->paste(framed, static_cast<int>(corner.x), static_cast<int>(corner.y));
        return;
    }
    const auto column = [&](int x) { return std::clamp(from.x + x - BORDER, 0, pixels.width - 1); };
    for (int row = 0; row < framed.height; ++row) {
        const int y = std::clamp(from.y + row - BORDER, 0, pixels.height - 1);
        for (int x = 0; x < BORDER; ++x) {
            std::copy_n(pixels.at(column(x), y), 4, framed.at(x, row));
            std::copy_n(pixels.at(column(framed.width - 1 - x), y), 4, framed.at(framed.width - 1 - x, row));
        }
        std::copy_n(pixels.at(from.x, y), from.width * 4, framed.at(BORDER, row));
    }
    copy_->paste(framed, static_cast<int>(corner.x), static_cast<int>(corner.y));
}
