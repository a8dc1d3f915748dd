// Focus reporting of the option boxes.
#include "ui/option_box.h"

#include <QFocusEvent>

namespace vantrel {

OptionBox::OptionBox(QWidget* parent) : QCheckBox(parent) {}

bool OptionBox::isUserFocusReason(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::MouseFocusReason;
}

// The press that gives a box the focus arrives here before the release that
// toggles it, so the handler always runs ahead of the toggle.
void OptionBox::focusInEvent(QFocusEvent* event) {
  QCheckBox::focusInEvent(event);
  if (isUserFocusReason(event->reason())) emit gotFocus();
}

}  // namespace vantrel
