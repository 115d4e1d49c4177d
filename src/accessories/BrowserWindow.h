#pragma once

#include "accessories/AddressList.h"
#include "platform/Platform.h"
#include "ui/ToolWindow.h"

#include <string_view>

class QComboBox;
class QLabel;
class QTimer;

namespace kelvora {

class WebView;
class WebViewPlugin;

// The window and its controls, named by what they are; objectName() keeps the documented name.
enum class BrowserControl {
    Window,          // frmBrowser
    AddressBar,      // picAddress: the strip above the page
    AddressCaption,  // lblAddress "&Address:"
    Address,         // cboAddress: the address typed or chosen
    WebView,         // brwWebBrowser: the page
    BusyPoll,        // timTimer: watches the page while it loads
    RedLightNote,    // RedLightNote: under Red Light, that the page keeps its own colours
};

constexpr std::string_view objectName(BrowserControl control)
{
    switch (control) {
    case BrowserControl::Window: return "frmBrowser";
    case BrowserControl::AddressBar: return "picAddress";
    case BrowserControl::AddressCaption: return "lblAddress";
    case BrowserControl::Address: return "cboAddress";
    case BrowserControl::WebView: return "brwWebBrowser";
    case BrowserControl::BusyPoll: return "timTimer";
    case BrowserControl::RedLightNote: return "RedLightNote";
    }
    return {};
}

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
    QString startingAddress;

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

    QWidget* m_addressBar = nullptr;        // BrowserControl::AddressBar
    QLabel* m_addressCaption = nullptr;     // BrowserControl::AddressCaption
    QLabel* m_redLightNote = nullptr;       // BrowserControl::RedLightNote
    QComboBox* m_addressBox = nullptr;      // BrowserControl::Address
    WebView* m_webView = nullptr;
    QWidget* m_view = nullptr;              // BrowserControl::WebView
    QTimer* m_busyPoll = nullptr;           // BrowserControl::BusyPoll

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
