// The title rule on the two kinds of path it meets: UTF-8 paths with "/"
// between the folders, and paths in a double-byte code page with "\" between
// them, where the second byte of a character may equal "\" (ソ is 0x83 0x5C
// in Shift-JIS) or an upper-case letter (ア is 0x83 0x41).
#include "platform/application_title.h"

#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/utf8.h"

namespace {

using platform::DeriveApplicationTitle;
using platform::kMaxTitleBytes;
using platform::PathCodePage;

// Only the ASCII letters change case here: enough to tell which bytes the
// rule hands over for lower-casing.
std::string AsciiLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

constexpr PathCodePage kUtf8Paths = {'/', platform::Utf8CharacterLength, AsciiLowerCase};

// Shift-JIS: a lead byte in 0x81-0x9F or 0xE0-0xFC begins a two-byte
// character, whose second byte may be any of 0x40-0xFC, "\" and the letters
// among them.
bool IsShiftJisLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::size_t ShiftJisCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  return text.size() >= 2 && IsShiftJisLeadByte(text[0]) ? 2 : 1;
}

std::string ShiftJisLowerCase(std::string_view text) {
  std::string lower;
  while (!text.empty()) {
    const std::size_t length = ShiftJisCharacterLength(text);
    lower += length == 1 ? AsciiLowerCase(text.substr(0, 1)) : std::string(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lower;
}

constexpr PathCodePage kShiftJisPaths = {'\\', ShiftJisCharacterLength, ShiftJisLowerCase};

// Shift-JIS characters used below.
const std::string kSo = "\x83\x5C";  // ソ: its second byte is "\"
const std::string kFu = "\x83\x74";  // フ
const std::string kTo = "\x83\x67";  // ト
const std::string kA = "\x83\x41";   // ア: its second byte is "A"

struct TitleCase {
  const char* name;
  std::string path;
  std::string title;
  friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }
};

std::string CaseName(const ::testing::TestParamInfo<TitleCase>& info) { return info.param.name; }

class Utf8PathTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(Utf8PathTitleTest, DerivesTheTitle) {
  EXPECT_EQ(DeriveApplicationTitle(GetParam().path, kUtf8Paths), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Utf8PathTitleTest,
    ::testing::Values(
        // The first character keeps its case, the rest goes to lower case.
        TitleCase{"UpperCase", "/opt/Tools/HCCALC", "Hccalc"}, TitleCase{"LowerCase", "/usr/bin/kotorina", "kotorina"},
        TitleCase{"Extension", "/opt/Tools/HCCALC.EXE", "Hccalc"},
        // The first full stop of the file name ends the title.
        TitleCase{"SeveralFullStops", "/opt/golf/Golf.Tool.Plus", "Golf"},
        // A full stop in a folder goes with the folder.
        TitleCase{"FullStopInFolder", "/srv/Release.2/Calc", "Calc"},
        TitleCase{"FullStopInFolderLowerCase", "/srv/Release.2/calc", "calc"},
        // A file name that begins with a full stop gives an empty title.
        TitleCase{"LeadingFullStop", "/home/user/.HcCalc", ""}, TitleCase{"OnlyAFullStop", "/home/user/.", ""},
        // Non-ASCII folders do not split the path; a non-ASCII first
        // character stays whole and keeps its case.
        TitleCase{"JapaneseFolders", "/home/ユーザー/ソフト/HcCalc", "Hccalc"},
        TitleCase{"UmlautFirst", "/opt/ÄRGER", "Ärger"}, TitleCase{"AccentFirst", "/opt/éCALC", "écalc"},
        TitleCase{"JapaneseFirst", "/opt/ゴルフCALC.bin", "ゴルフcalc"},
        // A backslash is an ordinary character of a file name here.
        TitleCase{"BackslashInFolder", "/opt/tools\\x/HCCALC", "Hccalc"},
        TitleCase{"BackslashInName", "/opt/A\\B", "A\\b"},
        // No folder at all, or nothing.
        TitleCase{"NoFolder", "HCCALC", "Hccalc"}, TitleCase{"Empty", "", ""},
        TitleCase{"FolderOnly", "/opt/tools/", ""}),
    CaseName);

class ShiftJisPathTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ShiftJisPathTitleTest, DerivesTheTitle) {
  EXPECT_EQ(DeriveApplicationTitle(GetParam().path, kShiftJisPaths), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ShiftJisPathTitleTest,
    ::testing::Values(TitleCase{"UpperCase", "D:\\Tools\\HCCALC.EXE", "Hccalc"},
                      TitleCase{"SeveralFullStops", "D:\\golf\\Golf.Tool.Plus.exe", "Golf"},
                      TitleCase{"FullStopInFolder", "E:\\Release.2\\Calc.exe", "Calc"},
                      // The 0x5C inside ソ is no separator, in a folder or in the name.
                      TitleCase{"SoInFolder", "D:\\" + kSo + kFu + kTo + "\\HcCalc.exe", "Hccalc"},
                      TitleCase{"SoInName", "D:\\golf\\" + kSo + kFu + kTo + ".exe", kSo + kFu + kTo},
                      TitleCase{"SoBeforeSeparator", "D:\\" + kSo + "\\" + kSo + "CALC.EXE", kSo + "calc"},
                      // A double-byte first character is kept whole: its second byte "A"
                      // is not lower-cased, nor is that of a later one.
                      TitleCase{"DoubleByteFirst", "C:\\golf\\" + kA + "BC.exe", kA + "bc"},
                      TitleCase{"DoubleByteLater", "C:\\golf\\X" + kA + "Y.exe", "X" + kA + "y"},
                      // A lead byte with nothing after it stands for itself.
                      TitleCase{"LoneLeadByteAtTheEnd", "C:\\golf\\AB\x83", "Ab\x83"},
                      TitleCase{"LeadingFullStop", "C:\\golf\\.HcCalc.exe", ""},
                      TitleCase{"NoFolder", "HCCALC.EXE", "Hccalc"}, TitleCase{"FolderOnly", "C:\\tools\\", ""},
                      // A slash is an ordinary character of a file name here.
                      TitleCase{"SlashInFolder", "C:\\a/b\\HCCALC", "Hccalc"},
                      TitleCase{"SlashInName", "C:\\A/B", "A/b"}),
    CaseName);

TEST(ApplicationTitleLimitTest, LongFolderPathKeepsTheFileName) {
  const std::string folders = "/" + std::string(300, 'd') + "/" + std::string(200, 'e');
  EXPECT_EQ(DeriveApplicationTitle(folders + "/HcCalc", kUtf8Paths), "Hccalc");
  const std::string windows_folders = "C:\\" + std::string(300, 'd') + "\\" + std::string(200, 'e');
  EXPECT_EQ(DeriveApplicationTitle(windows_folders + "\\HcCalc.exe", kShiftJisPaths), "Hccalc");
}

TEST(ApplicationTitleLimitTest, LongUtf8FileNameIsCutOnAWholeCharacter) {
  // "ア" is three bytes in UTF-8: 255 bytes hold exactly 85 of them; with an
  // ASCII first character, 84 whole ones follow within the limit.
  std::string katakana;
  for (int i = 0; i < 100; ++i) katakana += "ア";
  EXPECT_EQ(DeriveApplicationTitle("/opt/" + katakana, kUtf8Paths), katakana.substr(0, 255));
  EXPECT_EQ(DeriveApplicationTitle("/opt/X" + katakana, kUtf8Paths), "X" + katakana.substr(0, 84 * 3));
  EXPECT_EQ(DeriveApplicationTitle("/opt/" + std::string(400, 'A'), kUtf8Paths), "A" + std::string(254, 'a'));
}

TEST(ApplicationTitleLimitTest, LongShiftJisFileNameIsCutOnAWholeCharacter) {
  std::string katakana;
  for (int i = 0; i < 200; ++i) katakana += kA;
  // One byte and 127 two-byte characters are exactly 255 bytes.
  EXPECT_EQ(DeriveApplicationTitle("C:\\X" + katakana, kShiftJisPaths), "X" + katakana.substr(0, 254));
  // Two bytes and 127 of them would be 256: the last character goes whole.
  const std::string title = DeriveApplicationTitle("C:\\XY" + katakana + ".exe", kShiftJisPaths);
  EXPECT_EQ(title, "Xy" + katakana.substr(0, 252));
  EXPECT_LE(title.size(), kMaxTitleBytes);
}

}  // namespace
