// The program's style: the desktop's Fusion style to the pixel, without loading Qt's image
// plugins for the main window's menu bar and frames. A frame picture in a file is read through
// the file-system seam.

#include "ui/ProgramStyle.h"
#include "FaultyFileSystem.h"
#include "ProcessMaps.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::FaultyFileSystem;
using Kind = FaultyFileSystem::Kind;
using Operation = FaultyFileSystem::Operation;

class ProgramStyleTest : public QObject {
    Q_OBJECT

private slots:
    // First: nothing before it in this process has read a picture through a plugin.
    void menuBarAndFramesLoadNoImagePlugin();
    void framesLookAsFusionDrawsThem_data();
    void framesLookAsFusionDrawsThem();
    void theMenuBarChevronIsDrawn();
    void qtStillCarriesFusionsFramePicture();
    void withoutAUsablePictureFramesAreFusionsOwn_data();
    void withoutAUsablePictureFramesAreFusionsOwn();
    void pictureFilesAreReadThroughTheFileSystem_data();
    void pictureFilesAreReadThroughTheFileSystem();
};

namespace {

bool imagePluginMapped()
{
    return test::mappedInThisProcess("/imageformats/");
}

QImage render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

// Where two pictures of the same size first differ, for a failure message.
QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first at (%1, %2): #%3 instead of #%4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16, QLatin1Char('0')).arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
    return QStringLiteral("none");
}

// A group box as the given style draws it.
QImage renderGroupBox(QStyle* style, const QString& title, bool checkable)
{
    QGroupBox box(title);
    box.setCheckable(checkable);
    box.setStyle(style);
    box.resize(300, 80);
    return render(box);
}

}  // namespace

void ProgramStyleTest::menuBarAndFramesLoadNoImagePlugin()
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!fusion)
        QSKIP("no Fusion style here");
    QVERIFY(!imagePluginMapped());
    // As the program does: the application's style, in force for every widget made after it.
    QApplication::setStyle(new ProgramStyle);
    QMainWindow window;
    window.setCentralWidget(new QGroupBox(QStringLiteral("Julian Date"), &window));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.resize(300, 120);
    render(window);
    QVERIFY(!imagePluginMapped());
}

void ProgramStyleTest::framesLookAsFusionDrawsThem_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("titled") << QStringLiteral("System Local Time (Scientific Format)") << false;
    QTest::newRow("untitled") << QString() << false;
    QTest::newRow("checkable, untitled") << QString() << true;
}

void ProgramStyleTest::framesLookAsFusionDrawsThem()
{
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!fusion)
        QSKIP("no Fusion style here");
    ProgramStyle ours;
    QImage images[2];
    QStyle* styles[2] = {fusion.get(), &ours};
    for (int i = 0; i < 2; ++i) {
        QGroupBox box(title);
        box.setCheckable(checkable);
        box.setStyle(styles[i]);
        box.resize(300, 80);
        images[i] = render(box);
    }
    // Both read the same picture from Qt; where they differ, Fusion draws its frame another
    // way now.
    QVERIFY2(images[1] == images[0],
             qPrintable(QStringLiteral("Qt changed how Fusion draws a group box's frame: it is no longer its "
                                       "picture stretched with 6-pixel corners from 3 pixels below the top "
                                       "(below the title where there is one); ProgramStyle must draw it the "
                                       "new way or leave it to Fusion. Differences: ")
                        + firstDifference(images[1], images[0])));
}

void ProgramStyleTest::theMenuBarChevronIsDrawn()
{
    ProgramStyle style;
    for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = style.standardIcon(which);
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(16, 16).toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(inked > 10, "the chevron is blank");
    }
    // Every other picture is the style's own.
    QCOMPARE(style.standardIcon(QStyle::SP_DialogOkButton).availableSizes().isEmpty(),
             style.baseStyle()->standardIcon(QStyle::SP_DialogOkButton).availableSizes().isEmpty());
}

void ProgramStyleTest::qtStillCarriesFusionsFramePicture()
{
    // Without it the frames are still drawn, by Fusion, but reading its pictures loads every
    // image plugin when the main window is built.
    const QString path = ProgramStyle::fusionFramePicturePath();
    QVERIFY2(QFile::exists(path),
             qPrintable(QStringLiteral("Qt no longer carries Fusion's group-box frame picture at %1").arg(path)));
    QVERIFY2(!ProgramStyle::readFramePicture(path).isNull(),
             qPrintable(QStringLiteral("Fusion's group-box frame picture at %1 is no longer a PNG wider and "
                                       "taller than its two 6-pixel corners").arg(path)));
}

void ProgramStyleTest::withoutAUsablePictureFramesAreFusionsOwn_data()
{
    QTest::addColumn<QByteArray>("format");  // what to write as the picture; empty: nothing
    QTest::addColumn<QByteArray>("bytes");   // or these bytes
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");

    QTest::newRow("missing") << QByteArray() << QByteArray() << QStringLiteral("Julian Date") << false;
    QTest::newRow("not a picture") << QByteArray() << QByteArray("GIF89a, or not") << QStringLiteral("Julian Date")
                                   << false;
    QTest::newRow("too small for its corners") << QByteArray("png") << QByteArray() << QString() << false;
    QTest::newRow("too small, checkable") << QByteArray("png") << QByteArray() << QString() << true;
}

void ProgramStyleTest::withoutAUsablePictureFramesAreFusionsOwn()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!fusion)
        QSKIP("no Fusion style here");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("frame.png"));
    if (!format.isEmpty()) {
        QImage small(12, 12, QImage::Format_ARGB32);
        small.fill(Qt::red);
        QVERIFY(small.save(path, format.constData()));
    } else if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QVERIFY(ProgramStyle::readFramePicture(path).isNull());

    ProgramStyle ours(path);
    const QImage fusions = renderGroupBox(fusion.get(), title, checkable);
    const QImage drawn = renderGroupBox(&ours, title, checkable);
    QVERIFY2(drawn == fusions, qPrintable(firstDifference(drawn, fusions)));
}

void ProgramStyleTest::pictureFilesAreReadThroughTheFileSystem_data()
{
    QTest::addColumn<int>("fault");        // a FaultyFileSystem::Kind in the file's way, or -1
    QTest::addColumn<int>("operation");    // the call it strikes, or -1 for its own
    QTest::addColumn<qsizetype>("bytes");  // the file's length: Fusion's picture, then zeros
    QTest::addColumn<bool>("read");

    const qsizetype picture = QFileInfo(ProgramStyle::fusionFramePicturePath()).size();
    QVERIFY(picture > 0);
    const qsizetype megabyte = 1 << 20;
    QTest::newRow("a copy of Fusion's picture") << -1 << -1 << picture << true;
    // What follows a PNG's end is none of the picture's; the file's length is.
    QTest::newRow("a megabyte") << -1 << -1 << megabyte << true;
    QTest::newRow("a byte over a megabyte") << -1 << -1 << megabyte + 1 << false;
    QTest::newRow("open refused") << int(Kind::PermissionDenied) << int(Operation::OpenToRead) << picture << false;
    QTest::newRow("read fails") << int(Kind::PartialWrite) << int(Operation::Read) << picture << false;
    QTest::newRow("device in place") << int(Kind::DeviceInPlace) << -1 << picture << false;
    QTest::newRow("directory in place") << int(Kind::DirectoryInPlace) << -1 << picture << false;
    QTest::newRow("pipe in place") << int(Kind::PipeInPlace) << -1 << picture << false;
}

void ProgramStyleTest::pictureFilesAreReadThroughTheFileSystem()
{
    QFETCH(int, fault);
    QFETCH(int, operation);
    QFETCH(qsizetype, bytes);
    QFETCH(bool, read);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("frame.png"));
    QFile resource(ProgramStyle::fusionFramePicturePath());
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QByteArray content = resource.readAll();
    content.append(QByteArray(bytes - content.size(), '\0'));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    QPixmap picture;
    {
        FaultyFileSystem files;
        if (fault >= 0) {
            files.add(static_cast<Kind>(fault), path,
                      operation >= 0 ? std::optional(static_cast<Operation>(operation)) : std::nullopt);
        }
        picture = ProgramStyle::readFramePicture(path);
        QCOMPARE(files.strikes() > 0, fault >= 0);
    }
    QCOMPARE(!picture.isNull(), read);
    // Read from a file, the picture is the one Qt keeps among its resources, pixel for pixel.
    if (read)
        QCOMPARE(picture.toImage(), ProgramStyle::readFramePicture(ProgramStyle::fusionFramePicturePath()).toImage());
}

QTEST_MAIN(ProgramStyleTest)
#include "tst_programstyle.moc"
