#pragma once
// The main window: three rounds of score, course rating and slope rating,
// with the logo, the calculate button and the credit box, built from its
// stored description (ui/form1_description.cpp).

#include <iterator>

#include "core/handicap_worksheet.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/shape.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TObject* owner, int pixels_per_inch = platform::ScreenPixelsPerInch());

  // The calculate command: the click handler of Button1.
  void Button1Click(TObject* Sender);

  // The controls, found by name once the window is built; the entry fields
  // through Form1Entries.
  TImage* Image1;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label6;
  TShape* Shape1;
  TLabel* Label7;
  TLabel* Label8;
  TLabel* Label9;
  TLabel* Label10;
  TLabel* Label11;
  TEdit* Edit1;
  TEdit* Edit2;
  TButton* Button1;
  TEdit* Edit3;
  TEdit* Edit4;
  TEdit* Edit5;
  TEdit* Edit6;
  TEdit* Edit7;
  TEdit* Edit8;
  TEdit* Edit9;
};

// The entry fields in the order the calculate command reads them, each with
// the name its description gives it: down the score column, then the course
// ratings, then the slope ratings, entry n of the worksheet from row n.
struct Form1Entry {
  TEdit* TForm1::*field;
  const char* name;
};
inline constexpr Form1Entry Form1Entries[] = {
    {&TForm1::Edit1, "Edit1"}, {&TForm1::Edit2, "Edit2"}, {&TForm1::Edit3, "Edit3"},
    {&TForm1::Edit4, "Edit4"}, {&TForm1::Edit5, "Edit5"}, {&TForm1::Edit6, "Edit6"},
    {&TForm1::Edit7, "Edit7"}, {&TForm1::Edit8, "Edit8"}, {&TForm1::Edit9, "Edit9"},
};
static_assert(std::size(Form1Entries) == EntryCount, "one entry field for each entry of the worksheet");

extern TForm1* Form1;
