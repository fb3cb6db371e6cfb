// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
//
// Asks an X11 window to close the way a window manager's close box does, with a
// WM_DELETE_WINDOW message. Xvfb runs no window manager, and xdotool's windowclose destroys
// the window behind the program's back instead of letting it close.
// Usage: fenster-schliessen <window id>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <class T>
using XcbAntwort = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* verbindung, const char* name) {
  const auto anfrage =
      xcb_intern_atom(verbindung, 0, static_cast<uint16_t>(std::strlen(name)), name);
  const XcbAntwort<xcb_intern_atom_reply_t> antwort(
      xcb_intern_atom_reply(verbindung, anfrage, nullptr), &std::free);
  return antwort ? antwort->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: %s <Fenster-ID>\n", argv[0]);
    return 2;
  }
  char* ende = nullptr;
  const unsigned long fenster = std::strtoul(argv[1], &ende, 0);
  if (*ende != '\0' || fenster == 0) {
    std::fprintf(stderr, "keine Fenster-ID: %s\n", argv[1]);
    return 2;
  }

  xcb_connection_t* verbindung = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(verbindung) != 0) {
    std::fprintf(stderr, "keine Verbindung zum X-Server\n");
    xcb_disconnect(verbindung);
    return 1;
  }

  xcb_client_message_event_t nachricht{};
  nachricht.response_type = XCB_CLIENT_MESSAGE;
  nachricht.format = 32;
  nachricht.window = static_cast<xcb_window_t>(fenster);
  nachricht.type = atom(verbindung, "WM_PROTOCOLS");
  nachricht.data.data32[0] = atom(verbindung, "WM_DELETE_WINDOW");
  nachricht.data.data32[1] = XCB_CURRENT_TIME;
  const auto senden =
      xcb_send_event_checked(verbindung, 0, nachricht.window, XCB_EVENT_MASK_NO_EVENT,
                             reinterpret_cast<const char*>(&nachricht));
  const XcbAntwort<xcb_generic_error_t> fehler(xcb_request_check(verbindung, senden), &std::free);
  xcb_disconnect(verbindung);
  if (fehler) {
    std::fprintf(stderr, "X-Fehler %d beim Senden an Fenster 0x%lx\n", fehler->error_code, fenster);
    return 1;
  }
  return 0;
}
