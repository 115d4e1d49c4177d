// The program's style: the desktop's Fusion style to the pixel, without loading Qt's image
// plugins for the main window's menu bar and frames.

#include "ui/ProgramStyle.h"
#include "ProcessMaps.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

using namespace kelvora;

class ProgramStyleTest : public QObject {
    Q_OBJECT

private slots:
    // First: nothing before it in this process has read a picture through a plugin.
    void menuBarAndFramesLoadNoImagePlugin();
    void framesLookAsFusionDrawsThem_data();
    void framesLookAsFusionDrawsThem();
    void theMenuBarChevronIsDrawn();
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
    QCOMPARE(images[1], images[0]);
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

QTEST_MAIN(ProgramStyleTest)
#include "tst_programstyle.moc"
