#pragma once

#include <QString>
#include <QWidget>

namespace kelvora {

// How a tool window looks and lives, as its layout table describes it.
struct WindowStyle {
    // A fixed border always; the control box (the title bar's menu and close button) may be
    // left out, in which case the window closes only by a control of its own.
    bool controlBox = true;
    bool minimizeButton = false;
    bool maximizeButton = false;

    // Destroyed on close and built afresh on the next opening, or hidden with its state kept
    // until the program ends.
    enum class Lifetime { DeleteOnClose, HideOnClose };
    Lifetime lifetime = Lifetime::DeleteOnClose;

    // In the middle of the screen the first time it is shown, or where the window manager
    // puts it, moved onto the screen where that leaves part of it off.
    enum class Placement { CentreScreen, System };
    Placement placement = Placement::CentreScreen;

    // Whether the user may move the window, and whether it has a button in the taskbar.
    bool movable = true;
    bool taskbarButton = true;

    // Whether Escape closes the window as its close button does: for windows that hold no
    // running count and nothing the user typed.
    bool closesOnEscape = false;
};

// A window opened from the main window's menus: a top-level window of its own with its
// documented objectName and caption. It sets its title-bar buttons and lifetime from its
// style, places itself when first shown, closes on Escape where its style says so, and is
// announced to assistive technology as a dialog with its caption as name.
class ToolWindow : public QWidget {
    Q_OBJECT

public:
    ToolWindow(QWidget* parent, const char* objectName, const QString& title, const WindowStyle& style);

    const WindowStyle& windowStyle() const { return m_style; }

    // Fixes the size of the window's inner area, in twips.
    void setClientSizeTwips(int width, int height);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Escape reaches the window when the focused control has no use for it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the window's style asks of the window manager beyond the window flags.
    void askWindowManager();

    // How long after showing a window the desktop's placement of it is awaited.
    static constexpr int kDesktopPlacingMs = 1000;

    WindowStyle m_style;
    bool m_placed = false;
    bool m_desktopPlacing = false;  // the next move is the desktop's placement
};

}  // namespace kelvora
