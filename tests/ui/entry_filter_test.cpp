// The entry box's keystroke filter and the checks on pasted and dropped
// text, in byte entry and with "Byte Entry" unticked.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "script.h"
#include "support/drop_text.h"
#include "support/window_fixture.h"
#include "ui/entry_box.h"

using vantrel::testing::RunScript;
using vantrel::testing::WindowFixture;

namespace {

// Scripts from the start state that leave the focus in the entry box.
const char* const kByteEntry = "";                                  // state B
// The script ends with a click on the entry box because clicking an option takes the focus away,
// and keystrokes() requires it on TxData before typing.
const char* const kBitEntry = "click:SValue4 click:TxData";         // state T
// From the start state this click unticks "Byte Entry" and leaves neither mode ticked. The same
// click made from bit entry goes back to byte entry, as modeReadAtEachKeystroke() does, so the
// script means N2 only in a fresh window.
const char* const kNeitherByteLast = "click:SValue5 click:TxData";  // state N2

// One key event as a test row describes it. The text is kept apart from the key because the two
// need not agree: Ctrl+V appears below with the control character, with a plain "v" and with no
// text at all.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;  // what the platform attaches
};

}  // namespace

// Makes Key known to Qt's meta-type system so that it can be a column type for addColumn and
// QFETCH. The macro specialises a global template, so it has to stand outside the unnamed
// namespace and after the full definition of Key.
Q_DECLARE_METATYPE(Key)

class EntryFilterTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this before each data row as well as before each plain test, so every row starts
  // with a newly opened window. The tests that compare absolute beep counts depend on that.
  void init() { QVERIFY(fixture_.Open()); }
  void cleanup() { fixture_.Close(); }

  void keystrokes_data();
  void keystrokes();
  void characterCodes_data();
  void characterCodes();
  void modeReadAtEachKeystroke();
  void lowercaseKeptAndNoLengthLimit();
  void caretPositionIrrelevant();
  void paste_data();
  void paste();
  void contextMenuKeepsItsItems();
  void contextMenuShowsTheWorkingPasteKey();
  void inputMethodCommits_data();
  void inputMethodCommits();
  void editingKeysWork_data();
  void editingKeysWork();

 private:
  WindowFixture fixture_;
};

void EntryFilterTest::keystrokes_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<Key>("key");
  QTest::addColumn<QString>("after");  // text after the key, from "1"

  const Key backspace{Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")};
  const Key enter{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
  const Key escape{Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")};
  const Key ctrlV{Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")};
  // The same shortcut with no text attached: the refusal must then come from the key and its
  // modifier alone.
  const Key ctrlVNoText{Qt::Key_V, Qt::ControlModifier, QString()};
  const Key ctrlK{Qt::Key_K, Qt::ControlModifier, QStringLiteral("\x0b")};
  // Latin-1 turns each byte into one character, which the e acute row needs: "\xe9" becomes the
  // single character U+00E9, whereas read as UTF-8 it would be an incomplete sequence.
  auto typed = [](Qt::Key key, const char* text) {
    return Key{key, Qt::NoModifier, QString::fromLatin1(text)};
  };
  auto shifted = [](Qt::Key key, const char* text) {
    return Key{key, Qt::ShiftModifier, QString::fromLatin1(text)};
  };

  QTest::newRow("byte: 7") << kByteEntry << typed(Qt::Key_7, "7") << "17";
  QTest::newRow("byte: c") << kByteEntry << typed(Qt::Key_C, "c") << "1c";
  QTest::newRow("byte: C") << kByteEntry << shifted(Qt::Key_C, "C") << "1C";
  QTest::newRow("byte: f") << kByteEntry << typed(Qt::Key_F, "f") << "1f";
  QTest::newRow("byte: Backspace") << kByteEntry << backspace << "";
  QTest::newRow("byte: g") << kByteEntry << typed(Qt::Key_G, "g") << "1";
  QTest::newRow("byte: G") << kByteEntry << shifted(Qt::Key_G, "G") << "1";
  QTest::newRow("byte: x") << kByteEntry << typed(Qt::Key_X, "x") << "1";
  QTest::newRow("byte: blank") << kByteEntry << typed(Qt::Key_Space, " ") << "1";
  QTest::newRow("byte: -") << kByteEntry << typed(Qt::Key_Minus, "-") << "1";
  QTest::newRow("byte: Enter") << kByteEntry << enter << "1";
  QTest::newRow("byte: Esc") << kByteEntry << escape << "1";
  QTest::newRow("byte: Ctrl+V") << kByteEntry << ctrlV << "1";
  QTest::newRow("byte: Ctrl+V without text") << kByteEntry << ctrlVNoText << "1";
  QTest::newRow("byte: Ctrl+K") << kByteEntry << ctrlK << "1";
  QTest::newRow("byte: e acute") << kByteEntry << typed(Qt::Key_Eacute, "\xe9") << "1";

  // Bit entry and the neither-ticked state take the same characters here, namely 0, 1 and
  // Backspace, so one set of rows serves both. The mode goes into the row name, as in "T: 0" and
  // "N2: 0", to keep the names distinct.
  for (const char* mode : {"T", "N2"}) {
    const char* script = mode == QLatin1String("T") ? kBitEntry : kNeitherByteLast;
    auto row = [&](const char* what, const Key& key, const char* after) {
      QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(mode, what))) << script << key << after;
    };
    row("0", typed(Qt::Key_0, "0"), "10");
    row("1", typed(Qt::Key_1, "1"), "11");
    row("Backspace", backspace, "");
    row("2", typed(Qt::Key_2, "2"), "1");
    row("A", shifted(Qt::Key_A, "A"), "1");
    row("a", typed(Qt::Key_A, "a"), "1");
    row("Enter", enter, "1");
    row("Ctrl+V", ctrlV, "1");
  }
}

// One beep per refused keystroke, none per accepted one.
void EntryFilterTest::keystrokes() {
  QFETCH(QString, script);
  QFETCH(Key, key);
  QFETCH(QString, after);
  RunScript(fixture_, script);
  QCOMPARE(fixture_.FocusName(), QStringLiteral("TxData"));
  // Gives Ctrl+V something that every mode would accept. If the shortcut did paste, the box would
  // read "101" instead of "1", so the row cannot pass merely because the clipboard was empty or
  // unsuitable.
  QGuiApplication::clipboard()->setText(QStringLiteral("01"));
  fixture_.Type(QStringLiteral("1"));
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("1"));

  // sendKeyEvent is used instead of keyClick because it delivers the row's own text with the key.
  // Click means a press and a release, so the count of one beep also shows that the release adds
  // none.
  QTest::sendKeyEvent(QTest::Click, fixture_.Entry(), key.key, key.text, key.modifiers);
  QCOMPARE(fixture_.Entry()->text(), after);
  // Refusal is inferred from the text staying at "1". A new row for a key that is accepted but
  // changes nothing, such as a caret key, would wrongly expect a beep here; such keys belong in
  // editingKeysWork_data().
  const bool refused = after == QLatin1String("1");
  QCOMPARE(fixture_.Beeps(), refused ? 1 : 0);
}

void EntryFilterTest::characterCodes_data() {
  QTest::addColumn<Key>("key");
  QTest::addColumn<int>("code");  // -1: no character, the box handles the key
  QTest::newRow("a") << Key{Qt::Key_A, Qt::NoModifier, "a"} << 97;
  QTest::newRow("Backspace") << Key{Qt::Key_Backspace, Qt::NoModifier, "\b"} << 8;
  QTest::newRow("Enter") << Key{Qt::Key_Return, Qt::NoModifier, "\r"} << 13;
  QTest::newRow("keypad Enter") << Key{Qt::Key_Enter, Qt::KeypadModifier, "\r"} << 13;
  QTest::newRow("Esc") << Key{Qt::Key_Escape, Qt::NoModifier, "\x1b"} << 27;
  // The attached text is "v" (118), yet the expected code is 22, the control code for the 22nd
  // letter. The result thus has to come from the key and Ctrl, not from the text.
  QTest::newRow("Ctrl+V") << Key{Qt::Key_V, Qt::ControlModifier, "v"} << 22;
  // H is the eighth letter, so Ctrl+H gives 8, the same code as Backspace, even with no text
  // attached.
  QTest::newRow("Ctrl+H") << Key{Qt::Key_H, Qt::ControlModifier, ""} << 8;
  QTest::newRow("Ctrl+Shift+V") << Key{Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, ""}
                                << 22;
  // From here on the rows expect no character, although several carry text: \x03 for Ctrl+C, \x7f
  // for Delete, a tab for Tab. A filter that looked only at whether text is present would swallow
  // these editing and navigation keys.
  QTest::newRow("Ctrl+C copies") << Key{Qt::Key_C, Qt::ControlModifier, "\x03"} << -1;
  QTest::newRow("Ctrl+X cuts") << Key{Qt::Key_X, Qt::ControlModifier, "\x18"} << -1;
  QTest::newRow("Ctrl+A selects all") << Key{Qt::Key_A, Qt::ControlModifier, "\x01"} << -1;
  QTest::newRow("Ctrl+Z undoes") << Key{Qt::Key_Z, Qt::ControlModifier, "\x1a"} << -1;
  QTest::newRow("Left") << Key{Qt::Key_Left, Qt::NoModifier, ""} << -1;
  QTest::newRow("Home") << Key{Qt::Key_Home, Qt::NoModifier, ""} << -1;
  QTest::newRow("Delete") << Key{Qt::Key_Delete, Qt::NoModifier, "\x7f"} << -1;
  QTest::newRow("Tab") << Key{Qt::Key_Tab, Qt::NoModifier, "\t"} << -1;
  QTest::newRow("F2") << Key{Qt::Key_F2, Qt::NoModifier, ""} << -1;
  QTest::newRow("Shift+Insert") << Key{Qt::Key_Insert, Qt::ShiftModifier, ""} << -1;
}

// Calls the static characterCode() on an event that is never sent, so this checks the translation
// from key to code apart from the decision to accept or refuse it.
void EntryFilterTest::characterCodes() {
  QFETCH(Key, key);
  QFETCH(int, code);
  const QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.text);
  const std::optional<vantrel::Int16> seen = vantrel::EntryBox::characterCode(event);
  // The -1 stands for an empty optional, which must not be dereferenced; the conversion to int
  // gives both sides the same type, as QCOMPARE needs.
  QCOMPARE(seen.has_value() ? int(*seen) : -1, code);
}

// A change of the entry mode takes effect with the next key.
void EntryFilterTest::modeReadAtEachKeystroke() {
  fixture_.Type(QStringLiteral("a"));
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("a"));
  RunScript(fixture_, QString::fromLatin1(kBitEntry));
  fixture_.Type(QStringLiteral("a1"));
  // Two things show in this "1": the "a" typed in byte entry is gone after the script, and the new
  // "a" was refused with the one beep counted next.
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("1"));
  QCOMPARE(fixture_.Beeps(), 1);
  RunScript(fixture_, QStringLiteral("click:SValue5 click:TxData"));  // back to B
  fixture_.Type(QStringLiteral("a1"));
  // Back in byte entry both characters are taken, so the text is "a1" and the beep count stays at
  // the 1 left from bit entry.
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("a1"));
  QCOMPARE(fixture_.Beeps(), 1);
}

void EntryFilterTest::lowercaseKeptAndNoLengthLimit() {
  fixture_.Type(QStringLiteral("abcdefABCDEF0189"));
  QCOMPARE(fixture_.Entry()->text(), QStringLiteral("abcdefABCDEF0189"));
  // Longer than 32767 characters, the default maximum length of a QLineEdit, so a box that kept
  // the default would cut the paste short.
  const QString longText(40000, u'e');
  // With everything selected the paste replaces the 16 characters typed above; otherwise the box
  // would hold 40016 and the comparison would fail.
  fixture_.Entry()->selectAll();
  QGuiApplication::clipboard()->setText(longText);
  QTest::keyClick(fixture_.Entry(), Qt::Key_Insert, Qt::ShiftModifier);
  QCOMPARE(fixture_.Entry()->text(), longText);
  fixture_.Type(QStringLiteral("d"));
  QCOMPARE(fixture_.Entry()->text().size(), 40001);
  QCOMPARE(fixture_.Beeps(), 0);
}

void EntryFilterTest::caretPositionIrrelevant() {
  // Each case sends two keys, one accepted and one refused, which is why the loop expects exactly
  // one more beep. In the first, F goes in before "12" to give "F12" and g is refused; in the
  // second, a lands between the digits and x is refused.
  const struct {
    const char* script;
    int caret;
    const char* keys;
    const char* after;
  } cases[] = {
      {kByteEntry, 0, "Fg", "F12"},
      {kByteEntry, 1, "ax", "1a2"},
      {kBitEntry, 0, "0a", "0"},
      {kBitEntry, 0, "12", "1"},
  };
  for (const auto& c : cases) {
    // init() runs once for the whole function, so each case opens the window again to keep text
    // and options from the case before out of this one.
    QVERIFY(fixture_.Open());
    RunScript(fixture_, QString::fromLatin1(c.script));
    // This compares pointers, not contents, which works because the table stores the constants
    // themselves. Bit entry starts with an empty box, since the 2 in "12" would be refused there
    // and add a beep.
    fixture_.Type(c.script == kByteEntry ? QStringLiteral("12") : QString());
    fixture_.Entry()->setCursorPosition(c.caret);
    // The count is taken after the setup so that only the case's own keys are measured, whatever
    // the fixture has counted in earlier cases.
    const int beepsBefore = fixture_.Beeps();
    fixture_.Type(QString::fromLatin1(c.keys));
    QCOMPARE(fixture_.Entry()->text(), QString::fromLatin1(c.after));
    QCOMPARE(fixture_.Beeps() - beepsBefore, 1);
  }
}

void EntryFilterTest::paste_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<QString>("way");
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("after");  // the box held "1", caret at the end
  QTest::addColumn<int>("beeps");

  // A beep count of 0 with the text still "1" differs from a refusal: "  \t" consists of
  // separators only, so nothing remains to insert, but nothing is wrong either. In the second case
  // the blanks, tab and line breaks go and "31323334" follows the "1", giving "131323334".
  const struct {
    const char* name;
    const char* script;
    const char* pasted;
    const char* after;
    int beeps;
  } cases[] = {
      {"byte: digits", kByteEntry, "0aBc", "10aBc", 0},
      {"byte: blanks, tabs, line breaks", kByteEntry, "31 32\t33\r\n34\n", "131323334", 0},
      {"byte: only blanks", kByteEntry, "  \t", "1", 0},
      {"byte: G", kByteEntry, "12G4", "1", 1},
      {"byte: 0x prefix", kByteEntry, "0x31", "1", 1},
      {"byte: comma", kByteEntry, "31,32", "1", 1},
      {"bit: bits with blanks", kBitEntry, "1 0 1 1", "11011", 0},
      {"bit: 2", kBitEntry, "102", "1", 1},
      {"bit: hex digits", kBitEntry, "0a", "1", 1},
      {"neither: bits", kNeitherByteLast, "0011", "10011", 0},
      {"neither: hex digits", kNeitherByteLast, "AB", "1", 1},
  };
  for (const auto& c : cases) {
    // Crosses the 11 cases with four ways of inserting text, 44 rows in all, since each way must
    // obey the same rule. paste() matches these names literally and treats one it doesn't know as
    // a drop, so a new way needs its own branch there.
    for (const char* way : {"menu", "Shift+Insert", "middle click", "drop"}) {
      QTest::newRow(qPrintable(QStringLiteral("%1 (%2)").arg(c.name, way)))
          << c.script << way << c.pasted << c.after << c.beeps;
    }
  }
}

// Separators are dropped; any other character the mode does not take
// refuses the whole paste with one beep and leaves the box as it was.
void EntryFilterTest::paste() {
  QFETCH(QString, script);
  QFETCH(QString, way);
  QFETCH(QString, pasted);
  QFETCH(QString, after);
  QFETCH(int, beeps);
  RunScript(fixture_, script);
  fixture_.Type(QStringLiteral("1"));
  auto* entry = qobject_cast<vantrel::EntryBox*>(fixture_.Entry());
  QVERIFY(entry != nullptr);
  QClipboard* clipboard = QGuiApplication::clipboard();

  if (way == QLatin1String("menu")) {
    clipboard->setText(pasted);
    // The clipboard is filled before the menu is made because a standard Qt line edit menu decides
    // on creation whether "Paste" is enabled. The caller owns the menu, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(entry->createContextMenu());
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(paste != nullptr);
    QVERIFY(paste->isEnabled());
    paste->trigger();
  } else if (way == QLatin1String("Shift+Insert")) {
    clipboard->setText(pasted);
    QTest::keyClick(entry, Qt::Key_Insert, Qt::ShiftModifier);
  } else if (way == QLatin1String("middle click")) {
    // Only some platforms, such as X11, have a selection clipboard that a middle click pastes
    // from; elsewhere QSKIP leaves out just these rows.
    if (!clipboard->supportsSelection()) QSKIP("no selection clipboard on this platform");
    clipboard->setText(pasted, QClipboard::Selection);
    // Four pixels inside the right edge is well past the single character in the box, so text
    // inserted at the pointer still goes after the "1", as the expected texts assume.
    QTest::mouseClick(entry, Qt::MiddleButton, {}, QPoint(entry->width() - 4, entry->height() / 2));
  } else {
    // A drag that enters the box, moves to the end of its text and drops.
    vantrel::testing::DropText(entry, QPoint(entry->width() - 4, entry->height() / 2), pasted);
  }
  QCOMPARE(entry->text(), after);
  QCOMPARE(fixture_.Beeps(), beeps);
}

// The box's own menu keeps its usual items; only "Paste" is filtered.
void EntryFilterTest::contextMenuKeepsItsItems() {
  auto* entry = qobject_cast<vantrel::EntryBox*>(fixture_.Entry());
  fixture_.Type(QStringLiteral("1A2b"));
  fixture_.Entry()->selectAll();
  std::unique_ptr<QMenu> menu(entry->createContextMenu());
  QStringList items;
  for (QAction* action : menu->actions()) {
    // Action texts may carry the shortcut after a tab, so "&Paste\tShift+Ins" is cut to "&Paste"
    // and the list doesn't depend on shortcuts.
    if (!action->isSeparator()) items << action->text().section(u'\t', 0, 0);
  }
  QCOMPARE(items,
           QStringList({"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}));
  QGuiApplication::clipboard()->clear();
  // The index counts separators, unlike the list above: Undo 0, Redo 1, separator 2, Cut 3, Copy
  // 4. Copy works because the text was selected before the menu was built.
  menu->actions().at(4)->trigger();  // Copy
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1A2b"));
}

// "Paste" shows Shift+Ins, the key that pastes in the box, not Ctrl+V, which
// the box refuses with a beep; the other items keep their standard texts and
// shortcuts.
void EntryFilterTest::contextMenuShowsTheWorkingPasteKey() {
  auto* entry = qobject_cast<vantrel::EntryBox*>(fixture_.Entry());
  fixture_.Type(QStringLiteral("1"));
  std::unique_ptr<QMenu> menu(entry->createContextMenu());
  // The reference menu is made from the same box in the same state, so differences in Qt's own
  // texts or translations cannot fail the comparison.
  std::unique_ptr<QMenu> standard(entry->createStandardContextMenu());
  QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
  QVERIFY(paste != nullptr);
  QCOMPARE(paste->text(), QStringLiteral("&Paste\tShift+Ins"));
  // Equal sizes are established first, so the loop below may use the same index in both menus
  // without running past the end.
  QCOMPARE(menu->actions().size(), standard->actions().size());
  for (int i = 0; i < menu->actions().size(); ++i) {
    if (menu->actions().at(i) == paste) continue;
    QCOMPARE(menu->actions().at(i)->text(), standard->actions().at(i)->text());
  }

  // The key the menu shows pastes, without a beep.
  QGuiApplication::clipboard()->setText(QStringLiteral("0A"));
  // The shortcut is parsed from the text the menu displays, so the test presses what a user would
  // read there; a changed label that names a key which doesn't paste fails here.
  QTest::keySequence(entry,
                     QKeySequence(paste->text().section(u'\t', 1), QKeySequence::NativeText));
  QCOMPARE(entry->text(), QStringLiteral("10A"));
  QCOMPARE(fixture_.Beeps(), 0);
}

void EntryFilterTest::editingKeysWork_data() {
  QTest::addColumn<Key>("key");
  QTest::addColumn<QString>("text");  // from "1A2b" with the caret after "1A"
  QTest::addColumn<int>("caret");
  QTest::addColumn<QString>("selected");
  const QString start = QStringLiteral("1A2b");
  QTest::newRow("Home") << Key{Qt::Key_Home, Qt::NoModifier, ""} << start << 0 << "";
  QTest::newRow("End") << Key{Qt::Key_End, Qt::NoModifier, ""} << start << 4 << "";
  QTest::newRow("Left") << Key{Qt::Key_Left, Qt::NoModifier, ""} << start << 1 << "";
  QTest::newRow("Right") << Key{Qt::Key_Right, Qt::NoModifier, ""} << start << 3 << "";
  // Starting after "1A", Shift+End moves the caret to 4 and selects the remaining "2b"; the plain
  // End row reaches 4 with nothing selected.
  QTest::newRow("Shift+End selects")
      << Key{Qt::Key_End, Qt::ShiftModifier, ""} << start << 4 << "2b";
  QTest::newRow("Delete") << Key{Qt::Key_Delete, Qt::NoModifier, "\x7f"} << "1Ab" << 2 << "";
  QTest::newRow("Ctrl+A selects all")
      << Key{Qt::Key_A, Qt::ControlModifier, "\x01"} << start << 4 << start;
}

// Caret keys, Delete and the editing shortcuts reach the box as usual and
// never beep.
void EntryFilterTest::editingKeysWork() {
  QFETCH(Key, key);
  QFETCH(QString, text);
  QFETCH(int, caret);
  QFETCH(QString, selected);
  fixture_.Type(QStringLiteral("1A2b"));
  fixture_.Entry()->setCursorPosition(2);
  QTest::sendKeyEvent(QTest::Click, fixture_.Entry(), key.key, key.text, key.modifiers);
  QCOMPARE(fixture_.Entry()->text(), text);
  QCOMPARE(fixture_.Entry()->cursorPosition(), caret);
  QCOMPARE(fixture_.Entry()->selectedText(), selected);
  QCOMPARE(fixture_.Beeps(), 0);

  // Copy, cut and undo work on what the box holds.
  QGuiApplication::clipboard()->clear();
  // The rows leave different carets and selections, so everything is selected again; otherwise the
  // copy would not match the whole text and the cut would not empty the box.
  fixture_.Entry()->selectAll();
  QTest::keyClick(fixture_.Entry(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), fixture_.Entry()->text());
  // Saved here because the Delete row now holds "1Ab", not "1A2b". A single undo must bring back
  // just what the cut removed, not the character deleted earlier.
  const QString before = fixture_.Entry()->text();
  QTest::keyClick(fixture_.Entry(), Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(fixture_.Entry()->text(), QString());
  QTest::keyClick(fixture_.Entry(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(fixture_.Entry()->text(), before);
  QCOMPARE(fixture_.Beeps(), 0);
}

void EntryFilterTest::inputMethodCommits_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<QString>("committed");
  QTest::addColumn<QString>("after");  // from "1"
  QTest::addColumn<int>("beeps");
  QTest::newRow("byte: digit") << kByteEntry << "a"
                               << "1a" << 0;
  QTest::newRow("byte: composed e acute") << kByteEntry << "\u00e9"
                                          << "1" << 1;
  // Committed text is judged character by character: b is kept and only the e acute is refused,
  // with one beep. A paste of the same two characters would be refused as a whole.
  QTest::newRow("byte: two, one refused") << kByteEntry << "b\u00e9"
                                          << "1b" << 1;
  QTest::newRow("bit: a") << kBitEntry << "a"
                          << "1" << 1;
  QTest::newRow("bit: 0") << kBitEntry << "0"
                          << "10" << 0;
}

// Characters an input method commits are filtered like typed ones.
void EntryFilterTest::inputMethodCommits() {
  QFETCH(QString, script);
  QFETCH(QString, committed);
  QFETCH(QString, after);
  QFETCH(int, beeps);
  RunScript(fixture_, script);
  fixture_.Type(QStringLiteral("1"));
  QInputMethodEvent event;
  event.setCommitString(committed);
  // sendEvent delivers the commit directly, before it returns, so the text and beeps can be
  // compared at once. No key press is involved, which means a filter placed only on key events
  // would miss these characters.
  QApplication::sendEvent(fixture_.Entry(), &event);
  QCOMPARE(fixture_.Entry()->text(), after);
  QCOMPARE(fixture_.Beeps(), beeps);
}

// Creates the QApplication that the window, clipboard and input events need before any test runs.
QTEST_MAIN(EntryFilterTest)
#include "entry_filter_test.moc"
