// "Copy Frame with CRC" in a result label's context menu: the calculated
// entry followed by the result as sent, and disabled where no such frame
// exists.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <memory>

#include "support/window_fixture.h"
#include "ui/checksum_label.h"

using vantrel::testing::WindowFixture;

class CopyFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(fixture_.Open()); }
  void cleanup() { fixture_.Close(); }

  void copiesTheFrameWithItsCrc_data();
  void copiesTheFrameWithItsCrc();
  void theCalculatedEntryCountsNotTheEditedOne();
  void refusedRunOffersNoFrame();
  void neitherEntryModeOffersNoFrame();

 private:
  // The label's "Copy Frame with CRC" action in a fresh context menu.
  QString copyFrame(const char* label, bool* enabled);

  WindowFixture fixture_;
};

QString CopyFrameTest::copyFrame(const char* name, bool* enabled) {
  auto* label = qobject_cast<vantrel::CheckSumLabel*>(fixture_.Result(name));
  std::unique_ptr<QMenu> menu(label->createContextMenu());
  QAction* action = menu->findChild<QAction*>(QStringLiteral("copyFrameWithCrc"));
  if (action == nullptr) return QStringLiteral("(no action)");
  *enabled = action->isEnabled();
  QGuiApplication::clipboard()->setText(QStringLiteral("(untouched)"));
  action->trigger();
  return QGuiApplication::clipboard()->text();
}

void CopyFrameTest::copiesTheFrameWithItsCrc_data() {
  QTest::addColumn<bool>("bitEntry");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("frame");  // empty: the item is disabled

  QTest::newRow("digits, Reverse CRC-16") << false << "313233343536373839"
                                          << "CheckSum1"
                                          << "3132333435363738393DBB";
  QTest::newRow("digits, Forward CCITT") << false << "313233343536373839"
                                         << "Checksum3"
                                         << "31323334353637383931C3";
  QTest::newRow("case kept as typed") << false << "a0Ff"
                                      << "Checksum2"
                                      << "a0Ff87A0";
  QTest::newRow("empty entry, the CRC alone") << false << ""
                                              << "Checksum4"
                                              << "0000";
  QTest::newRow("odd number of digits") << false << "ABC"
                                        << "Checksum3"
                                        << "";
  QTest::newRow("bits, Forward CCITT") << true << "1011"
                                       << "Checksum3"
                                       << "10111011000101101011";
  QTest::newRow("bits, Forward CRC-16") << true << "1011"
                                        << "Checksum4"
                                        << "10111000000000111001";
  QTest::newRow("bits, Reverse CRC-16") << true << "1011"
                                        << "CheckSum1"
                                        << "";
  QTest::newRow("bits, Reverse CCITT") << true << "1011"
                                       << "Checksum2"
                                       << "";
}

void CopyFrameTest::copiesTheFrameWithItsCrc() {
  QFETCH(bool, bitEntry);
  QFETCH(QString, entry);
  QFETCH(QString, label);
  QFETCH(QString, frame);
  if (bitEntry) fixture_.Click("SValue4");
  fixture_.Entry()->setText(entry);
  fixture_.Click("Tx");
  bool enabled = false;
  const QString copied = copyFrame(label.toLatin1().constData(), &enabled);
  QCOMPARE(enabled, !frame.isEmpty());
  QCOMPARE(copied, frame.isEmpty() ? QStringLiteral("(untouched)") : frame);
}

// The frame is the entry the result was calculated from, even after the
// entry box has been edited.
void CopyFrameTest::theCalculatedEntryCountsNotTheEditedOne() {
  fixture_.Entry()->setText(QStringLiteral("0201"));
  fixture_.Click("Tx");
  fixture_.Entry()->setText(QStringLiteral("ABC"));
  bool enabled = false;
  QCOMPARE(copyFrame("Checksum3", &enabled), QStringLiteral("02017643"));
  QVERIFY(enabled);
}

// A refused run empties the labels: no result, no frame.
void CopyFrameTest::refusedRunOffersNoFrame() {
  fixture_.Entry()->setText(QStringLiteral("0201"));
  fixture_.Click("Tx");
  fixture_.Entry()->setText(QString(32767, u'0'));
  fixture_.Click("Tx");
  QCOMPARE(fixture_.Beeps(), 1);
  bool enabled = true;
  QCOMPARE(copyFrame("Checksum3", &enabled), QStringLiteral("(untouched)"));
  QVERIFY(!enabled);
}

// With neither entry mode box ticked the run takes every other character
// as a bit: its results belong to no frame.
void CopyFrameTest::neitherEntryModeOffersNoFrame() {
  fixture_.Click("SValue5");  // unticks "Byte Entry", which keeps its fields
  QVERIFY(!fixture_.Box("SValue5")->isChecked());
  QVERIFY(!fixture_.Box("SValue4")->isChecked());
  fixture_.Entry()->setText(QStringLiteral("10110"));
  fixture_.Click("Tx");
  QCOMPARE(fixture_.Result("Checksum3")->text().size(), 4);
  bool enabled = true;
  QCOMPARE(copyFrame("Checksum3", &enabled), QStringLiteral("(untouched)"));
  QVERIFY(!enabled);
}

QTEST_MAIN(CopyFrameTest)
#include "copy_frame_test.moc"
