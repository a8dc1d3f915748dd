// Chooses between the desktop's palette and the light one, and follows
// palette changes.
#include "ui/light_palette.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>

namespace vantrel {
namespace {

// Lightness of a colour by the Rec. 709 weights of its channels: enough to
// tell which of two colours is the darker.
double luminance(const QColor& colour) {
  return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
}

// The face Qt's light palettes are derived from (Fusion's window grey).
const QColor kLightButtonFace(239, 239, 239);

}  // namespace

// Compares the two colours by lightness; equal colours do not count as dark.
bool isDarkPalette(const QPalette& palette) {
  return luminance(palette.color(QPalette::Active, QPalette::Button)) <
         luminance(palette.color(QPalette::Active, QPalette::ButtonText));
}

// Fusion's standard palette is light; a style whose own is dark gets Qt's
// palette for a light grey face instead.
QPalette lightPalette() {
  const QPalette standard = QApplication::style()->standardPalette();
  return isDarkPalette(standard) ? QPalette(kLightButtonFace) : standard;
}

LightPaletteKeeper::LightPaletteKeeper(QWidget& window, std::function<void()> restyle)
    : QObject(&window), window_(window), restyle_(std::move(restyle)) {
  window_.installEventFilter(this);
  apply();
}

// The application palette changes when the desktop's scheme changes (or a
// program sets it); the window's own palette changes when anyone sets it.
bool LightPaletteKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && !applying_ &&
      (event->type() == QEvent::ApplicationPaletteChange ||
       event->type() == QEvent::PaletteChange)) {
    apply();
  }
  return QObject::eventFilter(watched, event);
}

// A dark desktop: the light palette, whole, as the window's own. A light
// one: no palette of the window's own, so every colour is the desktop's.
// The restyle sets the fixed colours again over either.
void LightPaletteKeeper::apply() {
  applying_ = true;
  keepsLight_ = isDarkPalette(QApplication::palette());
  window_.setPalette(keepsLight_ ? lightPalette() : QPalette());
  if (restyle_) restyle_();
  applying_ = false;
}

}  // namespace vantrel
