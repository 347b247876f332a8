#pragma once

/// Role score kinds, as the server numbers them, which the client and the local server share. The server may send
/// others too; the client keeps them all the same.
namespace ScoreType {
enum : int {
    CHENGJIU = 1,   ///< achievement points
    BAOZHANG = 2,   ///< treasure-hunt points
    ZHANGONG = 3,   ///< cross-server war merit
    BOSSSCORE = 4,  ///< boss points
    HONOUR = 6,     ///< the 3v3 arena's honour
    RING_TYPE = 7,  ///< divine-artifact essence
    JEMSTONE = 27,
    FACTION = 29,
    ZHENYAO = 30,  ///< demon-suppression points
    CROSSWHEEL = 31,
};
}
