// Runs a short script of user actions on a window fixture, so that a row of
// a test table can say what the user did in words:
//   "click:SValue4"  a left click on the named control
//   "tab", "backtab" Tab or Shift+Tab from the focused control
//   "space"          Space on the focused control
//   "type:0a1"       typing into the focused control
#pragma once

#include <QStringList>
#include <QTest>

#include "support/window_fixture.h"

namespace vantrel::testing {

inline void RunScript(WindowFixture& fixture, const QString& script) {
  for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
    if (step.startsWith(QLatin1String("click:"))) {
      fixture.Click(step.mid(6).toLatin1().constData());
    } else if (step == QLatin1String("tab")) {
      fixture.Tab();
    } else if (step == QLatin1String("backtab")) {
      fixture.Backtab();
    } else if (step == QLatin1String("space")) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    } else if (step.startsWith(QLatin1String("type:"))) {
      fixture.Type(step.mid(5));
    } else {
      QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
  }
}

}  // namespace vantrel::testing
