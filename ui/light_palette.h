// The light look on dark desktops. The windows' fixed colours (light grey
// faces, blue captions, red and black text) were chosen for light system
// colours; on a desktop whose palette is dark, a window keeps the toolkit's
// light palette instead, and on a light desktop it follows the desktop.
#pragma once

#include <functional>

#include <QObject>
#include <QPalette>

class QWidget;

namespace vantrel {

// Whether a palette is dark: its button face is darker than its button text.
bool isDarkPalette(const QPalette& palette);

// The toolkit's light palette: the style's standard palette, or, should a
// style offer a dark one, the palette Qt derives from a light button face.
QPalette lightPalette();

// Keeps one window light on a dark desktop and lets it follow a light one.
// It acts at once and again whenever the application palette or the
// window's own palette changes; restyle then runs, so that colours copied
// from the palette in force are taken again. The keeper is a child of the
// window and lives as long as it does.
class LightPaletteKeeper : public QObject {
  Q_OBJECT

 public:
  LightPaletteKeeper(QWidget& window, std::function<void()> restyle);

  // Whether the window holds the light palette of its own.
  bool keepsLight() const { return keepsLight_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void apply();

  QWidget& window_;
  std::function<void()> restyle_;
  bool keepsLight_ = false;
  bool applying_ = false;
};

}  // namespace vantrel
