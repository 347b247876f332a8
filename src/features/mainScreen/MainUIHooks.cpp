/*
 * Gives the hook table its defaulted constructor and destructor out of line.
 */
#include "features/mainScreen/MainUIHooks.h"

MainUIHooks::MainUIHooks() = default;
MainUIHooks::~MainUIHooks() = default;
