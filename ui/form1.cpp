#include "ui/form1.h"

#include <array>
#include <cstddef>
#include <string>

#include "core/calculate_handicap.h"
#include "platform/locale_settings.h"
#include "ui/form1_description.h"
#include "ui/result_dialog.h"
#include "ui/worksheet_instance.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TObject* owner, int pixels_per_inch)
    : TForm(owner, Form1Description(), {{"Button1Click", [this](TObject* sender) { Button1Click(sender); }}},
            pixels_per_inch),
      Image1(ControlNamed<TImage>("Image1")),
      Label1(ControlNamed<TLabel>("Label1")),
      Label2(ControlNamed<TLabel>("Label2")),
      Label3(ControlNamed<TLabel>("Label3")),
      Label4(ControlNamed<TLabel>("Label4")),
      Label5(ControlNamed<TLabel>("Label5")),
      Label6(ControlNamed<TLabel>("Label6")),
      Shape1(ControlNamed<TShape>("Shape1")),
      Label7(ControlNamed<TLabel>("Label7")),
      Label8(ControlNamed<TLabel>("Label8")),
      Label9(ControlNamed<TLabel>("Label9")),
      Label10(ControlNamed<TLabel>("Label10")),
      Label11(ControlNamed<TLabel>("Label11")),
      Button1(ControlNamed<TButton>("Button1")) {
  for (const Form1Entry& entry : Form1Entries) this->*entry.field = ControlNamed<TEdit>(entry.name);
}

// The calculate command. It catches nothing: an entry that is not a number,
// a number beyond the range of a double or a failure of the arithmetic ends
// it at once and goes on to the error report, leaving the worksheet with what
// the steps before had written and the entry fields with what the user typed.
void TForm1::Button1Click(TObject* /*Sender*/) {
  // Every text is read before any is parsed.
  std::array<std::string, EntryCount> texts;
  EntryTexts views;
  for (std::size_t n = 0; n < EntryCount; ++n) {
    texts[n] = (this->*Form1Entries[n].field)->Text();
    views[n] = texts[n];
  }
  ResultDialog(CalculateHandicap(Worksheet, views, platform::DecimalSeparator()));
}
