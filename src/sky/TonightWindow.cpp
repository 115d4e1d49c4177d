/*
 * Shows one night at the main window's place: its events with local times, a chart, the targets
 * above a chosen altitude while dark, and lines on darkness, moonless time, the Moon and its
 * phases. The window keeps the place, the night's date, whether that date follows tonight, and the
 * targets and latitude read from the sky files. recompute turns these into a NightRequest,
 * NightPlan::of computes the plan, and draw puts it on the controls. A recompute is started by the
 * navigation controls, the threshold, a tick that changes the place, or a minute timer that
 * rereads the files. The plan last drawn is kept for saving the chart as PNG or PDF and for
 * copying the list.
 */
#include "sky/TonightWindow.h"

#include "clock/SkyTime.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/UserFiles.h"
#include "sky/NightChart.h"
#include "ui/MainWindowPort.h"
#include "ui/ProgramIcon.h"
#include "ui/Text.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// Degrees of altitude the threshold box starts at; the box takes 0 to 89.
constexpr int kDefaultThreshold = 30;
constexpr int kMinuteMs = 60 * 1000;
// A saved PDF: an A4 page across, with margins a printer keeps, drawn at the screen's
// resolution so that lines and letters have the sizes they have on the screen.
constexpr double kPdfMarginMm = 12.0;
constexpr int kPdfResolution = 96;


// Puts rows into a list, keeping the rows it has and changing their texts in place, so that
// what a screen reader holds of the list stays valid as the night is computed again; then
// gives the list the room its rows need, every text whole and every row shown.
void setRows(QTreeWidget* list, const QList<QStringList>& rows)
{
    // Surplus rows go from the end and missing ones are appended. A list of 5 rows given 3 keeps
    // its first 3 items and deletes the last 2; given 7, it gets 2 new items.
    while (list->topLevelItemCount() > rows.size())
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    while (list->topLevelItemCount() < rows.size())
        new QTreeWidgetItem(list);
    for (int i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        for (int column = 0; column < rows[i].size(); ++column)
            item->setText(column, rows[i][column]);
    }

    QStyleOptionViewItem option;
    option.initFrom(list);
    option.widget = list;
    QHeaderView* header = list->header();
    int width = 2 * list->frameWidth();
    for (int column = 0; column < list->columnCount(); ++column) {
        // A column needs the wider of its header and its widest cell. The width adds these to the
        // frame on both sides, because the horizontal scroll bar is off and nothing may be cut.
        int needed = header->sectionSizeHint(column);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QModelIndex index = list->model()->index(i, column);
            needed = std::max(needed, list->itemDelegate()->sizeHint(option, index).width());
        }
        // The last one stretches over what is left, but never below the size it was given.
        header->resizeSection(column, needed);
        width += needed;
    }
    // The height adds the frame, the header and every row's own height, so the minimum size fits
    // all rows without vertical scrolling.
    int height = 2 * list->frameWidth() + header->sizeHint().height();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        height += list->itemDelegate()->sizeHint(option, list->model()->index(i, 0)).height();
    list->setMinimumSize(width, height);
}

// A two-column list without tree decoration. Uniform row heights spare Qt from measuring each row;
// the first column keeps the width setRows gives it and the last stretches to the list's edge.
QTreeWidget* newList(QWidget* parent, TonightControl control, const QString& accessibleName)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(nameOf(control));
    list->setAccessibleName(accessibleName);
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    return list;
}

// A read-only fact line: it wraps, its text can be selected and copied, and Tab stops on it so the
// keyboard reaches every line.
QLabel* valueLabel(QWidget* parent, TonightControl control)
{
    auto* label = new QLabel(parent);
    label->setObjectName(nameOf(control));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::TabFocus);
    return label;
}

QPushButton* newButton(QWidget* parent, const QString& caption, TonightControl control)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(nameOf(control));
    return button;
}

// Sets the text only when it differs, so a line that keeps its text across a recompute is not set
// again.
void setLabel(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

}  // namespace

TonightWindow::TonightWindow(MainWindowPort& main, const Platform& platform, QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(TonightControl::Window).data(), QStringLiteral("Kelvora Tonight"),
                 WindowStyle{.minimizeButton = true, .closesOnEscape = true})
    , m_main(main)
    , m_platform(platform)
    , m_files(platform.dataDir)
{
    setWindowIcon(programIcon());
    auto* layout = new QVBoxLayout(this);
    buildNavigation(layout);
    buildFacts(layout);
    buildButtons(layout);
    setTabOrders();
    connectControls();

    // The place is first taken from the face with no latitude. readSkyFiles then supplies the
    // latitude and the targets, and the date is the night date of the current instant in the
    // place's zone.
    m_place = NightPlace::ofFace(main.face(), std::nullopt);
    readSkyFiles();
    m_date = m_place.zone.nightDateOf(now());
    showNight(m_date);
    // Set after showNight, so the first night shown is tonight, and later ticks and minutes keep
    // following it until the user navigates away.
    m_followsTonight = true;

    main.onTicked(this, [this](const clock::Face& face) {
        // The place is rebuilt keeping the latitude read from the files. A tick that leaves the
        // place unchanged returns at once and does not recompute the night.
        const NightPlace place = NightPlace::ofFace(face, m_place.latitude);
        if (place == m_place)
            return;
        m_place = place;
        if (m_followsTonight)
            m_date = m_place.zone.nightDateOf(now());
        showNight(m_date);
    });
    // Each minute the timer rereads the sky files and moves to the new night when following
    // tonight; otherwise it moves the chart's marker of the present.
    m_minute = new QTimer(this);
    m_minute->setInterval(kMinuteMs);
    connect(m_minute, &QTimer::timeout, this, &TonightWindow::minutePassed);
    m_minute->start();
}

void TonightWindow::buildNavigation(QBoxLayout* layout)
{
    auto* navigation = new QHBoxLayout;
    m_previousButton = newButton(this, QStringLiteral("&Previous Night"), TonightControl::PreviousNight);
    auto* dateCaption = new QLabel(QStringLiteral("Night of &date:"), this);
    m_dateEdit = new QDateEdit(this);
    m_dateEdit->setObjectName(nameOf(TonightControl::NightDate));
    m_dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setDateRange(QDate(1800, 1, 2), QDate(2199, 12, 30));
    m_dateEdit->setAccessibleName(QStringLiteral("Night of date"));
    dateCaption->setBuddy(m_dateEdit);
    m_nextButton = newButton(this, QStringLiteral("&Next Night"), TonightControl::NextNight);
    m_tonightButton = newButton(this, QStringLiteral("&Tonight"), TonightControl::Tonight);
    auto* thresholdCaption = new QLabel(QStringLiteral("T&hreshold:"), this);
    m_threshold = new QSpinBox(this);
    m_threshold->setObjectName(nameOf(TonightControl::Threshold));
    m_threshold->setRange(0, 89);
    m_threshold->setValue(kDefaultThreshold);
    m_threshold->setSuffix(QStringLiteral("\u00b0"));
    m_threshold->setAccessibleName(QStringLiteral("Threshold altitude"));
    thresholdCaption->setBuddy(m_threshold);
    navigation->addWidget(m_previousButton);
    navigation->addWidget(dateCaption);
    navigation->addWidget(m_dateEdit);
    navigation->addWidget(m_nextButton);
    navigation->addWidget(m_tonightButton);
    navigation->addStretch(1);
    navigation->addWidget(thresholdCaption);
    navigation->addWidget(m_threshold);
    layout->addLayout(navigation);

    m_placeLabel = valueLabel(this, TonightControl::Place);
    m_placeLabel->setAccessibleDescription(QStringLiteral("Place and zone of the times"));
    layout->addWidget(m_placeLabel);
    m_note = valueLabel(this, TonightControl::Note);
    m_note->setAccessibleDescription(QStringLiteral("Note"));
    layout->addWidget(m_note);
}

void TonightWindow::buildFacts(QBoxLayout* layout)
{
    // The events beside the chart, what the night holds in lines across the window below
    // them, where they wrap least.
    auto* body = new QHBoxLayout;
    // The events take 2 parts of the width and the chart column 5; the row as a whole takes the
    // window's spare height.
    m_events = newList(this, TonightControl::Events, QStringLiteral("The night's events"));
    m_events->setHeaderLabels({QStringLiteral("Event"), QStringLiteral("Local time")});
    body->addWidget(m_events, 2);
    buildChartColumn(body);
    layout->addLayout(body, 1);
    m_dark = valueLabel(this, TonightControl::Dark);
    m_moonless = valueLabel(this, TonightControl::Moonless);
    m_moon = valueLabel(this, TonightControl::Moon);
    m_phases = valueLabel(this, TonightControl::Phases);
    for (QLabel* label : {m_dark, m_moonless, m_moon, m_phases})
        layout->addWidget(label);
}

void TonightWindow::buildChartColumn(QBoxLayout* layout)
{
    auto* chartColumn = new QVBoxLayout;
    m_chart = new NightChart(this);
    m_chart->setObjectName(nameOf(TonightControl::Chart));
    chartColumn->addWidget(m_chart, 3);
    m_targetList = newList(this, TonightControl::Targets, QStringLiteral("Targets above the threshold while dark"));
    chartColumn->addWidget(m_targetList, 1);
    layout->addLayout(chartColumn, 5);
}

void TonightWindow::buildButtons(QBoxLayout* layout)
{
    auto* buttons = new QHBoxLayout;
    m_saveButton = newButton(this, QStringLiteral("&Save Chart..."), TonightControl::SaveChart);
    m_copyButton = newButton(this, QStringLiteral("C&opy List"), TonightControl::CopyList);
    m_closeButton = newButton(this, QStringLiteral("&Close"), TonightControl::Close);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_copyButton);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);
}

void TonightWindow::setTabOrders()
{
    // The controls in reading order, top to bottom and left to right. Consecutive pairs are
    // chained, so 17 controls give 16 setTabOrder calls.
    const QWidget* order[] = {m_previousButton, m_dateEdit, m_nextButton, m_tonightButton, m_threshold,
                              m_placeLabel,     m_note,     m_events,     m_dark,          m_moonless,
                              m_moon,           m_phases,   m_chart,      m_targetList,    m_saveButton,
                              m_copyButton,     m_closeButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
}

void TonightWindow::connectControls()
{
    // Previous and Next step a day from the shown date and stop following tonight; Tonight starts
    // following again.
    connect(m_previousButton, &QPushButton::clicked, this, [this] {
        m_followsTonight = false;
        showNight(m_date.addDays(-1));
    });
    connect(m_nextButton, &QPushButton::clicked, this, [this] {
        m_followsTonight = false;
        showNight(m_date.addDays(1));
    });
    connect(m_tonightButton, &QPushButton::clicked, this, [this] {
        m_followsTonight = true;
        showNight(m_place.zone.nightDateOf(now()));
    });
    // showNight sets the editor with its signals blocked, so this runs only for the user's own
    // edits. Picking tonight's date by hand follows tonight again; any other date does not.
    connect(m_dateEdit, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (date == m_date)
            return;
        m_followsTonight = date == m_place.zone.nightDateOf(now());
        showNight(date);
    });
    connect(m_threshold, &QSpinBox::valueChanged, this, [this] { recompute(); });
    connect(m_saveButton, &QPushButton::clicked, this, &TonightWindow::onSaveChartClicked);
    connect(m_copyButton, &QPushButton::clicked, this, &TonightWindow::onCopyListClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
}

double TonightWindow::now() const
{
    return julianDateOf(m_platform.clock->now());
}

void TonightWindow::readSkyFiles()
{
    m_place.latitude = m_files.readLatitude();
    m_targets.clear();
    // Only lines that parsed into a target are kept; damaged lines of the file are left out of the
    // night.
    for (const clock::TargetLine& line : m_files.readTargets().lines) {
        if (line.target)
            m_targets.push_back(*line.target);
    }
}

void TonightWindow::showNight(QDate date)
{
    if (!date.isValid())
        return;
    m_date = date;
    {
        // Blocked so that setting the editor does not come back through the dateChanged handler.
        const QSignalBlocker quiet(m_dateEdit);
        m_dateEdit->setDate(date);
    }
    recompute();
}

void TonightWindow::minutePassed()
{
    // The latitude and targets are copied before the files are read again, to tell whether they
    // changed.
    const std::optional<double> latitude = m_place.latitude;
    const std::vector<clock::Target> targets = m_targets;
    readSkyFiles();
    // Targets are compared in order by name, right ascension and declination. The sizes are
    // compared first, so the three-iterator std::equal never reads past the end of m_targets.
    const bool skyChanged = latitude != m_place.latitude || targets.size() != m_targets.size()
        || !std::equal(targets.begin(), targets.end(), m_targets.begin(), [](const auto& a, const auto& b) {
               return a.name == b.name && a.rightAscension == b.rightAscension && a.declination == b.declination;
           });
    const QDate tonight = m_place.zone.nightDateOf(now());
    // If the window follows tonight and the night of now differs from the shown date, that night
    // is shown, which also recomputes. Otherwise a change in the files recomputes the same night,
    // and failing that only the chart's present moment moves.
    if (m_followsTonight && tonight != m_date)
        showNight(tonight);
    else if (skyChanged)
        recompute();
    else
        m_chart->setNow(now());
}

NightRequest TonightWindow::request() const
{
    NightRequest request{m_place, m_date, m_threshold->value(), m_targets, std::nullopt};
    // UT1 and the pole of the night's middle, from the IERS data where it covers the night.
    request.orientation = m_main.earthOrientation().at({request.middle(), 0.0});
    return request;
}

void TonightWindow::recompute()
{
    // The plan is kept in m_plan so that Save Chart and Copy List work from the night on screen.
    m_plan = NightPlan::of(request());
    draw(m_plan);
}

void TonightWindow::draw(const NightPlan& plan)
{
    setLabel(m_placeLabel, plan.heading);
    setLabel(m_note, plan.note);
    // The note line is hidden when the plan has none; the chart and the target list are hidden
    // together when the plan has no chart.
    m_note->setVisible(!plan.note.isEmpty());
    setRows(m_events, plan.events);
    setLabel(m_dark, plan.dark);
    setLabel(m_moonless, plan.moonless);
    setLabel(m_moon, plan.moon);
    setLabel(m_phases, plan.phases);
    m_targetList->setHeaderLabels({QStringLiteral("Target"), plan.targetsHeader});
    setRows(m_targetList, plan.targets);
    m_chart->setData(plan.chart);
    m_chart->setNow(now());
    m_chart->setVisible(plan.hasChart());
    m_targetList->setVisible(plan.hasChart());
}

void TonightWindow::onCopyListClicked()
{
    QGuiApplication::clipboard()->setText(listText());
}

// Writes the chart into memory in the format the path's suffix names: PDF for a .pdf suffix in any
// letter case, PNG for every other suffix. The caller writes the bytes to the file.
QByteArray TonightWindow::chartFile(const QString& path) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString heading = m_plan.title() + QStringLiteral("    ") + m_plan.heading;
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("Kelvora Tonight %1, %2")
                         .arg(m_date.toString(QStringLiteral("yyyy-MM-dd")), m_plan.heading));
        pdf.setCreator(QStringLiteral("Kelvora"));
        pdf.setResolution(kPdfResolution);
        // A4 across with 12 mm margins. paintRectPixels then gives the printable area in dots at
        // 96 per inch, and the chart with its heading is drawn to fill it.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                      QPageLayout::Millimeter));
        QPainter painter(&pdf);
        // The window's font at its size in points: at the screen's resolution the page's
        // letters and lines come out as the screen shows them, and the chart fills the
        // printable width, as vectors.
        painter.setFont(m_chart->font());
        const QRect page = pdf.pageLayout().paintRectPixels(kPdfResolution);
        m_chart->renderWithHeading(painter, QRectF(0, 0, page.width(), page.height()), heading);
    } else {
        // The image is the chart's size, no smaller than its size hint, plus 1.6 line spacings of
        // the chart's font for the heading above it.
        const QFontMetrics metrics(m_chart->font());
        const QSize size = m_chart->size().expandedTo(m_chart->sizeHint())
            + QSize(0, static_cast<int>(std::ceil(metrics.lineSpacing() * 1.6)));
        // The image takes the screen's device pixel ratio, so a chart of 800 by 500 at a ratio of
        // 2 becomes 1600 by 1000 pixels. It is drawn in the same logical coordinates and comes out
        // as sharp as on the screen.
        const qreal ratio = m_chart->devicePixelRatioF();
        QImage image(size * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        painter.setFont(m_chart->font());
        m_chart->renderWithHeading(painter, QRectF(QPointF(0, 0), QSizeF(size)), heading);
        painter.end();
        image.save(&buffer, "PNG");
    }
    buffer.close();
    return bytes;
}

void TonightWindow::onSaveChartClicked()
{
    Dialogs::SaveFileRequest request;
    request.title = QStringLiteral("Save Chart");
    // The proposed name carries the shown night's date. The filters offer PNG and PDF, but
    // chartFile picks the format from the chosen path's suffix, not from the filter.
    request.proposedName = QStringLiteral("Tonight-%1.png").arg(m_date.toString(QStringLiteral("yyyy-MM-dd")));
    request.defaultSuffix = QStringLiteral("png");
    request.filters = {QStringLiteral("PNG Image (*.png)"), QStringLiteral("PDF Document (*.pdf)")};
    const std::optional<QString> path = m_platform.dialogs->chooseSaveFile(this, request);
    // A cancelled dialog gives no path and nothing is written; a failed write is reported in a
    // message box with its error.
    if (!path)
        return;
    const FileResult written = saveUserFile(*path, chartFile(*path));
    if (!written.ok)
        m_platform.dialogs->showMessage(this, QStringLiteral("Save Chart"),
                                        QStringLiteral("The chart could not be saved: %1").arg(written.error));
}

}  // namespace kelvora
