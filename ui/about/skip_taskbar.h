// Keeps a top-level window out of the desktop's task bar.
#pragma once

#include <QtGui/qtguiglobal.h>

class QWidget;

// Whether this build talks to the X server itself: libxcb was found and Qt
// was built with its X11 platform.
#if defined(VANTREL_HAVE_XCB) && QT_CONFIG(xcb)
#define VANTREL_X11_NATIVE 1
#endif

namespace vantrel {

// Asks the window manager not to list the window in the task bar. Call it
// before the window is first shown. On X11 this sets the EWMH state
// _NET_WM_STATE_SKIP_TASKBAR; elsewhere it does nothing.
void keepOutOfTaskbar(QWidget* window);

// Whether the window carries that state on the X server; false on other
// platforms. Lets tests check the window as the window manager sees it.
bool isKeptOutOfTaskbar(const QWidget* window);

}  // namespace vantrel
