#pragma once

#include "accessories/AddressList.h"
#include "platform/Platform.h"
#include "ui/ToolWindow.h"

class QComboBox;
class QLabel;
class QTimer;

namespace kelvora {

class WebView;
class WebViewPlugin;

// frmBrowser: a small web browser, an address bar over a web view. The caption shows the
// page's title, or "Working..." while a page loads; the address combo remembers the pages
// reached, newest first. Each window is independent and is destroyed when closed.
class BrowserWindow final : public ToolWindow {
    Q_OBJECT

public:
    // The window around a view made by plugin; the address to open first is set before the
    // window is shown.
    BrowserWindow(WebViewPlugin& plugin, QWidget* parent = nullptr);
    ~BrowserWindow() override;

    // The address the window opens when it is first shown.
    QString StartingAddress;

    const AddressList& addressList() const { return m_addresses; }
    WebView* webView() const { return m_webView; }

public slots:
    // One tick of the busy poll.
    void onBusyPoll();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onAddressChosen();

private:
    void load();
    void layOut();
    // The caption, in the title bar and for assistive technology.
    void showCaption(const QString& caption);
    void onDownloadComplete();
    void onNavigateComplete();

    QWidget* m_addressBar = nullptr;        // picAddress
    QLabel* m_addressCaption = nullptr;     // lblAddress
    QComboBox* m_addressBox = nullptr;      // cboAddress
    WebView* m_webView = nullptr;           // brwWebBrowser
    QWidget* m_view = nullptr;
    QTimer* m_busyPoll = nullptr;           // timTimer

    bool m_suppressNavigation = false;
    AddressList m_addresses;
    bool m_loaded = false;
};

// Where the web view plugin is looked for: beside the program.
QString browserPluginPath();

// Opens a new browser window on address, with the web view plugin at pluginPath. Where the
// plugin or its engine cannot be had, the user is told in a message box and nothing opens.
BrowserWindow* openBrowserWindow(const Platform& platform, QWidget* parent, const QString& address,
                                 const QString& pluginPath = browserPluginPath());

}  // namespace kelvora
