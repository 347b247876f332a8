#pragma once

#include "artgen/Files.h"
#include "artgen/canvas/Canvas.h"

namespace artgen {

/// Pictures packed into one texture, with the property list that names them.
///
/// A very large atlas is cut: a panel's pages share its small pictures (tabs, buttons, words), and each page shows
/// one or two of its large ones (a backdrop, a banner) chosen by what the server says (the day of the login, the
/// activity, the tab). The small pictures stay in the atlas's own texture, which the client decodes ahead while a
/// button that opens the panel is on screen; each large one goes into a part of its own, an atlas of one picture
/// beside it that the atlas's list names, decoded as the panel opens. The client loads the parts with the atlas.
class Atlas {
public:
    /// Only a panel's atlas may be cut; a figure's or an effect's sheet, whose frames follow one another, stays whole.
    explicit Atlas(bool mayBeCut = false) : mayBeCut_(mayBeCut) {}

    /// Returns the picture's number, for `name`.
    size_t add(Canvas picture);
    /// A picture may go by several names.
    void name(size_t picture, std::string frameName);
    /// Writes the list and, beside it, the PNG of the same stem; and the parts, if it is cut.
    void save(const fs::path& plist) const;

private:
    /// Shelves of falling height, as wide as leaves the least unused; fills in each picture's place.
    Canvas pack(const std::vector<size_t>& pictures, std::vector<Point>& places) const;
    /// Writes the texture of the pictures given, packed, and its list, which names `parts`, the parts' lists.
    void saveTexture(const fs::path& plist, const std::vector<size_t>& pictures, const Canvas& packed,
                     const std::vector<Point>& places, const std::vector<std::string>& parts) const;
    /// Which pictures go into parts of their own: none unless it is cut.
    std::vector<bool> largeOnes() const;

    bool mayBeCut_;
    std::vector<Canvas> pictures_;
    std::vector<std::pair<std::string, size_t>> names_;
};

}  // namespace artgen
