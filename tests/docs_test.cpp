// Holds what the docs tell a reader that the code or the build decides to
// its one source: the oracle, the program's constants, the build's
// CMakeLists.txt and tests/compilers.txt. Such a text stands in a generated
// block, between
//   <!-- generated: NAME -->  and  <!-- end of generated: NAME -->
// lines, made here anew; prose around the blocks is free to change. The
// names that the build gives (the download's, the release's in code that
// asks for it, the Debian release it is made in) are made anew wherever a
// doc gives them, in CHANGELOG.md in its top entry alone: the older ones
// are history. A block or a name out of date fails, with its diff. With
// POINT_LIST_DOCS_OUT set to a folder, each doc is also written there made
// anew (the target point_list_docs copies them back).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "demo.h"
#include "expected_failures.h"
#include "expected_list.h"
#include "expected_run.h"
#include "run_check.h"
#include "test_io.h"

namespace {

// The program's texts' code page, as iconv names it.
const std::string kCharset = "CP" + std::to_string(kCodePage);

// Every target the program can draw.
std::vector<Coords> Targets() {
  std::vector<Coords> targets;
  for (int x = kTargetMin; x < kTargetMin + kTargetSpan; ++x) {
    for (int y = kTargetMin; y < kTargetMin + kTargetSpan; ++y) {
      targets.push_back({x, y});
    }
  }
  return targets;
}

bool RemovesAPoint(Coords target) { return ExpectedKept(target).size() < kFill.size(); }

// The run that docs/behaviour.md shows: that of the fill's middle point, in UTF-8.
std::string ARun() {
  return "```text\n" + ToUtf8(ExpectedRun(kFill[kFill.size() / 2]), kCharset) + "```\n";
}

// The lines and bytes of a run, for the targets that remove a point and for
// the others; each is the same for every target of its kind.
std::string RunSize() {
  std::string rows;
  for (const bool removes : {true, false}) {
    std::set<std::string> sizes;
    std::size_t targets = 0;
    for (const Coords& target : Targets()) {
      if (RemovesAPoint(target) == removes) {
        const std::string run = ExpectedRun(target);
        const std::size_t lines = CountLines(run);
        // On Windows each line ends in CR LF.
        sizes.insert(std::to_string(lines) + " | " + std::to_string(run.size()) + " | " +
                     std::to_string(run.size() + lines));
        ++targets;
      }
    }
    EXPECT_EQ(sizes.size(), 1U) << "runs of one kind differ in size";
    rows += removes ? "| its target is one of the " + std::to_string(targets) +
                          " points of the fill, of the " + std::to_string(Targets().size()) +
                          " it can draw: it removes that point | "
                    : "| its target is one of the other " + std::to_string(targets) +
                          ": it removes none | ";
    rows += *sizes.begin() + " |\n";
  }
  return "| a run | lines | bytes on Linux (LF) | bytes on Windows (CR LF) |\n"
         "|---|---:|---:|---:|\n" +
         rows + "\nEach coordinate of the target lies in " + std::to_string(kTargetMin) + " to " +
         std::to_string(kTargetMin + kTargetSpan - 1) + ".\n";
}

std::string ExitStatuses() {
  return "| exit status | when |\n|---:|---|\n| " + std::to_string(kStatusComplete) +
         " | every line reached stdout |\n| " + std::to_string(kStatusFailed) +
         " | memory ran out, or stdout could not be written: stderr holds one line |\n";
}

// `line` less its "\n", in backticks, or "nothing" for no line.
std::string Shown(const std::string& line) {
  return line.empty() ? "nothing" : "`" + line.substr(0, line.size() - 1) + "`";
}

std::string StderrLines() {
  std::string rows =
      "| when | exit status | stderr |\n|---|---|---|\n| a point cannot be allocated | " +
      std::to_string(kStatusFailed) + " | " + Shown(kOutOfMemoryLine) + " |\n";
  for (const StdoutFailure& failure : StdoutFailures()) {
    EXPECT_TRUE(failure.exit_code != -1 || failure.signal == SIGPIPE) << failure.when;
    rows += "| stdout is " + std::string(failure.when) + " | " +
            (failure.exit_code == -1 ? std::string("ended by SIGPIPE")
                                     : std::to_string(failure.exit_code)) +
            " | " + Shown(failure.err) + " |\n";
  }
  return rows;
}

// The lines of tests/compilers.txt of `kind`, each as its words after it.
std::vector<std::vector<std::string>> Listed(const std::string& kind) {
  static const std::string list = ReadWholeFile(POINT_LIST_SOURCE_DIR "/tests/compilers.txt");
  std::vector<std::vector<std::string>> listed;
  for (const std::string& line : SplitLines(list, "\n")) {
    if (line.rfind(kind + " ", 0) == 0) {
      listed.push_back(SplitLines(line.substr(kind.size() + 1), " "));
    }
  }
  EXPECT_FALSE(listed.empty()) << "tests/compilers.txt has no " << kind;
  return listed.empty() ? std::vector<std::vector<std::string>>{{"?"}} : listed;
}

// "C++11, 14, 17 and 20", for those standards.
std::string Standards(const std::vector<std::string>& standards) {
  std::string text;
  for (std::size_t i = 0; i < standards.size(); ++i) {
    text += (i == 0 ? "C++" : i + 1 == standards.size() ? " and " : ", ") + standards[i];
  }
  return text;
}

// The Debian release that the build is made in: the hosted job's image,
// .github/linux-image/Dockerfile's FROM debian:N.
std::string DebianRelease() {
  static const std::string release = [] {
    const std::string image =
        ReadWholeFile(POINT_LIST_SOURCE_DIR "/.github/linux-image/Dockerfile");
    std::smatch match;
    EXPECT_TRUE(std::regex_search(image, match, std::regex("\nFROM debian:([0-9]+)")))
        << "the image is no debian:N";
    return match.empty() ? std::string("?") : match[1].str();
  }();
  return release;
}

// Where the list and the program are tested: gate compilers' compilers and
// standards from tests/compilers.txt, and each suite's.
std::string WhereTested() {
  const std::vector<std::string> standards = Listed("standards").front();
  std::vector<std::string> below_20;
  std::copy_if(standards.begin(), standards.end(), std::back_inserter(below_20),
               [](const std::string& standard) { return standard != "20"; });
  std::string compilers;
  for (const std::vector<std::string>& compiler : Listed("compiler")) {
    compilers += (compilers.empty() ? "`" : ", `") + compiler.front() + "`";
  }
  const std::string own =
      "the list's own tests and its fuzz model's replay at " + Standards(standards);
  const std::string others = ", and the list's own tests at " + Standards(below_20);
  return "| platform | compilers | standards | run by |\n"
         "|---|---|---|---|\n"
         "| Linux x86-64 | " +
         compilers + " | " + own +
         " | gate `compilers` |\n"
         "| Linux x86-64 | Debian " +
         DebianRelease() +
         "'s `g++` and `clang++` | the whole suite at C++20, with the sanitizers too" + others +
         " | gates `tests`, `clang`, `multi-config`, `sanitize` |\n"
         "| Linux 32-bit x86 | Debian " +
         DebianRelease() + "'s `" + Listed("m32").front().front() + "`, with `-m32` | " + own +
         " | gate `compilers` |\n"
         "| Windows 32-bit x86, under Wine | MinGW-w64 `i686-w64-mingw32-g++-posix` | the whole "
         "suite at C++20" +
         others +
         " | gate `windows` |\n"
         "| Windows 32-bit x86 | MSVC, Visual Studio 2022 | the whole suite at C++20 | the hosted "
         "`windows` job: provided, not run here |\n";
}

// The Korean words of the program's run that the README glosses, as the
// oracle holds them, each with what it says.
std::string KoreanWords() {
  const auto word = [](const std::string& label) {
    const std::string text = ToUtf8(label, kCharset);
    return text.substr(0, text.find_last_not_of(" :") + 1);
  };
  return word(kCountLabel) + " is \"" + kCountGloss + "\", " + word(kRemovedLabel) + " \"" +
         kRemovedGloss + "\".\n";
}

// The README's example: the consumers' program, as the tests build it.
std::string Example() {
  return "```cpp\n" +
         ReadWholeFile(POINT_LIST_SOURCE_DIR "/tests/checks/consumers/uses_the_list.cpp") + "```\n";
}

std::string ListCapacity() {
  return "A `List` holds up to " + std::to_string(kListCapacity) +
         " pointers to points that stay the caller's.\n";
}

// The line that a full list writes, in UTF-8, with what it says.
std::string FullList() {
  return "A full list refuses a point: it stores nothing, and writes one line on stdout (\"" +
         ToUtf8(kFullListLine, kCharset) + "\", " + kFullListGloss + ", in code page " +
         std::to_string(kCodePage) + "), which only `LCount` shows the caller.\n";
}

std::string ProgramNeeds() {
  return "- The program: a C++20 compiler, CMake " POINT_LIST_CMAKE_MINIMUM
         " or newer, and Ninja (`ninja-build`).\n";
}

// The options of the top CMakeLists.txt, each with its default, in its
// order; what each builds is the committed table's, or else its option()'s
// own text.
std::string Options(const std::string& committed) {
  static const std::regex row(R"(\| `(POINT_LIST_[A-Z_]+)` \| [^|]* \| (.*) \|\n)");
  std::map<std::string, std::string> builds;
  for (auto match = std::sregex_iterator(committed.begin(), committed.end(), row);
       match != std::sregex_iterator(); ++match) {
    builds[(*match)[1]] = (*match)[2];
  }
  static const std::regex option(
      R"re(\noption\((POINT_LIST_[A-Z_]+) "([^"]*)" \$?\{?([A-Z_]+)\}?\))re");
  const std::string lists = ReadWholeFile(POINT_LIST_SOURCE_DIR "/CMakeLists.txt");
  std::string table = "| option | default | builds |\n|---|---|---|\n";
  std::size_t read = 0;
  for (auto match = std::sregex_iterator(lists.begin(), lists.end(), option);
       match != std::sregex_iterator(); ++match, ++read) {
    const std::string name = (*match)[1];
    const auto given = builds.find(name);
    table += "| `" + name + "` | `" + (*match)[3].str() + "` | " +
             (given != builds.end() ? given->second : (*match)[2].str()) + " |\n";
  }
  const std::regex any_option(R"(\noption\()");
  const auto options = static_cast<std::size_t>(
      std::distance(std::sregex_iterator(lists.begin(), lists.end(), any_option), {}));
  EXPECT_TRUE(read > 0 && read == options)
      << "CMakeLists.txt has " << options << " option()s, of which " << read
      << " read as a name, its text and a default of ON, OFF or ${VARIABLE}";
  return table;
}

// A name that the build gives, wherever a doc gives it: what finds it, and
// what it must be, made from what it is as written.
struct Name {
  const char* what;
  std::regex pattern;
  std::function<std::string(const std::smatch&)> made;
};

const std::vector<Name>& Names() {
  static const std::vector<Name> names = {
      // point_list_demo-1.0-win32, or with <version> for any release.
      {"the download's name",
       std::regex(R"(point_list_demo-(<version>|[0-9]+(?:\.[0-9]+)*)-win[0-9]+)"),
       [](const std::smatch& match) {
         const std::string name = POINT_LIST_ZIP_NAME;
         return match[1] == "<version>"
                    ? std::regex_replace(name, std::regex("-" POINT_LIST_VERSION "-"),
                                         "-<version>-")
                    : name;
       }},
      {"the release that code asks for",
       std::regex(R"((find_package\(point_list |GIT_TAG v|point_list >= )[0-9]+(?:\.[0-9]+)*)"),
       [](const std::smatch& match) { return match[1].str() + POINT_LIST_VERSION; }},
      {"the Debian release the build is made in", std::regex(R"(Debian [0-9]+)"),
       [](const std::smatch&) { return "Debian " + DebianRelease(); }},
  };
  return names;
}

// `text` with each name that it gives made anew, and in `changed` what
// each name that was not is.
std::string NamesMadeAnew(const std::string& text, std::string& changed) {
  std::string made = text;
  for (const Name& name : Names()) {
    const std::string before = made;
    std::string out;
    auto from = made.cbegin();
    for (auto match = std::sregex_iterator(made.begin(), made.end(), name.pattern);
         match != std::sregex_iterator(); ++match) {
      out.append(from, (*match)[0].first);
      out += name.made(*match);
      from = (*match)[0].second;
    }
    out.append(from, made.cend());
    made = out;
    if (made != before) {
      changed += std::string(changed.empty() ? "" : ", ") + name.what;
    }
  }
  return made;
}

// What a block holds, made anew from what it holds as committed.
using Maker = std::function<std::string(const std::string& committed)>;
Maker Is(const std::string& made) {
  return [made](const std::string&) { return made; };
}

struct Doc {
  const char* path;  // in the source tree
  std::map<std::string, Maker> blocks;
  bool top_entry_alone = false;  // a changelog: its older entries are history
};

const std::vector<Doc>& Docs() {
  static const std::vector<Doc> docs = {
      {"README.md",
       {{"run-size", Is(RunSize())},
        {"exit-statuses", Is(ExitStatuses())},
        {"korean-words", Is(KoreanWords())},
        {"example", Is(Example())},
        {"list-capacity", Is(ListCapacity())},
        {"full-list", Is(FullList())},
        {"program-needs", Is(ProgramNeeds())},
        {"options", Options}}},
      {"docs/behaviour.md", {{"a-run", Is(ARun())}, {"stderr-lines", Is(StderrLines())}}},
      {"docs/checks.md", {{"where-tested", Is(WhereTested())}}},
      {"docs/windows.md", {}},
      {"CHANGELOG.md", {}, true},
  };
  return docs;
}

// A unified diff of the lines of `before` and `after`, without its
// headers: " " for a line of both, "-" for one of `before` alone, "+" for
// one of `after` alone, in the order of a longest common run of lines; of
// the lines of both, only the two around each change, and "..." for the
// others.
std::string LineDiff(const std::string& before, const std::string& after) {
  const std::vector<std::string> a = SplitLines(before, "\n");
  const std::vector<std::string> b = SplitLines(after, "\n");
  std::vector<std::vector<std::size_t>> common(a.size() + 1,
                                               std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::vector<std::string> lines;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      lines.push_back(" " + a[i++]);
      ++j;
    } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
      lines.push_back("-" + a[i++]);
    } else {
      lines.push_back("+" + b[j++]);
    }
  }
  constexpr std::size_t kAround = 2;
  std::vector<bool> shown(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k][0] != ' ') {
      for (std::size_t n = k < kAround ? 0 : k - kAround; n <= k + kAround && n < lines.size();
           ++n) {
        shown[n] = true;
      }
    }
  }
  std::string diff;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (shown[k]) {
      diff += lines[k] + "\n";
    } else if (k == 0 || shown[k - 1]) {
      diff += "...\n";
    }
  }
  return diff;
}

constexpr const char* kRegenerate =
    "cmake --build --preset default --target point_list_docs makes it anew";

// `text` with every generated block of `doc` made anew; each block must be
// there once, and no other. Each block that differs from the one made anew
// fails the test with its diff, named by its file and its name.
std::string MadeAnew(const std::string& text, const Doc& doc) {
  const std::regex block("<!-- generated: ([a-z-]+) -->\n([^]*?)<!-- end of generated: \\1 -->\n");
  std::string made;
  std::set<std::string> found;
  auto from = text.cbegin();
  for (auto match = std::sregex_iterator(text.begin(), text.end(), block);
       match != std::sregex_iterator(); ++match) {
    const std::string name = (*match)[1];
    const auto content = doc.blocks.find(name);
    EXPECT_NE(content, doc.blocks.end())
        << doc.path << " has a block " << name << " that nothing makes";
    EXPECT_TRUE(found.insert(name).second) << doc.path << " has the block " << name << " twice";
    made.append(from, (*match)[0].first);
    const std::string committed = (*match)[2];
    const std::string anew = content != doc.blocks.end() ? content->second(committed) : committed;
    if (anew != committed) {
      ADD_FAILURE() << doc.path << ", generated block " << name << ", is out of date (- as it is, "
                    << "+ as the code makes it); " << kRegenerate << ":\n"
                    << LineDiff(committed, anew);
    }
    made +=
        "<!-- generated: " + name + " -->\n" + anew + "<!-- end of generated: " + name + " -->\n";
    from = (*match)[0].second;
  }
  made.append(from, text.cend());
  for (const auto& [name, content] : doc.blocks) {
    EXPECT_TRUE(found.count(name) == 1) << doc.path << " has no block " << name;
  }
  return made;
}

// A changelog's top entry: from its start to its second "## " heading.
std::size_t TopEntryEnd(const std::string& text) {
  const std::size_t first = text.find("\n## ");
  return first == std::string::npos ? text.size()
                                    : std::min(text.find("\n## ", first + 1), text.size());
}

// `text` with its blocks and names made anew, each that differs failing
// the test with its diff.
std::string DocMadeAnew(const std::string& text, const Doc& doc) {
  const std::size_t end = doc.top_entry_alone ? TopEntryEnd(text) : text.size();
  const std::string blocks_made = MadeAnew(text.substr(0, end), doc);
  std::string changed;
  const std::string made = NamesMadeAnew(blocks_made, changed);
  if (made != blocks_made) {
    ADD_FAILURE() << doc.path << (doc.top_entry_alone ? ", its top entry," : "") << " gives "
                  << changed << " out of date (- as it is, + as the build gives it); "
                  << kRegenerate << ":\n"
                  << LineDiff(blocks_made, made);
  }
  return made + text.substr(end);
}

TEST(DocsTest, ShowWhatTheCodeDecidesInTheirGeneratedBlocksAndNames) {
  const char* const out = std::getenv("POINT_LIST_DOCS_OUT");
  for (const Doc& doc : Docs()) {
    const std::string text = ReadWholeFile(std::string(POINT_LIST_SOURCE_DIR "/") + doc.path);
    const std::string made = DocMadeAnew(text, doc);
    if (out != nullptr) {
      std::ofstream(std::string(out) + "/" + doc.path, std::ios::binary) << made;
    }
  }
}

// CHANGELOG.md's top entry is this release's, project(VERSION)'s: a
// version raised needs an entry of its own.
TEST(DocsTest, ChangelogsTopEntryIsThisRelease) {
  const std::string text = ReadWholeFile(POINT_LIST_SOURCE_DIR "/CHANGELOG.md");
  std::smatch top;
  ASSERT_TRUE(std::regex_search(text, top, std::regex("\n## ([^\n]*)\n"))) << "it has no entry";
  EXPECT_EQ(top[1], POINT_LIST_VERSION)
      << "its top entry is another release's: add one for " << POINT_LIST_VERSION;
}

// The code pages that the README and docs/windows.md name ("code page
// 949", "chcp 949", "-f CP949") are one, the one that reads the program's
// texts.
TEST(DocsTest, DocsNameTheCodePageOfTheProgramsTexts) {
  for (const char* doc : {"README.md", "docs/windows.md"}) {
    SCOPED_TRACE(doc);
    const std::string text = ReadWholeFile(std::string(POINT_LIST_SOURCE_DIR "/") + doc);
    const std::regex named(R"((?:code page |chcp |CP)([0-9]+))");
    std::set<std::string> pages;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), named);
         match != std::sregex_iterator(); ++match) {
      pages.insert((*match)[1]);
    }
    ASSERT_EQ(pages.size(), 1U) << "it names no code page, or more than one";
    const std::string run = ExpectedRun(kFill.front());
    EXPECT_EQ(ToUtf8(run, "CP" + *pages.begin()), ToUtf8(run, kCharset));
  }
}

}  // namespace
