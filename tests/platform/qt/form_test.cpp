// The form builder on small descriptions of its own: handlers bound by name
// and run inside the error boundary, the keys that press a button and those
// that must not, the Tab cycle from the tab order, the focus on activation,
// the size fitted to the controls, the scaling rule, and the descriptions it
// refuses.
#include "platform/form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/error_boundary.h"
#include "platform/form_layout.h"
#include "platform/label.h"
#include "platform/qt/font.h"
#include "platform/qt/native.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);

using platform::ControlDescription;
using platform::FormDescription;
using platform::Rect;

ControlDescription Control(const char* name, const char* class_name, Rect bounds, const char* text,
                           std::optional<int> tab_order = std::nullopt) {
  ControlDescription control;
  control.name = name;
  control.class_name = class_name;
  control.left = bounds.left;
  control.top = bounds.top;
  control.width = bounds.width;
  control.height = bounds.height;
  control.text = text;
  control.tab_order = tab_order;
  return control;
}

// The height of "0" in the font the small form is drawn in at 96 dpi.
int RealTextHeight() { return platform::qt::TextHeight(platform::qt::MakeFont("IPAPGothic", 12)); }

// Two fields with a button between them in the Tab cycle, though created
// last; the text height matches the font, so nothing is scaled.
FormDescription SmallForm() {
  FormDescription form;
  form.name = "Small";
  form.window.caption = "small";
  form.window.auto_size = true;
  form.window.border_width = 5;
  form.window.font.name = "IPAPGothic";
  form.window.font.height = -12;
  form.window.text_height = RealTextHeight();
  form.controls = {
      Control("First", "TEdit", {10, 0, 60, 20}, "one", 0),
      Control("Second", "TEdit", {10, 30, 60, 20}, "two", 2),
      Control("Caption", "TLabel", {80, 4, 10, 12}, "Caption"),
      Control("Go", "TButton", {80, 30, 70, 25}, "Go", 1),
  };
  form.controls[3].on_click = "GoClick";
  return form;
}

const platform::HandlerTable kIgnoreGo = {{"GoClick", [](TObject*) {}}};

QWidget* Widget(TControl* control) { return platform::qt::Widget(*control); }

class SmallFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::SetErrorReporter([this](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const Exception& e) {
        reported_.push_back(e.Message());
      }
    });
    form_ = std::make_unique<TForm>(nullptr, description_, handlers_, 96);
    form_->Show();
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }
  void TearDown() override { platform::SetErrorReporter(std::move(previous_)); }

  QWidget* Window() const { return platform::qt::Widget(*form_); }
  TEdit* First() const { return form_->ControlNamed<TEdit>("First"); }
  TEdit* Second() const { return form_->ControlNamed<TEdit>("Second"); }
  TButton* Go() const { return form_->ControlNamed<TButton>("Go"); }
  QWidget* Focused() const { return QApplication::focusWidget(); }

  FormDescription description_ = SmallForm();
  int clicks_ = 0;
  TObject* sender_ = nullptr;
  std::function<void()> on_go_;
  platform::HandlerTable handlers_{{"GoClick", [this](TObject* sender) {
                                      ++clicks_;
                                      sender_ = sender;
                                      if (on_go_) on_go_();
                                    }}};
  std::unique_ptr<TForm> form_;
  std::vector<std::string> reported_;
  platform::ErrorReporter previous_;
};

TEST_F(SmallFormTest, TheFirstFieldOfTheTabCycleHasTheFocusWithItsTextSelected) {
  EXPECT_EQ(Focused(), Widget(First()));
  EXPECT_EQ(form_->ActiveControl(), First());
  EXPECT_TRUE(First()->Focused());
  EXPECT_EQ(First()->SelectedText(), "one");
}

TEST_F(SmallFormTest, TabFollowsTheTabOrderNotTheCreationOrderAndWraps) {
  EXPECT_EQ(form_->TabOrder(), (std::vector<TControl*>{First(), Go(), Second()}));
  std::vector<QWidget*> forwards;
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(Focused(), Qt::Key_Tab);
    forwards.push_back(Focused());
  }
  EXPECT_EQ(forwards, (std::vector<QWidget*>{Widget(Go()), Widget(Second()), Widget(First())}));
  std::vector<QWidget*> backwards;
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ShiftModifier);
    backwards.push_back(Focused());
  }
  EXPECT_EQ(backwards, (std::vector<QWidget*>{Widget(Second()), Widget(Go()), Widget(First())}));
  EXPECT_EQ(Second()->SelectedText(), "") << "left behind, nothing shows selected";
}

TEST_F(SmallFormTest, AClickSpaceAndEnterOnTheButtonRunItsHandler) {
  QTest::mouseClick(Widget(Go()), Qt::LeftButton);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(sender_, Go());
  ASSERT_TRUE(Go()->Focused());
  QTest::keyClick(Widget(Go()), Qt::Key_Space);
  EXPECT_EQ(clicks_, 2);
  QTest::keyClick(Widget(Go()), Qt::Key_Return);
  EXPECT_EQ(clicks_, 3);
  QTest::keyClick(Widget(Go()), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks_, 4);
  Go()->Click();
  EXPECT_EQ(clicks_, 5);
  EXPECT_TRUE(Go()->Focused());
}

TEST_F(SmallFormTest, OtherKeysOnTheButtonDoNotPressIt) {
  Go()->SetFocus();
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_A, Qt::Key_F1}) QTest::keyClick(Widget(Go()), key);
  QTest::keyClick(Widget(Go()), Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClick(Widget(Go()), Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(clicks_, 0);
  EXPECT_TRUE(Go()->Focused());
  EXPECT_TRUE(form_->Visible());
}

TEST_F(SmallFormTest, ArrowKeysOnTheButtonMoveAlongTheTabCycle) {
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) {
    Go()->SetFocus();
    QTest::keyClick(Widget(Go()), key);
    EXPECT_EQ(Focused(), Widget(Second())) << key;
  }
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up}) {
    Go()->SetFocus();
    QTest::keyClick(Widget(Go()), key);
    EXPECT_EQ(Focused(), Widget(First())) << key;
  }
  EXPECT_EQ(clicks_, 0);
}

TEST_F(SmallFormTest, EnterAndEscInAFieldDoNothingAndGoNowhere) {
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
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(First()->Text(), "one");
  EXPECT_TRUE(First()->Focused());
  EXPECT_TRUE(form_->Visible());
}

TEST_F(SmallFormTest, AnErrorInAHandlerGoesToTheReportAndTheWindowGoesOn) {
  on_go_ = [] { throw ETestError("'x' is not a number"); };
  QTest::mouseClick(Widget(Go()), Qt::LeftButton);
  ASSERT_EQ(reported_, std::vector<std::string>{"'x' is not a number"});
  on_go_ = nullptr;
  QTest::keyClick(Widget(Go()), Qt::Key_Space);
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(reported_.size(), 1u);
  EXPECT_TRUE(form_->Visible());
}

TEST_F(SmallFormTest, TheFocusComesBackToTheControlThatHadItWhenTheWindowIsActivatedAgain) {
  Second()->SetFocus();
  ASSERT_TRUE(Second()->Focused());
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Second()->Focused(); }));
  EXPECT_EQ(form_->ActiveControl(), Second());
}

TEST_F(SmallFormTest, TheLabelsSizeComesFromItsCaptionAndTheWindowGrowsWithIt) {
  auto* label = form_->ControlNamed<TLabel>("Caption");
  const QFontMetrics metrics(Window()->font());
  // The controls were moved left by 10, to the corner.
  EXPECT_EQ(label->BoundsRect(), (Rect{70, 4, metrics.horizontalAdvance("Caption"), metrics.height()}));
  const int width_before = form_->ControlArea().width;

  const std::string longer(40, 'W');
  label->SetCaption(longer);
  const int label_width = metrics.horizontalAdvance(QString::fromStdString(longer));
  EXPECT_EQ(label->BoundsRect(), (Rect{70, 4, label_width, metrics.height()}));
  ASSERT_GT(70 + label_width, width_before);
  EXPECT_EQ(form_->ControlArea(), (Rect{5, 5, 70 + label_width, 55}));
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
  const TForm form(nullptr, SmallForm(), kIgnoreGo, 96);
  // The extents began at x = 10: everything moved left by 10, nothing scaled.
  const int edit_height = platform::EditHeight(QFontMetrics(platform::qt::Widget(form)->font()).height());
  EXPECT_EQ(form.FindControl("First")->BoundsRect(), (Rect{0, 0, 60, edit_height}));
  EXPECT_EQ(form.FindControl("Go")->BoundsRect(), (Rect{70, 30, 70, 25}));
  EXPECT_EQ(form.BorderWidth(), 5);
  EXPECT_EQ(form.ControlArea(), (Rect{5, 5, 140, 55}));
  EXPECT_EQ(platform::qt::Widget(form)->size(), QSize(140 + 10, 55 + 10));
  EXPECT_EQ(form.Caption(), "small");
  EXPECT_EQ(form.Name(), "Small");
  EXPECT_FALSE(form.Visible());
}

TEST(FormBuilder, ScalesEveryEdgeOnlyWhenTheTextHeightDiffers) {
  // Designed for characters 5 pixels high: every edge, not every size, is
  // scaled by the real height over 5, so neighbours that touched still touch.
  FormDescription tiny = SmallForm();
  tiny.window.text_height = 5;
  const int real = RealTextHeight();
  ASSERT_NE(real, 5);
  const TForm scaled(nullptr, tiny, kIgnoreGo, 96);
  const auto edge = [&](int designed) { return platform::MulDiv(designed, real, 5); };
  EXPECT_EQ(scaled.FindControl("Go")->BoundsRect(),
            (Rect{edge(80) - edge(10), edge(30), edge(150) - edge(80), edge(55) - edge(30)}));
  // An entry field's height follows its font, not the scaling.
  const Rect first = scaled.FindControl("First")->BoundsRect();
  EXPECT_EQ(first.TopLeft(), (platform::Point{0, 0}));
  EXPECT_EQ(first.width, edge(70) - edge(10));
}

TEST(FormBuilder, ScalesTheFontToTheDensity) {
  for (const auto& [dpi, pixels] : {std::pair{96, 12}, {120, 15}, {144, 18}, {72, 9}}) {
    const TForm form(nullptr, SmallForm(), kIgnoreGo, dpi);
    EXPECT_EQ(form.FontHeight(), pixels) << dpi;
    EXPECT_EQ(Widget(form.FindControl("Second"))->font().pixelSize(), pixels) << dpi;
    EXPECT_EQ(form.TextExtent("0").height, QFontMetrics(platform::qt::Widget(form)->font()).height()) << dpi;
  }
}

TEST(FormBuilder, WindowedControlsLieAboveThePaintedOnesWhateverTheirOrder) {
  FormDescription form = SmallForm();
  // A shape created after the fields and the button it covers (it starts at
  // the corner, so nothing is shifted).
  form.controls.push_back(Control("Cover", "TShape", {0, 0, 100, 60}, ""));
  const TForm built(nullptr, form, kIgnoreGo, 96);
  QWidget* area = built.GetImpl().control_area;
  EXPECT_EQ(area->childAt(QPoint(20, 5)), Widget(built.FindControl("First")));
  EXPECT_EQ(area->childAt(QPoint(90, 40)), Widget(built.FindControl("Go")));
  EXPECT_EQ(area->childAt(QPoint(5, 25)), Widget(built.FindControl("Cover"))) << "between the fields";
}

TEST(FormBuilder, KeepsTheAccessibleName) {
  FormDescription form = SmallForm();
  form.controls[0].accessible_name = "Score 1";
  const TForm built(nullptr, form, kIgnoreGo, 96);
  EXPECT_EQ(built.FindControl("First")->AccessibleName(), "Score 1");
  EXPECT_EQ(built.FindControl("Second")->AccessibleName(), "");
}

TEST(FormBuilder, RefusesUnknownClassesHandlersAndDensities) {
  const auto build = [](const FormDescription& description, const platform::HandlerTable& handlers, int dpi = 96) {
    TForm form(nullptr, description, handlers, dpi);
  };
  FormDescription unknown_class = SmallForm();
  unknown_class.controls[2].class_name = "TTrackBar";
  EXPECT_THROW(build(unknown_class, kIgnoreGo), Exception);

  EXPECT_THROW(build(SmallForm(), {}), Exception) << "a handler that does not exist";

  FormDescription handler_on_a_label = SmallForm();
  handler_on_a_label.controls[2].on_click = "GoClick";
  EXPECT_THROW(build(handler_on_a_label, kIgnoreGo), Exception);

  FormDescription no_text_height = SmallForm();
  no_text_height.window.text_height = 0;
  EXPECT_THROW(build(no_text_height, kIgnoreGo), Exception);
  FormDescription no_density = SmallForm();
  no_density.window.pixels_per_inch = 0;
  EXPECT_THROW(build(no_density, kIgnoreGo), Exception);
  EXPECT_THROW(build(SmallForm(), kIgnoreGo, 0), Exception);

  const qsizetype windows = QApplication::topLevelWidgets().size();
  EXPECT_THROW(build(unknown_class, kIgnoreGo), Exception);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows) << "a refused window leaves nothing behind";
}

TEST(FormBuilder, ControlNamedRefusesAMissingNameOrAnotherClass) {
  const TForm form(nullptr, SmallForm(), kIgnoreGo, 96);
  EXPECT_NE(form.ControlNamed<TEdit>("First"), nullptr);
  EXPECT_THROW(form.ControlNamed<TEdit>("Go"), Exception);
  EXPECT_THROW(form.ControlNamed<TEdit>("Nothing"), Exception);
  EXPECT_EQ(form.FindControl("Nothing"), nullptr);
  EXPECT_EQ(form.Controls().size(), 4u);
  EXPECT_EQ(form.Controls()[2]->Name(), "Caption");
  EXPECT_FALSE(form.Controls()[2]->Windowed());
  EXPECT_TRUE(form.Controls()[3]->Windowed());
}

}  // namespace
