// Opening the window and acting on it as the user does.
#include "support/window_fixture.h"

#include <QApplication>
#include <QTest>

#include "engine/calculator.h"
#include "engine/given_values.h"

namespace vantrel::testing {

// The entry fields are set up before Calculate runs, and the results are then read back from
// values, not from the calculator.
QStringList EngineResults(const QString& entry, bool byteEntry, int startBox, bool oneComp) {
  GivenValues values(entry.toStdU16String(), byteEntry, startBox, oneComp);
  Calculator calculator(values);
  if (byteEntry) {
    calculator.SetByteEntryFields();
  } else {
    calculator.SetBitEntryFields();
  }
  calculator.Calculate();
  QStringList texts;
  for (const Text& result : values.results) texts << QString::fromStdU16String(result);
  return texts;
}

// The beep count restarts with each window. Opening again without Close builds the new window
// before the old one is destroyed, and control pointers taken from the old one dangle.
bool WindowFixture::Open() {
  beeper_.beeps = 0;
  window_ = std::make_unique<TopLevel>(beeper_);
  window_->show();
  window_->activateWindow();
  return QTest::qWaitForWindowActive(window_.get());
}

// Leaves window_ null, so the lookups and Window() need another Open first.
void WindowFixture::Close() { window_.reset(); }

// Like the other lookups, gives null when no child has both this name and this type.
QLineEdit* WindowFixture::Entry() { return window_->findChild<QLineEdit*>("TxData"); }

QPushButton* WindowFixture::Calculate() { return window_->findChild<QPushButton*>("Tx"); }

QCheckBox* WindowFixture::Box(const char* name) { return window_->findChild<QCheckBox*>(name); }

QLabel* WindowFixture::Result(const char* name) { return window_->findChild<QLabel*>(name); }

QString WindowFixture::FocusName() const {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus->objectName() : QString();
}

// The key goes to the application's focus widget, which is null while no control has the focus, so
// the window must be active first.
void WindowFixture::Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

void WindowFixture::Backtab() {
  // Qt reports Shift+Tab as Key_Backtab with Shift held, so both are sent.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
}

void WindowFixture::Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void WindowFixture::Click(const char* name) { Click(window_->findChild<QWidget*>(name)); }

void WindowFixture::Type(const QString& keys) {
  QTest::keyClicks(QApplication::focusWidget(), keys);
}

QStringList WindowFixture::Results() {
  QStringList texts;
  // Object names match case-sensitively, so the capital S in the first one matters. The order lets
  // tests compare this list directly with EngineResults.
  for (const char* name : {"CheckSum1", "Checksum2", "Checksum3", "Checksum4"}) {
    texts << Result(name)->text();
  }
  return texts;
}

}  // namespace vantrel::testing
