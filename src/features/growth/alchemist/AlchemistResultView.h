#pragma once

#include "features/growth/alchemist/AlchemistEvents.h"
#include "ui/windows/BaseLayer.h"

/// Over a dark veil, the attributes that a re-roll gave, each with its segment and stars in its quality's colour.
class AlchemistResultView : public BaseLayer {
public:
    explicit AlchemistResultView(const OpenCloseRequest& request);

    /// "攻击力：12.5%": the value as it comes, or in hundredths of a percent.
    static std::string valueText(int64_t value, bool percent);

protected:
    void build() override;

private:
    AlchemistResult result_;
};
