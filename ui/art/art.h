// The application's pictures, compiled into the program as Qt resources:
//   :/vantrel/icon.png    32 x 32, 16 colours, the icon of both windows
//   :/vantrel/banner.png  405 x 74, the main window's banner
//   :/vantrel/logo.png    164 x 197, the About window's logo
// The banner and the logo also come drawn at twice the size (banner@2x.png,
// logo@2x.png), which Qt loads instead on screens scaled by more than 1.
#pragma once

#include <QPixmap>
#include <QString>

namespace vantrel {

// Registers the pictures with Qt's resource system. They live in a static
// library, so the linker would drop them unless this is called once before
// the first picture is loaded; calling it again does no harm.
void initArtResources();

// The picture at path (":/vantrel/banner.png") as drawn for a screen of
// the given device pixel ratio: above 1, the drawing at twice the size
// (banner@2x.png), with its pixel ratio set to 2; otherwise the picture
// itself. Shown stretched, either stays sharp.
QPixmap artPixmap(const QString& path, qreal devicePixelRatio);

}  // namespace vantrel
