#pragma once

/// Shows the program's first screen: the start movie, which leads to the older update screen, or the package updater.
/// Either ends in `Enter::enterGame`. The core boots only then, so that it reads what the update has brought.
void launch();
