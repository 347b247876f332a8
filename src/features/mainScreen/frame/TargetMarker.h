#pragma once

#include "engine/Node.h"
#include "runtime/Listening.h"

struct SelectedElement;

struct TargetMarkerOptions {
    /// Also tells the element that it is the target, and follows a monster's own offset.
    bool highlightsElement = true;
};

/// Keeps the red ring under the locked target.
class TargetMarker : public Listening<Owner> {
public:
    explicit TargetMarker(TargetMarkerOptions options);

private:
    void mark(const SelectedElement& target);
    void releaseLastElement();

    TargetMarkerOptions options_;
    int lastElementType_ = 0;
    int64_t lastElementId_ = 0;
    Handle<Node> targetMarker_;
};
