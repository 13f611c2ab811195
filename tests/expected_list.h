// What the list's tests hold its header to, stated here rather than taken
// from the header, so that a wrong one there fails. It builds at every
// standard that the header claims.
#ifndef TESTS_EXPECTED_LIST_H
#define TESTS_EXPECTED_LIST_H

// How many points a list holds.
constexpr int kCapacity = 100;
// The one line, less its line end, that a full list writes on stdout as it
// refuses a point: "저장 공간 초과" (storage space exceeded) in code page 949.
constexpr char kFullListLine[] = "\xC0\xFA\xC0\xE5 \xB0\xF8\xB0\xA3 \xC3\xCA\xB0\xFA";
// What it says, in English, as the README glosses it.
constexpr char kFullListGloss[] = "storage space exceeded";

#endif  // TESTS_EXPECTED_LIST_H
