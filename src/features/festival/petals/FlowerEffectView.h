#pragma once

#include <map>
#include <vector>

#include "ui/windows/BaseLayer.h"

class Sprite;

/// A rain of falling petals over the map, under the main screen and every panel, for some seconds. It lets every
/// touch through and asks to be closed when its time is up.
class FlowerEffectView : public BaseLayer {
public:
    /// The request's kind when it names none, and the seconds when it gives none.
    static constexpr int64_t DEFAULT_KIND = 410;
    static constexpr double DEFAULT_SECONDS = 30;

    explicit FlowerEffectView(const OpenCloseRequest& request);
    ~FlowerEffectView() override;

    /// The petal pictures that a kind draws from, each entry as likely as another; none for a kind not in the table.
    static const std::vector<int>& petalKinds(int64_t kind);
    static std::string petalPicture(int image);
    /// Petals started so far.
    int started() const { return serial_; }

protected:
    void build() override;

private:
    void tick(double elapsed);
    void startPetal();
    void finish(int serial);

    int64_t kind_;
    double finishTime_;
    double genTime_;
    double earlyFinishTime_;
    double clock_ = 0;
    bool ended_ = false;
    int serial_ = 0;
    std::map<int, Sprite*> live_;
    std::vector<Sprite*> pool_;
};
