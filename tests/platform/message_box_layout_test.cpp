// Where a message box puts its text, icon and button, and where it stands on
// the screen: the same rule on every port, checked here on measures chosen
// by hand, with the expected pixels worked out from the rule's fractions of
// the font's units.
#include "platform/message_box_layout.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using platform::LayOutMessageBox;
using platform::MessageBoxLayout;
using platform::MessageBoxMeasures;
using platform::Point;
using platform::Rect;
using platform::Size;

// A 1024 x 768 monitor with a 28-pixel panel at the top, a font whose
// average character is 6 pixels wide and 13 high: margins of 12 at the sides
// and 13 above and below, a button of 75 x 23 (12.5 and 1.75 units, 22.75
// rounded) standing 16 (1.25 units, 16.25 rounded) below the text.
MessageBoxMeasures Measures(Size text) {
  MessageBoxMeasures m;
  m.units = {6, 13};
  m.text = text;
  m.button_caption_width = 14;
  m.monitor = {0, 0, 1024, 768};
  m.work_area = {0, 28, 1024, 740};
  m.frame = {10, 30};
  m.scroll_bar_width = 15;
  return m;
}

// The button's margins to the left and right differ by at most a pixel.
void ExpectCentredButton(const MessageBoxLayout& layout) {
  EXPECT_LE(std::abs(layout.button.left - (layout.client.width - layout.button.Right())), 1)
      << layout.button.left << " of " << layout.client.width;
}

TEST(MessageBoxLayout, TextInsideTheMarginsAndTheButtonCentredBelowIt) {
  const MessageBoxLayout layout = LayOutMessageBox(Measures({200, 26}));
  EXPECT_EQ(layout.text, (Rect{12, 13, 200, 26}));
  EXPECT_FALSE(layout.text_scrolls);
  EXPECT_EQ(layout.icon, Rect{});
  EXPECT_EQ(layout.button.Extent(), (Size{75, 23}));
  EXPECT_EQ(layout.button.top, 13 + 26 + 16);
  ExpectCentredButton(layout);
  EXPECT_EQ(layout.client, (Size{12 + 200 + 12, 13 + 26 + 16 + 23 + 13}));
}

TEST(MessageBoxLayout, UnitsRoundToTheNearestPixel) {
  MessageBoxMeasures m = Measures({200, 32});
  m.units = {7, 16};  // 12.5 x 7 = 87.5, 1.75 x 16 = 28, 1.25 x 16 = 20
  const MessageBoxLayout layout = LayOutMessageBox(m);
  EXPECT_EQ(layout.text.TopLeft(), (Point{14, 16}));
  EXPECT_EQ(layout.button, (Rect{(228 - 88) / 2, 16 + 32 + 20, 88, 28}));
  EXPECT_EQ(layout.client, (Size{14 + 200 + 14, 16 + 32 + 20 + 28 + 16}));
}

TEST(MessageBoxLayout, AShortTextTakesTheButtonsWidth) {
  const MessageBoxLayout layout = LayOutMessageBox(Measures({7, 13}));
  EXPECT_EQ(layout.client.width, 12 + 75 + 12);
  EXPECT_EQ(layout.text, (Rect{12, 13, 7, 13}));
  ExpectCentredButton(layout);
}

TEST(MessageBoxLayout, ALongCaptionWidensTheButtonToItsWidthAndEight) {
  MessageBoxMeasures m = Measures({100, 13});
  m.button_caption_width = 67;  // + 8 = 75: the rule's own width still
  EXPECT_EQ(LayOutMessageBox(m).button.width, 75);
  m.button_caption_width = 150;
  const MessageBoxLayout layout = LayOutMessageBox(m);
  EXPECT_EQ(layout.button.width, 158);
  EXPECT_EQ(layout.button.height, 23);
  EXPECT_EQ(layout.client.width, 12 + 158 + 12);
  ExpectCentredButton(layout);
}

TEST(MessageBoxLayout, TheIconStandsInTheCornerWithTheTextToItsRight) {
  MessageBoxMeasures m = Measures({100, 13});
  m.icon = {32, 32};
  const MessageBoxLayout layout = LayOutMessageBox(m);
  EXPECT_EQ(layout.icon, (Rect{12, 13, 32, 32}));
  EXPECT_EQ(layout.text, (Rect{12 + 32 + 12, 13, 100, 13}));
  // A text shorter than the icon: the button goes below the icon.
  EXPECT_EQ(layout.button.top, 13 + 32 + 16);
  EXPECT_EQ(layout.client, (Size{12 + 32 + 12 + 100 + 12, 13 + 32 + 16 + 23 + 13}));
  ExpectCentredButton(layout);

  // A taller text: the button goes below the text.
  m.text = {100, 130};
  EXPECT_EQ(LayOutMessageBox(m).button.top, 13 + 130 + 16);
}

TEST(MessageBoxLayout, WrapsWithinHalfTheMonitorAndGrowsNoWiderThanTheWorkArea) {
  EXPECT_EQ(platform::MessageWrapWidth({0, 0, 1024, 768}), 512);
  EXPECT_EQ(platform::MessageWrapWidth({1920, 0, 1280, 1024}), 640);
  EXPECT_EQ(platform::MessageWrapWidth({0, 0, 1, 1}), 1);

  MessageBoxMeasures m = Measures({5000, 13});
  // The work area less the frame, the side margins and room for a scroll bar.
  EXPECT_EQ(platform::MaxMessageTextWidth(m), 1024 - 10 - 24 - 15);
  m.icon = {32, 32};
  EXPECT_EQ(platform::MaxMessageTextWidth(m), 1024 - 10 - 24 - 15 - 44);
  const MessageBoxLayout layout = LayOutMessageBox(m);
  EXPECT_EQ(layout.text.width, platform::MaxMessageTextWidth(m));
  EXPECT_LE(layout.client.width + m.frame.width, m.work_area.width);
}

TEST(MessageBoxLayout, CentredOnTheMonitor) {
  const MessageBoxMeasures m = Measures({200, 26});
  const MessageBoxLayout layout = LayOutMessageBox(m);
  const Size frame{layout.client.width + 10, layout.client.height + 30};
  EXPECT_EQ(layout.frame_position, (Point{(1024 - frame.width) / 2, (768 - frame.height) / 2}));

  // A second monitor to the right of the first, and one above it.
  for (const Rect monitor : {Rect{1024, 0, 1280, 1024}, Rect{0, -900, 1600, 900}}) {
    MessageBoxMeasures on_other = m;
    on_other.monitor = monitor;
    on_other.work_area = monitor;
    const Point at = LayOutMessageBox(on_other).frame_position;
    EXPECT_EQ(at, (Point{monitor.left + (monitor.width - frame.width) / 2,
                         monitor.top + (monitor.height - frame.height) / 2}));
  }
}

TEST(MessageBoxLayout, NeverAboveOrLeftOfTheMonitor) {
  // A frame larger than the monitor starts at its corner.
  for (const Rect monitor : {Rect{0, 0, 300, 200}, Rect{1024, -200, 300, 200}}) {
    const Point at = platform::CentredOn(monitor, monitor, {500, 400});
    EXPECT_EQ(at, monitor.TopLeft());
  }
}

TEST(MessageBoxLayout, ATallTextScrollsAndTheBoxFitsTheWorkArea) {
  for (const Rect work_area : {Rect{0, 28, 1024, 740}, Rect{0, 0, 1024, 728}, Rect{60, 0, 964, 768}}) {
    SCOPED_TRACE(work_area.top);
    MessageBoxMeasures m = Measures({300, 50000});
    m.work_area = work_area;
    const MessageBoxLayout layout = LayOutMessageBox(m);
    EXPECT_TRUE(layout.text_scrolls);
    EXPECT_EQ(layout.text.width, 300 + 15) << "room for the scroll bar";
    EXPECT_GE(layout.text.height, 13);
    EXPECT_EQ(layout.button.top, layout.text.Bottom() + 16);
    const Rect frame{layout.frame_position.x, layout.frame_position.y, layout.client.width + 10,
                     layout.client.height + 30};
    EXPECT_TRUE(work_area.Contains(frame))
        << "frame at " << frame.left << "," << frame.top << ", " << frame.width << " x " << frame.height;
    EXPECT_EQ(frame.height, work_area.height) << "as tall as there is room for";
  }
}

TEST(MessageBoxLayout, ATextThatJustFitsDoesNotScroll) {
  // The room for the text: 740 less the frame's 30, the margins' 26, the
  // gap's 16 and the button's 23.
  const int room = 740 - 30 - 26 - 16 - 23;
  EXPECT_EQ(platform::MaxMessageTextHeight(Measures({300, 0})), room) << "what the port need measure";
  EXPECT_FALSE(LayOutMessageBox(Measures({300, room})).text_scrolls);
  const MessageBoxLayout layout = LayOutMessageBox(Measures({300, room + 1}));
  EXPECT_TRUE(layout.text_scrolls);
  EXPECT_EQ(layout.text.height, room);
}

}  // namespace
