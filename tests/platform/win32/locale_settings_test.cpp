// The decimal separator from Windows' regional settings: the user's own
// setting, followed when it changes, "." for anything but one character.
// Each case sets the user's value through SetLocaleInfo, as the regional
// settings dialog does, and puts the original back.

#include "platform/locale_settings.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

namespace {

using platform::DecimalSeparator;
using platform::ReadDecimalSeparator;

std::wstring UserSetting() {
  wchar_t buffer[16] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 16);
  return buffer;
}

class RegionalSettings : public testing::Test {
 protected:
  void SetUp() override { saved_ = UserSetting(); }
  void TearDown() override {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str());
    ReadDecimalSeparator();
  }
  static void Set(const wchar_t* separator) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator));
    ASSERT_EQ(UserSetting(), separator);
  }
  std::wstring saved_;
};

TEST_F(RegionalSettings, AreFollowedFromTheNextReadOn) {
  Set(L",");
  ReadDecimalSeparator();
  EXPECT_EQ(DecimalSeparator(), ",");
  Set(L".");
  EXPECT_EQ(DecimalSeparator(), ",") << "only a read takes the new setting";
  ReadDecimalSeparator();
  EXPECT_EQ(DecimalSeparator(), ".");
}

TEST_F(RegionalSettings, GiveAnyOneCharacterAsUtf8) {
  Set(L"\x066B");  // ARABIC DECIMAL SEPARATOR
  ReadDecimalSeparator();
  EXPECT_EQ(DecimalSeparator(), "\xD9\xAB");
  Set(L"\x3002");  // IDEOGRAPHIC FULL STOP
  ReadDecimalSeparator();
  EXPECT_EQ(DecimalSeparator(), "\xE3\x80\x82");
}

TEST_F(RegionalSettings, FallBackToAPointForAnythingButOneCharacter) {
  for (const wchar_t* setting : {L"<>", L",,", L"\xD83D\xDE00" /* one character, two UTF-16 units */}) {
    Set(L",");
    ReadDecimalSeparator();
    ASSERT_EQ(DecimalSeparator(), ",");
    Set(setting);
    ReadDecimalSeparator();
    EXPECT_EQ(DecimalSeparator(), ".") << "setting of " << wcslen(setting) << " UTF-16 units";
  }
}

}  // namespace
