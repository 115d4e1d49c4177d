#include "platform/DisplayServer.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace kelvora {

void waitForDisplayServer()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // The smallest request with a reply: sending it flushes what Qt has queued, and the reply
    // comes once the server has handled everything before it.
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
}

bool desktopDecidesPlacement()
{
    // "wayland", and its variants "wayland-egl" and "wayland-brcm".
    return qGuiApp && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace kelvora
