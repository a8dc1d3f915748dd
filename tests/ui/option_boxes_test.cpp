// The start value and entry mode boxes as groups of alternatives: what the
// focus arriving on a box does, through Tab, Shift+Tab and the mouse.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "script.h"
#include "support/window_fixture.h"

using vantrel::testing::RunScript;
using vantrel::testing::WindowFixture;

namespace {

// Scripts that reach each entry mode state from the start, with the focus
// on the box that can hold it in that state, or back in the entry box.
const char* const kReachFocused[] = {
    "click:SValue4 click:SValue5",  // B, "Byte Entry" focused
    "click:SValue4",                // T, "Bit Entry" focused
    "click:SValue5",                // N2, "Byte Entry" focused
    "backtab",                      // N1, "Bit Entry" focused
};

// The values index kReachFocused and kStateNames, so the order here must match both tables. In N2
// and N1 neither mode box is ticked; they differ only in the pair held by the calculation state.
enum State { B, T, N2, N1 };
const char* const kStateNames[] = {"B", "T", "N2", "N1"};

// The actions of the transition table's columns.
const char* const kActions[] = {
    "click:SValue5",                         // click on "Byte Entry"
    "click:SValue4",                         // click on "Bit Entry"
    "click:TxData tab tab tab tab tab tab",  // Tab onto "Byte Entry" (from "1's Compliment")
    "click:TxData backtab",                  // Tab onto "Bit Entry" (Shift+Tab from the entry box)
    "space",                                 // Space on the focused box
};
// These values index kActions and the local actionNames in entryModeTransitions_data(), so all
// three must keep the same order.
enum Action { ClickByte, ClickBit, TabByte, TabBit, Space };

}  // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so every row
// works on a freshly opened window. CurrentState() turns what that window shows and holds into one
// of the four states the tests compare.
class OptionBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  // If opening fails, Qt Test does not run the test function for that row.
  void init() { QVERIFY(fixture_.Open()); }
  void cleanup() { fixture_.Close(); }

  void tabCycleVisitsTheFocusOrder();
  void tabCycleEndsInStateN1();
  void backtabFromEntryMovesOntoBitEntry();
  void entryModeTransitions_data();
  void entryModeTransitions();
  void startValueGroup_data();
  void startValueGroup();
  void oneCompTogglesFreely();
  void focusReasons_data();
  void focusReasons();
  void returningToTheWindowRunsNoHandler();
  void closingAPopupRunsNoHandler();

 private:
  State CurrentState();
  WindowFixture fixture_;
};

// A state counts only when the ticks and the calculation state agree. Both boxes ticked, or "Byte
// Entry" ticked with the pair 1,1, matches none of the four: that is logged, and the value
// returned makes the caller's comparison fail.
State OptionBoxesTest::CurrentState() {
  const bool byte = fixture_.Box("SValue5")->isChecked();
  const bool bit = fixture_.Box("SValue4")->isChecked();
  const vantrel::CalcState& state = fixture_.Window().calcState();
  // The pair is what separates N2 from N1, since both show two unticked boxes.
  const bool bytePair = state.CharsPerItem == 2 && state.BitsPerItem == 8;
  const bool bitPair = state.CharsPerItem == 1 && state.BitsPerItem == 1;
  if (byte && !bit && bytePair) return B;
  if (!byte && bit && bitPair) return T;
  if (!byte && !bit && bytePair) return N2;
  if (!byte && !bit && bitPair) return N1;
  qWarning("unreachable entry mode state: byte %d bit %d pair %d,%d", byte, bit, state.CharsPerItem,
           state.BitsPerItem);
  return State(-1);
}

void OptionBoxesTest::tabCycleVisitsTheFocusOrder() {
  // "SValue5" comes before "SValue4" in the focus order, so Tab from "OneComp" reaches byte entry
  // first and Shift+Tab from the entry box reaches bit entry first.
  const QStringList order = {"Tx",      "SValue1", "SValue2", "SValue3",
                             "OneComp", "SValue5", "SValue4", "TxData"};
  QStringList visited;
  for (int i = 0; i < order.size(); ++i) {
    fixture_.Tab();
    visited << fixture_.FocusName();
  }
  QCOMPARE(visited, order);

  // This loop starts where the first one ended, on "TxData". The expected list is therefore the
  // forward order reversed, with "TxData" moved to the end.
  QStringList backwards;
  for (int i = 0; i < order.size(); ++i) {
    fixture_.Backtab();
    backwards << fixture_.FocusName();
  }
  QCOMPARE(backwards, QStringList({"SValue4", "SValue5", "OneComp", "SValue3", "SValue2", "SValue1",
                                   "Tx", "TxData"}));
}

// One pass through the cycle unticks every start value box and both entry
// mode boxes, leaves the bit entry pair and an empty entry box.
void OptionBoxesTest::tabCycleEndsInStateN1() {
  // The window starts in state B with 0000h ticked; the text is there so that its clearing can be
  // seen.
  fixture_.Type(QStringLiteral("0a"));
  // Eight steps are one full cycle. Tab onto "SValue5" keeps its own tick, so the state is still
  // B; the next Tab, onto "SValue4", unticks "SValue5" and switches to the bit pair, which gives
  // N1.
  for (int i = 0; i < 8; ++i) fixture_.Tab();
  QCOMPARE(fixture_.FocusName(), QStringLiteral("TxData"));
  for (const char* name : {"SValue1", "SValue2", "SValue3", "SValue4", "SValue5", "OneComp"}) {
    QVERIFY2(!fixture_.Box(name)->isChecked(), name);
  }
  QCOMPARE(CurrentState(), N1);
  QCOMPARE(fixture_.Entry()->text(), QString());
}

// A single step onto the box is enough to leave state B: arriving unticks "Byte Entry" and empties
// the text, but does not tick "Bit Entry".
void OptionBoxesTest::backtabFromEntryMovesOntoBitEntry() {
  fixture_.Type(QStringLiteral("31"));
  fixture_.Backtab();
  QCOMPARE(fixture_.FocusName(), QStringLiteral("SValue4"));
  QCOMPARE(CurrentState(), N1);
  QCOMPARE(fixture_.Entry()->text(), QString());
}

// The rows follow from two effects. Focus arriving on a mode box unticks the other box, selects
// the arriving box's pair and empties the entry; a click or Space then toggles the box's own tick
// and leaves the text alone. A click on an unfocused box does both: from B, a click on "Bit Entry"
// passes through N1 and ends in T, emptied.
void OptionBoxesTest::entryModeTransitions_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<bool>("boxHasFocus");
  QTest::addColumn<int>("action");
  QTest::addColumn<int>("to");
  QTest::addColumn<bool>("emptied");

  const char* const actionNames[] = {"click Byte", "click Bit", "Tab onto Byte", "Tab onto Bit",
                                     "Space"};
  // Builds the row's name from its values, for example "B, click Byte -> N2 (E)", where (E) marks
  // an emptied entry. The enums are stored as int to match the column types.
  auto row = [&](State from, bool focus, Action action, State to, bool emptied) {
    const QString name = QStringLiteral("%1%2, %3 -> %4%5")
                             .arg(kStateNames[from], focus ? " (box focused)" : "",
                                  actionNames[action], kStateNames[to], emptied ? " (E)" : "");
    QTest::newRow(qPrintable(name)) << int(from) << focus << int(action) << int(to) << emptied;
  };
  row(B, false, ClickByte, N2, true);
  // The box already has the focus, so no arrival empties the text; only the tick changes.
  row(B, true, ClickByte, N2, false);
  row(B, false, ClickBit, T, true);
  row(B, true, ClickBit, T, true);
  row(B, false, TabByte, B, true);
  row(B, false, TabBit, N1, true);
  row(B, true, Space, N2, false);

  row(T, false, ClickByte, B, true);
  row(T, true, ClickByte, B, true);
  row(T, false, ClickBit, N1, true);
  row(T, true, ClickBit, N1, false);
  row(T, false, TabByte, N2, true);
  // Arriving on "Bit Entry" keeps its own tick, so the state stays T and the emptied entry is the
  // only visible effect.
  row(T, false, TabBit, T, true);
  row(T, true, Space, N1, false);

  row(N2, false, ClickByte, B, true);
  row(N2, true, ClickByte, B, false);
  row(N2, false, ClickBit, T, true);
  row(N2, false, TabByte, N2, true);
  row(N2, false, TabBit, N1, true);
  row(N2, true, Space, B, false);

  row(N1, false, ClickByte, B, true);
  row(N1, false, ClickBit, T, true);
  row(N1, true, ClickBit, T, false);
  row(N1, false, TabByte, N2, true);
  row(N1, false, TabBit, N1, true);
  row(N1, true, Space, T, false);
}

void OptionBoxesTest::entryModeTransitions() {
  QFETCH(int, from);
  QFETCH(bool, boxHasFocus);
  QFETCH(int, action);
  QFETCH(int, to);
  QFETCH(bool, emptied);

  RunScript(fixture_, QString::fromLatin1(kReachFocused[from]));
  // Moving the focus back to the entry box must not alter the state just reached; the next
  // comparison checks that.
  if (!boxHasFocus) fixture_.Click("TxData");
  QCOMPARE(CurrentState(), State(from));
  // Confirms that the setup left the focus where the row says. Otherwise a click would be tested
  // with the wrong number of effects.
  const bool byteFocused = fixture_.FocusName() == QLatin1String("SValue5");
  const bool bitFocused = fixture_.FocusName() == QLatin1String("SValue4");
  QCOMPARE(byteFocused || bitFocused, boxHasFocus);

  // "10" can be typed in every mode.
  fixture_.Entry()->setText(QStringLiteral("10"));
  // The text was set after the setup script, whose clicks may empty the entry themselves, so an
  // empty entry now can only come from this action.
  RunScript(fixture_, QString::fromLatin1(kActions[action]));

  QCOMPARE(CurrentState(), State(to));
  QCOMPARE(fixture_.Entry()->text(), emptied ? QString() : QStringLiteral("10"));
  QCOMPARE(fixture_.Beeps(), 0);
}

// The same two effects apply within this group: arrival unticks the other start values but keeps
// the box's own tick, and a click or Space toggles it. Clicking FFFFh at the start clears 0000h on
// arrival and then ticks FFFFh, giving "010".
void OptionBoxesTest::startValueGroup_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<QString>("ticks");  // "0000h", "FFFFh", "3791h" as 1 or 0

  QTest::newRow("start state") << ""
                               << "100";
  QTest::newRow("click on unticked FFFFh ticks it alone") << "click:SValue2"
                                                          << "010";
  QTest::newRow("click on unticked 3791h ticks it alone") << "click:SValue3"
                                                          << "001";
  QTest::newRow("click on ticked 0000h leaves none") << "click:SValue1"
                                                     << "000";
  QTest::newRow("click on focused ticked FFFFh leaves none") << "click:SValue2 click:SValue2"
                                                             << "000";
  QTest::newRow("Space on ticked FFFFh leaves none") << "click:SValue2 space"
                                                     << "000";
  QTest::newRow("Space again ticks FFFFh") << "click:SValue2 space space"
                                           << "010";
  // The first Tab lands on "Tx" and the second on "SValue1", whose own tick survives the arrival.
  QTest::newRow("Tab from Calculate keeps 0000h") << "tab tab"
                                                  << "100";
  QTest::newRow("second Tab unticks 0000h") << "tab tab tab"
                                            << "000";
  // FFFFh is ticked by the click and cleared when the focus reaches 3791h, which is not ticked by
  // focus alone, so none remains.
  QTest::newRow("Tab onto 3791h unticks FFFFh") << "click:SValue2 tab"
                                                << "000";
  QTest::newRow("Shift+Tab onto FFFFh unticks 3791h") << "click:SValue3 backtab"
                                                      << "000";
  QTest::newRow("Shift+Tab onto 0000h unticks FFFFh") << "click:SValue2 backtab"
                                                      << "000";
  QTest::newRow("click 3791h then 0000h") << "click:SValue3 click:SValue1"
                                          << "100";
  QTest::newRow("unticked 0000h ticked again by Space") << "click:SValue1 space"
                                                        << "100";
}

// Tabbing onto the start value boxes never touches the entry mode or text.
void OptionBoxesTest::startValueGroup() {
  QFETCH(QString, script);
  QFETCH(QString, ticks);
  // Typed in state B. The scripts move the focus no further than the start value boxes and "Tx",
  // so both the text and state B must survive.
  fixture_.Type(QStringLiteral("ab"));
  RunScript(fixture_, script);
  QString seen;
  // The names run in the same order as the digits in the "ticks" column.
  for (const char* name : {"SValue1", "SValue2", "SValue3"}) {
    seen += fixture_.Box(name)->isChecked() ? u'1' : u'0';
  }
  QCOMPARE(seen, ticks);
  QCOMPARE(CurrentState(), B);
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("ab"));
}

void OptionBoxesTest::oneCompTogglesFreely() {
  QCheckBox* oneComp = fixture_.Box("OneComp");
  // The steps build on each other in one window, so their order matters. Space relies on the
  // preceding click having left the focus on "OneComp", and the eight Tabs go round the whole
  // cycle back to it without changing its tick.
  const struct {
    const char* script;
    bool ticked;
  } steps[] = {{"click:OneComp", true},
               {"click:OneComp", false},
               {"space", true},
               {"tab tab tab tab tab tab tab tab", true},
               {"click:SValue2 click:SValue4", true},
               {"click:OneComp", false}};
  fixture_.Type(QStringLiteral("ab"));
  for (const auto& step : steps) {
    RunScript(fixture_, QString::fromLatin1(step.script));
    // The script is passed as the message so that a failure names the step.
    QVERIFY2(oneComp->isChecked() == step.ticked, step.script);
  }
}

void OptionBoxesTest::focusReasons_data() {
  QTest::addColumn<int>("reason");
  QTest::addColumn<bool>("handlerRuns");
  QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
  QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
  QTest::newRow("mouse press") << int(Qt::MouseFocusReason) << true;
  QTest::newRow("window activated") << int(Qt::ActiveWindowFocusReason) << false;
  QTest::newRow("popup closed") << int(Qt::PopupFocusReason) << false;
  QTest::newRow("menu bar left") << int(Qt::MenuBarFocusReason) << false;
  QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << false;
  QTest::newRow("other") << int(Qt::OtherFocusReason) << false;
}

// Only the user moving onto a box runs its handler.
void OptionBoxesTest::focusReasons() {
  QFETCH(int, reason);
  QFETCH(bool, handlerRuns);
  // From state B, a handler run shows as N1 with an empty entry; without one, B and "10" remain.
  fixture_.Type(QStringLiteral("10"));
  fixture_.Box("SValue4")->setFocus(Qt::FocusReason(reason));
  // The focus has to move whatever the reason, so the rows differ only in whether the handler ran.
  QCOMPARE(fixture_.FocusName(), QStringLiteral("SValue4"));
  QCOMPARE(fixture_.Entry()->text(), handlerRuns ? QString() : QStringLiteral("10"));
  QCOMPARE(CurrentState(), handlerRuns ? N1 : B);
}

// Another window takes the focus and gives it back: the box that had the
// focus gets it again, and the entry box keeps its text.
void OptionBoxesTest::returningToTheWindowRunsNoHandler() {
  RunScript(fixture_, QStringLiteral("click:SValue4"));
  // Set after the click, because the click's arrival on the box empties the entry. The text is the
  // decisive check at the end: a handler run on "SValue4" in state T would leave the state at T.
  fixture_.Entry()->setText(QStringLiteral("1011"));

  QWidget other;
  other.setWindowTitle(QStringLiteral("another program"));
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  // Activation is asynchronous. Without this wait the main window might never lose the focus, and
  // the test would pass without exercising its return.
  QVERIFY(QTest::qWaitForWindowActive(&other));

  fixture_.Window().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&fixture_.Window()));
  QCOMPARE(fixture_.FocusName(), QStringLiteral("SValue4"));
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("1011"));
  QCOMPARE(CurrentState(), T);
}

void OptionBoxesTest::closingAPopupRunsNoHandler() {
  RunScript(fixture_, QStringLiteral("click:SValue4"));
  fixture_.Entry()->setText(QStringLiteral("1011"));

  QMenu popup;
  popup.addAction(QStringLiteral("Nothing"));
  // exec() blocks in its own event loop, so the Escape that closes the menu has to be scheduled
  // beforehand.
  QTimer::singleShot(50, &popup, [&popup] { QTest::keyClick(&popup, Qt::Key_Escape); });
  popup.exec(fixture_.Window().mapToGlobal(QPoint(20, 20)));
  // Retries for a while, since the focus may come back only once further events are processed.
  QTRY_COMPARE(fixture_.FocusName(), QStringLiteral("SValue4"));
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("1011"));
  QCOMPARE(CurrentState(), T);
}

// The test class is declared in a .cpp file, so its moc output has to be included below for the
// class to link.
QTEST_MAIN(OptionBoxesTest)
#include "option_boxes_test.moc"
