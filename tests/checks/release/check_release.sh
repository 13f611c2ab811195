#!/usr/bin/env bash
# Runs .ci/release against the stand-in gh beside this script, as the
# hosted release job would, and fails unless it behaves as it must in CASE.
# Each artifact is a zip of its own text with the checksum sha256sum writes
# and the build record that .ci/build_record writes, with the time it was
# made and the packages installed as the case gives them; the files are
# taken as the workflow's upload takes them, by its path globs in ci.yml.
# What is published is compared with what was made, byte for byte, and the
# changes made to releases are compared whole. The stand-in's listing leaves
# out every release that gh makes for its next three reads.
#   first-run            no release yet: one gh release create makes it,
#                        with the three files, as "Latest";
#   re-run-all-jobs      "re-run all jobs" on a complete release: the same
#                        zip, a record made at another time with another
#                        CMake; it succeeds and changes nothing;
#   re-pushed-tag        the tag deleted, which turns its release into a
#                        draft, and pushed again onto the same commit, so a
#                        new run: the draft is deleted and the release made anew;
#   re-run-different     a re-run whose zip differs, or whose record names
#                        another SOURCE_DATE_EPOCH: refused, and the release
#                        still holds the first run's files;
#   re-run-failed-jobs   the release of attempt 2 after "re-run failed jobs":
#                        the linux job was not re-run, so only attempt 1's
#                        artifact exists, and its output names it;
#   published-lacking    a release published without its record, or with a
#                        file more: refused, and nothing changed;
#   cancelled-draft      the draft that a run killed part-way left, with the
#                        zip alone, a zip cut short, nothing, or all three
#                        files: deleted, and the release made anew;
#   two-drafts           the tag has two such drafts: both deleted, one
#                        release made, and another tag's draft left alone;
#   lagging-draft        a draft made moments ago, which the listing does not
#                        show yet: it is left, and the release made beside it;
#   interrupted-upload   an upload, or the publishing, answers 502: gh deletes
#                        its draft and the run fails, publishing nothing, and
#                        the next run makes the release;
#   other-checksum       a published release of the same zip with another
#                        .sha256: refused, and nothing changed; a draft of it:
#                        deleted, and the release made anew;
#   annotated-tag        the tag is annotated, its own object's SHA other
#                        than the commit's: released as from a lightweight one;
#   tag-moved            the tag names another commit than the run built:
#                        refused;
#   list-fails           the release of the tag, or the listing of releases,
#                        cannot be read: an HTTP 502, a lapsed token, a rate
#                        limit or a missing scope: refused, and nothing made;
#   names-written-slowly a listing that comes slowly, so that a reader which
#                        stopped at its first match would kill it: read whole;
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
#   record-lacking       a build record of a machine without CMake or without
#                        the cross compiler: .ci/build_record refuses to write it;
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
  record "$build" >/dev/null || fail "build_record failed"
}
# [PACKAGES=...] record BUILD: .ci/build_record on BUILD, with the packages
# installed as PACKAGES gives them (CMake and the cross compiler).
record() {
  (
    export PATH=$work/bin:$PATH MADE=${MADE:-1798960500} GITHUB_SHA=$built POINT_LIST_IMAGE=debian:12
    export PACKAGES=${PACKAGES:-"cmake:amd64=${CMAKE:-3.25.1-1} g++-mingw-w64-i686-posix:amd64=12.2.0-14+deb12u1+25.2"}
    "$source_dir/.ci/build_record" "$1"
  )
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
# release_of ARTIFACT draft|published [FILE...]: a release that an earlier
# run made of the FILEs of ARTIFACT (of run 7, or a folder), long enough ago
# for the listing to show it; prints its id.
release_of() {
  local from=$1 state=$2 id
  [ -d "$from" ] || from=$GH_STATE/runs/7/$1
  shift 2
  id=$(($(cat "$GH_STATE/next_id" 2>/dev/null || echo 100) + 1))
  echo "$id" >"$GH_STATE/next_id"
  mkdir -p "$GH_STATE/releases/$id/assets"
  echo "${TAG:-$tag}" >"$GH_STATE/releases/$id/tag"
  [ "$state" = published ] || touch "$GH_STATE/releases/$id/draft"
  [ $# -eq 0 ] || (cd "$from" && cp "$@" "$GH_STATE/releases/$id/assets/")
  echo "$id"
}
holds() {  # holds ARTIFACT [RUN]: the tag's one release is published, and holds its files, byte for byte, alone
  local id
  [ "$(ours | wc -l)" -eq 1 ] || fail "the tag has the releases $(ours | paste -sd ' '), not one"
  id=$(ours)
  [ ! -e "$GH_STATE/releases/$id/draft" ] || fail "the release is still a draft"
  diff -r "$GH_STATE/runs/${2:-7}/$1" "$GH_STATE/releases/$id/assets" || fail "the release is not $1's files"
}
calls() {  # calls [LINE...]: the changes made to releases were these, in this order
  local expected=""
  [ $# -eq 0 ] || expected=$(printf '%s\n' "$@")
  [ "$(cat "$GH_STATE/calls")" = "$expected" ] ||
    fail "the changes made to releases were '$(cat "$GH_STATE/calls")', not '$expected'"
}
unchanged() {  # unchanged COMMAND...: COMMAND leaves GitHub's releases as they were
  local before
  before=$(mktemp -d)
  cp -r "$GH_STATE/releases" "$before/"
  "$@"
  diff -r "$before/releases" "$GH_STATE/releases" || fail "the releases were changed"
  rm -r "$before"
}
later() {  # time passes: the listing shows every release made so far
  rm -f "$GH_STATE"/releases/*/unlisted
}
nothing_published() {
  calls
  [ -z "$(ls "$GH_STATE/releases")" ] || fail "a release was made: $(ls "$GH_STATE/releases")"
}
# made_by_gh ID [LATEST]: the changes of one gh release create that makes the
# release ID: its draft, each file, its publication.
made_by_gh() {
  printf '%s\n' "create $1 $tag" "upload $1 $zip" "upload $1 $zip.sha256" "upload $1 $record" \
    "publish $1 make_latest=${2:-true}"
}

case $case in
  first-run)
    artifact windows-zip-1 "the zip" >/dev/null
    publishes windows-zip-1
    holds windows-zip-1
    calls "$(made_by_gh 101)"
    [ "$(cat "$GH_STATE/latest")" = "$(ours)" ] || fail "the release is not Latest"
    [ -n "$made_build" ] || grep -qx "made: 20270103T071500Z" "$GH_STATE/runs/7/windows-zip-1/$record" ||
      fail "the record does not give the time it was made: $(cat "$GH_STATE/runs/7/windows-zip-1/$record")"
    ;;
  re-run-all-jobs)
    artifact windows-zip-1 "the zip" >/dev/null
    MADE=1798964100 CMAKE=3.25.1-1+deb12u1 artifact windows-zip-2 "the zip" >/dev/null
    publishes windows-zip-1
    cmp -s "$GH_STATE/runs/7/windows-zip-1/$record" "$GH_STATE/runs/7/windows-zip-2/$record" &&
      fail "the two runs' records are the same"
    unchanged publishes windows-zip-2
    holds windows-zip-1
    calls "$(made_by_gh 101)"
    ;;
  re-pushed-tag)
    artifact windows-zip-1 "the zip" >/dev/null
    MADE=1798964100 artifact windows-zip-1 "the zip" 8 >/dev/null
    publishes windows-zip-1
    later
    echo "$tag" >>"$GH_STATE/deleted-tags"
    publishes windows-zip-1 8
    holds windows-zip-1 8
    calls "$(made_by_gh 101)" "delete 101 $tag" "$(made_by_gh 102)"
    ;;
  re-run-different)
    artifact windows-zip-1 "the zip" >/dev/null
    artifact windows-zip-2 "another zip" >/dev/null
    EPOCH=315532802 artifact windows-zip-3 "the zip" >/dev/null
    publishes windows-zip-1
    unchanged refuses "the published release $tag holds a $zip other than this run's; holds a $zip.sha256 other than this run's:" \
      "$tag" windows-zip-2
    unchanged refuses "the published release $tag holds a $record of another build: a published release is never changed" \
      "$tag" windows-zip-3
    holds windows-zip-1
    calls "$(made_by_gh 101)"
    ;;
  re-run-failed-jobs)
    artifact windows-zip-1 "the zip" >/dev/null
    refuses "no artifact matches" "$tag" windows-zip-2
    publishes windows-zip-1
    holds windows-zip-1
    ;;
  published-lacking)
    dir=$(artifact windows-zip-1 "the zip")
    release_of windows-zip-1 published "$zip" "$zip.sha256" >/dev/null
    unchanged refuses "the published release $tag lacks $record: a published release is never changed, and an immutable one cannot be" \
      "$tag" windows-zip-1
    echo "notes" >"$GH_STATE/releases/101/assets/notes.txt"
    cp "$dir/$record" "$GH_STATE/releases/101/assets/"
    unchanged refuses "the published release $tag holds notes.txt, which this run did not make" "$tag" windows-zip-1
    calls
    ;;
  cancelled-draft)
    dir=$(artifact windows-zip-1 "the zip")
    head -c 3 "$dir/$zip" >"$work/cut-short.zip"
    for left in "$zip" cut-short "" all; do
      rm -rf "${GH_STATE:?}/releases"/* "$GH_STATE/next_id" && : >"$GH_STATE/calls"
      case $left in
        cut-short) id=$(release_of windows-zip-1 draft) && cp "$work/cut-short.zip" "$GH_STATE/releases/$id/assets/$zip" ;;
        all) release_of windows-zip-1 draft "$zip" "$zip.sha256" "$record" >/dev/null ;;
        "") release_of windows-zip-1 draft >/dev/null ;;
        *) release_of windows-zip-1 draft "$left" >/dev/null ;;
      esac
      publishes windows-zip-1
      holds windows-zip-1
      calls "delete 101 $tag" "$(made_by_gh 102)"
    done
    ;;
  two-drafts)
    artifact windows-zip-1 "the zip" >/dev/null
    release_of windows-zip-1 draft "$zip" >/dev/null
    TAG=v0.9 release_of windows-zip-1 draft >/dev/null
    release_of windows-zip-1 draft >/dev/null
    publishes windows-zip-1
    holds windows-zip-1
    [ -e "$GH_STATE/releases/102/draft" ] || fail "the draft of v0.9 was changed"
    calls "delete 103 $tag" "delete 101 $tag" "$(made_by_gh 104)"
    ;;
  lagging-draft)
    artifact windows-zip-1 "the zip" >/dev/null
    id=$(release_of windows-zip-1 draft "$zip")
    echo 3 >"$GH_STATE/releases/$id/unlisted"
    publishes windows-zip-1
    [ -e "$GH_STATE/releases/$id/draft" ] || fail "the unlisted draft was changed"
    rm -r "${GH_STATE:?}/releases/$id"
    holds windows-zip-1
    calls "$(made_by_gh 102)"
    ;;
  interrupted-upload)
    artifact windows-zip-1 "the zip" >/dev/null
    mkdir "$GH_STATE/fail"
    echo "HTTP 502: Bad Gateway (https://uploads.github.com/repos/$GH_REPO/releases/101/assets)" \
      >"$GH_STATE/fail/release-upload"
    refuses "HTTP 502: Bad Gateway" "$tag" windows-zip-1
    [ -z "$(ls "$GH_STATE/releases")" ] || fail "a draft was left: $(ls "$GH_STATE/releases")"
    calls "create 101 $tag" "delete 101 $tag, gh's own draft, after its upload failed"
    mv "$GH_STATE/fail/release-upload" "$GH_STATE/fail/release-publish"
    : >"$GH_STATE/calls"
    refuses "HTTP 502: Bad Gateway" "$tag" windows-zip-1
    [ -z "$(ls "$GH_STATE/releases")" ] || fail "a draft was left: $(ls "$GH_STATE/releases")"
    calls "$(made_by_gh 102 | sed '$d')" "delete 102 $tag, gh's own draft, after its publishing failed"
    rm "$GH_STATE/fail/release-publish"
    : >"$GH_STATE/calls"
    publishes windows-zip-1
    holds windows-zip-1
    calls "$(made_by_gh 103)"
    ;;
  other-checksum)
    dir=$(artifact windows-zip-1 "the zip")
    cp -r "$dir" "$work/other"
    sed -i 's/  /  .\//' "$work/other/$zip.sha256"  # the same hash, of ./ZIP
    release_of "$work/other" published "$zip" "$zip.sha256" "$record" >/dev/null
    unchanged refuses "the published release $tag holds a $zip.sha256 other than this run's:" "$tag" windows-zip-1
    calls
    rm -r "${GH_STATE:?}/releases"/*
    release_of "$work/other" draft "$zip" "$zip.sha256" "$record" >/dev/null
    publishes windows-zip-1
    holds windows-zip-1
    calls "delete 102 $tag" "$(made_by_gh 103)"
    ;;
  annotated-tag)
    artifact windows-zip-1 "the zip" >/dev/null
    echo "$built 89abcdef0123456789abcdef0123456789abcdef" >"$GH_STATE/tags/$tag"
    publishes windows-zip-1
    holds windows-zip-1
    calls "$(made_by_gh 101)"
    ;;
  list-fails)
    artifact windows-zip-1 "the zip" >/dev/null
    mkdir "$GH_STATE/fail"
    for answer in "HTTP 502: Bad Gateway" "HTTP 401: Bad credentials" \
      "HTTP 403: API rate limit exceeded for installation ID 1." "HTTP 403: Resource not accessible by integration"; do
      echo "gh: $answer (https://api.github.com/repos/$GH_REPO/releases/tags/$tag)" >"$GH_STATE/fail/api-release"
      refuses "cannot ask for the release $tag, so nothing was changed: gh: $answer" "$tag" windows-zip-1
      rm "$GH_STATE/fail/api-release"
      echo "gh: $answer (https://api.github.com/repos/$GH_REPO/releases?per_page=100)" >"$GH_STATE/fail/api-releases"
      refuses "cannot list the releases, so nothing was changed: gh: $answer" "$tag" windows-zip-1
      rm "$GH_STATE/fail/api-releases"
      nothing_published
    done
    publishes windows-zip-1
    holds windows-zip-1
    calls "$(made_by_gh 101)"
    ;;
  names-written-slowly)
    artifact windows-zip-1 "the zip" >/dev/null
    TAG=v0.1 release_of windows-zip-1 published >/dev/null
    TAG=v0.2 release_of windows-zip-1 published >/dev/null
    release_of windows-zip-1 draft >/dev/null
    touch "$GH_STATE/slow"
    publishes windows-zip-1
    holds windows-zip-1
    calls "delete 103 $tag" "$(made_by_gh 104)"
    ;;
  patch-on-older-line)
    artifact windows-zip-1 "the zip" >/dev/null
    for other in v99.0 v0.9; do
      rm -rf "${GH_STATE:?}"/releases/* "$GH_STATE/latest" "$GH_STATE/next_id" && : >"$GH_STATE/calls"
      echo 101 >"$GH_STATE/latest"
      TAG=$other release_of windows-zip-1 published >/dev/null
      publishes windows-zip-1
      holds windows-zip-1
      if [ "$other" = v99.0 ]; then
        calls "$(made_by_gh 102 false)"
        [ "$(cat "$GH_STATE/latest")" = 101 ] || fail "v99.0 is no longer Latest"
      else
        calls "$(made_by_gh 102)"
        [ "$(cat "$GH_STATE/latest")" = 102 ] || fail "$tag is not Latest over v0.9"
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
  record-lacking)
    mkdir "$work/lacking"
    made "$work/lacking" "the zip"
    for packages in "cmake:amd64=3.25.1-1" "g++-mingw-w64-i686-posix:amd64=12.2.0-14+deb12u1+25.2"; do
      if out=$(PACKAGES=$packages record "$work/lacking" 2>&1); then
        fail "the build record was written without the compiler or CMake: $out"
      fi
      grep -qF "$record lacks the compiler or CMake" <<<"$out" || fail "refused, but not saying why: $out"
    done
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
