// The title on Windows: the executable's path in the ANSI code page (here
// code page 932, Japanese, the program's users' own), read by whole
// characters, so that the second byte 0x5C of a double-byte character is no
// separator, and lower-cased by the system's ANSI rules; then in UTF-8.
// Runs in a Japanese locale (CMakeLists.txt), which gives wine's processes
// code page 932.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/application_title.h"

namespace {

using platform::TitleFromExecutablePath;

TEST(AnsiTitle, TheSystemsCodePageIsJapanese) { ASSERT_EQ(GetACP(), 932u); }

struct TitleCase {
  const char* path;   // bytes in code page 932
  const char* title;  // UTF-8
  friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.path)); }
};

class AnsiTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(AnsiTitleTest, FollowsTheTitleRule) { EXPECT_EQ(TitleFromExecutablePath(GetParam().path), GetParam().title); }

INSTANTIATE_TEST_SUITE_P(Paths, AnsiTitleTest,
                         ::testing::Values(TitleCase{"D:\\Tools\\HCCALC.EXE", "Hccalc"},
                                           TitleCase{"D:\\golf\\Golf.Tool.Plus.exe", "Golf"},
                                           TitleCase{"E:\\Release.2\\Calc.exe", "Calc"},
                                           // ソフト: the second byte of ソ (83 5C) is the backslash's.
                                           TitleCase{"D:\\\x83\x5C\x83\x74\x83\x67\\HcCalc.exe", "Hccalc"},
                                           TitleCase{"D:\\tools\\\x83\x5C\x83\x74\x83\x67.EXE", "ソフト"},
                                           TitleCase{"D:\\tools\\\x83\x5C"
                                                     "ABC.EXE",
                                                     "ソabc"},
                                           // Full-width letters follow the ANSI lower-casing too.
                                           TitleCase{"D:\\\x82\x60\x82\x61\x82\x62.exe", "Ａｂｃ"},
                                           TitleCase{"D:\\tools\\.hidden.exe", ""}, TitleCase{"HCCALC", "Hccalc"},
                                           TitleCase{"", ""}));

TEST(AnsiTitle, TheLimitAppliesToTheTitleAtAWholeCharacter) {
  // A file name of 200 double-byte characters (400 bytes) deep down a long
  // path: the title is its first 127 characters (254 bytes).
  std::string name;
  for (int i = 0; i < 200; ++i) name += "\x83\x5C";
  const std::string title = TitleFromExecutablePath("C:\\" + std::string(300, 'x') + "\\" + name + ".exe");
  std::string expected;
  for (int i = 0; i < 127; ++i) expected += "ソ";
  EXPECT_EQ(title, expected);
}

TEST(AnsiTitle, TheExecutablePathNamesThisTestProgram) {
  EXPECT_EQ(platform::ExecutableFileName(), "ansi_title_test.exe");
  const std::string path = platform::ExecutablePath();
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.substr(1, 2), ":\\");
  EXPECT_TRUE(path.ends_with("\\ansi_title_test.exe"));
  EXPECT_EQ(TitleFromExecutablePath(path), "ansi_title_test") << "the first character keeps its case";
}

}  // namespace
