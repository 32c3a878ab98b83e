// The caret stops blinking once the user leaves the keyboard and mouse alone,
// and blinks again with the next input.
#include "platform/qt/caret_rest.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(CaretRest, StopsTheBlinkAfterTheRestAndStartsItAgainWithInput) {
  const int blinking = QGuiApplication::styleHints()->cursorFlashTime();
  ASSERT_GT(blinking, 0);
  QLineEdit edit;
  edit.show();
  edit.setFocus();
  {
    platform::qt::CaretRest rest(50);
    EXPECT_FALSE(rest.Resting()) << "not before the rest is up";
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), blinking);

    ASSERT_TRUE(QTest::qWaitFor([&] { return rest.Resting(); }, 2000));
    // Shown steadily: a flash time of 0 is a caret that never goes out.
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0);

    for (const auto& input : {+[](QWidget* w) { QTest::keyClick(w, Qt::Key_A); },
                              +[](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }}) {
      input(&edit);
      EXPECT_FALSE(rest.Resting());
      EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), blinking);
      // And it rests again after the next quiet spell.
      ASSERT_TRUE(QTest::qWaitFor([&] { return rest.Resting(); }, 2000));
    }
  }
  // Gone while resting, it leaves the caret blinking as it found it.
  EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), blinking);
}

}  // namespace
