// Times a click on "Calculate" with the longest byte entry the engine takes,
// until the four result labels hold their texts, beside the engine run on the
// same text alone. Runs on the offscreen platform unless told otherwise.
#include <benchmark/benchmark.h>

#include <random>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "engine/calculator.h"
#include "engine/given_values.h"
#include "support/window_fixture.h"

namespace {

// The longest byte entry: 32766 random hexadecimal digits.
QString LongestByteEntry() {
  static constexpr char kDigits[] = "0123456789abcdefABCDEF";
  std::mt19937 random(42);
  QString text(static_cast<qsizetype>(vantrel::kMaxByteEntryLength), u'0');
  for (QChar& c : text) c = QLatin1Char(kDigits[random() % 22]);
  return text;
}

bool AllFilled(const QList<QLabel*>& labels) {
  for (const QLabel* label : labels) {
    if (label->text().size() != 4) return false;
  }
  return true;
}

// The shown main window holding the longest byte entry, with its button
// and result labels at hand.
struct LoadedWindow {
  LoadedWindow() {
    fixture.Open();
    fixture.Entry()->setText(LongestByteEntry());
    button = fixture.Calculate();
    for (const char* name : {"CheckSum1", "Checksum2", "Checksum3", "Checksum4"}) {
      labels << fixture.Result(name);
    }
  }

  vantrel::testing::WindowFixture fixture;
  QPushButton* button = nullptr;
  QList<QLabel*> labels;
};

// The mouse click goes through the window system layer to the button; the
// four labels hold their texts when the click returns.
void BM_CalculateClick(benchmark::State& state) {
  LoadedWindow w;
  for (auto _ : state) {
    QTest::mouseClick(w.button, Qt::LeftButton);
    if (!AllFilled(w.labels)) state.SkipWithError("labels not filled");
  }
  if (w.fixture.Beeps() != 0) state.SkipWithError("the run was refused");
}
BENCHMARK(BM_CalculateClick)->Unit(benchmark::kMillisecond);

// The same click with the repaint of the four labels counted in.
void BM_CalculateClickAndPaint(benchmark::State& state) {
  LoadedWindow w;
  for (auto _ : state) {
    QTest::mouseClick(w.button, Qt::LeftButton);
    for (QLabel* label : w.labels) label->repaint();
    if (!AllFilled(w.labels)) state.SkipWithError("labels not filled");
  }
}
BENCHMARK(BM_CalculateClickAndPaint)->Unit(benchmark::kMillisecond);

void BM_EngineRunAlone(benchmark::State& state) {
  const QString entry = LongestByteEntry();
  vantrel::GivenValues values(entry.toStdU16String(), true, 1, false);
  vantrel::Calculator calculator(values);
  calculator.SetByteEntryFields();
  for (auto _ : state) {
    if (calculator.Calculate()) state.SkipWithError("the run was refused");
  }
}
BENCHMARK(BM_EngineRunAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
