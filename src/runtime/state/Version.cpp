#include "runtime/state/Version.h"

namespace {

constexpr std::size_t PACKAGE_COUNT = 46;
/// For the packages that have not been measured. A size only weighs the download's progress bar.
constexpr std::int64_t NOMINAL_PACKAGE_SIZE = 20'000'000;

}  // namespace

Version::Version() : segPackageInfo{22046582, 26432270, 24464329, 9988217, 2660759} {
    segPackageInfo.resize(PACKAGE_COUNT, NOMINAL_PACKAGE_SIZE);
    segPackageInfo[40] = 169780695;
}
