// The event log: one capture from the click to the record on disk, and opening the log window
// on large logs, with the memory that opening takes.

#include "app/MainWindow.h"
#include "eventlog/EventCapture.h"
#include "stores/EventLogFile.h"
#include "formats/EventLogRecord.h"
#include "eventlog/EventLogWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <malloc.h>

#include <map>
#include <memory>

using namespace kelvora;
using kelvora::test::nameOf;

namespace {

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
qint64 statusKb(const char* field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Starts a new peak: the kernel's high-water mark of the resident set drops to the current size.
void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

QByteArray logOf(int records)
{
    QByteArray bytes("\"\"\r\n");
    bytes.reserve(qsizetype(records) * 240);
    for (int i = 0; i < records; ++i) {
        const EventTexts texts{QStringLiteral("2002/10/20"), QStringLiteral("22:%1:%2").arg(i / 60 % 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                               QStringLiteral("22.2508 hours"), QStringLiteral("2002/10/21 UTC"),
                               QStringLiteral("02:15:03  UTC"), QStringLiteral("02.2508 hours"),
                               QStringLiteral("JD 2452568.59378472"), QStringLiteral("04h 12m 30s  GST"),
                               QStringLiteral("22h 52m 30s  LST")};
        bytes += quotedItem(eventRecord(texts));
    }
    return bytes;
}

struct Settings {
    explicit Settings(test::TestPlatform& env)
    {
        env.writeFile(QStringLiteral("Zone"), " 2 \r\n");
        env.writeFile(QStringLiteral("Userlongitude"), "W080.00\r\n");
    }
};

}  // namespace

class EventLogBenchmark : public QObject {
    Q_OBJECT

private slots:
    void capture();
    void readLog();
    // The memory first, while the heap holds nothing of the other runs.
    void openLogWindowMemory_data();
    void openLogWindowMemory();
    void openLogWindow_data();
    void openLogWindow();
};

void EventLogBenchmark::capture()
{
    test::TestPlatform env;
    Settings settings(env);
    MainWindow window(env.platform());
    window.tick();
    auto* button = window.findChild<QPushButton*>(nameOf(MainWindowPart::CaptureButton));
    qint64 captures = 0;
    QBENCHMARK {
        button->click();
        ++captures;
    }
    const qint64 itemSize = quotedItem(eventRecord(shownEventTexts(window.face()))).size();
    QCOMPARE(QFileInfo(env.path(QStringLiteral("EventLog"))).size(), captures * itemSize);
}

void EventLogBenchmark::readLog()
{
    test::TestPlatform env;
    const QByteArray bytes = logOf(100000);
    env.writeFile(QStringLiteral("EventLog"), bytes);
    const EventLogFile log(env.dir.path());
    qsizetype total = 0;
    QBENCHMARK {
        total = 0;
        log.read([&](QByteArrayView text) { total += text.size(); });
    }
    QCOMPARE(total, kelvora::joinItems(bytes).size());
}

void EventLogBenchmark::openLogWindow_data()
{
    QTest::addColumn<int>("records");
    QTest::newRow("10,000 records") << 10000;
    QTest::newRow("100,000 records") << 100000;
}

// A main window over a program directory whose log holds a number of records.
struct LogBench {
    explicit LogBench(int records)
        : settings(env)
        , bytes(logOf(records))
    {
        env.writeFile(QStringLiteral("EventLog"), bytes);
        window = std::make_unique<MainWindow>(env.platform());
        window->show();
        view = window->findChild<QAction*>(nameOf(MenuItem::ViewEventLog));
    }

    // View Event Log, up to the first paint of the window.
    QWidget* open()
    {
        view->trigger();
        QCoreApplication::processEvents();
        return window->findChild<QWidget*>(nameOf(EventLogControl::Window));
    }

    void close(QWidget* form)
    {
        QTest::mouseClick(form->findChild<QPushButton*>(nameOf(EventLogControl::CloseLog)), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    test::TestPlatform env;
    Settings settings;
    QByteArray bytes;
    std::unique_ptr<MainWindow> window;
    QAction* view = nullptr;
};

void EventLogBenchmark::openLogWindow()
{
    QFETCH(int, records);
    static std::map<int, std::unique_ptr<LogBench>> benches;  // made once per row, not per run
    std::unique_ptr<LogBench>& bench = benches[records];
    if (!bench)
        bench = std::make_unique<LogBench>(records);

    QWidget* form = nullptr;
    QBENCHMARK {
        if (form)
            bench->close(form);
        form = bench->open();
    }
    QVERIFY(form);
    // Every character is there, each CR LF as one line end.
    const QByteArray joined = kelvora::joinItems(bench->bytes);
    QCOMPARE(form->findChild<QPlainTextEdit*>(nameOf(EventLogControl::LogText))->document()->characterCount(),
             joined.size() - joined.count("\r\n") + 1);
    bench->close(form);
}

void EventLogBenchmark::openLogWindowMemory_data()
{
    openLogWindow_data();
}

void EventLogBenchmark::openLogWindowMemory()
{
    // How far one opening raises the resident memory, the file not counted (it is read in
    // pieces): the kernel's high-water mark is reset just before.
    QFETCH(int, records);
    LogBench bench(records);
    bench.close(bench.open());  // fonts and the like, loaded once
    malloc_trim(0);
    const qint64 before = statusKb("VmRSS");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    QWidget* form = bench.open();
    const qint64 openMs = timer.elapsed();
    const qint64 peak = statusKb("VmHWM");
    const qint64 after = statusKb("VmRSS");
    QVERIFY(form);
    bench.close(form);
    qDebug("%d records, file %lld KB: opened in %lld ms; resident %lld KB before, peak %lld KB "
           "(+%lld KB, %.2f x the file), %lld KB with the window open",
           records, qint64(bench.bytes.size()) / 1024, openMs, before, peak, peak - before,
           double(peak - before) * 1024.0 / double(bench.bytes.size()), after);
}

QTEST_MAIN(EventLogBenchmark)
#include "bench_eventlog.moc"
