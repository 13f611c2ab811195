// The code pages that the README and docs/windows.md name ("code page
// 949", "chcp 949", "-f CP949") are one, the one that reads the program's
// texts. (What else the docs give that the code decides is made from
// docs/templates/: cmake/docs.cmake.)
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "expected_run.h"
#include "test_io.h"
#include "utf8.h"

namespace {

TEST(DocsTest, DocsNameTheCodePageOfTheProgramsTexts) {
  const std::string run = ExpectedRun(kFill.front());
  const std::string text = ToUtf8(run, "CP" + std::to_string(kCodePage));
  ASSERT_FALSE(text.empty()) << "iconv reads no run in code page " << kCodePage;
  for (const char* doc : {"README.md", "docs/windows.md"}) {
    SCOPED_TRACE(doc);
    const std::string doc_text = ReadWholeFile(std::string(POINT_LIST_SOURCE_DIR "/") + doc);
    const std::regex named(R"((?:code page |chcp |CP)([0-9]+))");
    std::set<std::string> pages;
    for (auto match = std::sregex_iterator(doc_text.begin(), doc_text.end(), named);
         match != std::sregex_iterator(); ++match) {
      pages.insert((*match)[1]);
    }
    ASSERT_EQ(pages.size(), 1U) << "it names no code page, or more than one";
    EXPECT_EQ(ToUtf8(run, "CP" + *pages.begin()), text);
  }
}

}  // namespace
