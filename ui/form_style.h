// Fonts and colours of the main window's controls: the part of the design
// that a form file cannot hold (fractional point sizes, system colours).
#pragma once

class QWidget;

namespace vantrel {

// Gives the window and its controls their fonts and colours. Call once,
// after the form has been set up.
void applyTopLevelStyle(QWidget& window);

}  // namespace vantrel
