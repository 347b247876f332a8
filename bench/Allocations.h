#pragma once

/// How many times `operator new` has been called in this process.
long allocationCount();
