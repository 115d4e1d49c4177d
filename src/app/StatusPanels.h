#pragma once

#include "ui/MainWindowNames.h"

#include <QColor>
#include <QStatusBar>

#include <array>

class QLabel;

namespace kelvora {

// StatusBar1: the five numbered panels of the main window's status line, each as wide as its
// documented width or its widest text, whichever is more, and to their right the clock's
// synchronisation. A click on a numbered panel is reported.
class StatusPanels final : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusPanels(QWidget* parent = nullptr);

    QLabel* panel(Panel which) const { return m_panels[static_cast<size_t>(panelNumber(which) - 1)]; }
    void setText(Panel which, const QString& text);

    // The sixth panel: how far the system clock can be trusted, drawn in the face's colours
    // (background and frame captions), its text in a warning colour when it cannot be trusted.
    QLabel* syncPanel() const { return m_syncPanel; }
    void showSync(const QString& text, const QString& toolTip, bool warning);
    void setSyncColors(const QColor& background, const QColor& text);
    // The width of the row of panels, which the window makes room for.
    int rowWidth() const;

signals:
    void panelClicked(kelvora::Panel panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_row = nullptr;
    std::array<QLabel*, kPanelCount> m_panels{};
    QLabel* m_syncPanel = nullptr;
    QColor m_syncBackground;
    QColor m_syncText;
    bool m_syncWarning = false;
};

}  // namespace kelvora
