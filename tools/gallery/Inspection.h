#pragma once

#include <string>
#include <vector>

class Node;
struct Image;

namespace gallery {

/// What is wrong with a view's layout, a line for each text or button that lies outside its window or over another,
/// and for each popup of a panel that hangs past that panel.
std::vector<std::string> inspectLayout(Node& view);

/// A line when nothing of the view is drawn, as of a page that the tour pictures; a dialog that a tap brings may be a
/// layer that only dims the screen.
std::vector<std::string> inspectDrawn(Node& view);

/// A line when the view stands on the main screen's layer beside its parts, smaller than the screen, and is drawn
/// larger than a screen narrower than the design draws those parts, as a card at the screen's edge kept at full size.
std::vector<std::string> inspectScale(const Node& view);

/// The goods that fly into the bag over the view while it is pictured, given by what came before: a line for each.
std::vector<std::string> inspectFlights(Node& view);

/// What an information panel at the screen's left edge (an instance's, a boss map's, a battle's: what holds room as a
/// side panel) covers of the main screen's buttons around it: a line for each.
std::vector<std::string> inspectSidePanel(Node& view);

/// The captions of the information panels on the screen whose value shows nothing ("剩余时间：" and an empty clock),
/// whichever view is pictured: a line for each.
std::vector<std::string> inspectSidePanelValues();

/// The texts of the view, neither outlined nor shadowed, whose colour is too close to that of the picture beneath them
/// to be read: a line for each, with the contrast found. `shot` is the screen as it is drawn now.
std::vector<std::string> inspectContrast(Node& view, const Image& shot);

/// The window that holds the node (a panel, a dialog or a layer that lets no touch through), or null.
const Node* enclosingWindow(const Node& node);

}  // namespace gallery
