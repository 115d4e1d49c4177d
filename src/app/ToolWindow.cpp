/*
 * Centres the window on its screen at its first showing, never again.
 */
#include "app/ToolWindow.h"

#include "app/Layout.h"

namespace kelvora {

void ToolWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    centreOnScreen(this);
}

}  // namespace kelvora
