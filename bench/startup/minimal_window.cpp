// The toolkit's floor for the start-up benchmark: one plain QWidget with the
// same controls as the main window (9 line edits, 11 labels, 1 push button)
// at the same places and with the same texts, and Qt's own message box behind
// the button. Nothing else: no icon, no picture, no custom painting. Its
// phase build (measure.sh --phases, -DKOTORINA_PHASE_MARKS) marks the steps
// it shares with the program, under the program's names.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/phase_marks.h"

namespace {

constexpr int kMargin = 5;

struct Place {
  int left, top, width, height;
  const char* text;
};

constexpr Place kLabels[] = {
    {120, 8, 39, 12, "Score 1"},
    {120, 40, 39, 12, "Score 2"},
    {120, 72, 39, 12, "Score 3"},
    {240, 8, 24, 12, "Rate"},
    {240, 40, 24, 12, "Rate"},
    {240, 72, 24, 12, "Rate"},
    {176, 104, 94, 12, "コトリナソフト"},
    {176, 120, 185, 12, "https://kotorina.example/"},
    {344, 8, 28, 12, "Slope"},
    {344, 40, 28, 12, "Slope"},
    {344, 72, 28, 12, "Slope"},
};

constexpr Place kEdits[] = {
    {168, 0, 49, 20, "Score1"}, {168, 32, 49, 20, "Score2"}, {168, 64, 49, 20, "Score3"},
    {272, 0, 49, 20, "72"},     {272, 32, 49, 20, "72"},     {272, 64, 49, 20, "72"},
    {376, 0, 49, 20, "113"},    {376, 32, 49, 20, "113"},    {376, 64, 49, 20, "113"},
};

template <typename Widget>
Widget* Put(QWidget* parent, const Place& p) {
  auto* w = new Widget(QString::fromUtf8(p.text), parent);
  w->setGeometry(kMargin + p.left, kMargin + p.top, p.width, p.height);
  return w;
}

#if defined(KOTORINA_PHASE_MARKS)
struct PaintMark : QObject {
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) platform::MarkPhase("paint");
    return false;
  }
};
#endif

}  // namespace

int main(int argc, char** argv) {
  platform::MarkPhase("main");
  QApplication app(argc, argv);
  platform::MarkPhase("toolkit");
  QWidget window;
#if defined(KOTORINA_PHASE_MARKS)
  PaintMark paint_mark;
  window.installEventFilter(&paint_mark);
#endif
  window.setWindowTitle(QStringLiteral("minimal"));
  for (const Place& p : kLabels) Put<QLabel>(&window, p);
  for (const Place& p : kEdits) Put<QLineEdit>(&window, p);
  auto* button = Put<QPushButton>(&window, {0, 112, 105, 25, "簡易 HC の計算"});
  QObject::connect(button, &QPushButton::clicked, &window, [&window] {
    platform::MarkPhase("click");
    QMessageBox::information(&window, QStringLiteral("minimal"),
                             QString::fromUtf8("あなたのハンディキャップは 12 です"));
  });
  window.setFixedSize(425 + 2 * kMargin, 137 + 2 * kMargin);
  window.move(193, 104);
  platform::MarkPhase("form_controls");
  window.show();
  platform::MarkPhase("shown");
  return app.exec();
}
