#!/usr/bin/env bash
# Installs what building and testing Nodrel needs, and only what is missing:
# Debian packages, V8 (system libnode-dev or a local unpack under build/),
# node and npm where the machine has neither, and marked from the committed
# lock file. A bare Debian 12 needs only git and make before this.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
v8prefix="$build/v8"

packages=(
    ca-certificates cmake g++ make pkg-config
    qtbase5-dev libqt5webkit5-dev qttools5-dev qttools5-dev-tools
    libkf5syntaxhighlighting-dev libkf5sonnet-dev sonnet-plugins hunspell-en-us
    xvfb xauth x11-utils xdotool imagemagick
    desktop-file-utils appstream dpkg-dev file poppler-utils
    # The export tests: pandoc (the package suggests it), ODF text, and a
    # browser other than the preview's for the exported page.
    pandoc odt2txt unzip chromium
    # Math: KaTeX's script and style sheet, and its fonts.
    libjs-katex fonts-katex
    libuv1 libicu72 libc-ares2 libnghttp2-14 libbrotli1 libssl3
    # The Chinese interface and preview need a font with its characters;
    # the package only recommends one, the tests check with this one.
    fonts-noto-cjk
    # Qt's own dialogs and editing menu in the user's language.
    qttranslations5-l10n
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

is_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

apt_updated=0
apt_update_once() {
    if [ "$apt_updated" -eq 0 ]; then
        as_root apt-get update -qq
        apt_updated=1
    fi
}

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        is_installed "$p" || missing+=("$p")
    done
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "deps: installing ${missing[*]}"
    apt_update_once
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
}

# V8 ships inside Debian's Node library. Where apt refuses libnode-dev (a held
# third-party nodejs conflicts with Debian's node modules), unpack the two
# Debian packages into build/v8 and leave the system's nodejs alone.
install_v8() {
    # /usr/include/node alone proves nothing: a third-party nodejs puts its own
    # (newer) V8 headers there without the library.
    is_installed libnode-dev && return 0
    [ -f "$v8prefix/usr/include/node/v8.h" ] && return 0
    apt_update_once
    if as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends --no-remove libnode-dev >/dev/null 2>&1; then
        return 0
    fi
    echo "deps: apt refused libnode-dev; unpacking libnode108 and libnode-dev into $v8prefix"
    local debs="$build/debs"
    mkdir -p "$debs" "$v8prefix"
    (cd "$debs" && rm -f ./*.deb &&
        apt-get download -o APT::Sandbox::User=root libnode108 libnode-dev)
    for deb in "$debs"/*.deb; do
        dpkg-deb -x "$deb" "$v8prefix"
    done
    [ -f "$v8prefix/usr/include/node/v8.h" ] || { echo "deps: V8 headers missing after unpack" >&2; exit 1; }
}

# npm fetches marked; the engine tests compare with node. Debian's npm comes
# with Debian's nodejs, so it is installed only where there is no node at all:
# a node that is there (often a newer one from elsewhere) is never replaced.
install_node() {
    command -v npm >/dev/null && command -v node >/dev/null && return 0
    if command -v node >/dev/null; then
        echo "deps: node $(node --version) is installed without npm; install the npm that" \
            "goes with it (for Debian's own nodejs: apt-get install npm)" >&2
        exit 1
    fi
    echo "deps: installing nodejs and npm"
    apt_update_once
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends --no-remove nodejs npm
}

# marked is pinned by package-lock.json.
install_marked() {
    local stamp="$root/node_modules/.nodrel-lock"
    if [ -f "$root/node_modules/marked/lib/marked.js" ] && [ -f "$stamp" ] &&
        cmp -s "$stamp" "$root/package-lock.json"; then
        return 0
    fi
    (cd "$root" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    cp "$root/package-lock.json" "$stamp"
}

install_packages
# Before V8: Debian's libnode108 may bring Debian's nodejs without npm.
install_node
install_v8
install_marked
