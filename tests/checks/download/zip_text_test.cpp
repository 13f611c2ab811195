// The zip's text, checked on Windows (and under Wine) against the program
// unpacked beside it and against the oracle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "expected_run.h"
#include "run_program.h"
#include "test_io.h"

namespace {

// The zip's text for its users (README.txt), held to what the program
// unpacked beside it (POINT_LIST_DEMO_UNDER_TEST) really writes, and to the
// oracle. Only the zip's checks run these, and they name the text.
class ZipTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* const path = std::getenv("POINT_LIST_ZIP_TEXT");
    ASSERT_NE(path, nullptr) << "POINT_LIST_ZIP_TEXT names no text";
    path_ = path;
    bytes_ = ReadWholeFile(path);
    ASSERT_FALSE(bytes_.empty()) << path << " is empty";
    lines_ = SplitLines(bytes_, LineEnd());
  }

  // The first group of every whole line that matches `pattern`, in order.
  std::vector<std::string> Claims(const std::string& pattern) const {
    const std::regex claim(pattern);
    std::vector<std::string> found;
    std::smatch match;
    for (const std::string& line : lines_) {
      if (std::regex_match(line, match, claim)) {
        found.push_back(match[1]);
      }
    }
    return found;
  }

  std::filesystem::path path_;
  std::string bytes_;
  std::vector<std::string> lines_;
};

// Windows editors show a text whose lines end in CR LF as lines: the zip's
// text, and every other text beside it (the licence).
TEST_F(ZipTextTest, EndsEveryLineOfItsTextsInCrLf) {
  std::size_t texts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(path_.parent_path())) {
    if (entry.path().extension() != ".txt") {
      continue;
    }
    SCOPED_TRACE(entry.path().string());
    ++texts;
    const std::string bytes = ReadWholeFile(entry.path().string());
    ASSERT_GE(bytes.size(), LineEnd().size());
    EXPECT_EQ(CountLines(bytes),
              static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    EXPECT_EQ(bytes.substr(bytes.size() - LineEnd().size()), LineEnd());
  }
  EXPECT_EQ(texts, 2U) << "README.txt and LICENSE.txt";
}

TEST_F(ZipTextTest, TellsTheUserToStartTheProgramItCameWith) {
  // The zip unpacks into a folder of its own name. Explorer's "Extract All"
  // proposes a folder of that name too, beside the zip, so that the text
  // lies one level deeper than after tar -xf: the text gives both, in cmd
  // and in PowerShell, from the Downloads folder.
  const std::string name = path_.parent_path().filename().string();
  const std::vector<std::string> expected = {name + "\\" + name, name};
  EXPECT_EQ(Claims(R"(    cd /d %USERPROFILE%\\Downloads\\(.+))"), expected) << "cmd's folders";
  EXPECT_EQ(Claims(R"(    cd \$env:USERPROFILE\\Downloads\\(.+))"), expected) << "PowerShell's";
  // cmd's cd changes the drive only when told /d; PowerShell's always does.
  for (const std::string& cd : Claims(R"((    cd .*))")) {
    EXPECT_TRUE(cd.rfind("    cd /d %", 0) == 0 || cd.rfind("    cd $env:", 0) == 0) << cd;
  }
  EXPECT_EQ(Claims(R"(.*"Extract All" of ([^ ]+) .*)"), std::vector<std::string>{name + ".zip"});
  EXPECT_EQ(Claims(R"re(.*"tar -xf ([^"]+)".*)re"), std::vector<std::string>{name + ".zip"});
  // Every line that starts a program starts the one in bin\, from the
  // folder that the cd lines go to.
  const std::vector<std::string> started = Claims(R"(    (\S+\.exe))");
  ASSERT_FALSE(started.empty()) << "the text names no program to start";
  for (const std::string& program : started) {
    EXPECT_EQ(program.rfind("bin\\", 0), 0U) << program << " is not started from bin\\";
    std::error_code error;
    EXPECT_TRUE(std::filesystem::equivalent(path_.parent_path() / program, Program(), error))
        << program << " is not the program beside the text " << error.message();
  }
}

// Each file of the download that the text names (a .txt or an .exe) is one
// that came with it. The DLLs that it names are Windows' own, held to the
// program's imports by point_list_zip.program_imports_what_its_text_says.
TEST_F(ZipTextTest, NamesOnlyFilesThatCameWithIt) {
  std::set<std::string> came;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_.parent_path())) {
    came.insert(entry.path().filename().string());
  }
  const std::regex file(R"(\b[\w.-]+\.(?:txt|exe)\b)");
  std::size_t named = 0;
  for (auto match = std::sregex_iterator(bytes_.begin(), bytes_.end(), file);
       match != std::sregex_iterator(); ++match, ++named) {
    EXPECT_EQ(came.count(match->str()), 1U) << match->str() << " is not a file of the download";
  }
  EXPECT_GE(named, 2U) << "the text names neither its licence nor its program";
}

// The text says what kind of program it is, as the program's PE header
// has it: its machine (32-bit x86, 0x14C) and its subsystem (the console,
// 3), at the offsets that the PE format gives them.
TEST_F(ZipTextTest, SaysWhatKindOfProgramCameWithIt) {
  const std::vector<std::string> said = Claims(R"(It is a (.+ program)\b.*)");
  ASSERT_EQ(said, std::vector<std::string>{"32-bit Windows console program"});
  const std::string program = ReadWholeFile(Program());
  const auto number = [&](std::size_t at, std::size_t size) {
    unsigned long value = 0;
    for (std::size_t i = size; i-- > 0 && at + i < program.size();) {
      value = value << 8 | static_cast<unsigned char>(program[at + i]);
    }
    return value;
  };
  const std::size_t pe = number(0x3C, 4);
  ASSERT_EQ(program.substr(pe, 4), std::string("PE\0\0", 4));
  EXPECT_EQ(number(pe + 4, 2), 0x14CUL) << "the machine";
  EXPECT_EQ(number(pe + 24 + 68, 2), 3UL) << "the subsystem";
}

// The variable that the text gives cmd for the exit status holds the
// program's, once a run has ended, over another command's before it.
TEST_F(ZipTextTest, GivesCmdsWayToReadTheExitStatus) {
  const std::vector<std::string> variables = Claims(R"(Exit status: (\S+) in cmd, .*)");
  ASSERT_EQ(variables.size(), 1U) << "the text gives cmd no way to read the exit status";
  const std::string script = ScratchPath("exit_status.bat");
  {
    std::ofstream batch(script, std::ios::binary);
    batch << "@cmd /c exit 7\r\n@\""
          << std::filesystem::absolute(Program()).make_preferred().string() << "\" >NUL\r\n@echo "
          << variables.front() << "\r\n";
  }
  const Outcome run =
      RunProgram("cmd /c \"" + std::filesystem::absolute(script).make_preferred().string() + "\"");
  std::remove(script.c_str());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, std::to_string(kStatusComplete) + "\r\n") << run.err;
}

// No PowerShell runs here, so its half of the text is held to the name that
// PowerShell's about_Automatic_Variables gives the exit code of the last
// native program that ran; `$?` would give only whether it succeeded.
TEST_F(ZipTextTest, GivesPowerShellsDocumentedExitStatusVariable) {
  EXPECT_EQ(Claims(R"(Exit status: \S+ in cmd, (\S+) in PowerShell\.)"),
            std::vector<std::string>{"$LASTEXITCODE"});
}

// The text gives the count of a run's lines as a real run writes them.
TEST_F(ZipTextTest, GivesTheLineCountOfARealRun) {
  const Outcome run = RunProgram();
  ASSERT_EQ(run.exit_code, kStatusComplete);
  const std::vector<std::string> counts = Claims(R"(.*\b([0-9]+) lines\b.*)");
  ASSERT_FALSE(counts.empty()) << "the text gives no count of lines";
  for (const std::string& count : counts) {
    EXPECT_EQ(count, std::to_string(CountLines(run.out)));
  }
}

TEST_F(ZipTextTest, ListsTheExitStatusesOfTheProgram) {
  const std::vector<std::string> listed = Claims("    ([0-9]+)   .*");
  EXPECT_EQ(listed, (std::vector<std::string>{std::to_string(kStatusComplete),
                                              std::to_string(kStatusFailed)}));
}

// The one code page that the text tells the user to switch to, and says
// the Korean lines are written in, reads the program's real bytes as its
// Korean texts.
TEST_F(ZipTextTest, NamesTheCodePageOfTheProgramsTexts) {
  std::vector<std::string> named = Claims("    chcp ([0-9]+)");
  ASSERT_FALSE(named.empty()) << "the text names no code page to switch to";
  const std::vector<std::string> said =
      Claims("Its Korean lines are written in code page ([0-9]+)\\..*");
  ASSERT_EQ(said.size(), 1U) << "the text does not say which code page its Korean lines are in";
  named.push_back(said.front());
  ASSERT_EQ(std::set<std::string>(named.begin(), named.end()).size(), 1U)
      << "the text names more than one code page";
  const auto page = static_cast<UINT>(std::stoul(named.front()));
  const Outcome run = RunProgram();
  ASSERT_EQ(run.exit_code, kStatusComplete);

  const auto read_in = [](UINT code_page, const std::string& bytes) {
    std::wstring text(bytes.size(), L'\0');
    const int length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), text.data(),
                                           static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
  };
  const std::wstring text = read_in(page, run.out);
  ASSERT_FALSE(text.empty()) << "the run's bytes are no text in code page " << page;
  // The count line of the full list, as the oracle's code page reads it.
  const std::wstring count_line = read_in(kCodePage, kCountLabel + "5");
  ASSERT_FALSE(count_line.empty());
  EXPECT_NE(text.find(count_line), std::wstring::npos)
      << "code page " << page << " does not read the count line";
}

// The licence that the text names is the one beside it, by its file's
// name and its first line.
TEST_F(ZipTextTest, NamesTheLicenceThatCameWithIt) {
  const std::vector<std::string> licences =
      Claims(R"(([A-Za-z0-9.-]+): see [\w.-]+, beside this file\.)");
  const std::vector<std::string> files =
      Claims(R"([A-Za-z0-9.-]+: see ([\w.-]+), beside this file\.)");
  ASSERT_EQ(licences.size(), 1U) << "the text names no licence, or more than one";
  const std::string text = ReadWholeFile((path_.parent_path() / files.front()).string());
  EXPECT_EQ(text.substr(0, text.find(LineEnd())), licences.front() + " License")
      << files.front() << " is not the " << licences.front() << " licence";
}

// The run that the text shows, its empty lines left out and its Korean
// labels given in English in brackets, is the oracle's for its target.
TEST_F(ZipTextTest, ShowsTheRunOfItsTarget) {
  const std::regex intro(R"(A run for the target \(([1-7]),([1-7])\).*)");
  std::smatch match;
  auto line = std::find_if(lines_.begin(), lines_.end(),
                           [&](const std::string& l) { return std::regex_match(l, match, intro); });
  ASSERT_NE(line, lines_.end()) << "the text shows no run";
  const Coords target{std::stoi(match[1]), std::stoi(match[2])};
  const auto indented = [](const std::string& l) { return l.rfind("    ", 0) == 0; };
  line = std::find_if(line, lines_.end(), indented);
  std::vector<std::string> shown;
  for (; line != lines_.end() && indented(*line); ++line) {
    shown.push_back(line->substr(4));
  }

  std::vector<std::string> expected;
  for (std::string l : SplitLines(ExpectedRun(target), "\n")) {
    if (l.rfind(kCountLabel, 0) == 0) {
      l = "[" + kCountGloss + ": " + l.substr(kCountLabel.size()) + "]";
    } else if (l.rfind(kRemovedLabel, 0) == 0) {
      l = "[" + kRemovedGloss + ": " + l.substr(kRemovedLabel.size()) + "]";
    }
    if (!l.empty()) {
      expected.push_back(l);
    }
  }
  EXPECT_EQ(shown, expected);
}

}  // namespace
