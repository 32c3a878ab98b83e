// The form on the Qt port, where its widgets show what the shared tests
// (tests/platform/form_*_test.cpp) cannot: keys in a field never reach the
// window, a field left behind shows nothing selected, the window's fixed
// size, its font at each density, and which widget lies above which.
#include "platform/form.h"

#include <QFontMetrics>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/edit.h"
#include "platform/form_layout.h"
#include "platform/label.h"
#include "platform/qt/font.h"
#include "platform/qt/native.h"
#include "tests/platform/port_driver.h"
#include "tests/platform/small_form.h"

namespace {

using platform::FormDescription;
using platform::Rect;

QWidget* Widget(TControl* control) { return platform::qt::Widget(*control); }

class SmallFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
    form_->Show();
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }

  QWidget* Window() const { return platform::qt::Widget(*form_); }
  TEdit* First() const { return form_->ControlNamed<TEdit>("First"); }
  TEdit* Second() const { return form_->ControlNamed<TEdit>("Second"); }

  std::unique_ptr<TForm> form_;
};

TEST_F(SmallFormTest, KeysInAFieldNeverReachTheWindow) {
  int keys_reaching_the_window = 0;
  struct Counter : QObject {
    int* count;
    explicit Counter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress) ++*count;
      return false;
    }
  } counter(&keys_reaching_the_window);
  Window()->installEventFilter(&counter);
  form_->GetImpl().control_area->installEventFilter(&counter);

  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(Widget(First()), key);
  EXPECT_EQ(keys_reaching_the_window, 0);
}

TEST_F(SmallFormTest, AFieldLeftBehindShowsNothingSelected) {
  ASSERT_EQ(First()->SelectedText(), "one");
  QTest::keyClick(Widget(First()), Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(Second()->Focused());
  EXPECT_EQ(First()->SelectedText(), "");
}

TEST_F(SmallFormTest, TheLabelsSizeComesFromItsCaptionAndTheWindowGrowsWithIt) {
  auto* label = form_->ControlNamed<TLabel>("Caption");
  const QFontMetrics metrics(Window()->font());
  // The controls were moved left by 10, to the corner.
  EXPECT_EQ(label->BoundsRect(), (Rect{70, 4, metrics.horizontalAdvance("Caption"), metrics.height()}));
  const int width_before = port_driver::ControlArea(*form_).width;

  const std::string longer(40, 'W');
  label->SetCaption(longer);
  const int label_width = metrics.horizontalAdvance(QString::fromStdString(longer));
  EXPECT_EQ(label->BoundsRect(), (Rect{70, 4, label_width, metrics.height()}));
  ASSERT_GT(70 + label_width, width_before);
  EXPECT_EQ(port_driver::ControlArea(*form_), (Rect{5, 5, 70 + label_width, 55}));
  EXPECT_EQ(Window()->size(), QSize(70 + label_width + 10, 55 + 10));
}

TEST_F(SmallFormTest, NoOtherSizeIsTaken) {
  const QSize fixed = Window()->size();
  EXPECT_EQ(Window()->minimumSize(), fixed);
  EXPECT_EQ(Window()->maximumSize(), fixed);
  form_->SetState(platform::WindowState::kMaximized);
  EXPECT_EQ(form_->State(), platform::WindowState::kMaximized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window()->size() == fixed; })) << "maximised, it keeps its size";
}

TEST(FormBuilder, ShiftsControlsToTheCornerAndFitsTheWindowAroundThem) {
  const TForm form(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
  // The extents began at x = 10: everything moved left by 10, nothing scaled.
  const int edit_height = platform::EditHeight(QFontMetrics(platform::qt::Widget(form)->font()).height());
  EXPECT_EQ(form.FindControl("First")->BoundsRect(), (Rect{0, 0, 60, edit_height}));
  EXPECT_EQ(form.FindControl("Go")->BoundsRect(), (Rect{70, 30, 70, 25}));
  EXPECT_EQ(form.BorderWidth(), 5);
  EXPECT_EQ(port_driver::ControlArea(form), (Rect{5, 5, 140, 55}));
  EXPECT_EQ(platform::qt::Widget(form)->size(), QSize(140 + 10, 55 + 10));
  EXPECT_EQ(port_driver::Caption(form), "small");
  EXPECT_EQ(form.Name(), "Small");
  EXPECT_FALSE(port_driver::Visible(form));
}

TEST(FormBuilder, ScalesTheFontToTheDensity) {
  for (const auto& [dpi, pixels] : {std::pair{96, 12}, {120, 15}, {144, 18}, {72, 9}}) {
    const TForm form(nullptr, small_form::Description(), small_form::IgnoreGo(), dpi);
    EXPECT_EQ(port_driver::FontHeight(form), pixels) << dpi;
    EXPECT_EQ(Widget(form.FindControl("Second"))->font().pixelSize(), pixels) << dpi;
    EXPECT_EQ(port_driver::TextExtent(form, "0").height, QFontMetrics(platform::qt::Widget(form)->font()).height())
        << dpi;
  }
}

TEST(FormBuilder, WindowedControlsLieAboveThePaintedOnesWhateverTheirOrder) {
  FormDescription form = small_form::Description();
  // A shape created after the fields and the button it covers (it starts at
  // the corner, so nothing is shifted).
  form.controls.push_back(small_form::Control("Cover", "TShape", {0, 0, 100, 60}, ""));
  const TForm built(nullptr, form, small_form::IgnoreGo(), 96);
  QWidget* area = built.GetImpl().control_area;
  EXPECT_EQ(area->childAt(QPoint(20, 5)), Widget(built.FindControl("First")));
  EXPECT_EQ(area->childAt(QPoint(90, 40)), Widget(built.FindControl("Go")));
  EXPECT_EQ(area->childAt(QPoint(5, 25)), Widget(built.FindControl("Cover"))) << "between the fields";
}

}  // namespace
