#!/bin/sh
# lilv's tools find the bundle in the given folder and describe the plug-in under its own URI,
# filed under the distortion class, as LV2 hosts' browsers show it.
set -eu
folder=$1
uri=$2

# lilv learns the plug-in class names from the LV2 core bundle (core.lv2, from lv2-dev); the user's
# folders are left out so that an installed copy cannot stand in for the one just built.
LV2_PATH="$folder"
for system in /usr/lib/lv2 /usr/local/lib/lv2 /usr/lib/x86_64-linux-gnu/lv2 /usr/lib/aarch64-linux-gnu/lv2; do
    [ -d "$system/core.lv2" ] && LV2_PATH="$LV2_PATH:$system"
done
export LV2_PATH

lv2ls | grep -qxF "$uri" || { echo "lv2ls does not list $uri"; lv2ls; exit 1; }
info=$(lv2info "$uri")
for expected in "Fyrel Saturator" "Quarle Audio" "Input" "Output"; do
    printf '%s\n' "$info" | grep -qF "$expected" || { echo "lv2info lacks \"$expected\""; printf '%s\n' "$info"; exit 1; }
done
printf '%s\n' "$info" | grep -qE '^[[:space:]]*Class:[[:space:]]+Distortion Plugin$' \
    || { echo "lv2info does not file the plug-in as a Distortion Plugin"; printf '%s\n' "$info"; exit 1; }
echo "lilv describes $uri as a Distortion Plugin"
