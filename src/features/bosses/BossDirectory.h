#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/text/HtmlUtil.h"

class Node;

/// What the boss directories draw alike: a grid of bosses four to a row on pedestals, and one boss's details with its
/// text, main rewards, a way back and a way in. The treasure-map directory and the field-boss outline use them.
namespace BossDirectory {

/// One shown place of the grid.
struct Place {
    std::string head;  ///< a whole picture reference; "" for none
    std::string name;  ///< the name picture under it
    bool refreshed = false;
    std::function<void()> open;
};

/// Two rows in view; the scroll bar shows once there are more.
std::unique_ptr<Node> newGrid(std::vector<Place> places);

struct Detail {
    std::string title;  ///< the picture over the text
    std::vector<Markup> lines;
    std::vector<int64_t> rewards;  ///< item ids, shown without counts
    std::function<void()> back;
    std::string goCaption;
    std::function<void()> go;
};

std::unique_ptr<Node> newDetail(Detail detail);

}  // namespace BossDirectory
