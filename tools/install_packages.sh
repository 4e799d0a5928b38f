#!/usr/bin/env bash
# Installs what is missing of tools/packages.txt, from its top to the end of the named group.
set -euo pipefail

group=${1:?usage: install_packages.sh GROUP}
packages=$(awk -v last="[$group]" '/^\[/ { if (done) exit; done = $0 == last; next } /^[a-z0-9]/' \
    "$(dirname "$0")/packages.txt")

missing=()
for package in $packages; do
    status=$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null || true)
    [[ $status == installed ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing ${missing[*]}"
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
