#!/usr/bin/env bash
# Fails on what docs/architecture.md forbids and an include check cannot see.
cd "$(dirname "$0")/.." || exit 1
failed=0
refuse() {
    echo "$1"
    failed=1
}

# A count-down is a deadline (runtime/time/Deadline.h), never a number lowered by a timer: a long frame would stretch it.
for file in $(grep -rlE 'every\((this, )?1[,.)]|addTimer\(.*, 1\)' src); do
    grep -HnE -- '--[A-Za-z_(*]|[A-Za-z_)]--|-= *1\b' "$file" |
        sed 's/$/: a count kept by decrementing in a file with a one-second timer: use a Deadline/' | grep . &&
        failed=1
done

exit $failed
