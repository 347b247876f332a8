#pragma once

/// Shows the program's first screen: the start movie, which leads to the older update screen, or the package updater.
/// Either ends in `Enter::enterGame`. The core boots only then, so that it reads what the update has brought.
void launch();

/// Has the pictures that the first screens show decoded on the decoder's threads, those of the update screen first
/// (where it stands: on the desktop it goes before its first frame) and then the login's: the first of a start's work
/// once the frames draw what threads decode (`Stage::setDecodingInBackground`), before the window opens, so that each
/// of them finds its pictures decoded or on their way when it is built. Each screen takes its own from there.
void decodeFirstScreensAhead();
