#pragma once

struct MainUIConfig;

/// Enters every activity icon and left button. What only a feature knows, the entries ask of ActivityIcons.
void fillIconTable(MainUIConfig& config);
