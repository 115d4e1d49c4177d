#pragma once

#include "ui/MainWindowNames.h"

#include <QColor>
#include <QLabel>
#include <QStatusBar>

#include <array>

namespace kelvora {

// The clock's synchronisation panel. It is announced by its caption and its text together
// ("Clock synchronisation: NOT SYNCED") and described by its tool tip. While it offers an
// action (the computer's time zone, when the zone in force disagrees with the system clock)
// it takes the focus from Tab, and a click, Enter, Space or a screen reader's press action
// asks for it; otherwise it is text alone.
class SyncPanel final : public QLabel {
    Q_OBJECT

public:
    static constexpr const char* kCaption = "Clock synchronisation";

    explicit SyncPanel(QWidget* parent = nullptr);

    void showState(const QString& text, const QString& description, bool offersAction);
    bool offersAction() const { return m_offersAction; }
    // What a press does: emits activated() while the panel offers its action.
    void press();

signals:
    void activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_offersAction = false;
};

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
    // (background and frame captions), its text in a warning colour when it cannot be trusted,
    // or that the zone in force disagrees with the system clock, when it offers the
    // computer's time zone (syncPanelActivated).
    SyncPanel* syncPanel() const { return m_syncPanel; }
    void showSync(const QString& text, const QString& toolTip, bool warning, bool offersComputerZone = false);
    void setSyncColors(const QColor& background, const QColor& text);
    // The width of the row of panels, which the window makes room for.
    int rowWidth() const;

signals:
    void panelClicked(kelvora::Panel panel);
    // The synchronisation panel was pressed while it offers the computer's time zone.
    void syncPanelActivated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_row = nullptr;
    std::array<QLabel*, kPanelCount> m_panels{};
    SyncPanel* m_syncPanel = nullptr;
    QColor m_syncBackground;
    QColor m_syncText;
    bool m_syncWarning = false;
};

}  // namespace kelvora
