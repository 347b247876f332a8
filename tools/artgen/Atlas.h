#pragma once

#include "artgen/Files.h"
#include "artgen/canvas/Canvas.h"

namespace artgen {

/// Pictures packed into one texture, with the property list that names them.
class Atlas {
public:
    /// Returns the picture's number, for `name`.
    size_t add(Canvas picture);
    /// A picture may go by several names.
    void name(size_t picture, std::string frameName);
    /// Writes the list and, beside it, the PNG of the same stem.
    void save(const fs::path& plist) const;

private:
    /// Shelves of falling height; fills in each picture's place.
    Canvas pack(std::vector<Point>& places) const;

    std::vector<Canvas> pictures_;
    std::vector<std::pair<std::string, size_t>> names_;
};

}  // namespace artgen
