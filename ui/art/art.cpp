#include "ui/art/art.h"

#include <QtCore/QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitArtResourcesGlobal() { Q_INIT_RESOURCE(art); }

namespace vantrel {

// Registers the pictures of art.qrc with Qt's resource system.
void initArtResources() { InitArtResourcesGlobal(); }

// Takes the @2x drawing on dense screens, the picture itself elsewhere.
QPixmap artPixmap(const QString& path, qreal devicePixelRatio) {
  if (devicePixelRatio > 1.0) {
    QString twice = path;
    twice.insert(path.lastIndexOf(u'.'), QStringLiteral("@2x"));
    QPixmap pixmap(twice);
    if (!pixmap.isNull()) {
      pixmap.setDevicePixelRatio(2.0);
      return pixmap;
    }
  }
  return QPixmap(path);
}

}  // namespace vantrel
