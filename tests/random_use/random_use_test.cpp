// Random use of the main window: thousands of random clicks, keys, pastes,
// calculations and About windows per seed, with the window's invariants
// checked after every action. A failure names its seed and action number;
// VANTREL_RANDOM_SEED=<seed> replays one seed, VANTREL_RANDOM_ACTIONS=<n>
// sets the actions per seed.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>
#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <vector>

#include "engine/calculator.h"
#include "engine/given_values.h"
#include "fuzz/bit_serial_crc.h"
#include "ui/about/about_window.h"
#include "ui/beeper.h"
#include "ui/entry_box.h"
#include "ui/option_box.h"
#include "ui/top_level.h"

namespace vantrel {
namespace {

class CountingBeeper : public Beeper {
 public:
  void Beep() override { ++count; }
  int count = 0;
};

// The six boxes, in this order throughout the test.
enum Box { kSValue1, kSValue2, kSValue3, kSValue4, kSValue5, kOneComp, kBoxCount };
constexpr const char* kBoxNames[kBoxCount] = {"SValue1", "SValue2", "SValue3",
                                              "SValue4", "SValue5", "OneComp"};
using Ticks = std::array<bool, kBoxCount>;

constexpr const char* kLabelNames[4] = {"CheckSum1", "Checksum2", "Checksum3", "Checksum4"};
using Captions = std::array<QString, 4>;

// What a user can do; the weights say how often.
enum class Action {
  kTab,
  kBacktab,
  kClick,
  kSpace,
  kType,
  kEditKey,
  kPaste,
  kEnter,
  kCalculate,
  kOpenAbout,
  kCloseAbout,
};
struct WeightedAction {
  Action action;
  int weight;
};
constexpr WeightedAction kActions[] = {
    {Action::kTab, 12},      {Action::kBacktab, 6},   {Action::kClick, 18},     {Action::kSpace, 8},
    {Action::kType, 30},     {Action::kEditKey, 8},   {Action::kPaste, 7},      {Action::kEnter, 3},
    {Action::kCalculate, 8}, {Action::kOpenAbout, 1}, {Action::kCloseAbout, 2},
};

// Characters typed one key at a time: digits of both modes, letters and
// signs the filter refuses, characters beyond ASCII, one beyond 16 bits.
const QStringList kTyped = {"0",
                            "1",
                            "0",
                            "1",
                            "2",
                            "7",
                            "9",
                            "a",
                            "c",
                            "f",
                            "A",
                            "C",
                            "F",
                            "g",
                            "G",
                            "x",
                            "z",
                            " ",
                            "-",
                            ".",
                            QString(QChar(0x00E9)),
                            QString(QChar(0xFF21)),
                            QString(QChar(0x0661)),
                            QString::fromUtf8("\xF0\x9F\x98\x80")};

// Keys that edit without typing a character, and control characters.
struct EditKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
const EditKey kEditKeys[] = {
    {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Home, Qt::NoModifier},      {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_Escape, Qt::NoModifier},    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_H, Qt::ControlModifier},    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_X, Qt::ControlModifier},
};

// What one action did, for the model to follow.
struct Done {
  Action action = Action::kTab;
  QWidget* target = nullptr;  // where a key went
  QString typed;              // kType: the text of the key
  EditKey key{};              // kEditKey
  QString pasted;             // kPaste: the clipboard's text
  QString route;              // kPaste: how the text came
  int dropAt = -1;            // kPaste by a drop: the caret position it lands at
  int clickedBox = -1;        // kClick on a box
};

QString Repeated(const QString& pattern, int length) {
  QString text;
  text.reserve(length);
  while (text.size() < length) text.append(pattern.at(text.size() % pattern.size()));
  return text;
}

// Clipboard texts: frames with separators, stray characters, and texts at
// and beyond the 16-bit limits of both modes.
QStringList PasteTexts() {
  return {"0102",
          "31 32 33\t34\r\n35",
          "12G4",
          "0x12",
          "dead BEEF",
          "1011",
          "1 0 1\n1",
          "10201",
          "",
          " \t\n",
          QString(QChar(0xFF11)),
          "ab" + QString(QChar(0)) + "cd",
          Repeated("A5", 32766),
          Repeated("0f", 32767),
          Repeated("10", 32765),
          Repeated("01", 32766),
          Repeated("1", 40000)};
}

// The text a typed key or a paste leaves in a line edit: the selection, or
// else the text from the caret, replaced by the inserted text.
QString Inserted(const QString& text, int selStart, int selLength, int cursor,
                 const QString& insert) {
  QString result = text;
  if (selLength > 0) {
    result.remove(selStart, selLength);
    cursor = selStart;
  }
  result.insert(cursor, insert);
  return result;
}

bool IsHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}
bool IsBit(QChar c) { return c == u'0' || c == u'1'; }
bool OfMode(QChar c, bool byteEntry) { return byteEntry ? IsHexDigit(c) : IsBit(c); }

// The four texts a run must show, from the bit-serial form of the CRCs, or
// std::nullopt when the run must refuse the text. presetBit is the model's
// carried start bit; the run updates it.
std::optional<Captions> ExpectedCaptions(const QString& text, const Ticks& t, int& presetBit) {
  const bool byteEntry = t[kSValue5];
  const int limit = byteEntry ? 32766 : 32765;
  if (text.size() > limit) return std::nullopt;
  for (QChar c : text) {
    if (!OfMode(c, byteEntry)) return std::nullopt;
  }
  if (t[kSValue1]) presetBit = 0;
  if (t[kSValue2]) presetBit = 1;
  const std::uint16_t fill = presetBit ? 0xFFFF : 0x0000;
  std::uint16_t rc16 = t[kSValue3] ? 0x3791 : fill;
  std::uint16_t rcc = rc16;
  std::uint16_t fcc = t[kSValue3] ? 0x89EC : fill;
  std::uint16_t fc16 = fcc;
  using namespace vantrel::fuzz;
  if (byteEntry) {
    for (int i = 0; i < text.size(); i += 2) {
      const int high = QString(text.at(i)).toInt(nullptr, 16);
      const int low = i + 1 < text.size() ? QString(text.at(i + 1)).toInt(nullptr, 16) : high;
      const auto byte = static_cast<std::uint8_t>(high * 16 + low);
      rc16 = ReverseByte(rc16, byte, kReverseCrc16Poly);
      rcc = ReverseByte(rcc, byte, kReverseCcittPoly);
      for (int bit = 7; bit >= 0; --bit) {
        fcc = ForwardStep(fcc, (byte >> bit) & 1, kForwardCcittPoly);
        fc16 = ForwardStep(fc16, (byte >> bit) & 1, kForwardCrc16Poly);
      }
    }
  } else {
    for (QChar c : text) {
      const bool bit = c == u'1';
      rc16 = ReverseByte(rc16, bit, kReverseCrc16Poly);
      rcc = ReverseByte(rcc, bit, kReverseCcittPoly);
      fcc = ForwardStep(fcc, bit, kForwardCcittPoly);
      fc16 = ForwardStep(fc16, bit, kForwardCrc16Poly);
    }
  }
  const std::uint16_t x = t[kOneComp] ? 0xFFFF : 0x0000;
  auto q = [](const std::u16string& s) { return QString::fromStdU16String(s); };
  return Captions{q(ReverseText(rc16 ^ x)), q(ReverseText(rcc ^ x)), q(ForwardText(fcc ^ x)),
                  q(ForwardText(fc16 ^ x))};
}

constexpr const char* kActionNames[] = {"Tab",       "Shift+Tab",  "click",      "Space",
                                        "type",      "edit key",   "paste",      "Enter",
                                        "Calculate", "open About", "close About"};

// One line on an action, for a failure message.
QString Describe(const Done& done) {
  QString line = QLatin1String(kActionNames[static_cast<int>(done.action)]);
  if (done.target != nullptr) line += " on " + done.target->objectName();
  if (done.clickedBox >= 0) line += QStringLiteral(" on %1").arg(kBoxNames[done.clickedBox]);
  if (!done.typed.isEmpty()) line += " \"" + done.typed + "\"";
  if (done.action == Action::kEditKey) {
    line += " " + QKeySequence(done.key.key | done.key.modifiers).toString();
  }
  if (done.action == Action::kPaste) {
    line += QStringLiteral(" by %1 of %2 characters").arg(done.route).arg(done.pasted.size());
  }
  return line;
}

// One main window under random use, with the model the checks compare it to.
class Session : public QObject {
 public:
  Session(unsigned seed, int actions) : seed_(seed), actions_(actions), rng_(seed) {}

  // Runs every action; returns false at the first broken invariant.
  bool Run();

 private:
  bool Act(int number);
  Done Do(Action action);
  QString ExpectedText(const Done& done, bool byteEntry, int& beeps) const;
  void TypeInto(QWidget* target, const QString& text);
  void ClickBox(int box);
  void OnCalculated();
  bool Fail(const QString& what);

  template <typename T>
  T* Child(const char* name) {
    return window_->findChild<T*>(QLatin1String(name));
  }
  QWidget* FocusTarget();
  void BringMainWindowForward();
  void Snapshot();
  void ClickIntoEntryBoxMaybe();
  Ticks ReadTicks() const;
  Captions ReadCaptions() const;
  int Pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(rng_); }

  unsigned seed_;
  int actions_;
  std::mt19937 rng_;
  CountingBeeper beeper_;
  std::unique_ptr<TopLevel> window_;
  QLineEdit* txData_ = nullptr;
  QPushButton* tx_ = nullptr;
  std::array<QCheckBox*, kBoxCount> boxes_{};
  std::array<QLabel*, 4> labels_{};

  // The model.
  GivenValues shadowWindow_;
  std::unique_ptr<Calculator> shadow_;  // engine run on the same text and ticks
  int presetBit_ = 0;                   // start bit carried between runs
  bool byteFields_ = true;              // entry mode fields: Load sets byte entry
  std::vector<int> focusedBoxes_;       // boxes whose handler ran in this action
  QString textBefore_;                  // the entry box before the action
  int selStart_ = 0;
  int selLength_ = 0;
  int cursor_ = 0;
  int beepsAtStart_ = 0;
  int calculations_ = 0;
  int refusedRuns_ = 0;
  int entryKeys_ = 0;     // keys and pastes that reached the entry box
  int longestEntry_ = 0;  // longest text the entry box held
  int aboutOpened_ = 0;
  QString failure_;
};

void Session::Snapshot() {
  textBefore_ = txData_->text();
  selLength_ = txData_->selectedText().size();
  selStart_ = selLength_ > 0 ? txData_->selectionStart() : 0;
  cursor_ = txData_->cursorPosition();
}

// Half the time a user about to type clicks into the entry box first.
void Session::ClickIntoEntryBoxMaybe() {
  if (Pick(2) == 0 || QApplication::focusWidget() == txData_) return;
  BringMainWindowForward();
  QTest::mouseClick(txData_, Qt::LeftButton, Qt::NoModifier,
                    QPoint(2 + Pick(txData_->width() - 4), txData_->height() / 2));
  Snapshot();
}

Ticks Session::ReadTicks() const {
  Ticks t{};
  for (int i = 0; i < kBoxCount; ++i) t[i] = boxes_[i]->isChecked();
  return t;
}

Captions Session::ReadCaptions() const {
  Captions c;
  for (int i = 0; i < 4; ++i) c[i] = labels_[i]->text();
  return c;
}

bool Session::Fail(const QString& what) {
  if (failure_.isEmpty()) failure_ = what;
  return false;
}

// Every click on "Calculate", however it came, is checked the moment the
// run ends: against the engine run on the same text and ticks, and against
// the bit-serial form, or for a refusal four empty labels and one beep.
void Session::OnCalculated() {
  ++calculations_;
  const Ticks t = ReadTicks();
  const QString text = txData_->text();
  const Captions shown = ReadCaptions();

  shadowWindow_.entry = text.toStdU16String();
  shadowWindow_.boxes = {Int16(t[kSValue1]), Int16(t[kSValue2]), Int16(t[kSValue3]),
                         Int16(t[kSValue5]), Int16(t[kOneComp])};
  CalcState& s = shadow_->State();
  s.CharsPerItem = window_->calcState().CharsPerItem;
  s.BitsPerItem = window_->calcState().BitsPerItem;
  const bool engineRefused = shadow_->Calculate().has_value();
  const std::optional<Captions> expected = ExpectedCaptions(text, t, presetBit_);

  for (int i = 0; i < 4; ++i) {
    if (shown[i] != QString::fromStdU16String(shadowWindow_.results[i])) {
      Fail(QStringLiteral("%1 shows \"%2\", the engine gives \"%3\"")
               .arg(kLabelNames[i], shown[i], QString::fromStdU16String(shadowWindow_.results[i])));
      return;
    }
  }
  if (engineRefused != !expected) {
    Fail(QStringLiteral("the engine %1 a text of %2 characters")
             .arg(engineRefused ? "refused" : "accepted")
             .arg(text.size()));
    return;
  }
  if (expected) {
    if (shown != *expected) {
      Fail(QStringLiteral("results %1 differ from the bit-serial form %2")
               .arg(QStringList(shown.begin(), shown.end()).join(' '),
                    QStringList(expected->begin(), expected->end()).join(' ')));
    }
  } else {
    ++refusedRuns_;
    for (const QString& caption : shown) {
      if (!caption.isEmpty()) Fail("a refused run left a label filled");
    }
    if (beeper_.count - beepsAtStart_ != 1) {
      Fail(QStringLiteral("a refused run beeped %1 times").arg(beeper_.count - beepsAtStart_));
    }
  }
  if (window_->calcState().PresetBit != presetBit_) Fail("PresetBit differs from the model");
}

// Keys go where the focus is, as on a desktop; with no window active the
// user clicks the main window first.
QWidget* Session::FocusTarget() {
  if (QApplication::activeWindow() == nullptr) BringMainWindowForward();
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus : QApplication::activeWindow();
}

// What the window manager does when the user clicks on the main window
// while another window is in front.
void Session::BringMainWindowForward() {
  if (window_->isActiveWindow()) return;
  window_->activateWindow();
  if (!QTest::qWaitForWindowActive(window_.get())) Fail("the main window did not come forward");
}

// Sends a typed text as one key press and release, with the key code of an
// ASCII letter or digit so that shortcuts see it as such.
void Session::TypeInto(QWidget* target, const QString& text) {
  int key = Qt::Key_unknown;
  const char16_t c = text.at(0).unicode();
  if (text.size() == 1 && c < 0x80 && QChar(c).isLetterOrNumber())
    key = QChar(c).toUpper().unicode();
  if (c == u' ') key = Qt::Key_Space;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
}

// Clicks the middle of a box's indicator and caption, wherever the layout
// direction puts them.
void Session::ClickBox(int box) {
  BringMainWindowForward();
  QCheckBox* b = boxes_[box];
  QStyleOptionButton option;
  option.initFrom(b);
  option.text = b->text();
  const QRect area = b->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, b);
  QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, area.center());
}

Done Session::Do(Action action) {
  Done done;
  done.action = action;
  switch (action) {
    case Action::kTab:
      done.target = FocusTarget();
      QTest::keyClick(done.target, Qt::Key_Tab);
      break;
    case Action::kBacktab:
      done.target = FocusTarget();
      QTest::keyClick(done.target, Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case Action::kClick: {
      // The entry box most often, then the six boxes, then "Calculate".
      const int roll = Pick(20);
      if (roll < 6) {
        BringMainWindowForward();
        QTest::mouseClick(txData_, Qt::LeftButton, Qt::NoModifier,
                          QPoint(2 + Pick(txData_->width() - 4), txData_->height() / 2));
      } else if (roll < 18) {
        done.clickedBox = Pick(kBoxCount);
        ClickBox(done.clickedBox);
      } else {
        BringMainWindowForward();
        QTest::mouseClick(tx_, Qt::LeftButton);
      }
      break;
    }
    case Action::kSpace:
      done.target = FocusTarget();
      QTest::keyClick(done.target, Qt::Key_Space);
      break;
    case Action::kType:
      ClickIntoEntryBoxMaybe();
      done.target = FocusTarget();
      done.typed = kTyped.at(Pick(kTyped.size()));
      TypeInto(done.target, done.typed);
      break;
    case Action::kEditKey:
      done.target = FocusTarget();
      done.key = kEditKeys[Pick(std::size(kEditKeys))];
      QTest::keyClick(done.target, done.key.key, done.key.modifiers);
      break;
    case Action::kPaste: {
      static const QStringList texts = PasteTexts();
      // Texts at the limits are long; paste them rarely.
      const int count = texts.size();
      const int pick = Pick(15) == 0 ? count - 1 - Pick(5) : Pick(count - 5);
      done.pasted = texts.at(pick);
      ClickIntoEntryBoxMaybe();
      QGuiApplication::clipboard()->setText(done.pasted);
      switch (Pick(4)) {
        case 0: {  // "Paste" of the entry box's context menu
          done.route = "the context menu";
          BringMainWindowForward();
          done.target = txData_;
          std::unique_ptr<QMenu> menu(qobject_cast<EntryBox*>(txData_)->createContextMenu());
          for (QAction* item : menu->actions()) {
            if (item->objectName() == QLatin1String("edit-paste") && item->isEnabled()) {
              item->trigger();
            }
          }
          break;
        }
        case 1: {  // text dragged from another program and dropped on the box
          done.route = "a drop";
          BringMainWindowForward();
          done.target = txData_;
          const QPoint at(2 + Pick(txData_->width() - 4), txData_->height() / 2);
          done.dropAt = txData_->cursorPositionAt(at);
          QMimeData data;
          data.setText(done.pasted);
          // A drop reaches only the widget that took the drag on entering.
          QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
          QApplication::sendEvent(txData_, &enter);
          QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
          QApplication::sendEvent(txData_, &move);
          QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
          QApplication::sendEvent(txData_, &drop);
          break;
        }
        default:
          done.route = "Shift+Insert";
          done.target = FocusTarget();
          QTest::keyClick(done.target, Qt::Key_Insert, Qt::ShiftModifier);
          break;
      }
      break;
    }
    case Action::kEnter:
      done.target = FocusTarget();
      QTest::keyClick(done.target, Pick(2) ? Qt::Key_Return : Qt::Key_Enter);
      break;
    case Action::kCalculate:
      BringMainWindowForward();
      QTest::mouseClick(tx_, Qt::LeftButton);
      break;
    case Action::kOpenAbout:
      window_->findChild<QAction*>(QStringLiteral("about"))->trigger();
      if (AboutWindow* about = AboutWindow::Instance()) {
        if (!QTest::qWaitForWindowActive(about)) Fail("the About window did not come forward");
      } else {
        Fail("the About window did not open");
      }
      break;
    case Action::kCloseAbout:
      if (AboutWindow* about = AboutWindow::Instance()) {
        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      }
      break;
  }
  return done;
}

// The text the entry box must hold after an action that did not move the
// focus onto an entry mode box, with the beeps the key or paste costs. The
// box state before the action is in selStart_, selLength_ and cursor_.
QString Session::ExpectedText(const Done& done, bool byteEntry, int& beeps) const {
  const QString& text = textBefore_;
  if (done.target != txData_) return text;
  auto refuse = [&] {
    ++beeps;
    return text;
  };
  auto removeSelection = [&] {
    QString t = text;
    t.remove(selStart_, selLength_);
    return t;
  };
  switch (done.action) {
    case Action::kType:
      if (done.typed.size() != 1 || !OfMode(done.typed.at(0), byteEntry)) return refuse();
      return Inserted(text, selStart_, selLength_, cursor_, done.typed);
    case Action::kSpace:  // code 32
    case Action::kEnter:  // code 13
      return refuse();
    case Action::kEditKey:
      switch (done.key.key) {
        case Qt::Key_Backspace:
        case Qt::Key_H:  // Ctrl+H is the Backspace character
          if (selLength_ > 0) return removeSelection();
          return cursor_ > 0 ? QString(text).remove(cursor_ - 1, 1) : text;
        case Qt::Key_Delete:
          if (selLength_ > 0) return removeSelection();
          return QString(text).remove(cursor_, 1);
        case Qt::Key_Escape:  // code 27
        case Qt::Key_V:       // Ctrl+V is code 22, not a paste
          return refuse();
        case Qt::Key_X:
          return selLength_ > 0 ? removeSelection() : text;
        default:  // caret keys, Ctrl+A, Ctrl+C
          return text;
      }
    case Action::kPaste: {
      // Blanks, tabs and line breaks are dropped; any other stray character
      // refuses the whole paste.
      QString cleaned;
      for (QChar c : done.pasted) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') continue;
        if (!OfMode(c, byteEntry)) return refuse();
        cleaned.append(c);
      }
      if (done.dropAt >= 0) return Inserted(text, 0, 0, done.dropAt, cleaned);
      if (cleaned.isEmpty()) return text;
      return Inserted(text, selStart_, selLength_, cursor_, cleaned);
    }
    default:
      return text;
  }
}

bool Session::Act(int number) {
  // Pick an action.
  int total = 0;
  for (const WeightedAction& a : kActions) total += a.weight;
  int roll = Pick(total);
  Action action = Action::kTab;
  for (const WeightedAction& a : kActions) {
    if (roll < a.weight) {
      action = a.action;
      break;
    }
    roll -= a.weight;
  }

  // What the window holds before it.
  Snapshot();
  const Ticks ticksBefore = ReadTicks();
  const Captions captionsBefore = ReadCaptions();
  QWidget* const focusBefore = QApplication::focusWidget();
  focusedBoxes_.clear();
  beepsAtStart_ = beeper_.count;
  const int calculationsBefore = calculations_;
  const int refusedBefore = refusedRuns_;
  failure_.clear();

  const Done done = Do(action);
  QCoreApplication::processEvents();

  auto fail = [&](const QString& what) {
    qWarning("seed %u, action %d (%s): %s", seed_, number, qPrintable(Describe(done)),
             qPrintable(what));
    return false;
  };
  if (!failure_.isEmpty()) return fail(failure_);
  const Ticks ticks = ReadTicks();

  // At most one box of each group is ticked.
  if (ticks[kSValue1] + ticks[kSValue2] + ticks[kSValue3] > 1) {
    return fail("two start value boxes ticked");
  }
  if (ticks[kSValue4] && ticks[kSValue5]) return fail("both entry mode boxes ticked");

  // A box's handler runs only when the focus moves onto it.
  for (int box : focusedBoxes_) {
    if (boxes_[box] == focusBefore) return fail("a handler ran for the box that had the focus");
  }

  // The entry mode fields follow the entry mode box that got the focus last.
  for (int box : focusedBoxes_) {
    if (box == kSValue4) byteFields_ = false;
    if (box == kSValue5) byteFields_ = true;
  }
  const CalcState& s = window_->calcState();
  const bool fieldsOk = byteFields_ ? (s.CharsPerItem == 2 && s.BitsPerItem == 8)
                                    : (s.CharsPerItem == 1 && s.BitsPerItem == 1);
  if (!fieldsOk) return fail("entry mode fields do not follow the last entry mode box");
  if ((ticks[kSValue5] && !byteFields_) || (ticks[kSValue4] && byteFields_)) {
    return fail("a ticked entry mode box with the other mode's fields");
  }

  // Labels change only by a calculation.
  if (calculations_ == calculationsBefore && ReadCaptions() != captionsBefore) {
    return fail("result labels changed without a calculation");
  }

  // Ticks: a box that got the focus unticks the rest of its group, then a
  // click or Space toggles its box.
  Ticks expectedTicks = ticksBefore;
  for (int box : focusedBoxes_) {
    const bool startGroup = box <= kSValue3;
    for (int other = startGroup ? kSValue1 : kSValue4; other <= (startGroup ? kSValue3 : kSValue5);
         ++other) {
      if (other != box) expectedTicks[other] = false;
    }
  }
  if (done.clickedBox >= 0) expectedTicks[done.clickedBox] = !expectedTicks[done.clickedBox];
  for (int i = 0; i < kBoxCount; ++i) {
    const bool space = done.action == Action::kSpace ||
                       (done.action == Action::kType && done.typed == QLatin1String(" "));
    if (space && done.target == boxes_[i]) {
      expectedTicks[i] = !expectedTicks[i];
    }
  }
  for (int i = 0; i < kBoxCount; ++i) {
    if (ticks[i] != expectedTicks[i]) {
      return fail(QStringLiteral("%1 is %2 ticked").arg(kBoxNames[i], ticks[i] ? "" : "not"));
    }
  }

  // The entry box: emptied when the focus moved onto an entry mode box,
  // else changed only as the filter and paste rules allow for the mode in
  // force when the key or paste arrived.
  int expectedBeeps = refusedRuns_ - refusedBefore;
  const bool modeFocus = std::count(focusedBoxes_.begin(), focusedBoxes_.end(), kSValue4) +
                             std::count(focusedBoxes_.begin(), focusedBoxes_.end(), kSValue5) >
                         0;
  const QString expectedText =
      modeFocus ? QString() : ExpectedText(done, ticksBefore[kSValue5], expectedBeeps);
  const QString text = txData_->text();
  if (done.target == txData_) ++entryKeys_;
  longestEntry_ = std::max(longestEntry_, static_cast<int>(text.size()));
  if (done.action == Action::kOpenAbout) ++aboutOpened_;
  if (!std::all_of(text.begin(), text.end(), IsHexDigit)) {
    return fail("the entry box holds a character that is not a hexadecimal digit");
  }
  if (text != expectedText) {
    return fail(QStringLiteral("entry box holds %1 characters \"%2\", expected %3 \"%4\"")
                    .arg(text.size())
                    .arg(text.left(40))
                    .arg(expectedText.size())
                    .arg(expectedText.left(40)));
  }
  if (beeper_.count - beepsAtStart_ != expectedBeeps) {
    return fail(QStringLiteral("%1 beeps, expected %2")
                    .arg(beeper_.count - beepsAtStart_)
                    .arg(expectedBeeps));
  }
  return true;
}

bool Session::Run() {
  window_ = std::make_unique<TopLevel>(beeper_);
  txData_ = Child<QLineEdit>("TxData");
  tx_ = Child<QPushButton>("Tx");
  for (int i = 0; i < kBoxCount; ++i) boxes_[i] = Child<QCheckBox>(kBoxNames[i]);
  for (int i = 0; i < 4; ++i) labels_[i] = Child<QLabel>(kLabelNames[i]);
  shadow_ = std::make_unique<Calculator>(shadowWindow_);
  connect(tx_, &QPushButton::clicked, this, [this] { OnCalculated(); });
  for (int i = 0; i < kBoxCount; ++i) {
    if (auto* box = qobject_cast<OptionBox*>(boxes_[i])) {
      connect(box, &OptionBox::gotFocus, this, [this, i] { focusedBoxes_.push_back(i); });
    }
  }
  window_->show();
  if (!QTest::qWaitForWindowActive(window_.get())) {
    qWarning("seed %u: the main window did not become active", seed_);
    return false;
  }
  for (int number = 1; number <= actions_; ++number) {
    if (!Act(number)) return false;
  }
  qInfo(
      "seed %u: %d actions, %d calculations (%d refused), %d beeps, %d keys and pastes into "
      "the entry box, longest entry %d, About opened %d times",
      seed_, actions_, calculations_, refusedRuns_, beeper_.count, entryKeys_, longestEntry_,
      aboutOpened_);
  if (AboutWindow* about = AboutWindow::Instance()) about->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return true;
}

}  // namespace

class RandomUseTest : public QObject {
  Q_OBJECT

 private slots:
  void randomUse_data();
  void randomUse();
  void cleanupTestCase();

 private:
  int totalActions_ = 0;
};

void RandomUseTest::randomUse_data() {
  QTest::addColumn<unsigned>("seed");
  const QByteArray replay = qgetenv("VANTREL_RANDOM_SEED");
  if (!replay.isEmpty()) {
    QTest::newRow(replay.constData()) << replay.toUInt();
    return;
  }
  for (unsigned seed : {1u, 2u, 3u, 20261221u}) {
    QTest::newRow(QByteArray::number(seed).constData()) << seed;
  }
}

void RandomUseTest::randomUse() {
  QFETCH(unsigned, seed);
  bool ok = false;
  int actions = qEnvironmentVariableIntValue("VANTREL_RANDOM_ACTIONS", &ok);
  if (!ok || actions <= 0) actions = 5000;
  Session session(seed, actions);
  QVERIFY2(session.Run(),
           qPrintable(QStringLiteral("replay with VANTREL_RANDOM_SEED=%1").arg(seed)));
  totalActions_ += actions;
}

void RandomUseTest::cleanupTestCase() { qInfo("%d random actions in all", totalActions_); }

}  // namespace vantrel

QTEST_MAIN(vantrel::RandomUseTest)
#include "random_use_test.moc"
