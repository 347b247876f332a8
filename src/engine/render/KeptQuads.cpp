/*
 * Defines the special members where `Still` is complete, and forgets a painting without freeing
 * its room.
 */
#include "engine/render/KeptQuads.h"

#include "engine/render/KeptQuadsStill.h"

KeptQuads::KeptQuads() = default;
KeptQuads::KeptQuads(KeptQuads&&) noexcept = default;
KeptQuads& KeptQuads::operator=(KeptQuads&&) noexcept = default;
KeptQuads::~KeptQuads() = default;

void KeptQuads::forget() {
    if (still_) still_->seen = still_->kept = false;
}
