// The application object on every port, with a small window of the tests'
// own: the rules of CreateForm, the error report through the box with its
// full-stop rule, aborts that show nothing, and the ends of the loop.
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/application.h"
#include "platform/error_boundary.h"
#include "platform/form.h"
#include "platform/locale_settings.h"
#include "platform/message_box.h"
#include "tests/lib/sample_pictures.h"
#include "tests/platform/port_driver.h"
#include "tests/platform/small_form.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);
DECLARE_EXCEPTION_CLASS(ETestAbort, EAbort);

using port_driver::BoxShownBy;

class TMainForm : public TForm {
 public:
  explicit TMainForm(TObject* owner) : TForm(owner, small_form::Description(), small_form::IgnoreGo()) {}
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = std::make_unique<TApplication>("HCCALC", platform::ProgramIdentity{.icon_file = SampleIconFile()});
  }
  void TearDown() override {
    application_.reset();
    port_driver::Settle();
  }

  // A reference for CreateForm. The application object empties it when it
  // destroys the window, which is in TearDown, after the test body: so it
  // lives here, not on the test body's stack.
  TMainForm*& FormReference() { return form_references_.emplace_back(nullptr); }

  std::deque<TMainForm*> form_references_;
  std::unique_ptr<TApplication> application_;
};

TEST_F(ApplicationTest, IsTheOneApplicationObject) {
  EXPECT_EQ(Application, application_.get());
  EXPECT_EQ(Application->Title(), "Hccalc");
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_FALSE(Application->Running());
  // A second object is not the application.
  TApplication second("OTHER", platform::ProgramIdentity{.icon_file = SampleIconFile()});
  EXPECT_EQ(Application, application_.get());
}

class TSelfCheckingForm : public TForm {
 public:
  static TSelfCheckingForm* ref;
  explicit TSelfCheckingForm(TObject* owner)
      : TForm(owner, small_form::Description(), small_form::IgnoreGo()), referred_at_once(ref == this) {}
  bool referred_at_once;
};
TSelfCheckingForm* TSelfCheckingForm::ref = nullptr;

TEST_F(ApplicationTest, TheFirstFormCreatedIsTheMainWindowAndIsReferredToAtOnce) {
  const int windows_before = port_driver::FormWindowCount();
  Application->CreateForm(TSelfCheckingForm::ref);
  ASSERT_NE(TSelfCheckingForm::ref, nullptr);
  EXPECT_TRUE(TSelfCheckingForm::ref->referred_at_once);
  EXPECT_EQ(Application->MainForm(), TSelfCheckingForm::ref);
  EXPECT_FALSE(port_driver::Visible(*TSelfCheckingForm::ref)) << "hidden until the loop runs";

  TMainForm*& second = FormReference();
  Application->CreateForm(second);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Application->MainForm(), TSelfCheckingForm::ref);

  Application->DestroyForms();
  EXPECT_EQ(TSelfCheckingForm::ref, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(Application->MainForm(), nullptr);
  port_driver::Settle();
  EXPECT_EQ(port_driver::FormWindowCount(), windows_before) << "both windows are gone";
}

TEST_F(ApplicationTest, TheApplicationsEndDestroysItsForms) {
  const int windows_before = port_driver::FormWindowCount();
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  application_.reset();
  port_driver::Settle();
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(port_driver::FormWindowCount(), windows_before);
  EXPECT_EQ(Application, nullptr);
}

class TBrokenForm : public TForm {
 public:
  static platform::FormDescription Broken() {
    platform::FormDescription description = small_form::Description();
    description.controls[0].class_name = "TTrackBar";
    return description;
  }
  explicit TBrokenForm(TObject* owner) : TForm(owner, Broken(), small_form::IgnoreGo()) {}
};

TEST_F(ApplicationTest, AFailedBuildEmptiesTheReferenceLeavesNoWindowAndPassesTheErrorOn) {
  const int windows_before = port_driver::FormWindowCount();
  TBrokenForm* broken = nullptr;
  EXPECT_THROW(Application->CreateForm(broken), Exception);
  EXPECT_EQ(broken, nullptr);
  EXPECT_EQ(Application->MainForm(), nullptr);
  port_driver::Settle();
  EXPECT_EQ(port_driver::FormWindowCount(), windows_before) << "the half-built window is gone";

  // The next form built is the main window.
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  EXPECT_EQ(Application->MainForm(), form);
}

struct ReportCase {
  const char* name;
  std::function<void()> raise;
  const char* shown;
  friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }
};

class ErrorReportTest : public ApplicationTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ErrorReportTest, ShowsTheMessageWithTheFullStopRule) {
  const auto seen = BoxShownBy([] { platform::Guarded(GetParam().raise); });
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->caption, "Hccalc");
  EXPECT_EQ(seen->text, GetParam().shown);
  EXPECT_EQ(seen->icon, platform::MessageIcon::kStop);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorReportTest,
    ::testing::Values(ReportCase{"EndsInJapanese", [] { throw ETestError("0 で除算しました"); }, "0 で除算しました."},
                      ReportCase{"EndsInFullStop", [] { throw ETestError("Overflow."); }, "Overflow."},
                      ReportCase{"EndsInParen", [] { throw ETestError("bad (x)"); }, "bad (x)"},
                      ReportCase{"EndsInSpace", [] { throw Exception("space "); }, "space "},
                      ReportCase{"EndsInLetter", [] { throw Exception("letter"); }, "letter."},
                      ReportCase{"Empty", [] { throw ETestError(""); }, ""},
                      // Foreign errors are reported too, never fatal.
                      ReportCase{"StdError", [] { throw std::runtime_error("disk on fire"); }, "disk on fire."},
                      ReportCase{"NotAClass", [] { throw 42; }, "int."}),
    [](const auto& info) { return std::string(info.param.name); });

// The box shows the user's text quoted in the message set apart from its own
// words: the report hands it where the error says the quote is.
TEST_F(ApplicationTest, TheReportHandsTheBoxWhereTheMessageQuotesTheUser) {
  const auto seen = BoxShownBy([] {
    platform::Guarded([] { throw ETestError("'\u202eabc' は浮動小数点数ではありません", {{1, 6}}); });
  });
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->text, "'\u202eabc' は浮動小数点数ではありません.") << "the message itself unchanged";
  EXPECT_EQ(seen->quoted, (std::vector<TextSpan>{{1, 6}}));
}

TEST_F(ApplicationTest, AnAbortShowsNothing) {
  const auto seen = BoxShownBy([] {
    platform::Guarded([] { throw EAbort("never shown"); });
    platform::Guarded([] { throw ETestAbort("nor this"); });
    Application->HandleException(std::make_exception_ptr(EAbort("")));
  });
  EXPECT_FALSE(seen.has_value()) << "a box came up for an abort";
  const auto shown = BoxShownBy([] { platform::Guarded([] { throw ETestError("shown"); }); });
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->text, "shown.");
}

TEST_F(ApplicationTest, ClosingTheMainWindowEndsTheLoop) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  bool was_visible = false;
  bool was_running = false;
  port_driver::Post([&] {
    was_visible = port_driver::Visible(*form);
    was_running = Application->Running();
    form->Close();
  });
  Application->Run();
  EXPECT_TRUE(was_visible);
  EXPECT_TRUE(was_running);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(Application->Running());
  EXPECT_NE(form, nullptr) << "still owned until the windows are destroyed";
}

TEST_F(ApplicationTest, EndLoopEndsTheLoopEvenWithABoxUp) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  const auto seen = BoxShownBy(
      [] {
        port_driver::Post([] { platform::Guarded([] { throw ETestError("x"); }); });
        Application->Run();
      },
      [] { Application->EndLoop(); });
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(seen.has_value());
  EXPECT_FALSE(port_driver::BoxOpen());
}

TEST_F(ApplicationTest, RunWithoutAMainWindowReturnsAtOnce) {
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
}

// The system announces changed settings several times over for one change
// (to every window): the separator is read when the loop next comes round,
// never inside an announcement, and follows the change.
TEST_F(ApplicationTest, SettingsAnnouncedManyTimesAreReadOnceTheLoopComesRound) {
  platform::ReadDecimalSeparator();
  const std::string before = platform::DecimalSeparator();
  ASSERT_NE(before, ",") << "the test switches to a comma";
  port_driver::SetSystemDecimalComma(true);
  port_driver::AnnounceSettingsChange(5);
  EXPECT_EQ(platform::DecimalSeparator(), before) << "read inside an announcement";
  port_driver::Settle();
  EXPECT_EQ(platform::DecimalSeparator(), ",");
  port_driver::SetSystemDecimalComma(false);
  port_driver::AnnounceSettingsChange(1);
  port_driver::Settle();
  EXPECT_EQ(platform::DecimalSeparator(), before);
}

}  // namespace
