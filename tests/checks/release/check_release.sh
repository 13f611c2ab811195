#!/usr/bin/env bash
# Runs .ci/release against the stand-in gh beside this script, as the
# hosted release job would, and fails unless it behaves as it must in CASE.
# Each artifact is a zip of its own text with the checksum sha256sum writes
# and the build record that .ci/run's build_record writes, with the time it
# was made and the packages installed as the case gives them; the files are
# taken as the workflow's upload takes them, by its path globs in ci.yml.
# What is published is compared with what was made, byte for byte, and the
# calls that changed a release, with their files, are compared whole.
#   first-run            no release yet: a draft is made, given the three
#                        files one by one, and published as "Latest";
#   re-run-all-jobs      "re-run all jobs" on a complete release: the same
#                        zip, a record made at another time with another
#                        CMake; it succeeds and changes nothing;
#   re-pushed-tag        the tag deleted and pushed again onto the same
#                        commit, so a new run: it succeeds and changes nothing;
#   re-run-different     a re-run whose zip differs, or whose record names
#                        another SOURCE_DATE_EPOCH: refused, and the release
#                        still holds the first run's files;
#   re-run-failed-jobs   the release of attempt 2 after "re-run failed jobs":
#                        the linux job was not re-run, so only attempt 1's
#                        artifact exists, and its output names it;
#   published-lacking    a release published without its record, with
#                        immutable releases on and off: refused, naming
#                        immutability, and nothing changed;
#   cancelled-draft      the draft a cancelled run left, with the zip alone,
#                        with nothing, or with all three files of an attempt
#                        before: what is missing is uploaded, then the draft
#                        is published;
#   starter-asset        a draft whose checksum's upload did not finish: it
#                        is deleted and uploaded again, and the draft published;
#   interrupted-upload   an upload that dies once GitHub made the asset, then
#                        one that answers 502: each run fails leaving a draft,
#                        never a published release without its assets, and
#                        the next run completes it;
#   two-drafts           the tag has two drafts: refused, no third made and
#                        neither published;
#   other-checksum       a release of the same zip with another .sha256,
#                        published or draft: refused, and nothing changed;
#   annotated-tag        the tag is annotated, its own object's SHA other
#                        than the commit's: published as from a lightweight one;
#   tag-moved            the tag names another commit than the run built:
#                        refused;
#   list-fails           the listing of releases fails with HTTP 502, a
#                        lapsed token, a rate limit or a missing scope, with
#                        a release or none: refused, and no draft made;
#   names-written-slowly a re-run whose listing comes slowly, so that a
#                        reader which stops at its first match would kill
#                        it: it changes nothing;
#   patch-on-older-line  a release of this version while a higher one is
#                        published: published, but not "Latest"; with a
#                        lower one published, "Latest";
#   checksum-of-another  a .sha256 that names another file with the same
#                        bytes, one with another hash, one with CR LF: refused;
#   wrong-tag            a tag of another version, or without its v: refused;
#   not-one-zip          an artifact of two zips, or of none: refused;
#   no-build-record      an artifact without its build record, or whose
#                        record names another commit or another zip, or
#                        gives its time without the hour: refused;
#   artifacts-expired    the run's artifacts have expired: refused, with gh's
#                        message;
#   no-arguments         refused with the usage line.
# Every refusal changes nothing. Given the folder BUILD where gate windows
# made its zip, checksum and record of COMMIT, the artifact windows-zip-1 is
# those files instead, taken by the same globs.
#
# Usage: check_release.sh RELEASE_SCRIPT VERSION CASE [BUILD COMMIT]
set -u
release=$1 version=$2 case=$3 made_build=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$(dirname "$release")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GH_STATE=$work/github GH_REPO=owner/point_list_demo PATH=$here:$PATH
mkdir -p "$GH_STATE/releases" "$GH_STATE/tags"
zip=point_list_demo-$version-win32.zip
record=point_list_demo-$version-win32.buildinfo
tag=v$version
built=${5:-0123456789abcdef0123456789abcdef01234567}  # the commit the run built
echo "$built" >"$GH_STATE/tags/$tag"
touch "$GH_STATE/calls"

fail() { echo "$case: $*" >&2; exit 1; }
# The files that the workflow's upload takes, as globs in the build folder.
mapfile -t globs < <(sed -n 's|^ *build/windows-x86/\(point_list_demo-.*\)$|\1|p' \
  "$source_dir/.github/workflows/ci.yml")
[ ${#globs[@]} -eq 3 ] || fail "ci.yml's upload names ${#globs[@]} files, not three"
# The build record's stand-ins: the packages installed, and the clock.
mkdir "$work/bin"
# shellcheck disable=SC2016 # the stand-ins' own variables
printf '#!/bin/sh\nprintf "%%s\\n" $PACKAGES\n' >"$work/bin/dpkg-query"
# shellcheck disable=SC2016
printf '#!/bin/sh\nexec /bin/date -d "@$MADE" "$@"\n' >"$work/bin/date"
chmod +x "$work/bin"/*
# [MADE=SECONDS] [CMAKE=VERSION] [EPOCH=SECONDS] artifact NAME TEXT [RUN]: the
# artifact NAME of run RUN (7), made from a zip of TEXT, as the upload takes it.
artifact() {
  local build=$work/build-$1 dir=$GH_STATE/runs/${3:-7}/$1 glob file
  mkdir -p "$build" "$dir"
  if [ -n "$made_build" ] && [ "$1" = windows-zip-1 ]; then
    build=$made_build
  else
    made "$build" "$2"
  fi
  for glob in "${globs[@]}"; do
    for file in "$build"/$glob; do
      [ ! -e "$file" ] || cp "$file" "$dir/"
    done
  done
  echo "$dir"
}
made() {  # made BUILD TEXT: BUILD as gate windows leaves it, its zip of TEXT
  local build=$1
  printf 'set(CPACK_PACKAGE_FILE_NAME "%s")\nset(CPACK_POINT_LIST_EPOCH "%s")\n' \
    "${zip%.zip}" "${EPOCH:-315532800}" >"$build/CPackConfig.cmake"
  printf '%s\n' "$2" >"$build/$zip"
  (cd "$build" && sha256sum "$zip" >"$zip.sha256")
  (
    # shellcheck source=/dev/null # .ci/run is checked on its own; here only its build_record runs
    source "$source_dir/.ci/run"
    export PATH=$work/bin:$PATH MADE=${MADE:-1798960500} GITHUB_SHA=$built POINT_LIST_IMAGE=debian:12
    export PACKAGES="cmake:amd64=${CMAKE:-3.25.1-1} g++-mingw-w64-i686-posix:amd64=12.2.0-14+deb12u1+25.2"
    build_record "$build"
  ) >/dev/null || fail "build_record failed"
}
publishes() {  # publishes ARTIFACT [RUN]: the release must succeed
  "$release" "$tag" "$built" "${2:-7}" "$1" || fail "the release of $1 failed"
}
refuses() {  # refuses REASON TAG ARTIFACT: the release must fail, and say REASON
  local out
  if out=$("$release" "$2" "$built" 7 "$3" 2>&1); then fail "it released $3 as $2: $out"; fi
  grep -qF -- "$1" <<<"$out" || fail "refused, but not with '$1': $out"
}
ours() {  # the ids of the tag's releases
  grep -lxF "$tag" "$GH_STATE"/releases/*/tag 2>/dev/null | sed 's|/tag$||; s|.*/||'
}
newest() { ours | sort -n | tail -n 1; }
# release_of ARTIFACT draft|published [FILE|starter:FILE...]: a release made
# before, through the stand-in, of the FILEs of ARTIFACT (of run 7, or a
# folder); a starter's upload died.
release_of() {
  local from=$1 state=$2 file
  [ -d "$from" ] || from=$GH_STATE/runs/7/$1
  shift 2
  gh release create "$tag" --draft
  for file in "$@"; do
    if [[ $file == starter:* ]]; then
      touch "$GH_STATE/interrupted"
      ! gh release upload "$tag" "$from/${file#starter:}" 2>/dev/null || fail "the starter was uploaded"
    else
      gh release upload "$tag" "$from/$file"
    fi
  done
  [ "$state" = draft ] || gh api -X PATCH "repos/$GH_REPO/releases/$(newest)" -F draft=false
  : >"$GH_STATE/calls"
}
holds() {  # holds ARTIFACT [RUN]: the tag's one release is published, and holds its files, byte for byte, alone
  local id
  [ "$(ours | wc -l)" -eq 1 ] || fail "the tag has the releases $(ours | paste -sd ' '), not one"
  id=$(ours)
  [ ! -e "$GH_STATE/releases/$id/draft" ] || fail "the release is still a draft"
  [ -z "$(ls "$GH_STATE/releases/$id/starter")" ] || fail "the release holds an unfinished asset"
  diff -r "$GH_STATE/runs/${2:-7}/$1" "$GH_STATE/releases/$id/assets" || fail "the release is not $1's files"
}
calls() {  # calls [LINE...]: the calls that changed a release were these, in this order
  local expected=""
  [ $# -eq 0 ] || expected=$(printf '%s\n' "$@")
  [ "$(cat "$GH_STATE/calls")" = "$expected" ] ||
    fail "the calls that changed a release were '$(cat "$GH_STATE/calls")', not '$expected'"
}
nothing_published() {
  calls
  [ -z "$(ls "$GH_STATE/releases")" ] || fail "a release was made: $(ls "$GH_STATE/releases")"
}
# What a first run calls: a draft, each asset alone, then its publication.
first_run=("create $tag --draft --verify-tag" "upload $tag $zip" "upload $tag $zip.sha256"
  "upload $tag $record" "publish $tag draft=false make_latest=true")

case $case in
  first-run)
    artifact windows-zip-1 "the zip" >/dev/null
    publishes windows-zip-1
    holds windows-zip-1
    calls "${first_run[@]}"
    [ "$(cat "$GH_STATE/latest")" = "$(ours)" ] || fail "the release is not Latest"
    [ -n "$made_build" ] || grep -qx "made: 20270103T071500Z" "$GH_STATE/runs/7/windows-zip-1/$record" ||
      fail "the record does not give the time it was made: $(cat "$GH_STATE/runs/7/windows-zip-1/$record")"
    ;;
  re-run-all-jobs | re-pushed-tag)
    artifact windows-zip-1 "the zip" >/dev/null
    run=7
    [ "$case" = re-run-all-jobs ] || run=8
    MADE=1798964100 CMAKE=3.25.1-1+deb12u1 artifact windows-zip-2 "the zip" "$run" >/dev/null
    publishes windows-zip-1
    cmp -s "$GH_STATE/runs/7/windows-zip-1/$record" "$GH_STATE/runs/$run/windows-zip-2/$record" &&
      fail "the two runs' records are the same"
    publishes windows-zip-2 "$run"
    holds windows-zip-1
    calls "${first_run[@]}"
    ;;
  re-run-different)
    artifact windows-zip-1 "the zip" >/dev/null
    artifact windows-zip-2 "another zip" >/dev/null
    EPOCH=315532802 artifact windows-zip-3 "the zip" >/dev/null
    publishes windows-zip-1
    refuses "holds a $zip other than this run's" "$tag" windows-zip-2
    refuses "holds a $record other than this run's" "$tag" windows-zip-3
    holds windows-zip-1
    calls "${first_run[@]}"
    ;;
  re-run-failed-jobs)
    artifact windows-zip-1 "the zip" >/dev/null
    refuses "no artifact matches" "$tag" windows-zip-2
    publishes windows-zip-1
    holds windows-zip-1
    ;;
  published-lacking)
    artifact windows-zip-1 "the zip" >/dev/null
    release_of windows-zip-1 published "$zip" "$zip.sha256"
    cp -r "$GH_STATE/releases" "$work/before"
    for setting in "" immutable; do
      [ -z "$setting" ] || touch "$GH_STATE/immutable"
      refuses "is published without $record; nothing is added to a published release, which an immutable release refuses too" \
        "$tag" windows-zip-1
      diff -r "$work/before" "$GH_STATE/releases" || fail "the release was changed"
      calls
    done
    ;;
  cancelled-draft)
    artifact windows-zip-1 "the zip" >/dev/null
    release_of windows-zip-1 draft "$zip"
    publishes windows-zip-1
    holds windows-zip-1
    calls "upload $tag $zip.sha256" "upload $tag $record" "${first_run[4]}"
    rm -r "$GH_STATE/releases"/* && : >"$GH_STATE/calls"
    release_of windows-zip-1 draft
    publishes windows-zip-1
    holds windows-zip-1
    calls "${first_run[@]:1}"
    # A draft that holds all of attempt 1's files, finished by "re-run all
    # jobs", whose record was made later: published as it stands.
    rm -r "$GH_STATE/releases"/* && : >"$GH_STATE/calls"
    MADE=1798964100 CMAKE=3.25.1-1+deb12u1 artifact windows-zip-2 "the zip" >/dev/null
    release_of windows-zip-1 draft "$zip" "$zip.sha256" "$record"
    publishes windows-zip-2
    holds windows-zip-1
    calls "${first_run[4]}"
    ;;
  starter-asset)
    artifact windows-zip-1 "the zip" >/dev/null
    release_of windows-zip-1 draft "$zip" "starter:$zip.sha256"
    touch "$GH_STATE/immutable"
    publishes windows-zip-1
    holds windows-zip-1
    calls "delete-asset $tag $zip.sha256" "upload $tag $zip.sha256" "upload $tag $record" "${first_run[4]}"
    ;;
  interrupted-upload)
    artifact windows-zip-1 "the zip" >/dev/null
    touch "$GH_STATE/interrupted"
    refuses "ReleaseAsset.name already exists" "$tag" windows-zip-1
    mkdir "$GH_STATE/fail"
    echo "HTTP 502: Bad Gateway (https://uploads.github.com/repos/$GH_REPO/releases)" \
      >"$GH_STATE/fail/release-upload"
    refuses "HTTP 502: Bad Gateway" "$tag" windows-zip-1
    [ -e "$GH_STATE/releases/$(ours)/draft" ] || fail "a release lacking its assets was published"
    rm "$GH_STATE/fail/release-upload"
    publishes windows-zip-1
    holds windows-zip-1
    calls "${first_run[0]}" "upload $tag $zip interrupted" "delete-asset $tag $zip" "${first_run[@]:1}"
    ;;
  two-drafts)
    artifact windows-zip-1 "the zip" >/dev/null
    release_of windows-zip-1 draft "$zip"
    release_of windows-zip-1 draft
    cp -r "$GH_STATE/releases" "$work/before"
    refuses "the tag $tag has 2 releases (ids 103 101), not one" "$tag" windows-zip-1
    diff -r "$work/before" "$GH_STATE/releases" || fail "the drafts were changed"
    calls
    ;;
  other-checksum)
    dir=$(artifact windows-zip-1 "the zip")
    cp -r "$dir" "$work/other"
    sed -i 's/  /  .\//' "$work/other/$zip.sha256"  # the same hash, of ./ZIP
    for state in published draft; do
      rm -rf "$GH_STATE/releases"/*
      release_of "$work/other" "$state" "$zip" "$zip.sha256" "$record"
      cp -r "$GH_STATE/releases" "$work/before"
      refuses "holds a $zip.sha256 other than this run's" "$tag" windows-zip-1
      diff -r "$work/before" "$GH_STATE/releases" || fail "the $state release was changed"
      rm -r "$work/before"
      calls
    done
    ;;
  annotated-tag)
    artifact windows-zip-1 "the zip" >/dev/null
    echo "$built 89abcdef0123456789abcdef0123456789abcdef" >"$GH_STATE/tags/$tag"
    publishes windows-zip-1
    holds windows-zip-1
    calls "${first_run[@]}"
    ;;
  list-fails)
    artifact windows-zip-1 "the zip" >/dev/null
    mkdir "$GH_STATE/fail"
    answers=("HTTP 502: Bad Gateway (https://api.github.com/repos/$GH_REPO/releases?per_page=100)"
      "HTTP 401: Bad credentials (https://api.github.com/repos/$GH_REPO/releases?per_page=100)"
      "HTTP 403: API rate limit exceeded for installation ID 1. (https://api.github.com/repos/$GH_REPO/releases?per_page=100)"
      "HTTP 403: Resource not accessible by integration (https://api.github.com/repos/$GH_REPO/releases?per_page=100)")
    for answer in "${answers[@]}"; do
      echo "$answer" >"$GH_STATE/fail/api-releases"
      refuses "cannot list the releases, so nothing was changed: $answer" "$tag" windows-zip-1
      nothing_published
    done
    rm "$GH_STATE/fail/api-releases"
    publishes windows-zip-1
    echo "${answers[0]}" >"$GH_STATE/fail/api-releases"
    refuses "${answers[0]}" "$tag" windows-zip-1
    holds windows-zip-1
    calls "${first_run[@]}"
    ;;
  names-written-slowly)
    artifact windows-zip-1 "the zip" >/dev/null
    publishes windows-zip-1
    touch "$GH_STATE/slow"
    publishes windows-zip-1
    holds windows-zip-1
    calls "${first_run[@]}"
    ;;
  patch-on-older-line)
    artifact windows-zip-1 "the zip" >/dev/null
    for other in v99.0 v0.9; do
      rm -rf "${GH_STATE:?}"/releases/* "$GH_STATE/latest"
      echo "fedcba9876543210fedcba9876543210fedcba98" >"$GH_STATE/tags/$other"
      gh release create "$other" >/dev/null
      : >"$GH_STATE/calls"
      publishes windows-zip-1
      holds windows-zip-1
      if [ "$other" = v99.0 ]; then
        calls "${first_run[@]:0:4}" "publish $tag draft=false make_latest=false"
        [ "$(cat "$GH_STATE/releases/$(cat "$GH_STATE/latest")/tag")" = v99.0 ] || fail "v99.0 is no longer Latest"
      else
        calls "${first_run[@]}"
        [ "$(cat "$GH_STATE/latest")" = "$(ours)" ] || fail "$tag is not Latest over v0.9"
      fi
    done
    ;;
  tag-moved)
    artifact windows-zip-1 "the zip" >/dev/null
    echo fedcba9876543210fedcba9876543210fedcba98 >"$GH_STATE/tags/$tag"
    refuses "names the commit fedcba9876543210fedcba9876543210fedcba98 now, not $built" "$tag" \
      windows-zip-1
    nothing_published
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
  no-build-record)
    reason="holds no $record that names $zip, the commit $built, its SOURCE_DATE_EPOCH and the time"
    dir=$(artifact no-record "the zip")
    rm "$dir/$record"
    refuses "$reason" "$tag" no-record
    for change in 's/^commit: .*/commit: fedcba9876543210fedcba9876543210fedcba98/' \
      's/^zip: .*/zip: point_list_demo-0.9-win32.zip/' 's/^zip: \(.*\)\.zip$/zip: \1/' \
      's/^made: \(.*\)T[0-9]*Z$/made: \1/' '/^SOURCE_DATE_EPOCH: /d'; do
      dir=$(artifact changed-record "the zip")
      sed -i "$change" "$dir/$record"
      refuses "$reason" "$tag" changed-record
    done
    nothing_published
    ;;
  artifacts-expired)
    artifact windows-zip-1 "the zip" >/dev/null
    touch "$GH_STATE/runs/7/expired"
    refuses "no valid artifacts found to download" "$tag" windows-zip-1
    nothing_published
    ;;
  no-arguments)
    if out=$("$release" 2>&1); then fail "it ran without arguments"; fi
    grep -qF "usage: .ci/release TAG COMMIT RUN_ID ARTIFACT" <<<"$out" || fail "no usage line: $out"
    nothing_published
    ;;
  *) fail "no such case" ;;
esac
echo "$case: as it must"
