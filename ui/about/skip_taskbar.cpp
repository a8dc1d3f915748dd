#include "ui/about/skip_taskbar.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef VANTREL_X11_NATIVE
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#endif

namespace vantrel {

#ifdef VANTREL_X11_NATIVE
namespace {

// The X connection of the running application, or nullptr when Qt runs on
// another platform (offscreen, Wayland).
xcb_connection_t* xConnection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Looks up an atom by name; XCB_ATOM_NONE on failure.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
  auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The atoms of the window's _NET_WM_STATE property.
std::vector<xcb_atom_t> windowStates(xcb_connection_t* c, xcb_window_t w, xcb_atom_t state) {
  auto cookie = xcb_get_property(c, 0, w, state, XCB_ATOM_ATOM, 0, 64);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(c, cookie, nullptr), &std::free);
  std::vector<xcb_atom_t> atoms;
  if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    atoms.assign(first, first + xcb_get_property_value_length(reply.get()) / 4);
  }
  return atoms;
}

}  // namespace
#endif

// Writes _NET_WM_STATE_SKIP_TASKBAR into the window's state before it is
// mapped. Qt merges its own states into the property when it maps the
// window, so the entry survives the first show.
void keepOutOfTaskbar(QWidget* window) {
#ifdef VANTREL_X11_NATIVE
  xcb_connection_t* c = xConnection();
  if (!c) return;
  const auto w = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
  const xcb_atom_t skip = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
  if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
  std::vector<xcb_atom_t> atoms = windowStates(c, w, state);
  for (xcb_atom_t a : atoms)
    if (a == skip) return;
  atoms.push_back(skip);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(atoms.size()), atoms.data());
  xcb_flush(c);
#else
  (void)window;
#endif
}

// Reads the window's _NET_WM_STATE back from the X server.
bool isKeptOutOfTaskbar(const QWidget* window) {
#ifdef VANTREL_X11_NATIVE
  xcb_connection_t* c = xConnection();
  if (!c || !window->internalWinId()) return false;
  const auto w = static_cast<xcb_window_t>(window->internalWinId());
  const xcb_atom_t skip = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
  for (xcb_atom_t a : windowStates(c, w, internAtom(c, "_NET_WM_STATE")))
    if (a == skip) return true;
  return false;
#else
  (void)window;
  return false;
#endif
}

}  // namespace vantrel
