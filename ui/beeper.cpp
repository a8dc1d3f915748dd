// The desktop's beep.
#include "ui/beeper.h"

#include <QApplication>

namespace vantrel {

void SystemBeeper::beep() { QApplication::beep(); }

}  // namespace vantrel
