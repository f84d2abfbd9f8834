#!/bin/bash
# SPDX-License-Identifier: MIT
# What a distribution ships, as `cmake --install` lays it out in a scratch
# prefix: the program and its modules, the man page (which man renders),
# the desktop entry and the AppStream metainfo (both valid, and agreeing),
# the icons and the licence.
# Usage: install_test.sh path/to/build-directory
set -euo pipefail
build=$1
for tool in man appstreamcli desktop-file-validate xmllint; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "SKIP: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" ||
  { cat "$prefix/install.log"; fail "cmake --install failed"; }
id=org.tamsaedit.TamsaEdit
for file in bin/tamsa-edit lib/tamsa-edit/tamsa-print.so lib/tamsa-edit/tamsa-font.so \
  share/man/man1/tamsa-edit.1 share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/tamsa-edit.svg share/icons/hicolor/48x48/apps/tamsa-edit.png \
  share/doc/tamsa-edit/LICENSE; do
  # The library directory may be lib64 or a multiarch one.
  found=$(cd "$prefix" && compgen -G "${file/#lib\//lib*/}" | head -1) || true
  [ -n "$found" ] || fail "not installed: $file"
done
grep -q '^MIT License' "$prefix/share/doc/tamsa-edit/LICENSE" || fail "LICENSE is not the MIT licence"
grep -q 'Copyright (c) The Tamsa Edit authors' "$prefix/share/doc/tamsa-edit/LICENSE" ||
  fail "LICENSE names no copyright holder"

page=$(MANWIDTH=80 man -l "$prefix/share/man/man1/tamsa-edit.1" 2>"$prefix/man.err") ||
  fail "man cannot render the page: $(cat "$prefix/man.err")"
[ -s "$prefix/man.err" ] && fail "man warns: $(cat "$prefix/man.err")"
for section in NAME SYNOPSIS OPTIONS KEYS ENVIRONMENT FILES "EXIT STATUS"; do
  grep -q "^$section" <<<"$page" || fail "the man page has no $section section"
done

appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not validate"
desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
# The entry says what the metainfo says.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
entry() { sed -n "s/^$1=//p" "$desktop"; }
meta() { xmllint --xpath "$1" "$metainfo"; }
[ "$(entry Name)" = "$(meta 'string(/component/name)')" ] || fail "Name differs from the metainfo's"
[ "$(entry Comment)" = "$(meta 'string(/component/summary)')" ] || fail "Comment differs from the summary"
[ "$(entry Categories)" = "$(meta '/component/categories/category/text()' | tr '\n' ';')" ] ||
  fail "Categories differ from the metainfo's"
[ "$(entry Keywords)" = "$(meta '/component/keywords/keyword/text()' | tr '\n' ';')" ] ||
  fail "Keywords differ from the metainfo's"
[ "$(entry MimeType)" = "$(meta '/component/provides/mediatype/text()' | tr '\n' ';')" ] ||
  fail "MimeType differs from the metainfo's"
[ "$(meta 'string(/component/launchable)')" = "$id.desktop" ] || fail "the metainfo launches another entry"
echo "ok"
