/*
 * Holds the defaulted constructor and destructor of the shared state.
 */
#include "runtime/state/DataGlobal.h"

DataGlobal::DataGlobal() = default;
DataGlobal::~DataGlobal() = default;
