// The colour items of Preferences › Change Colors on the real main window: every element of
// the night scheme, Day Mode back to exactly the start-up look (palettes and pixels), a chosen
// label background or text colour after either mode, a cancelled colour dialog, and nothing
// outside the clock face recoloured. The scheme logic is also run against a face with
// colours of its own, to show that Day Mode restores what was there rather than fixed values.

#include "app/MainWindow.h"
#include "appearance/FaceAppearance.h"
#include "ui/SystemColors.h"
#include "FakeMainWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::FakeMainWindow;
using kelvora::test::TestPlatform;

namespace {

// The night scheme's expected colours: kBlack is the background and kGreen the text that
// verifyWindowAndFramesAtNight and verifyLabels look for after Night Mode.
const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 255, 0);

// The colours a widget shows, in every state of the window and for every role it paints with.
QList<QColor> shownColors(const QWidget* widget)
{
    // Eight roles read in three groups give 24 colours per widget, so a scheme that changed only
    // the Inactive or Disabled group would still show up when two lists are compared.
    static constexpr QPalette::ColorRole kRoles[] = {
        QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
        QPalette::Button, QPalette::ButtonText, QPalette::Light, QPalette::Dark,
    };
    QList<QColor> colors;
    // The order is group first, then role, and it is the same on every call, so two lists taken
    // from one widget at different moments can be compared index by index.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole role : kRoles)
            colors << widget->palette().color(group, role);
    }
    return colors;
}

// Each test builds its own Fixture, so a scheme set in one test cannot reach another;
// everyStartShowsTheStartUpColours relies on this by building two in turn.
struct Fixture {
    Fixture()
    {
        // Both files are written before the window is built from env.platform(), so they are
        // already there when the window is constructed.
        env.writeFile(QStringLiteral("Zone"), " 2 \r\n");
        env.writeFile(QStringLiteral("Userlongitude"), "W080.00\r\n");
        main = std::make_unique<MainWindow>(env.platform());
        // The window is shown and ticked once before any test records a "before" palette or
        // picture, so every start-up state is that of a window that has been shown and updated.
        main->show();
        main->tick();
    }

    // Going through the menu's QAction runs the same slot a user's choice would, rather than
    // calling FaceAppearance directly.
    void trigger(MenuItem item) { main->menuItem(item)->trigger(); }

    // Every recoloured element, and the ones that must keep their colours.
    QList<QWidget*> faceElements() const
    {
        // The central widget comes first, then every frame, then every label; the order is fixed,
        // so colorsOf lists from two moments line up element by element and a failure can be
        // reported by objectName.
        QList<QWidget*> widgets{main->centralWidget()};
        for (const FaceFrame frame : kFaceFrames)
            widgets << main->frame(frame);
        for (const FaceLabel label : kFaceLabels)
            widgets << main->faceLabel(label);
        return widgets;
    }
    QList<QWidget*> otherElements() const
    {
        // The capture button is found by its object name, so a null entry here would mean the name
        // did not match.
        QList<QWidget*> widgets{main->menuBar(), main->statusBar(),
                                main->findChild<QPushButton*>(nameOf(MainWindowPart::CaptureButton))};
        // Panels are numbered from 1 to kPanelCount inclusive and cast to Panel, so this loop
        // takes the Panel values as starting at 1.
        for (int panel = 1; panel <= kPanelCount; ++panel)
            widgets << main->panel(static_cast<Panel>(panel));
        return widgets;
    }
    QList<QList<QColor>> colorsOf(const QList<QWidget*>& widgets) const
    {
        QList<QList<QColor>> colors;
        for (const QWidget* widget : widgets)
            colors << shownColors(widget);
        return colors;
    }
    // grab renders the whole window, menu and status bar included, so comparing two pictures
    // compares every pixel of what is shown.
    QImage picture() const { return main->grab().toImage(); }

    void verifyLabels(const QColor& background, const QColor& text) const
    {
        for (const FaceLabel name : kFaceLabels) {
            const QLabel* label = main->faceLabel(name);
            // The Window colour in a label's palette is painted only while autoFillBackground is
            // on, so the colour alone would not prove the background is shown.
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->palette().color(QPalette::Window), background);
            QCOMPARE(label->palette().color(QPalette::WindowText), text);
        }
    }
    void verifyWindowAndFramesAtNight() const
    {
        QCOMPARE(main->centralWidget()->palette().color(QPalette::Window), kBlack);
        QVERIFY(main->centralWidget()->autoFillBackground());
        for (const FaceFrame name : kFaceFrames) {
            const QGroupBox* frame = main->frame(name);
            QCOMPARE(frame->palette().color(QPalette::Window), kBlack);
            QCOMPARE(frame->palette().color(QPalette::WindowText), kGreen);
        }
    }

    // env is declared before main, so main is destroyed first and the platform the window was
    // built on outlives it.
    TestPlatform env;
    std::unique_ptr<MainWindow> main;
};

}  // namespace

class FaceAppearanceTest : public QObject {
    Q_OBJECT

private slots:
    void nightModeColoursEveryElement();
    void nightThenDayLooksAsAtStartUp();
    void dayModeBeforeAnyChange();
    void chosenBackgroundAfterNight();
    void chosenTextAfterDay();
    void cancelledDialogAfterNight();
    void nothingOutsideTheFaceChanges();
    void everyStartShowsTheStartUpColours();
    void dayRestoresWhatTheFaceShowedFirst();
};

void FaceAppearanceTest::nightModeColoursEveryElement()
{
    Fixture f;
    const QImage before = f.picture();
    // Night Mode is reached by the menu, and the checks that follow cover the widgets, the pixels
    // and the scheme the window reports.
    f.trigger(MenuItem::NightMode);
    f.verifyWindowAndFramesAtNight();
    f.verifyLabels(kBlack, kGreen);
    QVERIFY(f.picture() != before);
    QCOMPARE(f.main->faceColors(), FaceAppearance::nightColors());
    // Nothing is asked.
    QCOMPARE(f.env.dialogs.colorDialogs, 0);
}

void FaceAppearanceTest::nightThenDayLooksAsAtStartUp()
{
    Fixture f;
    // Palettes, the reported scheme and the picture are all recorded before anything changes, so
    // Day Mode can be held to each of them.
    const auto startColors = f.colorsOf(f.faceElements());
    const FaceColors startFace = f.main->faceColors();
    const QImage startPicture = f.picture();

    f.trigger(MenuItem::NightMode);
    // This proves Night Mode changed something, so the equality after Day Mode is not met
    // trivially by a scheme that does nothing.
    QVERIFY(f.colorsOf(f.faceElements()) != startColors);
    f.trigger(MenuItem::DayMode);

    QCOMPARE(f.main->faceColors(), startFace);
    const auto dayColors = f.colorsOf(f.faceElements());
    const QList<QWidget*> elements = f.faceElements();
    // Elements are compared one by one with the widget's objectName as the message, so a failure
    // names the element that kept a night colour.
    for (qsizetype i = 0; i < elements.size(); ++i)
        QVERIFY2(dayColors[i] == startColors[i], qPrintable(elements[i]->objectName()));
    QCOMPARE(f.picture(), startPicture);

    // The start-up colours are the documented ones.
    QCOMPARE(startFace.label(FaceLabel::JulianDate).background, systemColor(SystemColor::Highlight));
    QCOMPARE(startFace.label(FaceLabel::JulianDate).text, systemColor(SystemColor::HighlightText));
    QCOMPARE(startFace.frame(FaceFrame::JulianDate).text, systemColor(SystemColor::Highlight));
}

void FaceAppearanceTest::dayModeBeforeAnyChange()
{
    Fixture f;
    const auto startColors = f.colorsOf(f.faceElements());
    const QImage startPicture = f.picture();
    f.trigger(MenuItem::DayMode);
    // Day Mode with nothing to undo must leave every palette and every pixel exactly as they were.
    QCOMPARE(f.colorsOf(f.faceElements()), startColors);
    QCOMPARE(f.picture(), startPicture);
}

void FaceAppearanceTest::chosenBackgroundAfterNight()
{
    Fixture f;
    const QColor chosen(200, 30, 60);
    // The fake colour dialog answers with this colour; it is set before Night Mode so the menu's
    // colour items receive it.
    f.env.dialogs.color = chosen;
    f.trigger(MenuItem::NightMode);
    f.trigger(MenuItem::BackgroundColors);

    QCOMPARE(f.env.dialogs.colorDialogs, 1);
    // The dialog is opened with an invalid initial colour, that is, without the current background
    // preselected.
    QVERIFY(!f.env.dialogs.lastInitialColor.isValid());  // no preset colour
    // Choosing a background changes only the label backgrounds; the label text stays green from
    // Night Mode.
    f.verifyLabels(chosen, kGreen);
    f.verifyWindowAndFramesAtNight();

    // Day Mode puts the start-up background back over the chosen one.
    f.trigger(MenuItem::DayMode);
    // Day Mode discards the chosen background along with the rest of the night scheme and puts
    // back the system highlight pair.
    f.verifyLabels(systemColor(SystemColor::Highlight), systemColor(SystemColor::HighlightText));
}

void FaceAppearanceTest::chosenTextAfterDay()
{
    Fixture f;
    const QColor chosen(250, 240, 20);
    f.env.dialogs.color = chosen;
    f.trigger(MenuItem::NightMode);
    f.trigger(MenuItem::DayMode);
    const FaceColors day = f.main->faceColors();
    // Here the chosen colour goes to the label text, after Day Mode has put the start-up colours
    // back.
    f.trigger(MenuItem::ForegroundColors);

    // The background stays the day highlight while only the text takes the chosen colour.
    f.verifyLabels(systemColor(SystemColor::Highlight), chosen);
    // The window and the frames keep their day colours.
    const FaceColors after = f.main->faceColors();
    QCOMPARE(after.window, day.window);
    QCOMPARE(after.frames, day.frames);
}

void FaceAppearanceTest::cancelledDialogAfterNight()
{
    Fixture f;
    f.trigger(MenuItem::NightMode);
    const QImage night = f.picture();
    // Resetting the colour makes the fake dialog report a cancel for both items that follow.
    f.env.dialogs.color.reset();
    f.trigger(MenuItem::BackgroundColors);
    f.trigger(MenuItem::ForegroundColors);

    // Both dialogs did open, yet the scheme, the pixels and the absence of any message show that a
    // cancel changes nothing.
    QCOMPARE(f.env.dialogs.colorDialogs, 2);
    QCOMPARE(f.main->faceColors(), FaceAppearance::nightColors());
    QCOMPARE(f.picture(), night);
    QVERIFY(f.env.dialogs.messages.isEmpty());
}

void FaceAppearanceTest::nothingOutsideTheFaceChanges()
{
    Fixture f;
    // Menu bar, status bar, capture button and panels are recorded once and compared after each
    // scheme change and each colour choice.
    const auto others = f.colorsOf(f.otherElements());
    f.trigger(MenuItem::NightMode);
    QCOMPARE(f.colorsOf(f.otherElements()), others);
    f.env.dialogs.color = QColor(10, 20, 200);
    f.trigger(MenuItem::BackgroundColors);
    f.trigger(MenuItem::ForegroundColors);
    QCOMPARE(f.colorsOf(f.otherElements()), others);
    f.trigger(MenuItem::DayMode);
    QCOMPARE(f.colorsOf(f.otherElements()), others);
}

void FaceAppearanceTest::everyStartShowsTheStartUpColours()
{
    // The first window lives only inside this block, so it is destroyed, still in Night Mode,
    // before the second one is built.
    FaceColors startFace;
    {
        Fixture first;
        startFace = first.main->faceColors();
        first.trigger(MenuItem::NightMode);
    }
    Fixture second;
    // A new window starts with the start-up scheme regardless of the scheme the previous window
    // ended in.
    QCOMPARE(second.main->faceColors(), startFace);
}

void FaceAppearanceTest::dayRestoresWhatTheFaceShowedFirst()
{
    // A face whose start-up colours are none of the system's: Day Mode gives back exactly those.
    FakeMainWindow face;
    // Each frame and label gets its own colour, with its index as the blue component, so an
    // element given another element's colour would also fail the final comparison.
    face.colors.window = QColor(1, 2, 3);
    for (size_t i = 0; i < face.colors.frames.size(); ++i)
        face.colors.frames[i] = {QColor(10, 20, int(i)), QColor(30, 40, int(i))};
    for (size_t i = 0; i < face.colors.labels.size(); ++i)
        face.colors.labels[i] = {QColor(50, 60, int(i)), QColor(70, 80, int(i))};
    const FaceColors start = face.colors;
    TestPlatform env;
    // FaceAppearance is driven directly on the fake face with the test platform's dialogs and a
    // null third argument; no MainWindow is involved.
    FaceAppearance appearance(face, env.dialogs, nullptr);

    env.dialogs.color = QColor(5, 5, 5);
    // A foreground is chosen before Night Mode, yet Day Mode must still restore the colours the
    // face had at construction, not this choice.
    appearance.chooseForeground();
    appearance.nightMode();
    appearance.chooseBackground();
    // After Night Mode, the chosen background appears on the UtcTime label.
    QCOMPARE(face.colors.label(FaceLabel::UtcTime).background, QColor(5, 5, 5));
    appearance.dayMode();
    QCOMPARE(face.colors, start);

    env.dialogs.color.reset();
    // colorChanges counts writes to the fake face; an unchanged count after a cancelled choice
    // shows the face was not written at all.
    const int changes = face.colorChanges;
    appearance.chooseBackground();
    QCOMPARE(face.colorChanges, changes);
}

QTEST_MAIN(FaceAppearanceTest)
#include "tst_faceappearance.moc"
