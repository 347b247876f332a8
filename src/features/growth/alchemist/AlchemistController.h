#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class AlchemistView;
class SpecializationDetailView;
class AlchemistResultView;
class AlchemistResetView;

/// The alchemist: asks for its state on entering the world, keeps the re-rolled records of the goods, and opens its
/// main panel, the detail of a specialisation, the reset panel and the overlay with a re-roll's attributes.
class AlchemistController : public Controller<AlchemistController> {
public:
    void init();

private:
    PanelOpener<AlchemistView> main_;
    PanelOpener<SpecializationDetailView> detail_;
    PanelOpener<AlchemistResultView> result_;
    PanelOpener<AlchemistResetView> reset_;
};
