// Times pastes into the entry box by Shift+Insert: the longest text a byte
// entry calculation takes, one character more, and 10 MB of hexadecimal
// digits, each until the box holds the text or the beep has sounded. Runs on
// the offscreen platform unless told otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "engine/calculator.h"
#include "support/window_fixture.h"

namespace {

// length hexadecimal digits.
QString HexDigits(qsizetype length) {
  QString text(length, u'0');
  for (qsizetype i = 0; i < length; ++i) text[i] = QLatin1Char("0123456789ABCDEF"[i % 16]);
  return text;
}

// Pastes text of the given length into the empty box of a shown window;
// taken says whether the box must take it or refuse it with a beep.
void PasteLength(benchmark::State& state, qsizetype length, bool taken) {
  vantrel::testing::WindowFixture fixture;
  fixture.Open();
  QLineEdit* entry = fixture.Entry();
  QGuiApplication::clipboard()->setText(HexDigits(length));
  int beeps = 0;
  for (auto _ : state) {
    QTest::keyClick(entry, Qt::Key_Insert, Qt::ShiftModifier);
    const bool took = entry->text().size() == length;
    beeps += taken ? 0 : 1;
    if (took != taken || fixture.Beeps() != beeps) state.SkipWithError("paste not as expected");
    state.PauseTiming();
    entry->clear();
    state.ResumeTiming();
  }
}

void BM_PasteAtTheLimit(benchmark::State& state) {
  PasteLength(state, static_cast<qsizetype>(vantrel::kMaxByteEntryLength), true);
}
BENCHMARK(BM_PasteAtTheLimit)->Unit(benchmark::kMillisecond);

void BM_PasteOnePastTheLimit(benchmark::State& state) {
  PasteLength(state, static_cast<qsizetype>(vantrel::kMaxByteEntryLength) + 1, false);
}
BENCHMARK(BM_PasteOnePastTheLimit)->Unit(benchmark::kMillisecond);

void BM_PasteTenMegabytes(benchmark::State& state) { PasteLength(state, 10 * 1024 * 1024, false); }
BENCHMARK(BM_PasteTenMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace
