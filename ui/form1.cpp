#include "ui/form1.h"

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
      Edit1(ControlNamed<TEdit>("Edit1")),
      Edit2(ControlNamed<TEdit>("Edit2")),
      Button1(ControlNamed<TButton>("Button1")),
      Edit3(ControlNamed<TEdit>("Edit3")),
      Edit4(ControlNamed<TEdit>("Edit4")),
      Edit5(ControlNamed<TEdit>("Edit5")),
      Edit6(ControlNamed<TEdit>("Edit6")),
      Edit7(ControlNamed<TEdit>("Edit7")),
      Edit8(ControlNamed<TEdit>("Edit8")),
      Edit9(ControlNamed<TEdit>("Edit9")) {}

// The calculate command. It catches nothing: an entry that is not a number,
// a number beyond the range of a double or a failure of the arithmetic ends
// it at once and goes on to the error report, leaving the worksheet with what
// the steps before had written and the entry fields with what the user typed.
void TForm1::Button1Click(TObject* /*Sender*/) {
  // Down the score column, then the course ratings, then the slope ratings.
  const std::string texts[] = {Edit1->Text(), Edit2->Text(), Edit3->Text(), Edit4->Text(), Edit5->Text(),
                               Edit6->Text(), Edit7->Text(), Edit8->Text(), Edit9->Text()};
  ResultDialog(CalculateHandicap(
      Worksheet, {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7], texts[8]},
      platform::DecimalSeparator()));
}
