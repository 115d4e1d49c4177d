#include "accessories/BrowserWindow.h"

#include "accessories/About.h"
#include "accessories/EngineDrawing.h"
#include "accessories/WebView.h"
#include "platform/Dialogs.h"
#include "platform/ProgramParts.h"
#include "ui/Layout.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

#include <unistd.h>

namespace kelvora {

namespace {

constexpr int kWidthTwips = 9930;
constexpr int kHeightTwips = 6870;
constexpr int kMarginTwips = 100;
constexpr int kPollMs = 5;

const QString& pluginFileName()
{
    static const QString name = QStringLiteral("kelvora-browser.so");
    return name;
}

bool sandboxSwitchedOff()
{
    return qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0
        || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

// Why the web engine would refuse to run here, decided before anything of it is loaded: it
// does not start inside its sandbox for the system administrator (root), and it would end
// the whole program on the attempt.
QString refusalBeforeLoading()
{
    if (::geteuid() == 0 && !sandboxSwitchedOff())
        return QStringLiteral("the web engine does not run for the system administrator (root). "
                              "Run Kelvora as an ordinary user.");
    return {};
}

WebViewPlugin* loadPlugin(const QString& path, QString& reason)
{
    return qobject_cast<WebViewPlugin*>(
        loadProgramPart(path, KELVORA_WEBVIEW_PLUGIN_IID, [] { prepareSharedContext(); }, reason));
}

}  // namespace

QString browserPluginPath()
{
    return programPartPath(pluginFileName());
}

BrowserWindow* openBrowserWindow(const Platform& platform, QWidget* parent, const QString& address,
                                 const QString& pluginPath)
{
    QString reason = refusalBeforeLoading();
    WebViewPlugin* plugin = reason.isEmpty() ? loadPlugin(pluginPath, reason) : nullptr;
    if (plugin)
        reason = plugin->unavailableReason();
    if (!plugin || !reason.isEmpty()) {
        platform.dialogs->showMessage(
            parent, QStringLiteral("Kelvora"),
            QStringLiteral("The web browser cannot be opened: %1\n\nKelvora's web page is %2")
                .arg(reason, Maker::webPage()));
        return nullptr;
    }
    auto* window = new BrowserWindow(*plugin, parent);
    window->StartingAddress = address;
    window->show();
    return window;
}

BrowserWindow::BrowserWindow(WebViewPlugin& plugin, QWidget* parent)
    : ToolWindow(parent, "frmBrowser", QString(),
                 WindowStyle{.minimizeButton = true,
                             .maximizeButton = true,
                             .lifetime = WindowStyle::Lifetime::DeleteOnClose,
                             .placement = WindowStyle::Placement::System,
                             .taskbarButton = false})
{
    // No caption until the first page tells its title; assistive technology still hears
    // what the window is.
    setAccessibleName(QStringLiteral("Web browser"));
    resize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));

    picAddress = new QWidget(this);
    picAddress->setObjectName(QStringLiteral("picAddress"));
    placeTwips(picAddress, 0, 0, kWidthTwips, 675);

    lblAddress = new QLabel(QStringLiteral("&Address:"), picAddress);
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    placeTwips(lblAddress, 45, 60, 3075, 255);

    cboAddress = new QComboBox(picAddress);
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    cboAddress->setEditable(true);
    // The list is the window's own: typing never adds to it, an entry is never completed
    // into another, and entries that differ only in case stay apart.
    cboAddress->setInsertPolicy(QComboBox::NoInsert);
    cboAddress->setDuplicatesEnabled(true);
    cboAddress->setCompleter(nullptr);
    cboAddress->setEditText(QStringLiteral("Combo1"));
    cboAddress->setAccessibleName(QStringLiteral("Address of the web page"));
    cboAddress->setToolTip(QStringLiteral("Type an address and press Enter, or choose a page visited before"));
    placeTwips(cboAddress, 45, 300, 3795, 315);
    lblAddress->setBuddy(cboAddress);
    connect(cboAddress, &QComboBox::activated, this, &BrowserWindow::onCboAddressClick);
    // The combo box would also pick a list entry by itself when the typed text matches one
    // in another case, and navigate there; Enter navigates to exactly what was typed.
    QObject::disconnect(cboAddress->lineEdit(), SIGNAL(editingFinished()), cboAddress, nullptr);
    // Return or Enter in the address text navigates to exactly what was typed, once. The key
    // reaches the combo box, which has the focus, and the combo box passes it to its text; the
    // text reports it, wherever the key entered.
    connect(cboAddress->lineEdit(), &QLineEdit::returnPressed, this, &BrowserWindow::onCboAddressClick);

    brwWebBrowser = plugin.createView(this);
    m_view = brwWebBrowser->widget();
    m_view->setObjectName(QStringLiteral("brwWebBrowser"));
    m_view->setAccessibleName(QStringLiteral("Web page"));
    placeTwips(m_view, 45, 660, 9840, 6195);
    brwWebBrowser->downloadComplete = [this] { onDownloadComplete(); };
    brwWebBrowser->navigateComplete = [this] { onNavigateComplete(); };

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    timTimer->setInterval(kPollMs);
    connect(timTimer, &QTimer::timeout, this, &BrowserWindow::onTimTimer);

    setFocusProxy(cboAddress);
}

BrowserWindow::~BrowserWindow()
{
    timTimer->stop();
    // The view goes first, while the window it reports to still stands.
    brwWebBrowser->downloadComplete = nullptr;
    brwWebBrowser->navigateComplete = nullptr;
    delete m_view;
}

void BrowserWindow::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
}

void BrowserWindow::load()
{
    layOut();
    // Just below the label, as wide as the window allows; as tall as its font needs.
    const int height = std::max(twipsToPixels(315), cboAddress->sizeHint().height());
    cboAddress->setGeometry(twipsToPixels(50), twipsToPixels(330), cboAddress->width(), height);
    // The address bar holds the combo box; the page starts below it.
    const int barHeight = std::max(twipsToPixels(675), cboAddress->geometry().bottom() + 2);
    picAddress->setGeometry(0, 0, width(), barHeight);
    m_view->move(m_view->x(), std::max(m_view->y(), barHeight));
    layOut();

    if (!StartingAddress.isEmpty()) {
        m_addresses.append(StartingAddress);
        cboAddress->addItem(StartingAddress);
        cboAddress->setEditText(StartingAddress);
        timTimer->start();
        brwWebBrowser->navigate(StartingAddress);
    }
}

void BrowserWindow::resizeEvent(QResizeEvent* event)
{
    ToolWindow::resizeEvent(event);
    layOut();
}

void BrowserWindow::layOut()
{
    if (!picAddress)
        return;
    // Sizes that would fall below nothing are left as they were.
    const int margin = twipsToPixels(kMarginTwips);
    const int barWidth = width();
    const int width = barWidth - margin;
    const int viewHeight = height() - (picAddress->y() + picAddress->height()) - margin;
    picAddress->resize(barWidth, picAddress->height());
    if (width >= 0) {
        cboAddress->resize(width, cboAddress->height());
        m_view->resize(width, m_view->height());
    }
    if (viewHeight >= 0)
        m_view->resize(m_view->width(), viewHeight);
}

void BrowserWindow::onTimTimer()
{
    if (brwWebBrowser->isBusy()) {
        setWindowTitle(QStringLiteral("Working..."));
        return;
    }
    timTimer->stop();
    setWindowTitle(brwWebBrowser->locationName());
}

void BrowserWindow::onCboAddressClick()
{
    if (SuppressNavigation)
        return;
    timTimer->start();
    brwWebBrowser->navigate(cboAddress->currentText());
}

void BrowserWindow::onDownloadComplete()
{
    setWindowTitle(brwWebBrowser->locationName());
}

void BrowserWindow::onNavigateComplete()
{
    setWindowTitle(brwWebBrowser->locationName());
    SuppressNavigation = true;
    m_addresses.reached(brwWebBrowser->locationAddress());
    cboAddress->clear();
    cboAddress->addItems(m_addresses.entries());
    // Choosing the first entry puts the address into the text; no navigation follows.
    cboAddress->setCurrentIndex(0);
    SuppressNavigation = false;
}

}  // namespace kelvora
