#pragma once

/// Adds the leave rules of the maps that are left by a change of map, an event or the plain instance quit.
void addMapExits();
