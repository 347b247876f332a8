/*
 * Declares sample requests for three child views: one gets a birth candidate, the other two a
 * filled child record.
 */
#include "gallery/Samples.h"
#include "features/marriage/children/ChildrenEvents.h"

namespace gallery {
namespace {

moxproto::p_children child() {
    moxproto::p_children record;
    record.set_children_id(7);
    record.set_children_name("霜儿");
    record.set_children_level(36);
    return record;
}

moxproto::p_children_birth candidate() {
    moxproto::p_children_birth record;
    record.set_id(1);
    record.set_quality(3);
    record.set_talent(1400);
    return record;
}

// Each entry calls its builder anew, so the two views that take a child hold equal but separate
// records.
const Samples childrenSamples{
    {.name = "ChildrenSexSelectView", .request = {.options = candidate()}},
    {.name = "ChildrenDiscardView", .request = {.options = child()}},
    {.name = "ChildrenChangeNameView", .request = {.options = child()}},
};

}  // namespace
}  // namespace gallery
