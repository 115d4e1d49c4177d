// The browser window around a web view of the test's own: the busy poll and caption, the
// address list and its rules, Enter and list choices, the resize rule, independent windows;
// and the web-site menu item where no browser plugin is installed. How the engine will draw:
// through the shared OpenGL context Qt's hook makes when the browser opens, or, where Qt has no
// working hook, the one Qt makes at start when asked.

#include "accessories/About.h"
#include "accessories/AddressList.h"
#include "accessories/BrowserWindow.h"
#include "accessories/EngineDrawing.h"
#include "accessories/WebView.h"
#include "app/MainWindow.h"
#include "FakeWebView.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QTimer>
#include <QtTest>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::FakePlugin;
using kelvora::test::FakeWebView;

// Apart from the plugin-less and context tests, each window here gets a FakeWebView through
// m_plugin, and a call to its finish stands for a page the engine reached, so no network or engine
// is involved.
class BrowserWindowTest : public QObject {
    Q_OBJECT

private slots:
    void addressListRules_data();
    void addressListRules();

    void beforeAndAtLoad();
    void busyPollShowsWorkingThenTheTitle();
    void reachedPagesGoToTheTopOnce();
    void aDifferentAddressTextIsKeptApart();
    void enterNavigatesToTheTypedAddress_data();
    void enterNavigatesToTheTypedAddress();
    void choosingAnEntryNavigates();
    void rebuildingTheListStartsNoNavigation();
    void resizeRule();
    void windowsAreIndependent();
    void keyboardAndNames();
    void webSiteItemWithoutThePluginTellsTheUser();
    void makersPageIsTheGuideBesideTheProgram();
    void qtStillSharesTheContextThroughItsHook();
    void withoutAWorkingHookQtIsAskedAtStart_data();
    void withoutAWorkingHookQtIsAskedAtStart();

private:
    // The unique_ptr owns the window. view, combo and timer point into it and are valid only while
    // it lives.
    struct Opened {
        std::unique_ptr<BrowserWindow> window;
        FakeWebView* view;
        QComboBox* combo;
        QTimer* timer;
    };
    Opened open(const QString& start = QStringLiteral("http://127.0.0.1/start"));

    // A single fake plugin serves every window; windowsAreIndependent checks that each window
    // still gets a separate view.
    FakePlugin m_plugin;
};

BrowserWindowTest::Opened BrowserWindowTest::open(const QString& start)
{
    Opened o;
    o.window = std::make_unique<BrowserWindow>(m_plugin);
    // The starting address is set before show(), because the first navigation and the start of the
    // poll are checked only after the window is shown.
    o.window->startingAddress = start;
    o.window->show();
    // The static_cast relies on m_plugin being a FakePlugin, whose views are FakeWebViews.
    o.view = static_cast<FakeWebView*>(o.window->webView());
    o.combo = o.window->findChild<QComboBox*>(nameOf(BrowserControl::Address));
    o.timer = o.window->findChild<QTimer*>(nameOf(BrowserControl::BusyPoll));
    return o;
}

void BrowserWindowTest::addressListRules_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("reached");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("start, then reached as such") << "http://a/" << QStringList{"http://a/"} << QStringList{"http://a/"};
    QTest::newRow("newest first") << "http://a/" << QStringList{"http://a/", "http://b/", "http://c/"}
                                  << QStringList{"http://c/", "http://b/", "http://a/"};
    // Traced: a, b and c give [c, b, a]. Reaching a again lifts it to the top, giving [a, c, b]
    // with no second a.
    QTest::newRow("revisit moves to the top")
        << "http://a/" << QStringList{"http://a/", "http://b/", "http://c/", "http://a/"}
        << QStringList{"http://a/", "http://c/", "http://b/"};
    QTest::newRow("same page twice in a row") << "" << QStringList{"http://b/", "http://b/"} << QStringList{"http://b/"};
    QTest::newRow("trailing slash is another text") << "http://a" << QStringList{"http://a/"}
                                                    << QStringList{"http://a/", "http://a"};
    // Comparison is case-sensitive: "X" and "x" are two entries, with the newer one first.
    QTest::newRow("case counts") << "" << QStringList{"http://a/X", "http://a/x"} << QStringList{"http://a/x", "http://a/X"};
}

void BrowserWindowTest::addressListRules()
{
    QFETCH(QString, start);
    QFETCH(QStringList, reached);
    QFETCH(QStringList, expected);
    AddressList list;
    // A row with an empty start skips append, so only the reached addresses fill the list.
    if (!start.isEmpty())
        list.append(start);
    for (const QString& address : reached)
        list.reached(address);
    QCOMPARE(list.entries(), expected);
}

void BrowserWindowTest::beforeAndAtLoad()
{
    BrowserWindow window(m_plugin);
    auto* combo = window.findChild<QComboBox*>(nameOf(BrowserControl::Address));
    QVERIFY(combo);
    QCOMPARE(window.objectName(), QStringLiteral("frmBrowser"));
    QCOMPARE(window.windowTitle(), QString());
    // Before any address is set, the box shows the placeholder text "Combo1".
    QCOMPARE(combo->currentText(), QStringLiteral("Combo1"));
    // 9930 / 15 = 662 and 6870 / 15 = 458.
    QCOMPARE(window.size(), QSize(662, 458));  // 9930 x 6870 twips
    // An unshown window has not started its busy poll.
    QVERIFY(!window.findChild<QTimer*>(nameOf(BrowserControl::BusyPoll))->isActive());

    Opened o = open(QStringLiteral("http://127.0.0.1/start"));
    QCOMPARE(o.window->windowTitle(), QString());  // no caption until a title comes
    QCOMPARE(o.combo->currentText(), QStringLiteral("http://127.0.0.1/start"));
    QCOMPARE(o.window->addressList().entries(), QStringList{"http://127.0.0.1/start"});
    QCOMPARE(o.combo->count(), 1);
    QVERIFY(o.timer->isActive());
    // Once navigation starts, the poll runs every 5 ms.
    QCOMPARE(o.timer->interval(), 5);
    QCOMPARE(o.view->requests, QStringList{"http://127.0.0.1/start"});
    // The combo box sits just below its label, the page below the address bar.
    auto* label = o.window->findChild<QLabel*>(nameOf(BrowserControl::AddressCaption));
    QCOMPARE(o.combo->pos(), QPoint(3, 22));
    QVERIFY(o.combo->y() >= label->geometry().bottom());
    QVERIFY(o.combo->height() >= o.combo->sizeHint().height());
    QVERIFY(o.view->y() > o.combo->geometry().bottom());

    // Without a starting address nothing is asked of the view.
    Opened empty = open(QString());
    QVERIFY(empty.view->requests.isEmpty());
    QVERIFY(!empty.timer->isActive());
    QCOMPARE(empty.combo->count(), 0);
}

void BrowserWindowTest::busyPollShowsWorkingThenTheTitle()
{
    Opened o = open();
    // A screen reader hears the caption the window shows, and what the window is before it has one.
    const auto heard = [&](QAccessible::Text text) {
        return QAccessible::queryAccessibleInterface(o.window.get())->text(text);
    };
    QCOMPARE(o.window->windowTitle(), QString());
    QCOMPARE(heard(QAccessible::Name), QStringLiteral("Web browser"));
    // onBusyPoll is called directly instead of waiting for the timer. The fake view is still busy
    // here, so the caption becomes "Working...".
    o.window->onBusyPoll();
    QCOMPARE(o.window->windowTitle(), QStringLiteral("Working..."));
    QCOMPARE(heard(QAccessible::Name), QStringLiteral("Working..."));
    QVERIFY(o.timer->isActive());

    o.view->busy = false;
    o.view->name = QStringLiteral("Start page");
    o.window->onBusyPoll();
    QCOMPARE(o.window->windowTitle(), QStringLiteral("Start page"));
    QCOMPARE(heard(QAccessible::Name), QStringLiteral("Start page"));
    QCOMPARE(heard(QAccessible::Description), QStringLiteral("Web browser"));
    // Once the view is no longer busy, the page's name becomes the caption and the poll stops.
    QVERIFY(!o.timer->isActive());

    // The page that a navigation reaches names the window too.
    o.view->finish(QStringLiteral("Second page"), QStringLiteral("http://127.0.0.1/second"));
    QCOMPARE(heard(QAccessible::Name), QStringLiteral("Second page"));
}

void BrowserWindowTest::reachedPagesGoToTheTopOnce()
{
    Opened o = open(QStringLiteral("http://127.0.0.1/a"));
    o.view->finish(QStringLiteral("A"), QStringLiteral("http://127.0.0.1/a"));
    QCOMPARE(o.window->windowTitle(), QStringLiteral("A"));
    // The start address is already in the list, so reaching it adds no second entry.
    QCOMPARE(o.window->addressList().entries(), QStringList{"http://127.0.0.1/a"});

    o.view->finish(QStringLiteral("B"), QStringLiteral("http://127.0.0.1/b"));
    o.view->finish(QStringLiteral("A"), QStringLiteral("http://127.0.0.1/a"));
    const QStringList expected{"http://127.0.0.1/a", "http://127.0.0.1/b"};
    QCOMPARE(o.window->addressList().entries(), expected);
    QStringList items;
    for (int i = 0; i < o.combo->count(); ++i)
        items << o.combo->itemText(i);
    QCOMPARE(items, expected);
    // The combo box is rebuilt from the list, with the newest entry current.
    QCOMPARE(o.combo->currentIndex(), 0);
    QCOMPARE(o.combo->currentText(), expected.first());
}

void BrowserWindowTest::aDifferentAddressTextIsKeptApart()
{
    Opened o = open(QStringLiteral("http://127.0.0.1"));
    o.view->finish(QStringLiteral("Home"), QStringLiteral("http://127.0.0.1/"));
    // The engine's address with the slash is kept apart from the typed address without it, and
    // goes on top.
    QCOMPARE(o.window->addressList().entries(), (QStringList{"http://127.0.0.1/", "http://127.0.0.1"}));
    QCOMPARE(o.combo->count(), 2);
}

void BrowserWindowTest::enterNavigatesToTheTypedAddress_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");

    QTest::newRow("Return, an address of the list") << int(Qt::Key_Return) << "http://127.0.0.1/a";
    QTest::newRow("keypad Enter, an address of the list") << int(Qt::Key_Enter) << "http://127.0.0.1/a";
    QTest::newRow("Return, a file page") << int(Qt::Key_Return) << "file:///tmp/page.html";
    QTest::newRow("keypad Enter, a new address") << int(Qt::Key_Enter) << "http://127.0.0.1/new";
    QTest::newRow("Return, a list address in another case") << int(Qt::Key_Return) << "HTTP://127.0.0.1/B";
}

void BrowserWindowTest::enterNavigatesToTheTypedAddress()
{
    QFETCH(int, key);
    QFETCH(QString, typed);

    Opened o = open(QStringLiteral("http://127.0.0.1/a"));
    o.view->finish(QStringLiteral("A"), QStringLiteral("http://127.0.0.1/a"));
    o.view->finish(QStringLiteral("B"), QStringLiteral("http://127.0.0.1/b"));
    // One poll with the view idle stops the timer, so the timer running later shows that Enter
    // restarted it.
    o.window->onBusyPoll();
    QVERIFY(!o.timer->isActive());

    // The keys go where a user's keys go: to the widget that has the focus in the active
    // window, the address box.
    o.window->activateWindow();
    // Waiting until the window is active ensures the key events reach the real focus widget.
    QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // Focus can rest on the combo box or on its line edit.
    QVERIFY(focus == o.combo || focus == o.combo->lineEdit());
    o.combo->lineEdit()->selectAll();
    QTest::keyClicks(focus, typed);
    QCOMPARE(o.combo->currentText(), typed);
    QCOMPARE(o.view->requests.size(), 1);  // typing alone goes nowhere
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(o.view->requests, (QStringList{"http://127.0.0.1/a", typed}));  // exactly once
    QVERIFY(o.timer->isActive());
    // Typing added nothing to the list; reaching the page puts it on top, once.
    QCOMPARE(o.combo->count(), 2);
    o.view->finish(QStringLiteral("T"), typed);
    QCOMPARE(o.window->addressList().entries().first(), typed);
    // finish only reports a reached page and makes no new request.
    QCOMPARE(o.view->requests.size(), 2);
}

void BrowserWindowTest::choosingAnEntryNavigates()
{
    Opened o = open(QStringLiteral("http://127.0.0.1/a"));
    o.view->finish(QStringLiteral("A"), QStringLiteral("http://127.0.0.1/a"));
    o.view->finish(QStringLiteral("B"), QStringLiteral("http://127.0.0.1/b"));
    // Clearing leaves only the navigation caused by choosing an entry.
    o.view->requests.clear();

    // The arrow key chooses the next entry of the list, as a click on it does.
    o.combo->setFocus();
    QTest::keyClick(o.combo, Qt::Key_Down);
    // The list is [b, a] with b current, so Down moves to index 1, a.
    QCOMPARE(o.combo->currentText(), QStringLiteral("http://127.0.0.1/a"));
    QCOMPARE(o.view->requests, QStringList{"http://127.0.0.1/a"});
    QVERIFY(o.timer->isActive());
}

void BrowserWindowTest::rebuildingTheListStartsNoNavigation()
{
    Opened o = open(QStringLiteral("http://127.0.0.1/a"));
    for (int i = 0; i < 5; ++i)
        o.view->finish(QStringLiteral("P"), QStringLiteral("http://127.0.0.1/%1").arg(i));
    // Five reached pages rebuild the combo box five times, yet no rebuild asks for a navigation.
    QCOMPARE(o.view->requests.size(), 1);  // only the starting address
    // Six entries: the start address plus the five pages numbered 0 to 4.
    QCOMPARE(o.combo->count(), 6);
}

void BrowserWindowTest::resizeRule()
{
    Opened o = open();
    auto* bar = o.window->findChild<QWidget*>(nameOf(BrowserControl::AddressBar));
    QWidget* view = o.view;
    const QPoint viewPlace = view->pos();

    o.window->resize(800, 600);
    // 7 pixels is 100 twips: 800 - 7 = 793.
    QCOMPARE(o.combo->width(), 800 - 7);   // inner width less 100 twips
    QCOMPARE(view->width(), 800 - 7);
    // The view fills the height from the bottom of the address bar down to a 7-pixel margin.
    QCOMPARE(view->height(), 600 - (bar->y() + bar->height()) - 7);
    QCOMPARE(view->pos(), viewPlace);

    // Too small for the margins: a size that would fall below nothing stays as it was.
    o.window->resize(5, 30);
    // At 5 x 30, the width would be 5 - 7 = -2, so the combo box and view keep their 793-pixel
    // width.
    QCOMPARE(o.combo->width(), 800 - 7);
    QCOMPARE(view->size(), QSize(800 - 7, 600 - (bar->y() + bar->height()) - 7));
    o.window->resize(300, 30);
    // At 300 x 30, the width 300 - 7 = 293 fits and is applied, while the height would still drop
    // below zero and stays as it was at 600. Each dimension is judged on its own.
    QCOMPARE(view->size(), QSize(300 - 7, 600 - (bar->y() + bar->height()) - 7));
}

void BrowserWindowTest::windowsAreIndependent()
{
    Opened one = open(QStringLiteral("http://127.0.0.1/one"));
    Opened two = open(QStringLiteral("http://127.0.0.1/two"));
    QVERIFY(one.view != two.view);
    one.view->finish(QStringLiteral("One"), QStringLiteral("http://127.0.0.1/one"));
    one.view->finish(QStringLiteral("Other"), QStringLiteral("http://127.0.0.1/other"));
    two.view->finish(QStringLiteral("Two"), QStringLiteral("http://127.0.0.1/two"));
    // Each window has its own list, newest first.
    QCOMPARE(one.window->addressList().entries(), (QStringList{"http://127.0.0.1/other", "http://127.0.0.1/one"}));
    QCOMPARE(two.window->addressList().entries(), QStringList{"http://127.0.0.1/two"});
    QCOMPARE(one.window->windowTitle(), QStringLiteral("Other"));
    QCOMPARE(two.window->windowTitle(), QStringLiteral("Two"));
}

void BrowserWindowTest::keyboardAndNames()
{
    Opened o = open();
    QVERIFY(!o.window->accessibleName().isEmpty());
    QVERIFY(!o.combo->accessibleName().isEmpty());
    QVERIFY(!o.view->accessibleName().isEmpty());
    auto* label = o.window->findChild<QLabel*>(nameOf(BrowserControl::AddressCaption));
    QCOMPARE(label->text(), QStringLiteral("&Address:"));
    // The label's buddy makes its Alt+A mnemonic move focus to the combo box.
    QCOMPARE(label->buddy(), o.combo);  // Alt+A reaches the address
    QVERIFY(label->width() >= label->sizeHint().width());
    QVERIFY(o.window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Closing a browser window deletes it, unlike the information window, which is only hidden.
    QVERIFY(o.window->testAttribute(Qt::WA_DeleteOnClose));
}

void BrowserWindowTest::webSiteItemWithoutThePluginTellsTheUser()
{
    // The test program has no plugin beside it.
    test::TestPlatform env;
    MainWindow main(env.platform());
    QAction* item = main.menuItem(MenuItem::WebSite);
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    item->trigger();
    QCOMPARE(env.dialogs.messages.size(), 1);
    QCOMPARE(env.dialogs.messages[0].title, QStringLiteral("Kelvora"));
    QVERIFY2(env.dialogs.messages[0].text.startsWith(QStringLiteral("The web browser cannot be opened")),
             qPrintable(env.dialogs.messages[0].text));
    const QString guide
        = QStringLiteral("file://") + QCoreApplication::applicationDirPath() + QStringLiteral("/guide/index.html");
    // The message ends with a blank line and the address of the guide as a file address.
    QVERIFY2(env.dialogs.messages[0].text.endsWith(QStringLiteral("\n\nKelvora's web page is ") + guide),
             qPrintable(env.dialogs.messages[0].text));
    QVERIFY(main.findChildren<BrowserWindow*>().isEmpty());
    // The failure leaves no browser window and does not stop the main window's clock.
    QVERIFY(main.isClockRunning());

    // A plugin file that is no plugin is refused the same way (where the engine could run at
    // all: for root only with its sandbox switched off, which the tests may do).
    const test::ScopedEnvironment noSandbox("QTWEBENGINE_DISABLE_SANDBOX", "1");
    env.writeFile(QStringLiteral("kelvora-browser.so"), "not a shared library");
    // A file that is not a shared library is refused without opening a window, with a second
    // message that calls it damaged.
    QVERIFY(!openBrowserWindow(env.platform(), &main, Maker::webPage(), env.path(QStringLiteral("kelvora-browser.so"))));
    QCOMPARE(env.dialogs.messages.size(), 2);
    QVERIFY(env.dialogs.messages[1].text.startsWith(QStringLiteral("The web browser cannot be opened")));
    QVERIFY(env.dialogs.messages[1].text.contains(QStringLiteral("damaged")));
}

void BrowserWindowTest::makersPageIsTheGuideBesideTheProgram()
{
    // The page the web-site item starts at is the user guide beside the program, a page that
    // is there and needs no network: each picture it shows lies beside it.
    const QString guidePath = QCoreApplication::applicationDirPath() + QStringLiteral("/guide/index.html");
    Opened o = open(Maker::webPage());
    QCOMPARE(o.view->requests, QStringList{QStringLiteral("file://") + guidePath});
    QCOMPARE(o.combo->currentText(), QStringLiteral("file://") + guidePath);

    QFile guide(guidePath);
    QVERIFY2(guide.open(QIODevice::ReadOnly), qPrintable(guidePath));
    const QString page = QString::fromUtf8(guide.readAll());
    QVERIFY(page.contains(QStringLiteral("<title>Kelvora user guide</title>")));
    // The guide holds no http or https address, so showing it needs no network.
    QVERIFY(!page.contains(QStringLiteral("http://")) && !page.contains(QStringLiteral("https://")));
    const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    // Each picture path is resolved against the guide's own folder and must be an existing file;
    // at least one must exist.
    for (const QRegularExpressionMatch& match : picture.globalMatch(page)) {
        const QString file = QFileInfo(guidePath).dir().filePath(match.captured(1));
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        ++pictures;
    }
    QVERIFY(pictures > 0);

    // The page loaded, the window shows its title and lists its address, as for any page.
    o.view->finish(QStringLiteral("Kelvora user guide"), QStringLiteral("file://") + guidePath);
    o.window->onBusyPoll();
    QCOMPARE(o.window->windowTitle(), QStringLiteral("Kelvora user guide"));
    // A file page enters the list like any other reached page.
    QCOMPARE(o.window->addressList().entries(), QStringList{QStringLiteral("file://") + guidePath});
}

void BrowserWindowTest::qtStillSharesTheContextThroughItsHook()
{
    // The setter is looked up at run time and is null when Qt GUI does not export the hook.
    const GlobalShareContextSetter setter = globalShareContextSetter();
    QVERIFY2(setter, "Qt GUI no longer exports qt_gl_set_global_share_context(QOpenGLContext*): Kelvora "
                     "now asks Qt for the shared OpenGL context at every start (Qt::AA_ShareOpenGLContexts), "
                     "which loads the OpenGL drivers into every run.");
    QOpenGLContext* before = QOpenGLContext::globalShareContext();
    // The probe must find that the hook works and must leave the global share context as it found
    // it.
    QVERIFY2(makesSharedContext(setter),
             "Qt changed qt_gl_set_global_share_context(): the context it is given is no longer what "
             "QOpenGLContext::globalShareContext() answers with, so Kelvora now asks Qt for the shared "
             "OpenGL context at every start.");
    QCOMPARE(QOpenGLContext::globalShareContext(), before);
}

void BrowserWindowTest::withoutAWorkingHookQtIsAskedAtStart_data()
{
    QTest::addColumn<bool>("hookHere");
    QTest::addColumn<bool>("hookWorks");
    QTest::newRow("Qt's hook") << true << true;
    QTest::newRow("no hook") << false << false;
    QTest::newRow("a hook that keeps nothing") << true << false;
}

void BrowserWindowTest::withoutAWorkingHookQtIsAskedAtStart()
{
    QFETCH(bool, hookHere);
    QFETCH(bool, hookWorks);
    // doesNothing is a hook that is present but keeps no context.
    const GlobalShareContextSetter doesNothing = [](QOpenGLContext*) {};
    // Three rows: no hook at all, Qt's real hook, and the hook that does nothing.
    const GlobalShareContextSetter setter = !hookHere ? nullptr : hookWorks ? globalShareContextSetter() : doesNothing;
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    // Here the application exists already; the program asks before it makes it.
    if (!hookWorks) {
        // When the hook does not work, the attribute is set twice while the application already
        // exists, once by shareContextFromStartWhereNeeded and once by the reset below, and each
        // call draws the same warning.
        for (int i = 0; i < 2; ++i)
            QTest::ignoreMessage(QtWarningMsg, "Attribute Qt::AA_ShareOpenGLContexts must be set before "
                                               "QCoreApplication is created.");
    }

    QCOMPARE(makesSharedContext(setter), hookWorks);
    // shareContextFromStartWhereNeeded returns true exactly when it had to ask Qt at start, which
    // is when the hook does not work.
    QCOMPARE(shareContextFromStartWhereNeeded(setter), !hookWorks);
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts), !hookWorks);
    if (!hookWorks)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    // Neither probing nor setting the attribute leaves a shared context behind in this process.
    QVERIFY(!QOpenGLContext::globalShareContext());
}

// QTEST_MAIN creates the application and runs every private slot in turn; data rows run the same
// slot once per row.
QTEST_MAIN(BrowserWindowTest)
#include "tst_browserwindow.moc"
