#include "platform/WindowHints.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kelvora {

namespace {

xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The native window and the connection, when the window is on an X11 display.
struct X11Window {
    xcb_connection_t* connection = nullptr;
    xcb_window_t id = XCB_WINDOW_NONE;
};

X11Window x11WindowOf(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window)
        return {};
    return {connection, static_cast<xcb_window_t>(window->winId())};
}

// The Motif window manager hints: which functions the window manager offers for the window.
constexpr uint32_t kMwmHintsFunctions = 1u << 0;
constexpr uint32_t kMwmHintsDecorations = 1u << 1;
constexpr uint32_t kMwmFuncResize = 1u << 1;
constexpr uint32_t kMwmFuncMinimize = 1u << 3;
constexpr uint32_t kMwmFuncMaximize = 1u << 4;
constexpr uint32_t kMwmFuncClose = 1u << 5;
constexpr uint32_t kMwmDecorBorder = 1u << 1;
constexpr uint32_t kMwmDecorTitle = 1u << 3;
constexpr uint32_t kMwmDecorMenu = 1u << 4;
constexpr uint32_t kMwmDecorMinimize = 1u << 5;
constexpr uint32_t kMwmDecorMaximize = 1u << 6;

}  // namespace

void askNoTaskbarButton(QWidget* window)
{
    const X11Window x11 = x11WindowOf(window);
    if (!x11.connection)
        return;
    const xcb_atom_t state = internAtom(x11.connection, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip{internAtom(x11.connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         internAtom(x11.connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE)
        return;
    // Added to what the window already asks, once each; Qt keeps them when it maps the window.
    std::vector<xcb_atom_t> atoms;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(x11.connection, 0, x11.id, state, XCB_ATOM_ATOM, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x11.connection, cookie, nullptr), &std::free);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        atoms.assign(values, values + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    }
    for (const xcb_atom_t atom : skip) {
        if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end())
            atoms.push_back(atom);
    }
    xcb_change_property(x11.connection, XCB_PROP_MODE_REPLACE, x11.id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(x11.connection);
}

void askNotMovable(QWidget* window)
{
    const X11Window x11 = x11WindowOf(window);
    if (!x11.connection)
        return;
    const xcb_atom_t hints = internAtom(x11.connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    const Qt::WindowFlags flags = window->windowFlags();
    uint32_t functions = 0;
    uint32_t decorations = kMwmDecorBorder | kMwmDecorTitle;
    if (flags & Qt::WindowCloseButtonHint)
        functions |= kMwmFuncClose;
    if (flags & Qt::WindowSystemMenuHint)
        decorations |= kMwmDecorMenu;
    if (flags & Qt::WindowMinimizeButtonHint) {
        functions |= kMwmFuncMinimize;
        decorations |= kMwmDecorMinimize;
    }
    if (flags & Qt::WindowMaximizeButtonHint) {
        functions |= kMwmFuncMaximize | kMwmFuncResize;
        decorations |= kMwmDecorMaximize;
    }
    // flags, functions, decorations, input mode, status
    const std::array<uint32_t, 5> value{kMwmHintsFunctions | kMwmHintsDecorations, functions, decorations, 0, 0};
    xcb_change_property(x11.connection, XCB_PROP_MODE_REPLACE, x11.id, hints, hints, 32,
                        static_cast<uint32_t>(value.size()), value.data());
    xcb_flush(x11.connection);
}

}  // namespace kelvora
