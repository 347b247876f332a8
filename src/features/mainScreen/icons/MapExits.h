#pragma once

/// Adds the leave rules of the maps that are left by a plain change of map or by an event.
void addMapExits();
