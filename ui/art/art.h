// The application's pictures, compiled into the program as Qt resources:
//   :/vantrel/icon.png    32 x 32, 16 colours, the icon of both windows
//   :/vantrel/banner.png  405 x 74, the main window's banner
//   :/vantrel/logo.png    164 x 197, the About window's logo
#pragma once

namespace vantrel {

// Registers the pictures with Qt's resource system. They live in a static
// library, so the linker would drop them unless this is called once before
// the first picture is loaded; calling it again does no harm.
void initArtResources();

}  // namespace vantrel
