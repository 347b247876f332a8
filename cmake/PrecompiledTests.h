// What the tests have precompiled besides Precompiled.h.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
