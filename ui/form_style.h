// Fonts and colours of the main window's controls: the part of the design
// that a form file cannot hold (fractional point sizes, system colours).
#pragma once

class QWidget;

namespace vantrel {

// Gives the window and its controls their fonts and colours, the system
// colours taken from the window's palette. Call after the form has been set
// up, and again whenever that palette changes.
void applyTopLevelStyle(QWidget& window);

}  // namespace vantrel
