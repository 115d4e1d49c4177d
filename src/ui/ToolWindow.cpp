#include "ui/ToolWindow.h"

#include "platform/WindowHints.h"
#include "ui/Layout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QTimer>

#include <mutex>

namespace kelvora {

namespace {

// Without a factory of its own a plain top-level QWidget is offered to screen readers as a
// nameless "filler"; a tool window is a dialog named by its caption.
QAccessibleInterface* toolWindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(ToolWindow::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

Qt::WindowFlags flagsFor(const WindowStyle& style)
{
    // A window without a taskbar button is a utility window of the main window.
    Qt::WindowFlags flags = (style.taskbarButton ? Qt::Window : Qt::Tool) | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint;
    if (style.controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style.minimizeButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style.maximizeButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

}  // namespace

ToolWindow::ToolWindow(QWidget* parent, const char* objectName, const QString& title,
                       const WindowStyle& style)
    : QWidget(parent, flagsFor(style))
    , m_style(style)
{
    static std::once_flag factoryInstalled;
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(toolWindowAccessible); });

    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(title);
    setAccessibleName(title);
    setAttribute(Qt::WA_DeleteOnClose, style.lifetime == WindowStyle::Lifetime::DeleteOnClose);
    setFont(arialFont(8.25));
}

void ToolWindow::setClientSizeTwips(int width, int height)
{
    setFixedSize(twipsToPixels(width), twipsToPixels(height));
}

void ToolWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The native window exists now and is not mapped yet.
    askWindowManager();
    if (m_placed)
        return;
    m_placed = true;
    if (m_style.placement == WindowStyle::Placement::CentreScreen) {
        centreOnScreen(this);
    } else {
        // Where the desktop puts the window is known when it moves it there, just after it is
        // shown; a place partly off the screen is corrected once. Later moves are the user's.
        m_desktopPlacing = true;
        QTimer::singleShot(kDesktopPlacingMs, this, [this] { m_desktopPlacing = false; });
    }
}

bool ToolWindow::event(QEvent* event)
{
    // A window whose native window is made anew (a web view asks for a different kind of
    // surface) asks the window manager again.
    if (event->type() == QEvent::WinIdChange && testAttribute(Qt::WA_WState_Created))
        askWindowManager();
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Move && m_desktopPlacing && isVisible()) {
        m_desktopPlacing = false;
        keepOnScreen(this);
    }
    return handled;
}

void ToolWindow::keyPressEvent(QKeyEvent* event)
{
    if (m_style.closesOnEscape && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ToolWindow::askWindowManager()
{
    if (!m_style.taskbarButton)
        askNoTaskbarButton(this);
    if (!m_style.movable)
        askNotMovable(this);
}

}  // namespace kelvora
