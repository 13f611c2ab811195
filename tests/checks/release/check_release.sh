#!/usr/bin/env bash
# Runs .ci/release against the stand-in gh beside this script, as the
# hosted release job would, and fails unless it behaves as it must in CASE:
#   first-run     a tag without a release: it is created with the zip and
#                 its checksum;
#   re-run        a second attempt of the same tag, with a zip of its own:
#                 it succeeds, and the release then holds that attempt's;
#   wrong-tag     a tag of another version (v1.0.1 for 1.0): refused, and nothing
#                 published;
#   bare-tag      the zip's version without its v: the same;
#   bad-checksum  a zip that fails its checksum: refused, nothing published;
#   two-zips      a download that holds another zip beside its own: the same.
#
# Usage: check_release.sh RELEASE_SCRIPT VERSION CASE
set -u
release=$1 version=$2 case=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GH_STATE=$work/github GH_REPO=owner/point_list_demo PATH=$here:$PATH
mkdir "$GH_STATE"
zip=point_list_demo-$version-win32.zip

attempt() {  # attempt N: the folder of attempt N's download, its zip unlike any other's
  mkdir -p "$work/attempt-$1"
  printf 'the zip of attempt %s\n' "$1" >"$work/attempt-$1/$zip"
  (cd "$work/attempt-$1" && sha256sum "$zip" >"$zip.sha256")
  echo "$work/attempt-$1"
}
fail() { echo "$case: $*" >&2; exit 1; }
published() {  # published TAG DIR: the release of TAG holds DIR's two files, as they are
  for file in "$zip" "$zip.sha256"; do
    cmp -s "$2/$file" "$GH_STATE/$1/$file" || fail "the release $1 does not hold $2/$file"
  done
}

case $case in
  first-run)
    one=$(attempt 1)
    "$release" "v$version" "$one" || fail "the first run failed"
    published "v$version" "$one"
    ;;
  re-run)
    one=$(attempt 1)
    two=$(attempt 2)
    "$release" "v$version" "$one" || fail "the first run failed"
    "$release" "v$version" "$two" || fail "the re-run failed"
    published "v$version" "$two"
    ;;
  wrong-tag | bare-tag)
    one=$(attempt 1)
    tag=v$version.1
    [ "$case" = wrong-tag ] || tag=$version
    if "$release" "$tag" "$one"; then fail "the tag $tag was released"; fi
    [ -z "$(ls "$GH_STATE")" ] || fail "something was published: $(ls "$GH_STATE")"
    ;;
  bad-checksum)
    one=$(attempt 1)
    echo "another zip" >"$one/$zip"
    if "$release" "v$version" "$one"; then fail "a zip that fails its checksum was released"; fi
    [ -z "$(ls "$GH_STATE")" ] || fail "something was published: $(ls "$GH_STATE")"
    ;;
  two-zips)
    one=$(attempt 1)
    cp "$one/$zip" "$one/point_list_demo-$version-x-win32.zip"
    if "$release" "v$version" "$one"; then fail "a download of two zips was released"; fi
    [ -z "$(ls "$GH_STATE")" ] || fail "something was published: $(ls "$GH_STATE")"
    ;;
  *) fail "no such case" ;;
esac
echo "$case: as it must"
