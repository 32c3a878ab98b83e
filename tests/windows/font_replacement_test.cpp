// The fonts that the windows and the system's boxes ask for, as the test
// machine's wine prefix provides them (tests/lib/wine.sh): every character
// of the program's own texts must have a glyph in each, or Japanese would
// show as boxes in what the GUI tests see.

#include <windows.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/error_messages.h"
#include "core/result_message.h"

namespace {

std::wstring Widen(std::string_view utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// The program's texts without their line breaks and blanks, which need no
// glyph.
std::wstring ProgramText() {
  std::wstring text;
  for (std::string_view part : {ResultPrefix, ResultSuffix, InvalidOpMessage, ZeroDivideMessage, OverflowMessage}) {
    text += Widen(part);
  }
  text += Widen(NotANumberMessage("Score1"));
  text += Widen("コトリナくん");
  std::wstring printable;
  for (wchar_t c : text) {
    if (c > L' ' && c != L'\x3000') printable += c;
  }
  return printable;
}

struct Face {
  const char* name;   // as the program asks for it
  const char* label;  // the same in ASCII, for the test's name
};

void PrintTo(const Face& face, std::ostream* os) { *os << face.label; }

class FontReplacement : public testing::TestWithParam<Face> {};

TEST_P(FontReplacement, HasAGlyphForEveryCharacterOfTheProgramsTexts) {
  const std::wstring face = Widen(GetParam().name);
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
  ASSERT_NE(font, nullptr);
  HGDIOBJ previous = SelectObject(dc, font);

  const std::wstring text = ProgramText();
  std::vector<WORD> glyphs(text.size());
  ASSERT_EQ(
      GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
      static_cast<DWORD>(text.size()));
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex << static_cast<unsigned>(text[i]);
  }

  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
}

std::string FaceLabel(const testing::TestParamInfo<Face>& info) { return info.param.label; }

INSTANTIATE_TEST_SUITE_P(WindowAndDialogFonts, FontReplacement,
                         testing::Values(Face{"ＭＳ Ｐゴシック", "MsPGothicInJapanese"},
                                         Face{"MS PGothic", "MsPGothic"}, Face{"ＭＳ ゴシック", "MsGothicInJapanese"},
                                         Face{"MS Shell Dlg", "MsShellDlg"}, Face{"MS Shell Dlg 2", "MsShellDlg2"},
                                         Face{"Tahoma", "Tahoma"}),
                         FaceLabel);

}  // namespace
