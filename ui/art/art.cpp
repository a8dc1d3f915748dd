#include "ui/art/art.h"

#include <QtCore/QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitArtResourcesGlobal() { Q_INIT_RESOURCE(art); }

namespace vantrel {

// Registers the pictures of art.qrc with Qt's resource system.
void initArtResources() { InitArtResourcesGlobal(); }

}  // namespace vantrel
