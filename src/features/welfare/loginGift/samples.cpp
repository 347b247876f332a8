/*
 * Gives the gallery one sample of the login gift's panel: two bound items around an unbound one.
 */
#include "gallery/Samples.h"
#include "features/welfare/loginGift/LoginGiftEvents.h"

namespace gallery {
namespace {

const Samples loginGiftSamples{
    {.name = "LoginGiftPanel", .request = {.options = LoginGiftOffer{1, "21000101,2,1|32700001,5,0|22700101,1,1"}}},
};

}  // namespace
}  // namespace gallery
