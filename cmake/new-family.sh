#!/bin/sh
# Starts the schema file of a message family:   cmake/new-family.sh daily_gift
# Or only prints the module id it would get:    cmake/new-family.sh --id daily_gift
# The id follows from the name, so people who cannot see each other's files yet rarely pick the same one.
set -eu
cd "$(dirname "$0")/.."

only_id=false
if [ "${1:-}" = --id ]; then only_id=true; shift; fi
[ $# -eq 1 ] || { echo "usage: $0 [--id] FAMILY" >&2; exit 2; }

id=$((100 + $(printf %s "$1" | cksum | cut -d' ' -f1) % 900))
while grep -qE "\(moid\) *= *$id;" proto/*.proto; do id=$((100 + (id - 99) % 900)); done
if $only_id; then echo "$id"; exit; fi

[ ! -e "proto/$1.proto" ] || { echo "proto/$1.proto exists" >&2; exit 1; }
cat > "proto/$1.proto" <<END
syntax = "proto3";
package moxproto;
import "options.proto";
option optimize_for = CODE_SIZE;
option (moid) = $id;
END
echo "proto/$1.proto"
