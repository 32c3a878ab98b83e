// The program's whole life around a main window whose building fails, as a
// broken stored description would make it fail. Built for the tests only.
#include "app/program.h"
#include "core/calculation_errors.h"
#include "platform/application.h"

namespace {

platform::FormDescription BrokenFormDescription() {
  platform::FormDescription description;
  description.name = "BrokenForm";
  return description;
}

class TBrokenForm : public TForm {
 public:
  explicit TBrokenForm(TObject* owner) : TForm(owner, BrokenFormDescription()) {
    throw EConvertError("フォームを構築できません");
  }
};

TBrokenForm* BrokenForm = nullptr;

}  // namespace

int main(int argc, char** argv) {
  return RunProgram(argc, argv, [] { Application->CreateForm(BrokenForm); });
}
