/*
 * Defines the constructor and destructor of the shared hook table.
 */
#include "features/instances/InstanceHooks.h"

InstanceHooks::InstanceHooks() = default;
InstanceHooks::~InstanceHooks() = default;
