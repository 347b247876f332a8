#pragma once

#include "runtime/Controller.h"

/// The resource-loading page of the welfare hall.
class ResourceLoadingController : public Controller<ResourceLoadingController> {
public:
    void init();
};
