// "Calculate" through the window: which keys press it, whole runs typed and
// clicked as the user does, the start value carried between runs, refused
// runs, and copying a result.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "script.h"
#include "support/window_fixture.h"
#include "ui/about/about_window.h"
#include "ui/checksum_label.h"

using vantrel::testing::RunScript;
using vantrel::testing::WindowFixture;

namespace {

const QString kCheckDigits = QStringLiteral("313233343536373839");

}  // namespace

class CalculateTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(fixture_.Open()); }
  void cleanup() { fixture_.Close(); }

  void keysThatPressCalculate_data();
  void keysThatPressCalculate();
  void wholeRuns_data();
  void wholeRuns();
  void startValueCarriedBetweenRuns();
  void freshWindowStartsFromZero();
  void refusedRun_data();
  void refusedRun();
  void longestByteEntry();
  void contextMenuCopiesResult();
  void contextMenuOfEmptyLabel();
  void aboutOpensBesideTheWindow();

 private:
  WindowFixture fixture_;
};

void CalculateTest::keysThatPressCalculate_data() {
  QTest::addColumn<QString>("focusOn");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("pressed");
  QTest::newRow("Enter in the entry box") << "TxData" << int(Qt::Key_Return) << false;
  QTest::newRow("keypad Enter in the entry box") << "TxData" << int(Qt::Key_Enter) << false;
  QTest::newRow("Esc in the entry box") << "TxData" << int(Qt::Key_Escape) << false;
  QTest::newRow("Space on Calculate") << "Tx" << int(Qt::Key_Space) << true;
  QTest::newRow("Enter on Calculate") << "Tx" << int(Qt::Key_Return) << true;
  QTest::newRow("keypad Enter on Calculate") << "Tx" << int(Qt::Key_Enter) << true;
  QTest::newRow("Esc on Calculate") << "Tx" << int(Qt::Key_Escape) << false;
}

// The window has no default and no cancel button; in the entry box Enter
// and Esc are refused keystrokes.
void CalculateTest::keysThatPressCalculate() {
  QFETCH(QString, focusOn);
  QFETCH(int, key);
  QFETCH(bool, pressed);
  fixture_.Type(QStringLiteral("01"));
  if (focusOn == QLatin1String("Tx")) fixture_.Tab();
  QCOMPARE(fixture_.FocusName(), focusOn);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
  QCOMPARE(fixture_.Results(),
           pressed ? QStringList({"C1C0", "8911", "1021", "8005"}) : QStringList({"", "", "", ""}));
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("01"));
  QCOMPARE(fixture_.Beeps(), focusOn == QLatin1String("TxData") ? 1 : 0);
}

void CalculateTest::wholeRuns_data() {
  QTest::addColumn<QString>("script");  // from the start state, ends in the entry box
  QTest::addColumn<QString>("entry");
  QTest::addColumn<bool>("byteEntry");  // the settings the clicks leave
  QTest::addColumn<int>("startBox");
  QTest::addColumn<bool>("oneComp");

  const QString byteEntry = QStringLiteral("click:TxData");
  QTest::newRow("31..39, 0000h") << byteEntry << kCheckDigits << true << 1 << false;
  QTest::newRow("31..39, FFFFh, complement")
      << "click:SValue2 click:OneComp click:TxData" << kCheckDigits << true << 2 << true;
  QTest::newRow("31..39, 3791h") << "click:SValue3 click:TxData" << kCheckDigits << true << 3
                                 << false;
  QTest::newRow("empty, 3791h, complement") << "click:SValue3 click:OneComp click:TxData"
                                            << "" << true << 3 << true;
  QTest::newRow("lowercase abc") << byteEntry << "abc" << true << 1 << false;
  QTest::newRow("bit entry 1011, FFFFh, complement")
      << "click:SValue4 click:SValue2 click:OneComp click:TxData"
      << "1011" << false << 2 << true;
  QTest::newRow("neither mode ticked, Bit Entry last (N1)") << "backtab click:TxData"
                                                            << "1011" << false << 1 << false;
}

// Typed with the keyboard, "Calculate" clicked with the mouse: the labels
// show what the engine gives for the same entry and settings (the results
// table itself is the engine's).
void CalculateTest::wholeRuns() {
  QFETCH(QString, script);
  QFETCH(QString, entry);
  QFETCH(bool, byteEntry);
  QFETCH(int, startBox);
  QFETCH(bool, oneComp);
  RunScript(fixture_, script);
  QCOMPARE(fixture_.FocusName(), QStringLiteral("TxData"));
  fixture_.Type(entry);
  QCOMPARE(fixture_.Entry()->text(), entry);
  fixture_.Click("Tx");
  const QStringList results = vantrel::testing::EngineResults(entry, byteEntry, startBox, oneComp);
  QCOMPARE(fixture_.Results(), results);
  QCOMPARE(fixture_.Beeps(), 0);
  // The labels keep their texts while the options change.
  RunScript(fixture_, QStringLiteral("click:SValue3 click:OneComp tab"));
  QCOMPARE(fixture_.Results(), results);
}

void CalculateTest::startValueCarriedBetweenRuns() {
  const QStringList ones = {"FFFF", "FFFF", "FFFF", "FFFF"};
  const struct {
    const char* script;
    QStringList results;
  } steps[] = {
      {"click:SValue2 click:Tx", ones},
      {"click:SValue2 click:Tx", ones},  // FFFFh unticked: none ticked
      {"click:SValue3 click:Tx", {"9137", "9137", "89EC", "89EC"}},
      {"click:SValue3 click:Tx", ones},  // 3791h in between changed nothing
      {"click:SValue1 click:Tx", {"0000", "0000", "0000", "0000"}},
      {"click:SValue1 click:Tx", {"0000", "0000", "0000", "0000"}},
  };
  for (const auto& step : steps) {
    RunScript(fixture_, QString::fromLatin1(step.script));
    QCOMPARE(fixture_.Results(), step.results);
  }
  QCOMPARE(fixture_.Window().calcState().PresetBit, 0);
}

void CalculateTest::freshWindowStartsFromZero() {
  RunScript(fixture_, QStringLiteral("click:SValue1"));
  for (const char* name : {"SValue1", "SValue2", "SValue3"}) {
    QVERIFY(!fixture_.Box(name)->isChecked());
  }
  fixture_.Click("Tx");
  QCOMPARE(fixture_.Results(), QStringList({"0000", "0000", "0000", "0000"}));
}

void CalculateTest::refusedRun_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<QString>("entry");
  QTest::newRow("byte entry with G") << ""
                                     << "12G4";
  QTest::newRow("byte entry with a blank") << ""
                                           << "12 34";
  QTest::newRow("byte entry of 32767 characters") << "" << QString(32767, u'A');
  QTest::newRow("bit entry with 2") << "click:SValue4"
                                    << "1021";
  QTest::newRow("bit entry of 32766 characters") << "click:SValue4" << QString(32766, u'1');
  QTest::newRow("neither mode ticked, hex digits") << "click:SValue5"
                                                   << "0a";
}

// Text the engine cannot read: one beep, four empty labels, the entry kept.
void CalculateTest::refusedRun() {
  QFETCH(QString, script);
  QFETCH(QString, entry);
  RunScript(fixture_, script);
  fixture_.Click("Tx");  // an earlier run leaves results in the labels
  QVERIFY(!fixture_.Results().front().isEmpty());
  // Text of this kind can only arrive from outside the keyboard filter.
  fixture_.Entry()->setText(entry);
  fixture_.Click("Tx");
  QCOMPARE(fixture_.Beeps(), 1);
  QCOMPARE(fixture_.Results(), QStringList({"", "", "", ""}));
  QCOMPARE(fixture_.Entry()->text(), entry);
}

void CalculateTest::longestByteEntry() {
  fixture_.Entry()->setText(QString(32766, u'f'));
  fixture_.Click("Tx");
  QCOMPARE(fixture_.Beeps(), 0);
  for (const QString& result : fixture_.Results()) QCOMPARE(result.size(), 4);
}

// A right click offers "Copy", which puts the four digits on the clipboard;
// the label never takes the focus, and the box that had it runs no handler.
void CalculateTest::contextMenuCopiesResult() {
  fixture_.Type(QStringLiteral("01"));
  fixture_.Click("Tx");
  RunScript(fixture_, QStringLiteral("tab tab tab tab tab"));  // from Calculate onto "Byte Entry"
  fixture_.Entry()->setText(QStringLiteral("AB"));
  QGuiApplication::clipboard()->clear();

  QStringList offered;
  QTimer poll;
  poll.setInterval(10);
  connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    poll.stop();
    for (QAction* action : menu->actions()) offered << action->text();
    menu->actions().front()->trigger();
    menu->close();
  });
  poll.start();
  // What a right click on the label delivers to it.
  QLabel* label = fixture_.Result("Checksum3");
  const QPoint centre = label->rect().center();
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, centre, label->mapToGlobal(centre));
  QApplication::sendEvent(label, &rightClick);
  QTRY_VERIFY(!poll.isActive());

  QCOMPARE(offered, QStringList({"Copy", "Copy Frame with CRC"}));
  QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1021"));
  QTRY_COMPARE(fixture_.FocusName(), QStringLiteral("SValue5"));
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("AB"));
}

void CalculateTest::contextMenuOfEmptyLabel() {
  auto* label = qobject_cast<vantrel::CheckSumLabel*>(fixture_.Result("CheckSum1"));
  QVERIFY(label != nullptr);
  std::unique_ptr<QMenu> menu(label->createContextMenu());
  QCOMPARE(menu->actions().size(), 2);
  QVERIFY(!menu->actions().front()->isEnabled());
  QVERIFY(!menu->actions().back()->isEnabled());
  fixture_.Click("Tx");
  menu.reset(label->createContextMenu());
  QVERIFY(menu->actions().front()->isEnabled());
}

// "About" opens one window, neither modal nor owned; the main window goes on
// taking input, and coming back to it empties nothing.
void CalculateTest::aboutOpensBesideTheWindow() {
  RunScript(fixture_, QStringLiteral("click:SValue4"));
  fixture_.Entry()->setText(QStringLiteral("1011"));
  QMenuBar* bar = fixture_.Window().menuBar();
  QAction* about = bar->actions().front();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(about).center());
  QTRY_VERIFY(vantrel::AboutWindow::instance() != nullptr);
  QPointer<vantrel::AboutWindow> window = vantrel::AboutWindow::instance();
  QTRY_VERIFY(window->isVisible());
  QVERIFY(!window->isModal());
  QVERIFY(window->parentWidget() == nullptr);

  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(about).center());
  QCOMPARE(vantrel::AboutWindow::instance(), window.data());

  fixture_.Window().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&fixture_.Window()));
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("1011"));
  fixture_.Click("Tx");
  QCOMPARE(fixture_.Results(), QStringList({"C1AC", "EA14", "B16B", "8039"}));
  window->close();
  QTRY_VERIFY(window.isNull());
}

QTEST_MAIN(CalculateTest)
#include "calculate_test.moc"
