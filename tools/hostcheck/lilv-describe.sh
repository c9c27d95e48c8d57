#!/bin/sh
# lilv's tools find the bundle in the given folder and describe the plug-in under its own URI.
set -eu
folder=$1
uri=$2
export LV2_PATH="$folder"
lv2ls | grep -qxF "$uri" || { echo "lv2ls does not list $uri"; lv2ls; exit 1; }
info=$(lv2info "$uri")
for expected in "Fyrel Saturator" "Quarle Audio" "Input" "Output"; do
    printf '%s\n' "$info" | grep -qF "$expected" || { echo "lv2info lacks \"$expected\""; printf '%s\n' "$info"; exit 1; }
done
echo "lilv describes $uri"
