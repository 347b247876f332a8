#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Geometry.h"
#include "platform/window/Canvas.h"
#include "platform/window/Image.h"

class Canvas;
class CanvasTexture;
class GreyParts;
class TexturePage;

/// The kinds of picture that share pages: those of one kind are drawn together. Effects come and go in numbers: they
/// join the figures' pages where there is room, but never open a page of their own.
enum class PagePool { Figures, Effects, Pictures };

/// A picture that can be drawn. One from a file knows its size from the file's header and is decoded only when it is
/// first drawn.
class Texture {
public:
    Texture(std::string file, int width, int height);
    explicit Texture(Image pixels);
    virtual ~Texture();

    /// The full path; empty for a texture made from pixels.
    const std::string& getFile() const { return file_; }
    Size getSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    size_t getByteCount() const { return size_t{4} * width_ * height_; }
    /// Differs between any two textures of a run.
    uint64_t getId() const { return id_; }

    /// Hands over the file's pixels, decoded ahead of the first drawing.
    void supply(Image pixels);
    /// Overwrites a region of a texture made from pixels.
    void paste(const Image& part, int x, int y);
    /// The canvas's copy, made on demand. Null when the file cannot be decoded, which is reported once.
    virtual CanvasTexture* upload(Canvas& canvas, bool grey);
    /// Adds the textures whose files the next upload to this canvas would decode.
    virtual void findUndecoded(const Canvas& canvas, bool grey, std::vector<Texture*>& found);
    /// Decodes the files of these textures side by side, for a frame that shows several new pictures at once. A
    /// damaged file is reported here, on the calling thread, as it would be by the upload.
    static void decodeTogether(const std::vector<Texture*>& textures);
    /// How many files the thread that draws has read by itself so far, in uploads and for pages (not side by side in
    /// `decodeTogether`): the pictures that a frame found not decoded and decoded on its own time.
    static uint64_t getDecodedWhereDrawn();

    /// Lets a texture from a file be drawn from a page that it shares with others of the pool. Only the `regions`
    /// that are drawn (an atlas's frames, in pixels from the top left) go on the page; none means all of it. The
    /// regions `later` go there once `shareAlso` names them: the frames of an animation's other actions, pasted as
    /// each is first shown. Until then its decoded pixels stay in memory for them, counted in what the pages hold.
    /// The textures that name the same `group` (a figure's sheets: its body's, what it holds, its wings) go on one
    /// page where it has room, whichever is drawn first. A group is named `kind/name`: the first of a group goes on
    /// the page of its kind's last (a crowd's players together, and its monsters).
    void allowSharing(PagePool pool, std::vector<PixelRect> regions = {}, std::vector<PixelRect> later = {},
                      std::string group = {});
    /// Puts these of the regions named `later` on its page too, in the frame that next draws from it; those on it
    /// already and those not named `later` are left out. A page without room for them leaves them drawn from the
    /// texture itself.
    void shareAlso(const std::vector<PixelRect>& regions);
    const std::vector<PixelRect>& getSharedRegions() const { return sharedRegions_; }
    const std::string& getPageGroup() const { return pageGroup_; }
    /// In bytes, the decoded pixels that it keeps for the regions that may yet go on its page.
    size_t getKeptForPageBytes() const;
    /// Its page, found on the first call; null when it is drawn by itself. Asked as it is drawn: the next picture that
    /// joins a page of the pool goes on this one first (`TexturePage::drawnFrom`).
    TexturePage* getPage();
    /// The same without drawing it: it joins a page ahead of its first drawing, which finds it pasted there.
    TexturePage* joinPage();
    /// Whether it is or may be drawn from a page, where its place may change from frame to frame.
    bool maySharePage() const { return pool_ || page_; }
    /// The file's pixels, for the page. Empty when the file cannot be decoded, which is reported once. They are let go
    /// of by `pastedOnPage`, unless regions may yet come to the page.
    const Image& pixelsForPage();
    void pastedOnPage();

    /// A texture from a file whose pixels for a copy of that kind are neither decoded nor known to be damaged. A
    /// plain picture's pixels serve a grey copy too.
    bool awaitsDecoding(bool grey = false) const;
    /// Its first drawing will not decode: its pixels are in, uploaded, or known to be damaged.
    bool isReady() const;
    /// Says that a frame will draw it plain or grey, so that its next decoding on a worker thread makes that copy
    /// too. Without a word of either, it is decoded for its plain copy.
    void willBeDrawn(bool grey);
    /// Decodes the file on a worker thread while frames go on, for the kinds of copy that it will be drawn in and
    /// lacks, each converted there for the window's canvas where it draws in software. `done` is called once they are
    /// in: at once if they are, else in a later frame, also when the file turns out damaged (reported then) or the
    /// texture goes. `urgent` is for what is about to be shown; the rest is decoded in case it is.
    void decodeInBackground(bool urgent, std::function<void()> done = {});
    /// Has its decoding ahead, if no thread has taken it yet, taken before what was queued ahead of it.
    void decodeFirst();
    bool isDecodingInBackground() const;
    /// A texture from a file whose pixels, of either kind, are decoded and wait for their upload.
    bool hasPixelsToUpload() const;
    /// Makes the canvas's copies of what has been decoded, plain or grey, and decodes nothing.
    virtual void uploadDecoded(Canvas& canvas);
    /// Says that a frame draws this region of it grey (as the region lies in the texture). A sheet whose page keeps
    /// its pixels for regions to come has only the regions so drawn greyed, each by the frame that first draws it.
    void drawnGrey(const PixelRect& region);
    /// Lets go of its grey copy and of what was decoded for it: one made in case it is shown, whose room is wanted.
    /// Drawn grey again, it is decoded again.
    void letGoOfGrey();
    /// Has a small grey copy of these regions alone made on a worker thread (`GreyParts`), in case they are drawn grey:
    /// those then come from it, and a region drawn grey that it lacks from the whole grey copy. `done` is called once
    /// it is in, as `decodeInBackground`'s. Asked again, it keeps the copy that it has or that is on its way.
    /// `withPlain` has its plain pixels decoded ahead too where they are still to come, and the copy made by that
    /// decoding: one decoding, both results (also where a decoding ahead is queued and no thread has taken it yet).
    /// Else the copy comes from a decoding of its own.
    void wantGreyParts(const std::vector<PixelRect>& regions, std::function<void()> done, bool withPlain = false);
    void letGoOfGreyParts();
    GreyParts* getGreyParts() const { return greyParts_.get(); }
    /// Has a small plain copy of these regions alone made on a worker thread (`GreyParts::Copy::Plain`), from a
    /// decoding of its own whose other pixels are let go there: the few pictures of a large atlas that a screen shows,
    /// while nothing else of it is drawn (the login screen's of the shared atlas, 8 MiB decoded). Until its own plain
    /// copy is made, those regions are drawn from the small one (`drawnPlain`); a frame that draws them before it is
    /// in waits for it rather than have the whole decoded, and one that draws any other region has the whole decoded
    /// as before. Asked again, it keeps the copy that it has or that is on its way. The `later` regions come in a
    /// second small picture, copied by the same decoding once the first is handed over: a frame that draws only the
    /// first regions waits for those alone.
    void wantPlainParts(const std::vector<PixelRect>& regions, const std::vector<PixelRect>& later = {});
    const GreyParts* getPlainParts() const { return plainParts_.get(); }
    /// Says that a frame draws this region of it plain, and where from: its small plain copy and what to add to the
    /// region's texels, where that holds the region, is in, and its own plain copy is not made; else none.
    std::optional<std::pair<Texture*, Vec2>> drawnPlain(const PixelRect& region);
    /// Every region drawn grey lies in its small grey copy of parts, which is on its way: a frame that draws them waits
    /// for that copy (its decoding hurried), never for the whole grey copy.
    bool greyComesInParts() const;
    /// The same of the regions drawn plain and its small plain copy (`wantPlainParts`).
    bool plainComesInParts() const;
    /// In bytes of decoded pixels, the grey copy that it holds or that waits for its upload: whole or in parts, as
    /// large as the texture either way; its small grey copy of parts not included.
    size_t getGreyByteCount() const;
    /// Lets the pictures decoded on worker threads be converted there for the window's canvas, where it draws in
    /// software: the frame that first shows one then only takes it over. Those that go on a shared page are not.
    static void convertAheadFor(const Canvas* window);

protected:
    /// For a texture that makes its own copies: what is drawn from it is placed by its size.
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    /// What is decoded and what is on its way, kept out of this header, which most of the tree includes.
    struct Decoded;

    void decode();
    /// The grey copy of the regions drawn grey alone, made or brought up to date; null where the copy is whole.
    CanvasTexture* greyInParts(Canvas& canvas);
    void letGoOfGreyCopy();
    void damage(const std::string& reason);
    /// Ends the decoding on a worker thread, if any, and lets those who wait for it know in the next frame.
    void stopDecodingInBackground();
    /// Asks a worker thread for the kinds wanted and lacking.
    void startDecoding(bool urgent);

    std::string file_;
    int width_;
    int height_;
    uint64_t id_;
    std::unique_ptr<Decoded> decoded_;
    bool damaged_ = false;
    std::optional<PagePool> pool_;
    std::vector<PixelRect> sharedRegions_;
    /// The regions that may go on its page later.
    std::vector<PixelRect> laterRegions_;
    std::string pageGroup_;
    std::shared_ptr<TexturePage> page_;
    uint64_t canvasId_ = 0;
    std::unique_ptr<CanvasTexture> plain_;
    std::unique_ptr<CanvasTexture> grey_;
    std::unique_ptr<GreyParts> greyParts_;
    std::unique_ptr<GreyParts> plainParts_;
    /// A frame drew plain a region that its small plain copy does not hold: its whole plain copy is wanted.
    bool drawnPlainBeyondParts_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

/// A region of a texture, with what is needed to undo an atlas packer's trimming and turning.
struct SpriteFrame {
    TexturePtr texture;    // null: nothing to draw
    Rect rect;             // in pixels from the texture's top-left; the size is that of the upright picture
    Vec2 offset{0, 0};     // of the region's centre from the untrimmed picture's centre, y upwards
    Size size;             // of the untrimmed picture
    bool rotated = false;  // stored turned a quarter clockwise

    static SpriteFrame whole(TexturePtr texture);
    /// Where the region lies in the untrimmed picture.
    Rect trimmedBox() const {
        return {(size.width - rect.width) / 2 + offset.x, (size.height - rect.height) / 2 + offset.y, rect.width,
                rect.height};
    }
    explicit operator bool() const { return texture != nullptr; }
};
