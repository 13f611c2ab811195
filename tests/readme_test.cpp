// Holds what the README tells a reader about a run to the oracle: the run it
// shows, in the code page it names, the count of a run's lines and bytes,
// and the exit statuses.
#include <gtest/gtest.h>
#include <iconv.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "expected_run.h"
#include "test_io.h"

namespace {

const std::string& Readme() {
  static const std::string text = ReadWholeFile(POINT_LIST_README);
  return text;
}

// The first group of every match of `pattern` in the README, in order.
std::vector<std::string> Claims(const std::string& pattern) {
  const std::regex claim(pattern);
  std::vector<std::string> found;
  for (auto match = std::sregex_iterator(Readme().begin(), Readme().end(), claim);
       match != std::sregex_iterator(); ++match) {
    found.push_back((*match)[1]);
  }
  return found;
}

// `bytes` converted from the character set `from` to UTF-8, or "" when they
// are no text in it.
std::string ToUtf8(const std::string& bytes, const std::string& from) {
  iconv_t convert = iconv_open("UTF-8", from.c_str());
  if (convert == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv knows no " << from;
    return {};
  }
  std::string in = bytes;
  std::string out(bytes.size() * 4, '\0');
  char* in_at = in.data();
  std::size_t in_left = in.size();
  char* out_at = out.data();
  std::size_t out_left = out.size();
  const std::size_t converted = iconv(convert, &in_at, &in_left, &out_at, &out_left);
  iconv_close(convert);
  if (converted == static_cast<std::size_t>(-1)) {
    return {};
  }
  out.resize(out.size() - out_left);
  return out;
}

// The run that the README shows, the translations on its right left out, is
// the oracle's for its target, read in the one code page that the README
// names.
TEST(ReadmeTest, ShowsTheRunInTheCodePageItNames) {
  // "code page 949", "chcp 949", "-f CP949"
  const std::vector<std::string> named = Claims(R"((?:code page |chcp |CP)([0-9]+))");
  ASSERT_FALSE(named.empty()) << "the README names no code page";
  ASSERT_EQ(std::set<std::string>(named.begin(), named.end()).size(), 1U)
      << "the README names more than one code page";

  const std::smatch block = [] {
    std::smatch match;
    EXPECT_TRUE(std::regex_search(Readme(), match, std::regex("## A run\n[^`]*```\n([^`]*)```\n")))
        << "the README shows no run";
    return match;
  }();
  std::string shown;
  for (const std::string& line : SplitLines(block[1].str(), "\n")) {
    shown += line.substr(0, line.find("  ")) + "\n";
  }
  std::smatch target;
  ASSERT_TRUE(std::regex_search(shown, target, std::regex("^srand\\(\\) ([1-7]) ([1-7])\n")))
      << shown;
  EXPECT_EQ(shown, ToUtf8(ExpectedRun({std::stoi(target[1]), std::stoi(target[2])}),
                          "CP" + named.front()));
}

TEST(ReadmeTest, GivesTheLinesAndBytesOfARun) {
  const std::string removes = ExpectedRun({3, 4});
  const std::string keeps = ExpectedRun({7, 7});
  const std::vector<std::string> counts = Claims(R"(\b([0-9]+) lines\b)");
  ASSERT_FALSE(counts.empty()) << "the README gives no count of lines";
  for (const std::string& count : counts) {
    EXPECT_EQ(count, std::to_string(CountLines(removes)));
  }
  // Each line end is one byte on Linux and two on Windows.
  const auto row = [](const std::string& run) {
    return std::to_string(run.size()) + " \\| " + std::to_string(run.size() + CountLines(run));
  };
  EXPECT_EQ(Claims("\n\\| its target removes a point[^|]*\\| (" + row(removes) + ") \\|\n").size(),
            1U)
      << "the README gives no row of " << row(removes) << " bytes for a run that removes a point";
  EXPECT_EQ(Claims("\n\\| its target removes none \\| (" + row(keeps) + ") \\|\n").size(), 1U)
      << "the README gives no row of " << row(keeps) << " bytes for a run that removes none";
}

TEST(ReadmeTest, GivesTheExitStatusesOfTheProgram) {
  const std::vector<std::string> statuses = Claims(R"([Ee]xit status ([0-9]+))");
  EXPECT_EQ(
      std::set<std::string>(statuses.begin(), statuses.end()),
      (std::set<std::string>{std::to_string(kStatusComplete), std::to_string(kStatusFailed)}));
}

}  // namespace
