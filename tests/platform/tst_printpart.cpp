// The print dialog and printer come from kelvora-print.so, loaded with the first print: the
// real part and Qt's real print dialog, and the message when the part is missing or foreign.

#include "platform/Dialogs.h"
#include "ProcessMaps.h"
#include "platform/Printing.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace kelvora;

class PrintPartTest : public QObject {
    Q_OBJECT

private slots:
    void printSupportLoadsWithTheFirstPrint();
    void theDialogsCopiesComeBackAsTheJobs();
    void aPartThatCannotServeIsExplained_data();
    void aPartThatCannotServeIsExplained();
};

namespace {

bool printSupportMapped()
{
    return test::mappedInThisProcess("libQt6PrintSupport");
}

// Answers the next modal dialog once it is up: hands it to `answer`, which closes it.
struct ModalAnswer {
    explicit ModalAnswer(std::function<void(QDialog&)> answer)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, answer] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            className = QString::fromLatin1(dialog->metaObject()->className());
            answer(*dialog);
        });
        poll.start(10);
    }
    QTimer poll;
    QString className;
};

}  // namespace

void PrintPartTest::printSupportLoadsWithTheFirstPrint()
{
    // Most nights nothing is printed: Qt's print support costs nothing until something is.
    QtDialogs dialogs(QStringLiteral(KELVORA_PRINT_PART));
    QVERIFY(!printSupportMapped());
    QString title;
    ModalAnswer cancel([&](QDialog& dialog) {
        title = dialog.windowTitle();
        dialog.reject();
    });
    const std::unique_ptr<PrintJob> job = dialogs.setUpPrinter(nullptr, QStringLiteral("Event Log"));
    QVERIFY(!job);  // cancelled
    QCOMPARE(cancel.className, QStringLiteral("QPrintDialog"));
    QCOMPARE(title, QStringLiteral("Print"));
    QVERIFY(printSupportMapped());
}

void PrintPartTest::theDialogsCopiesComeBackAsTheJobs()
{
    // The printer prints what is painted once; the copies asked for are the caller's to paint.
    // Nothing is painted here, so nothing is printed or written.
    QtDialogs dialogs(QStringLiteral(KELVORA_PRINT_PART));
    bool copiesSet = false;
    ModalAnswer accept([&](QDialog& dialog) {
        for (QSpinBox* box : dialog.findChildren<QSpinBox*>()) {
            if (box->objectName() == QLatin1String("copies")) {
                box->setValue(3);
                copiesSet = true;
            }
        }
        dialog.accept();
    });
    const std::unique_ptr<PrintJob> job = dialogs.setUpPrinter(nullptr, QStringLiteral("Event Log"));
    QVERIFY(job);
    if (!copiesSet)
        QSKIP("this print dialog has no copies box to set");
    QCOMPARE(job->copies(), 3);
    QVERIFY(job->device().pageLayout().isValid());
    QVERIFY(!job->failed());
}

void PrintPartTest::aPartThatCannotServeIsExplained_data()
{
    QTest::addColumn<QString>("part");  // "" for none at all
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << QString()
                             << QStringLiteral("its part kelvora-print.so is not installed beside Kelvora.");
    QTest::newRow("not a plugin") << QStringLiteral("not a library\n")
                                  << QStringLiteral("its part kelvora-print.so is damaged or belongs to another version of Kelvora.");
    QTest::newRow("another program's plugin")
        << QStringLiteral("qt:imageformats")
        << QStringLiteral("its part kelvora-print.so is damaged or belongs to another version of Kelvora.");
}

void PrintPartTest::aPartThatCannotServeIsExplained()
{
    QFETCH(QString, part);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kelvora-print.so"));
    if (part == QLatin1String("qt:imageformats")) {
        // One of Qt's own plugins in the part's place.
        const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats");
        const QStringList found = QDir(plugins).entryList({QStringLiteral("*.so")}, QDir::Files);
        if (found.isEmpty())
            QSKIP("no Qt image format plugin installed");
        QVERIFY(QFile::copy(plugins + QLatin1Char('/') + found.first(), path));
    } else if (!part.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(part.toUtf8());
    }

    QtDialogs dialogs(path);
    QString shown;
    ModalAnswer read([&](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            shown = box->text();
        dialog.reject();
    });
    QVERIFY(!dialogs.setUpPrinter(nullptr, QStringLiteral("Event Log")));
    QCOMPARE(read.className, QStringLiteral("QMessageBox"));
    QCOMPARE(shown, QStringLiteral("Printing cannot be opened: ") + reason);
}

QTEST_MAIN(PrintPartTest)
#include "tst_printpart.moc"
