#include "session.h"
#include "support/drop_text.h"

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

#include "ui/about/about_window.h"
#include "ui/entry_box.h"
#include "ui/option_box.h"

namespace vantrel::random_use {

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
  s.CharsPerItem = Window().calcState().CharsPerItem;
  s.BitsPerItem = Window().calcState().BitsPerItem;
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
    if (fixture_.Beeps() - beepsAtStart_ != 1) {
      Fail(QStringLiteral("a refused run beeped %1 times").arg(fixture_.Beeps() - beepsAtStart_));
    }
  }
  if (Window().calcState().PresetBit != presetBit_) Fail("PresetBit differs from the model");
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
  if (Window().isActiveWindow()) return;
  Window().activateWindow();
  if (!QTest::qWaitForWindowActive(&Window())) Fail("the main window did not come forward");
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
      done.typed = TypedTexts().at(Pick(TypedTexts().size()));
      TypeInto(done.target, done.typed);
      break;
    case Action::kEditKey:
      done.target = FocusTarget();
      done.key = kEditKeys[Pick(std::size(kEditKeys))];
      QTest::keyClick(done.target, done.key.key, done.key.modifiers);
      break;
    case Action::kPaste: {
      const QStringList& texts = PasteTexts();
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
          testing::DropText(txData_, at, done.pasted);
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
      Window().findChild<QAction*>(QStringLiteral("about"))->trigger();
      if (AboutWindow* about = AboutWindow::instance()) {
        if (!QTest::qWaitForWindowActive(about)) Fail("the About window did not come forward");
      } else {
        Fail("the About window did not open");
      }
      break;
    case Action::kCloseAbout:
      if (AboutWindow* about = AboutWindow::instance()) {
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

// An action drawn by the weights of kActions.
Action Session::PickAction() {
  int total = 0;
  for (const WeightedAction& a : kActions) total += a.weight;
  int roll = Pick(total);
  for (const WeightedAction& a : kActions) {
    if (roll < a.weight) return a.action;
    roll -= a.weight;
  }
  return Action::kTab;
}

// Does one random action and checks every invariant after it.
bool Session::Act(int number) {
  const Action action = PickAction();

  // What the window holds before it.
  Snapshot();
  const Ticks ticksBefore = ReadTicks();
  const Captions captionsBefore = ReadCaptions();
  QWidget* const focusBefore = QApplication::focusWidget();
  focusedBoxes_.clear();
  beepsAtStart_ = fixture_.Beeps();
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
  const CalcState& s = Window().calcState();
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
      return fail(QStringLiteral("%1 is %2").arg(kBoxNames[i], ticks[i] ? "ticked" : "not ticked"));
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
  if (fixture_.Beeps() - beepsAtStart_ != expectedBeeps) {
    return fail(QStringLiteral("%1 beeps, expected %2")
                    .arg(fixture_.Beeps() - beepsAtStart_)
                    .arg(expectedBeeps));
  }
  return true;
}

bool Session::Run() {
  if (!fixture_.Open()) {
    qWarning("seed %u: the main window did not become active", seed_);
    return false;
  }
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
  for (int number = 1; number <= actions_; ++number) {
    if (!Act(number)) return false;
  }
  qInfo(
      "seed %u: %d actions, %d calculations (%d refused), %d beeps, %d keys and pastes into "
      "the entry box, longest entry %d, About opened %d times",
      seed_, actions_, calculations_, refusedRuns_, fixture_.Beeps(), entryKeys_, longestEntry_,
      aboutOpened_);
  if (AboutWindow* about = AboutWindow::instance()) about->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return true;
}

}  // namespace vantrel::random_use
