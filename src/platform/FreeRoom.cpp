/*
 * Measures and returns the allocator's free memory through glibc's own calls; under another C
 * library `held` gives 0 and `giveBack` does nothing.
 */
#include "platform/FreeRoom.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace freeRoom {

size_t held() {
#ifdef __GLIBC__
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

void giveBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

bool AtQuietMoments::quietAt(Clock::time_point now) {
    if (now < next_) return false;
    // The next look is put off even when this one finds too little.
    next_ = now + every_;
    if (held() < bound_) return false;
    giveBack();
    return true;
}

}  // namespace freeRoom
