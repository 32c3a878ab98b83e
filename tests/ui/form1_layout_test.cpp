// The main window as built, against its stored description and the scaling
// rule: every control's bounds, texts, colours and spoken names, at the
// design density and at 120 pixels per inch; its client area and its fixed
// size.
#include <QFontInfo>
#include <QPalette>
#include <QTest>
#include <string>

#include <gtest/gtest.h>

#include "platform/error_boundary.h"
#include "platform/form_layout.h"
#include "platform/qt/colors.h"
#include "platform/qt/native.h"
#include "tests/platform/port_driver.h"
#include "ui/form1.h"
#include "ui/form1_description.h"

namespace {

using platform::ControlDescription;
using platform::Rect;

QWidget* Widget(const TControl* control) { return platform::qt::Widget(*control); }

// Where a control must be: its designed edges scaled by the height of "0"
// over the designed height; a label as large as its caption, an entry field
// one line of text plus eight pixels high.
Rect Expected(const ControlDescription& control, const TForm& form) {
  const int text_height = port_driver::TextExtent(form, "0").height;
  Rect bounds = platform::ScaledBounds(control, text_height, Form1Description().window.text_height);
  if (control.class_name == "TLabel") {
    const platform::Size caption = port_driver::TextExtent(form, control.text);
    bounds.width = caption.width;
    bounds.height = caption.height;
  }
  if (control.class_name == "TEdit") bounds.height = platform::EditHeight(text_height);
  return bounds;
}

std::string TextOf(const TControl* control) {
  if (auto* label = dynamic_cast<const TLabel*>(control)) return port_driver::Caption(*label);
  if (auto* edit = dynamic_cast<const TEdit*>(control)) return edit->Text();
  if (auto* button = dynamic_cast<const TButton*>(control)) return port_driver::Caption(*button);
  return {};
}

class Form1Layout : public ::testing::TestWithParam<int> {};

TEST_P(Form1Layout, ControlsStandWhereTheDescriptionAndTheFontPutThem) {
  const int pixels_per_inch = GetParam();
  const platform::FormDescription& description = Form1Description();
  TForm1 form(nullptr, pixels_per_inch);
  ASSERT_EQ(form.Controls().size(), description.controls.size());

  // The font follows the density first: -12 at 96, -15 at 120.
  EXPECT_EQ(port_driver::FontHeight(form), platform::ScaledFontHeight(description.window, pixels_per_inch));
  EXPECT_EQ(port_driver::FontHeight(form), pixels_per_inch * 12 / 96);
  Rect extents;
  for (std::size_t i = 0; i < description.controls.size(); ++i) {
    const ControlDescription& designed = description.controls[i];
    const TControl* control = form.Controls()[i];
    SCOPED_TRACE(designed.name);
    EXPECT_EQ(control->Name(), designed.name);
    EXPECT_EQ(Widget(control)->font(), platform::qt::Widget(form)->font());
    EXPECT_EQ(control->BoundsRect(), Expected(designed, form));
    if (designed.class_name != "TImage" && designed.class_name != "TShape") {
      EXPECT_EQ(TextOf(control), designed.text);
    }
    EXPECT_EQ(port_driver::AccessibleName(*control), designed.accessible_name);
    extents = extents.United(control->BoundsRect());
  }
  // The client area is the extents in a band of five pixels, and the window
  // is no larger.
  EXPECT_EQ(extents.TopLeft(), (platform::Point{0, 0}));
  EXPECT_EQ(port_driver::ControlArea(form), (Rect{5, 5, extents.width, extents.height}));
  const QWidget* window = platform::qt::Widget(form);
  EXPECT_EQ(window->size(), QSize(extents.width + 10, extents.height + 10));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

INSTANTIATE_TEST_SUITE_P(Densities, Form1Layout, ::testing::Values(96, 120),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

TEST(Form1Window, HasItsCaptionPositionFontAndFrame) {
  TForm1 form(nullptr, 96);
  const QWidget* window = platform::qt::Widget(form);
  EXPECT_EQ(port_driver::Caption(form), "コトリナくん");
  EXPECT_EQ(window->pos(), QPoint(193, 104));
  EXPECT_EQ(port_driver::FontHeight(form), 12);
  // The designed font, or where it is missing the gothic that keeps its
  // metrics: either way one that shows Japanese.
  const QString family = QFontInfo(window->font()).family();
  EXPECT_TRUE(family == QString::fromUtf8("ＭＳ Ｐゴシック") || family == "IPAPGothic") << family.toStdString();
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowSystemMenuHint);
}

TEST(Form1Window, ControlsTakeTheirColours) {
  TForm1 form(nullptr, 96);
  using platform::qt::ToQColor;
  const QColor face = ToQColor(clBtnFace);
  EXPECT_EQ(platform::qt::Widget(form)->palette().color(QPalette::Window), face);
  EXPECT_EQ(Widget(form.Label1)->palette().color(QPalette::Window), face);
  EXPECT_EQ(Widget(form.Label9)->palette().color(QPalette::Window), face);
  EXPECT_EQ(Widget(form.Label7)->palette().color(QPalette::Window), ToQColor(clBtnHighlight));
  EXPECT_EQ(Widget(form.Label8)->palette().color(QPalette::Window), QColor(255, 251, 240));
  for (TEdit* edit : {form.Edit1, form.Edit5, form.Edit9}) {
    EXPECT_EQ(Widget(edit)->palette().color(QPalette::Base), ToQColor(clWindow));
    EXPECT_EQ(Widget(edit)->palette().color(QPalette::Text), ToQColor(clWindowText));
  }
  EXPECT_EQ(Widget(form.Label1)->palette().color(QPalette::WindowText), ToQColor(clWindowText));
}

TEST(Form1Window, FieldsAndTheCalculateCommandAreBound) {
  TForm1 form(nullptr, 96);
  EXPECT_EQ(form.Edit1, form.FindControl("Edit1"));
  EXPECT_EQ(form.Edit9, form.FindControl("Edit9"));
  EXPECT_EQ(form.Button1, form.FindControl("Button1"));
  // The button runs the calculate command, which stops at the prefilled
  // first score.
  std::vector<std::string> reported;
  const auto previous = platform::SetErrorReporter([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const Exception& e) {
      reported.push_back(std::string(e.ClassName()) + ": " + e.Message());
    }
  });
  form.Button1->Click();
  platform::SetErrorReporter(previous);
  EXPECT_EQ(reported, std::vector<std::string>{"EConvertError: 'Score1' は浮動小数点数ではありません"});
}

class Form1Shown : public ::testing::Test {
 protected:
  void SetUp() override {
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    designed = Window()->size();
  }
  QWidget* Window() const { return platform::qt::Widget(form); }
  TForm1 form{nullptr, 96};
  QSize designed;
};

TEST_F(Form1Shown, RefusesEveryOtherSize) {
  Window()->resize(designed + QSize(100, 60));
  QCoreApplication::processEvents();
  EXPECT_EQ(Window()->size(), designed);
  Window()->resize(designed - QSize(100, 60));
  QCoreApplication::processEvents();
  EXPECT_EQ(Window()->size(), designed);
}

// Qt's offscreen platform, unlike a window manager, ignores the size hints
// and forces the screen's size on a maximised window: the window takes its
// own size back at once.
TEST_F(Form1Shown, MaximisedKeepsItsSize) {
  form.SetState(platform::WindowState::kMaximized);
  EXPECT_EQ(form.State(), platform::WindowState::kMaximized);
  // The platform's forced size arrives with the events now waiting; the
  // window's answer to it with those that answer posts.
  QCoreApplication::processEvents();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window()->size() == designed; }, 2000))
      << Window()->width() << "x" << Window()->height();
  QCoreApplication::processEvents();
  EXPECT_EQ(Window()->size(), designed);
  form.SetState(platform::WindowState::kNormal);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window()->size() == designed; }, 2000));
}

TEST_F(Form1Shown, GrowsWithALabelThatPassesTheRightEdge) {
  const std::string longer = "http://www.kotorina.example/a/much/longer/address/than/designed/";
  form.Label8->SetCaption(longer);
  QCoreApplication::processEvents();
  const Rect label = form.Label8->BoundsRect();
  EXPECT_EQ(label.width, port_driver::TextExtent(form, longer).width);
  ASSERT_GT(label.Right(), form.Shape1->BoundsRect().Right());
  EXPECT_EQ(Window()->size(), QSize(label.Right() + 10, designed.height()));
  // And shrinks back with it.
  form.Label8->SetCaption("http://www.kotorina.example/");
  QCoreApplication::processEvents();
  EXPECT_EQ(Window()->size(), designed);
}

}  // namespace
