#pragma once

#include <string>
#include <vector>

class Node;

namespace gallery {

/// What is wrong with a view's layout, a line for each text or button that lies outside its window or over another.
std::vector<std::string> inspectLayout(Node& view);

}  // namespace gallery
