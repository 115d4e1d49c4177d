#include "accessories/BrowserWindow.h"

#include "accessories/About.h"
#include "accessories/EngineDrawing.h"
#include "accessories/WebView.h"
#include "platform/Dialogs.h"
#include "platform/ProgramParts.h"
#include "ui/Layout.h"
#include "ui/RedLight.h"
#include "ui/Text.h"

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
    window->startingAddress = address;
    window->show();
    return window;
}

BrowserWindow::BrowserWindow(WebViewPlugin& plugin, QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(BrowserControl::Window).data(), QString(),
                 WindowStyle{.minimizeButton = true,
                             .maximizeButton = true,
                             .lifetime = WindowStyle::Lifetime::DeleteOnClose,
                             .placement = WindowStyle::Placement::System,
                             .taskbarButton = false})
{
    // No caption until the first page tells its title; assistive technology still hears
    // what the window is.
    setAccessibleDescription(QStringLiteral("Web browser"));
    showCaption(QString());
    resize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));

    m_addressBar = new QWidget(this);
    m_addressBar->setObjectName(nameOf(BrowserControl::AddressBar));
    placeTwips(m_addressBar, 0, 0, kWidthTwips, 675);

    m_addressCaption = new QLabel(QStringLiteral("&Address:"), m_addressBar);
    m_addressCaption->setObjectName(nameOf(BrowserControl::AddressCaption));
    placeTwips(m_addressCaption, 45, 60, 3075, 255);

    m_addressBox = new QComboBox(m_addressBar);
    m_addressBox->setObjectName(nameOf(BrowserControl::Address));
    m_addressBox->setEditable(true);
    // The list is the window's own: typing never adds to it, an entry is never completed
    // into another, and entries that differ only in case stay apart.
    m_addressBox->setInsertPolicy(QComboBox::NoInsert);
    m_addressBox->setDuplicatesEnabled(true);
    m_addressBox->setCompleter(nullptr);
    m_addressBox->setEditText(QStringLiteral("Combo1"));
    m_addressBox->setAccessibleName(QStringLiteral("Address of the web page"));
    m_addressBox->setToolTip(QStringLiteral("Type an address and press Enter, or choose a page visited before"));
    placeTwips(m_addressBox, 45, 300, 3795, 315);
    m_addressCaption->setBuddy(m_addressBox);
    connect(m_addressBox, &QComboBox::activated, this, &BrowserWindow::onAddressChosen);
    // The combo box would also pick a list entry by itself when the typed text matches one
    // in another case, and navigate there; Enter navigates to exactly what was typed.
    QObject::disconnect(m_addressBox->lineEdit(), SIGNAL(editingFinished()), m_addressBox, nullptr);
    // Return or Enter in the address text navigates to exactly what was typed, once. The key
    // reaches the combo box, which has the focus, and the combo box passes it to its text; the
    // text reports it, wherever the key entered.
    connect(m_addressBox->lineEdit(), &QLineEdit::returnPressed, this, &BrowserWindow::onAddressChosen);

    m_webView = plugin.createView(this);
    m_view = m_webView->widget();
    m_view->setObjectName(nameOf(BrowserControl::WebView));
    m_view->setAccessibleName(QStringLiteral("Web page"));
    placeTwips(m_view, 45, 660, 9840, 6195);
    m_webView->downloadComplete = [this] { onDownloadComplete(); };
    m_webView->navigateComplete = [this] { onNavigateComplete(); };

    // Red Light reaches the window's own controls; the page draws itself, in its own colours,
    // and the window says so while Red Light is on.
    setProperty(RedLight::kChildrenOnlyProperty, true);
    m_view->setProperty(RedLight::kOutOfReachProperty, true);
    m_redLightNote = new QLabel(QStringLiteral("Red Light cannot reach the web page's own colours."), m_addressBar);
    m_redLightNote->setObjectName(nameOf(BrowserControl::RedLightNote));
    m_redLightNote->move(twipsToPixels(3200), twipsToPixels(60));
    m_redLightNote->resize(m_redLightNote->sizeHint());
    m_redLightNote->hide();
    if (const RedLight* redLight = RedLight::current()) {
        m_redLightNote->setVisible(redLight->isOn());
        connect(redLight, &RedLight::changed, this,
                [this](const clock::RedLightSetting& setting) { m_redLightNote->setVisible(setting.on); });
    }

    m_busyPoll = new QTimer(this);
    m_busyPoll->setObjectName(nameOf(BrowserControl::BusyPoll));
    m_busyPoll->setInterval(kPollMs);
    connect(m_busyPoll, &QTimer::timeout, this, &BrowserWindow::onBusyPoll);

    setFocusProxy(m_addressBox);
}

BrowserWindow::~BrowserWindow()
{
    m_busyPoll->stop();
    // The view goes first, while the window it reports to still stands.
    m_webView->downloadComplete = nullptr;
    m_webView->navigateComplete = nullptr;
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
    const int height = std::max(twipsToPixels(315), m_addressBox->sizeHint().height());
    m_addressBox->setGeometry(twipsToPixels(50), twipsToPixels(330), m_addressBox->width(), height);
    // The address bar holds the combo box; the page starts below it.
    const int barHeight = std::max(twipsToPixels(675), m_addressBox->geometry().bottom() + 2);
    m_addressBar->setGeometry(0, 0, width(), barHeight);
    m_view->move(m_view->x(), std::max(m_view->y(), barHeight));
    layOut();

    if (!startingAddress.isEmpty()) {
        m_addresses.append(startingAddress);
        m_addressBox->addItem(startingAddress);
        m_addressBox->setEditText(startingAddress);
        m_busyPoll->start();
        m_webView->navigate(startingAddress);
    }
}

void BrowserWindow::resizeEvent(QResizeEvent* event)
{
    ToolWindow::resizeEvent(event);
    layOut();
}

void BrowserWindow::layOut()
{
    if (!m_addressBar)
        return;
    // Sizes that would fall below nothing are left as they were.
    const int margin = twipsToPixels(kMarginTwips);
    const int barWidth = width();
    const int width = barWidth - margin;
    const int viewHeight = height() - (m_addressBar->y() + m_addressBar->height()) - margin;
    m_addressBar->resize(barWidth, m_addressBar->height());
    if (width >= 0) {
        m_addressBox->resize(width, m_addressBox->height());
        m_view->resize(width, m_view->height());
    }
    if (viewHeight >= 0)
        m_view->resize(m_view->width(), viewHeight);
}

void BrowserWindow::onBusyPoll()
{
    if (m_webView->isBusy()) {
        showCaption(QStringLiteral("Working..."));
        return;
    }
    m_busyPoll->stop();
    showCaption(m_webView->locationName());
}

void BrowserWindow::showCaption(const QString& caption)
{
    setWindowTitle(caption);
    // Assistive technology hears the caption as the window's name, as it is drawn (the busy
    // poll tells "Working..." every 5 ms: announced once); a window without one is named by
    // what it is.
    const QString name = caption.isEmpty() ? QStringLiteral("Web browser") : caption;
    if (name != accessibleName())
        setAccessibleName(name);
}

void BrowserWindow::onAddressChosen()
{
    if (m_suppressNavigation)
        return;
    m_busyPoll->start();
    m_webView->navigate(m_addressBox->currentText());
}

void BrowserWindow::onDownloadComplete()
{
    showCaption(m_webView->locationName());
}

void BrowserWindow::onNavigateComplete()
{
    showCaption(m_webView->locationName());
    m_suppressNavigation = true;
    m_addresses.reached(m_webView->locationAddress());
    m_addressBox->clear();
    m_addressBox->addItems(m_addresses.entries());
    // Choosing the first entry puts the address into the text; no navigation follows.
    m_addressBox->setCurrentIndex(0);
    m_suppressNavigation = false;
}

}  // namespace kelvora
