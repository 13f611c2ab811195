#!/usr/bin/env bash
# Runs .ci/release against the stand-in gh beside this script, as the
# hosted release job would, and fails unless it behaves as it must in CASE.
# Each artifact is a zip of its own text with the checksum sha256sum writes;
# what is published is compared with what was made, byte for byte.
#   first-run           no release yet: it is made of the artifact's files;
#   re-run-same         a re-run whose zip is the same: it succeeds and
#                       changes nothing;
#   re-run-different    a re-run whose zip differs: refused, and the release
#                       still holds the first run's files;
#   re-run-failed-jobs  the release of attempt 2 after "re-run failed jobs":
#                       the windows job was not re-run, so only attempt 1's
#                       artifact exists, and its output names it;
#   partly-published    a release that lacks the checksum: it is uploaded;
#   checksum-of-another a .sha256 that names another file with the same
#                       bytes, one with another hash, one with CR LF: refused;
#   wrong-tag           a tag of another version, or without its v: refused;
#   not-one-zip         an artifact of two zips, or of none: refused;
#   no-arguments        refused with the usage line.
# Every refusal publishes nothing.
#
# Usage: check_release.sh RELEASE_SCRIPT VERSION CASE
set -u
release=$1 version=$2 case=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GH_STATE=$work/github GH_REPO=owner/point_list_demo PATH=$here:$PATH
mkdir -p "$GH_STATE/releases"
zip=point_list_demo-$version-win32.zip
tag=v$version

fail() { echo "$case: $*" >&2; exit 1; }
artifact() {  # artifact NAME TEXT: the artifact NAME of run 7, a zip of TEXT and its checksum
  local dir=$GH_STATE/runs/7/$1
  mkdir -p "$dir"
  printf '%s\n' "$2" >"$dir/$zip"
  (cd "$dir" && sha256sum "$zip" >"$zip.sha256")
  echo "$dir"
}
publishes() {  # publishes TAG ARTIFACT: the release must succeed
  "$release" "$1" 7 "$2" || fail "the release of $2 as $1 failed"
}
refuses() {  # refuses REASON TAG ARTIFACT: the release must fail, and say REASON
  local out
  if out=$("$release" "$2" 7 "$3" 2>&1); then fail "it released $3 as $2: $out"; fi
  grep -qF -- "$1" <<<"$out" || fail "refused, but not with '$1': $out"
}
holds() {  # holds ARTIFACT: the release holds its files, byte for byte, and no other
  diff -r "$GH_STATE/runs/7/$1" "$GH_STATE/releases/$tag" || fail "the release is not $1's files"
}
calls() {  # calls N: the stand-in saw N calls that changed a release
  local seen=0
  [ ! -f "$GH_STATE/calls" ] || seen=$(wc -l <"$GH_STATE/calls")
  [ "$seen" -eq "$1" ] || fail "$seen calls changed a release, not $1"
}
nothing_published() {
  calls 0
  [ -z "$(ls "$GH_STATE/releases")" ] || fail "a release was made: $(ls "$GH_STATE/releases")"
}

case $case in
  first-run)
    artifact windows-zip-1 "the zip" >/dev/null
    publishes "$tag" windows-zip-1
    holds windows-zip-1
    calls 1
    ;;
  re-run-same)
    artifact windows-zip-1 "the zip" >/dev/null
    artifact windows-zip-2 "the zip" >/dev/null
    publishes "$tag" windows-zip-1
    publishes "$tag" windows-zip-2
    holds windows-zip-1
    calls 1
    ;;
  re-run-different)
    artifact windows-zip-1 "the zip" >/dev/null
    artifact windows-zip-2 "another zip" >/dev/null
    publishes "$tag" windows-zip-1
    refuses "holds a $zip other than this run's" "$tag" windows-zip-2
    holds windows-zip-1
    calls 1
    ;;
  re-run-failed-jobs)
    artifact windows-zip-1 "the zip" >/dev/null
    refuses "no artifact matches" "$tag" windows-zip-2
    publishes "$tag" windows-zip-1
    holds windows-zip-1
    ;;
  partly-published)
    dir=$(artifact windows-zip-1 "the zip")
    mkdir "$GH_STATE/releases/$tag"
    cp "$dir/$zip" "$GH_STATE/releases/$tag/"
    publishes "$tag" windows-zip-1
    holds windows-zip-1
    calls 1
    ;;
  checksum-of-another)
    dir=$(artifact named-other "the zip")
    (cd "$dir" && cp "$zip" other && sha256sum other >"$zip.sha256" && rm other)
    refuses "is not what sha256sum writes" "$tag" named-other
    dir=$(artifact another-hash "the zip")
    printf 'another zip\n' >"$dir/$zip"
    refuses "is not what sha256sum writes" "$tag" another-hash
    dir=$(artifact cr-lf "the zip")
    sed -i 's/$/\r/' "$dir/$zip.sha256"
    refuses "is not what sha256sum writes" "$tag" cr-lf
    nothing_published
    ;;
  wrong-tag)
    artifact windows-zip-1 "the zip" >/dev/null
    refuses "is not v$version" "v$version.1" windows-zip-1
    refuses "is not v$version" "$version" windows-zip-1
    nothing_published
    ;;
  not-one-zip)
    dir=$(artifact two-zips "the zip")
    cp "$dir/$zip" "$dir/point_list_demo-$version-x-win32.zip"
    refuses "holds 2 zips" "$tag" two-zips
    dir=$(artifact no-zip "the zip")
    rm "$dir/$zip"
    refuses "holds 0 zips" "$tag" no-zip
    nothing_published
    ;;
  no-arguments)
    if out=$("$release" 2>&1); then fail "it ran without arguments"; fi
    grep -qF "usage: .ci/release TAG RUN_ID ARTIFACT" <<<"$out" || fail "no usage line: $out"
    nothing_published
    ;;
  *) fail "no such case" ;;
esac
echo "$case: as it must"
