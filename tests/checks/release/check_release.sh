#!/usr/bin/env bash
# Runs .ci/release against the stand-in gh beside this script, as the
# hosted release job would, and fails unless it behaves as it must in CASE.
# Each artifact is a zip of its own text with the checksum sha256sum writes
# and a build record that names the zip and the commit built;
# what is published is compared with what was made, byte for byte, and the
# calls that changed a release, with their files, are compared whole.
#   first-run           no release yet: a draft is made, given the artifact's
#                       three files one by one, and published;
#   re-run-same         a re-run whose zip is the same: it succeeds and
#                       changes nothing;
#   re-run-different    a re-run whose zip differs: refused, and the release
#                       still holds the first run's files;
#   re-run-failed-jobs  the release of attempt 2 after "re-run failed jobs":
#                       the linux job was not re-run, so only attempt 1's
#                       artifact exists, and its output names it;
#   partly-published    a published release that lacks the checksum and the
#                       build record: those alone are uploaded;
#   cancelled-draft     the draft a cancelled run left, with the zip alone or
#                       with nothing: what is missing is uploaded, then the
#                       draft is published;
#   other-checksum      a release of the same zip with another .sha256,
#                       published or draft: refused, and nothing changed;
#   annotated-tag       the tag is annotated, its own object's SHA other
#                       than the commit's: published as from a lightweight one;
#   tag-moved           the tag names another commit than the run built:
#                       refused;
#   view-fails          gh release view fails with HTTP 502, or with a
#                       lapsed token, on a release that exists or not:
#                       refused, and no second draft made;
#   names-written-slowly a re-run whose release lists its assets slowly, so
#                       that a reader which stops at its first match would
#                       kill the listing: it changes nothing;
#   checksum-of-another a .sha256 that names another file with the same
#                       bytes, one with another hash, one with CR LF: refused;
#   wrong-tag           a tag of another version, or without its v: refused;
#   not-one-zip         an artifact of two zips, or of none: refused;
#   no-build-record     an artifact without its build record, or whose
#                       record names another commit or another zip: refused;
#   no-arguments        refused with the usage line.
# Every refusal changes nothing.
#
# Usage: check_release.sh RELEASE_SCRIPT VERSION CASE
set -u
release=$1 version=$2 case=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GH_STATE=$work/github GH_REPO=owner/point_list_demo PATH=$here:$PATH
mkdir -p "$GH_STATE/releases" "$GH_STATE/tags"
zip=point_list_demo-$version-win32.zip
record=point_list_demo-$version-win32.buildinfo
tag=v$version
built=0123456789abcdef0123456789abcdef01234567  # the commit the run built
echo "$built" >"$GH_STATE/tags/$tag"
touch "$GH_STATE/calls"

fail() { echo "$case: $*" >&2; exit 1; }
artifact() {  # artifact NAME TEXT: the artifact NAME of run 7, a zip of TEXT, its checksum and record
  local dir=$GH_STATE/runs/7/$1
  mkdir -p "$dir"
  printf '%s\n' "$2" >"$dir/$zip"
  (cd "$dir" && sha256sum "$zip" >"$zip.sha256")
  printf 'zip: %s\ncommit: %s\nSOURCE_DATE_EPOCH: 315532800\n' "$zip" "$built" >"$dir/$record"
  echo "$dir"
}
publishes() {  # publishes TAG ARTIFACT: the release must succeed
  "$release" "$1" "$built" 7 "$2" || fail "the release of $2 as $1 failed"
}
refuses() {  # refuses REASON TAG ARTIFACT: the release must fail, and say REASON
  local out
  if out=$("$release" "$2" "$built" 7 "$3" 2>&1); then fail "it released $3 as $2: $out"; fi
  grep -qF -- "$1" <<<"$out" || fail "refused, but not with '$1': $out"
}
release_of() {  # release_of ARTIFACT [draft] [FILE...]: a release made before, of ARTIFACT's FILEs
  local from=$GH_STATE/runs/7/$1 to=$GH_STATE/releases/$tag file
  shift
  mkdir -p "$to"
  for file in "$@"; do
    if [ "$file" = draft ]; then touch "$to/draft"; else cp "$from/$file" "$to/"; fi
  done
}
holds() {  # holds ARTIFACT: the release is published, and holds its files, byte for byte, alone
  [ ! -e "$GH_STATE/releases/$tag/draft" ] || fail "the release is still a draft"
  diff -r "$GH_STATE/runs/7/$1" "$GH_STATE/releases/$tag" || fail "the release is not $1's files"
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
  "upload $tag $record" "edit $tag --draft=false")

case $case in
  first-run)
    artifact windows-zip-1 "the zip" >/dev/null
    publishes "$tag" windows-zip-1
    holds windows-zip-1
    calls "${first_run[@]}"
    ;;
  re-run-same)
    artifact windows-zip-1 "the zip" >/dev/null
    artifact windows-zip-2 "the zip" >/dev/null
    publishes "$tag" windows-zip-1
    publishes "$tag" windows-zip-2
    holds windows-zip-1
    calls "${first_run[@]}"
    ;;
  re-run-different)
    artifact windows-zip-1 "the zip" >/dev/null
    artifact windows-zip-2 "another zip" >/dev/null
    publishes "$tag" windows-zip-1
    refuses "holds a $zip other than this run's" "$tag" windows-zip-2
    holds windows-zip-1
    calls "${first_run[@]}"
    ;;
  re-run-failed-jobs)
    artifact windows-zip-1 "the zip" >/dev/null
    refuses "no artifact matches" "$tag" windows-zip-2
    publishes "$tag" windows-zip-1
    holds windows-zip-1
    ;;
  partly-published)
    artifact windows-zip-1 "the zip" >/dev/null
    release_of windows-zip-1 "$zip"
    publishes "$tag" windows-zip-1
    holds windows-zip-1
    calls "upload $tag $zip.sha256" "upload $tag $record"
    ;;
  cancelled-draft)
    artifact windows-zip-1 "the zip" >/dev/null
    release_of windows-zip-1 draft "$zip"
    publishes "$tag" windows-zip-1
    holds windows-zip-1
    calls "upload $tag $zip.sha256" "upload $tag $record" "edit $tag --draft=false"
    rm -r "$GH_STATE/releases/$tag" && : >"$GH_STATE/calls"
    release_of windows-zip-1 draft
    publishes "$tag" windows-zip-1
    holds windows-zip-1
    calls "${first_run[@]:1}"
    ;;
  other-checksum)
    dir=$(artifact windows-zip-1 "the zip")
    cp -r "$dir" "$work/before"
    sed -i 's/  /  .\//' "$work/before/$zip.sha256"  # the same hash, of ./ZIP
    for draft in "" draft; do
      rm -rf "$GH_STATE/releases/$tag"
      mkdir -p "$GH_STATE/releases/$tag"
      cp "$work/before"/* "$GH_STATE/releases/$tag/"
      [ -z "$draft" ] || touch "$GH_STATE/releases/$tag/draft"
      refuses "holds a $zip.sha256 other than this run's" "$tag" windows-zip-1
      [ -z "$draft" ] || [ -e "$GH_STATE/releases/$tag/draft" ] || fail "the draft was published"
      rm -f "$GH_STATE/releases/$tag/draft"
      diff -r "$work/before" "$GH_STATE/releases/$tag" || fail "the release was changed"
    done
    calls
    ;;
  annotated-tag)
    artifact windows-zip-1 "the zip" >/dev/null
    echo "$built 89abcdef0123456789abcdef0123456789abcdef" >"$GH_STATE/tags/$tag"
    publishes "$tag" windows-zip-1
    holds windows-zip-1
    calls "${first_run[@]}"
    ;;
  view-fails)
    artifact windows-zip-1 "the zip" >/dev/null
    mkdir "$GH_STATE/fail"
    for answer in "HTTP 502: Bad Gateway (https://api.github.com/repos/$GH_REPO/releases/tags/$tag)" \
      "HTTP 401: Bad credentials (https://api.github.com/repos/$GH_REPO/releases/tags/$tag)"; do
      echo "$answer" >"$GH_STATE/fail/release-view"
      refuses "cannot tell whether the tag $tag has a release, so nothing was changed: $answer" \
        "$tag" windows-zip-1
      nothing_published
    done
    rm "$GH_STATE/fail/release-view"
    publishes "$tag" windows-zip-1
    echo "HTTP 502: Bad Gateway" >"$GH_STATE/fail/release-view"
    refuses "HTTP 502: Bad Gateway" "$tag" windows-zip-1
    holds windows-zip-1
    calls "${first_run[@]}"
    ;;
  names-written-slowly)
    artifact windows-zip-1 "the zip" >/dev/null
    publishes "$tag" windows-zip-1
    touch "$GH_STATE/slow"
    publishes "$tag" windows-zip-1
    holds windows-zip-1
    calls "${first_run[@]}"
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
    dir=$(artifact no-record "the zip")
    rm "$dir/$record"
    refuses "holds no $record that names $zip and the commit $built" "$tag" no-record
    dir=$(artifact other-commit "the zip")
    sed -i 's/^commit: .*/commit: fedcba9876543210fedcba9876543210fedcba98/' "$dir/$record"
    refuses "holds no $record that names $zip and the commit $built" "$tag" other-commit
    dir=$(artifact other-zip "the zip")
    sed -i 's/^zip: .*/zip: point_list_demo-0.9-win32.zip/' "$dir/$record"
    refuses "holds no $record that names $zip and the commit $built" "$tag" other-zip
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
