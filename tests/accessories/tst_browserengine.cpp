// The browser window on the real web engine, loaded through its plugin as the program loads
// it, against pages that the test serves itself on 127.0.0.1. Skipped where the plugin was
// not built. Built twice: with the shared OpenGL context Qt's hook makes when the browser
// opens, and with the one Qt makes at start, as where Qt has no working hook
// (KELVORA_SHARED_CONTEXT_FROM_START).

#include "accessories/BrowserWindow.h"
#include "accessories/EngineDrawing.h"
#include "ProcessMaps.h"
#include "accessories/WebView.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <unistd.h>

using namespace kelvora;
using kelvora::test::nameOf;

namespace {

constexpr int kLoadTimeoutMs = 60000;

// Serves two small pages over HTTP: "/" and "/second".
class PageServer : public QObject {
public:
    PageServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString address(const char* path = "") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }

private:
    static void answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        const QByteArray title = request.startsWith("GET /second ") ? "Second page" : "Kelvora test page";
        const QByteArray body = "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

bool engineLoaded()
{
    return test::mappedInThisProcess("libQt6WebEngineCore");
}

}  // namespace

class BrowserEngineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void administratorIsRefusedBeforeAnythingLoads();
    void pagesThroughThePlugin();

private:
    test::TestPlatform m_env;
};

void BrowserEngineTest::initTestCase()
{
    // Made at start only where asked.
#ifdef KELVORA_SHARED_CONTEXT_FROM_START
    QVERIFY(QOpenGLContext::globalShareContext());
#else
    QVERIFY(!QOpenGLContext::globalShareContext());
#endif
}

void BrowserEngineTest::administratorIsRefusedBeforeAnythingLoads()
{
    if (::geteuid() != 0)
        QSKIP("only the system administrator (root) is refused");
    const QString plugin = QStringLiteral(KELVORA_BROWSER_PLUGIN);
    if (!QFileInfo::exists(plugin))
        QSKIP("the browser plugin was not built");
    // As the program runs for root: the engine's sandbox is not switched off.
    const test::ScopedEnvironment sandbox("QTWEBENGINE_DISABLE_SANDBOX", "0");
    const test::ScopedEnvironment flags("QTWEBENGINE_CHROMIUM_FLAGS", "");

    QVERIFY(!openBrowserWindow(m_env.platform(), nullptr, QStringLiteral("http://127.0.0.1/"), plugin));
    QCOMPARE(m_env.dialogs.messages.size(), 1);
    QVERIFY2(m_env.dialogs.messages[0].text.contains(QStringLiteral("system administrator (root)")),
             qPrintable(m_env.dialogs.messages[0].text));
    // Decided before loading anything: neither the browser part nor the engine came in.
    QVERIFY(!test::mappedInThisProcess("kelvora-browser.so"));
    QVERIFY(!engineLoaded());
    m_env.dialogs.messages.clear();
}

void BrowserEngineTest::pagesThroughThePlugin()
{
    const QString plugin = QStringLiteral(KELVORA_BROWSER_PLUGIN);
    if (!QFileInfo::exists(plugin))
        QSKIP("the browser plugin was not built");
    PageServer server;

    // Nothing of the engine is in the process until the first browser window opens.
    QVERIFY(!engineLoaded());
    BrowserWindow* window = openBrowserWindow(m_env.platform(), nullptr, server.address(), plugin);
    if (!window)
        QSKIP(qPrintable(QStringLiteral("no web engine here: ") + m_env.dialogs.messages.value(0).text));
    std::unique_ptr<BrowserWindow> owner(window);
    QVERIFY(engineLoaded());
    QVERIFY(QOpenGLContext::globalShareContext());

    QStringList captions;
    connect(window, &QWidget::windowTitleChanged, this, [&](const QString& title) { captions << title; });
    auto* combo = window->findChild<QComboBox*>(nameOf(BrowserControl::Address));

    // "Working..." while the page loads, then its title; the address the engine reports has
    // a slash that the starting address lacks, so the list holds both.
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Kelvora test page"), kLoadTimeoutMs);
    QVERIFY2(captions.contains(QStringLiteral("Working...")), qPrintable(captions.join(QLatin1Char('|'))));
    QVERIFY(captions.indexOf(QStringLiteral("Working...")) < captions.lastIndexOf(QStringLiteral("Kelvora test page")));
    QTRY_COMPARE_WITH_TIMEOUT(window->addressList().entries(),
                              (QStringList{server.address("/"), server.address()}), kLoadTimeoutMs);

    // Typed and Enter: the second page, on top of the list.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), server.address("/second"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Second page"), kLoadTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->addressList().entries().value(0), server.address("/second"), kLoadTimeoutMs);

    // Back to the first page from the list: it moves to the top instead of coming twice.
    const int first = combo->findText(server.address("/"));
    QVERIFY(first > 0);
    combo->setCurrentIndex(first);
    emit combo->activated(first);
    QTRY_COMPARE_WITH_TIMEOUT(window->addressList().entries(),
                              (QStringList{server.address("/"), server.address("/second"), server.address()}),
                              kLoadTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Kelvora test page"), kLoadTimeoutMs);

    // A page that cannot be reached: the engine's error page, a caption, and the window
    // goes on working.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString nowhere = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), nowhere);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!window->webView()->isBusy() && window->addressList().entries().value(0) == nowhere,
                             kLoadTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window->windowTitle().isEmpty() && window->windowTitle() != QStringLiteral("Working..."),
                             kLoadTimeoutMs);
    window->webView()->navigate(server.address("/second"));
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Second page"), kLoadTimeoutMs);
}

#ifdef KELVORA_SHARED_CONTEXT_FROM_START
int main(int argc, char* argv[])
{
    // As the program starts where Qt has no hook to make the shared context later.
    if (!shareContextFromStartWhereNeeded(nullptr))
        return 1;
    QApplication app(argc, argv);
    BrowserEngineTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#else
QTEST_MAIN(BrowserEngineTest)
#endif
#include "tst_browserengine.moc"
