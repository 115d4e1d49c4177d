/*
 * Builds the main window's clock face as a fixed-size widget: seven group-box frames are made from
 * a table, eleven display labels are placed inside them, and the capture button goes below. Frames
 * and labels are stored in arrays indexed by their enum values, so frame() and label() find them
 * directly. The frames must exist before any label is added, because each label is made as a child
 * of its frame. show() copies a tick's texts into the labels, readColors() and applyColors() carry
 * colours through the palettes, and the button's click is passed on as captureClicked().
 */
#include "app/ClockFace.h"

#include "ui/Layout.h"
#include "ui/SystemColors.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>

namespace kelvora {

namespace {

// The face is drawn on an area of 6015 × 4335 twips.
constexpr int kWidthTwips = 6015;
constexpr int kHeightTwips = 4335;

// A frame of the face: its name, its caption and its place.
struct FrameLayout {
    FaceFrame name;
    const char* caption;
    TwipsRect place;
};

// Each place is {left, top, width, height} in twips. The rows start at 120, 1080, 2040 and 3000
// and are each 735 high, so the first ends at 855 and leaves a 225 twip gap before the next.
// Full-width frames end at 120 + 5775 = 5895, which keeps a 120 twip margin within the 6015 width.
// In the lower rows the left frames end before 3240, where the sidereal frames start: 120 + 2895 =
// 3015, and 1680 + 1455 = 3135.
const FrameLayout kFrameLayouts[] = {
    {FaceFrame::LocalTime, "System Local Time (Scientific Format)", {120, 120, 5775, 735}},
    {FaceFrame::UniversalTime, "Universal Time Coordinated", {120, 1080, 5775, 735}},
    {FaceFrame::JulianDate, "Julian Date", {120, 2040, 2895, 735}},
    {FaceFrame::GreenwichSidereal, "Greenwich Sidereal Time (GST)", {3240, 2040, 2655, 735}},
    {FaceFrame::TimeZone, "Time Zone", {120, 3000, 1455, 735}},
    {FaceFrame::Longitude, "Longitude", {1680, 3000, 1455, 735}},
    {FaceFrame::LocalSidereal, "Local Sidereal Time (LST)", {3240, 3000, 2655, 735}},
};

}  // namespace

ClockFace::ClockFace(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kelvora::objectName(MainWindowPart::Face)));
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));

    // The table's order is only the order in which frames are built. The stored position comes
    // from the enum value, not from the table index.
    for (const FrameLayout& layout : kFrameLayouts) {
        const std::string name(kelvora::objectName(layout.name));
        QGroupBox* frame = makeFrame(this, name.c_str(), layout.caption, layout.place);
        // The control background of the desktop, with the caption in the highlight colour.
        setColors(frame, systemColor(SystemColor::ButtonFace), systemColor(SystemColor::Highlight));
        m_frames[static_cast<size_t>(layout.name)] = frame;
    }

    // A screen reader reads a label's text as its name; the description says what it is.
    addDisplayLabel(FaceLabel::LocalDate, FaceFrame::LocalTime, 120, 1935, 12, "Scientific format - Year/month/day", "Local date");
    // Left and width are relative to the frame. Here 2160 + 1695 = 3855 stays clear of the
    // decimal-hours label at 3960, which ends at 3960 + 1695 = 5655, inside the 5775 wide frame.
    // The date label before it ends at 120 + 1935 = 2055.
    addDisplayLabel(FaceLabel::LocalTime, FaceFrame::LocalTime, 2160, 1695, 12, nullptr, "Local time");
    addDisplayLabel(FaceLabel::LocalDecimalHours, FaceFrame::LocalTime, 3960, 1695, 12, nullptr, "Local time in decimal hours");
    addDisplayLabel(FaceLabel::UtcDate, FaceFrame::UniversalTime, 120, 1935, 12, nullptr, "UTC date");
    addDisplayLabel(FaceLabel::UtcTime, FaceFrame::UniversalTime, 2160, 1695, 12, nullptr, "UTC time");
    addDisplayLabel(FaceLabel::UtcDecimalHours, FaceFrame::UniversalTime, 3960, 1695, 12, nullptr, "UTC in decimal hours");
    addDisplayLabel(FaceLabel::JulianDate, FaceFrame::JulianDate, 120, 2655, 12, "Elapsed days since 4713 BC", "Julian Date");
    addDisplayLabel(FaceLabel::GreenwichSidereal, FaceFrame::GreenwichSidereal, 120, 2415, 12, nullptr, "Greenwich Sidereal Time");
    // The zone and longitude frames are only 1455 wide. Their labels end at 120 + 1215 = 1335 and
    // use the smaller sizes of 9 and 9.75 points.
    addDisplayLabel(FaceLabel::Zone, FaceFrame::TimeZone, 120, 1215, 9, "Your Time Zone input - hours from UTC", "Time zone");
    addDisplayLabel(FaceLabel::Longitude, FaceFrame::Longitude, 120, 1215, 9.75, "Your longitude input", "Longitude");
    addDisplayLabel(FaceLabel::LocalSidereal, FaceFrame::LocalSidereal, 120, 2415, 12,
                    "LST is only accurate if your longitude input is accurate", "Local Sidereal Time");

    // The button runs from 3840 to 3840 + 375 = 4215, below the last frame row, which ends at
    // 3735, and within the 4335 height.
    m_captureButton = new CaptureButton(QStringLiteral("Capture Event Time to File"), this);
    m_captureButton->setObjectName(QString::fromLatin1(kelvora::objectName(MainWindowPart::CaptureButton)));
    // F9 captures from anywhere in the main window (MainWindow's capture key).
    m_captureButton->setToolTip(QStringLiteral("Copy event time to a user named file (F9)"));
    useSystemColors(m_captureButton);
    placeTwips(m_captureButton, 120, 3840, 5775, 375);
    // A signal-to-signal connection: every click of the button is re-emitted as captureClicked()
    // with no handling here.
    connect(m_captureButton, &QPushButton::clicked, this, &ClockFace::captureClicked);
}

// Makes the label a child of the given frame at a fixed top of 240 and height of 375 inside it. A
// null toolTip leaves the label without one, while the description always goes to
// makeDisplayLabel. The label is stored at its enum value, so each FaceLabel should be added once;
// a second call would overwrite the first pointer.
QLabel* ClockFace::addDisplayLabel(FaceLabel name, FaceFrame frame, int left, int width, double points,
                                   const char* toolTip, const char* description)
{
    const std::string objectName(kelvora::objectName(name));
    QLabel* label = makeDisplayLabel(new QLabel(this->frame(frame)), objectName.c_str(), {left, 240, width, 375},
                                     points, description);
    if (toolTip)
        label->setToolTip(QString::fromLatin1(toolTip));
    m_labels[static_cast<size_t>(name)] = label;
    return label;
}

void ClockFace::show(const clock::Face& face)
{
    // In the order of the tick's steps.
    label(FaceLabel::LocalTime)->setText(fromAscii(face.localTime));
    label(FaceLabel::LocalDecimalHours)->setText(fromAscii(face.localHours));
    label(FaceLabel::LocalDate)->setText(fromAscii(face.localDate));
    label(FaceLabel::Zone)->setText(fromAscii(face.zone));
    label(FaceLabel::UtcTime)->setText(fromAscii(face.utcTime));
    label(FaceLabel::UtcDate)->setText(fromAscii(face.utcDate));
    label(FaceLabel::UtcDecimalHours)->setText(fromAscii(face.utcHours));
    label(FaceLabel::JulianDate)->setText(fromAscii(face.julianDate));
    label(FaceLabel::GreenwichSidereal)->setText(fromAscii(face.greenwichSidereal));
    label(FaceLabel::LocalSidereal)->setText(fromAscii(face.localSidereal));
    label(FaceLabel::Longitude)->setText(fromAscii(face.longitude));
}

// A frame's background is its palette's window colour, painted by the frame itself or by what
// lies under it, as the frame was built; its caption is drawn in its text colour.
void ClockFace::readColors(FaceColors& colors) const
{
    // Only the Active group is read. applyColors() sets roles without naming a group, so what it
    // writes is what this returns.
    for (const FaceFrame name : kFaceFrames) {
        const QPalette palette = frame(name)->palette();
        colors.frame(name) = {palette.color(QPalette::Active, QPalette::Window),
                              palette.color(QPalette::Active, QPalette::WindowText)};
    }
    for (const FaceLabel name : kFaceLabels) {
        const QPalette palette = label(name)->palette();
        colors.label(name) = {palette.color(QPalette::Active, QPalette::Window),
                              palette.color(QPalette::Active, QPalette::WindowText)};
    }
}

void ClockFace::applyColors(const FaceColors& colors)
{
    for (const FaceFrame name : kFaceFrames) {
        QGroupBox* box = frame(name);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, colors.frame(name).background);
        palette.setColor(QPalette::WindowText, colors.frame(name).text);
        // The text colour goes to both WindowText and Text. readColors() reads back only
        // WindowText, so a read after an apply returns the same pair.
        palette.setColor(QPalette::Text, colors.frame(name).text);
        box->setPalette(palette);
    }
    // Labels go through setColors() rather than a direct palette edit like the frames.
    for (const FaceLabel name : kFaceLabels)
        setColors(label(name), colors.label(name).background, colors.label(name).text);
}

}  // namespace kelvora
