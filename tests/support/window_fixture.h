// A main window opened for one test, with a beeper that counts, and the
// keyboard and mouse actions the tests perform on it.
#pragma once

#include <memory>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/counting_beeper.h"
#include "ui/top_level.h"

namespace vantrel::testing {

// The four result texts the engine gives for an entry and settings, run
// without any window: startBox 1-3 ticks one start value box, 0 none.
QStringList EngineResults(const QString& entry, bool byteEntry, int startBox, bool oneComp);

class WindowFixture {
 public:
  // Creates, shows and activates a fresh window; false if it never became
  // active.
  bool Open();
  void Close();

  TopLevel& Window() { return *window_; }
  int Beeps() const { return beeper_.beeps; }

  QLineEdit* Entry();
  QPushButton* Calculate();
  QCheckBox* Box(const char* name);
  QLabel* Result(const char* name);

  // Name of the control that has the focus, or "" when none has it.
  QString FocusName() const;

  // Tab or Shift+Tab from the control that has the focus.
  void Tab();
  void Backtab();
  // A left click in the middle of a control: press, then release.
  void Click(QWidget* widget);
  void Click(const char* name);
  // Typing into the control that has the focus.
  void Type(const QString& keys);

  // The four result captions, CheckSum1 to Checksum4.
  QStringList Results();

 private:
  CountingBeeper beeper_;
  std::unique_ptr<TopLevel> window_;
};

}  // namespace vantrel::testing
