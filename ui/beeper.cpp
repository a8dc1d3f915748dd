// The desktop's beep.
#include "ui/beeper.h"

#include <QApplication>

namespace vantrel {

void SystemBeeper::Beep() { QApplication::beep(); }

}  // namespace vantrel
