#pragma once

#include "features/welfare/openingOffers/OpeningOffersEvents.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/BasePanel.h"

struct SevenDayUpdate;

/// The king-city owner's rewards: the leader of the guild that holds the king city takes a piece of equipment a
/// day. A tab of the server-opening celebration; the merged server's event has a form of its own.
class WangChengView : public BaseLayer {
public:
    explicit WangChengView(bool mergedServer = false)
        : BaseLayer({.layout = "WangChengView"}), mergedServer_(mergedServer) {}

    /// The suit's name for a class (1 to 3).
    static std::string suitName(int suitClass, bool mergedServer);

protected:
    void build() override;

private:
    void udpateTime(const SevenDayUpdate& update);

    bool mergedServer_;
};

/// The pieces of one suit of the king-city owner's rewards, each to be claimed.
class TaoZhuangView : public BasePanel {
public:
    explicit TaoZhuangView(const OpenCloseRequest& request);

    /// The gift of the piece at a position (from 1) of the suit, for the player's class.
    static int64_t getGiftIdByIndex(int position, bool mergedServer);

protected:
    void build() override;

private:
    struct Piece {
        int position = 0;
        int64_t item = 0;
    };
    static void claim(int suitClass, bool mergedServer, const Piece& piece);

    int suitClass_;
    bool mergedServer_;
};
