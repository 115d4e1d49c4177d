#include "sky/TonightWindow.h"

#include "clock/Angles.h"
#include "clock/SkyEarthOrientation.h"
#include "clock/SkyTime.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "sky/NightChart.h"
#include "ui/MainWindowPort.h"
#include "ui/ProgramIcon.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace kelvora {

using clock::Absence;
using clock::SkyEventKind;

namespace {

// The chart's steps: five minutes.
constexpr double kChartStepDays = 5.0 / 1440.0;
constexpr int kDefaultThreshold = 30;
constexpr int kMinuteMs = 60 * 1000;

QString nameOf(TonightControl control)
{
    const std::string_view name = objectName(control);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString caption(SkyEventKind kind)
{
    switch (kind) {
    case SkyEventKind::Sunset: return QStringLiteral("Sunset");
    case SkyEventKind::CivilDusk: return QStringLiteral("Civil dusk");
    case SkyEventKind::NauticalDusk: return QStringLiteral("Nautical dusk");
    case SkyEventKind::AstronomicalDusk: return QStringLiteral("Astronomical dusk");
    case SkyEventKind::SolarMidnight: return QStringLiteral("Solar midnight");
    case SkyEventKind::AstronomicalDawn: return QStringLiteral("Astronomical dawn");
    case SkyEventKind::NauticalDawn: return QStringLiteral("Nautical dawn");
    case SkyEventKind::CivilDawn: return QStringLiteral("Civil dawn");
    case SkyEventKind::Sunrise: return QStringLiteral("Sunrise");
    case SkyEventKind::Moonrise: return QStringLiteral("Moonrise");
    case SkyEventKind::Moonset: return QStringLiteral("Moonset");
    }
    return {};
}

// What stands in the place of a time for an event that does not happen.
QString absenceText(SkyEventKind kind, Absence why)
{
    const bool moon = kind == SkyEventKind::Moonrise || kind == SkyEventKind::Moonset;
    if (why == Absence::NotThisNight) {
        if (moon)
            return kind == SkyEventKind::Moonrise ? QStringLiteral("No moonrise this night")
                                                  : QStringLiteral("No moonset this night");
        return QStringLiteral("Not this night");
    }
    const bool above = why == Absence::StaysAbove;
    if (moon)
        return above ? QStringLiteral("The Moon stays up") : QStringLiteral("The Moon stays down");
    switch (kind) {
    case SkyEventKind::Sunset:
    case SkyEventKind::Sunrise:
        return above ? QStringLiteral("The Sun does not set (polar day)")
                     : QStringLiteral("The Sun does not rise (polar night)");
    case SkyEventKind::CivilDusk:
    case SkyEventKind::CivilDawn:
        return above ? QStringLiteral("No civil twilight: the Sun stays above \u22126\u00b0")
                     : QStringLiteral("The Sun stays below \u22126\u00b0");
    case SkyEventKind::NauticalDusk:
    case SkyEventKind::NauticalDawn:
        return above ? QStringLiteral("No nautical darkness: the Sun stays above \u221212\u00b0")
                     : QStringLiteral("The Sun stays below \u221212\u00b0");
    case SkyEventKind::AstronomicalDusk:
    case SkyEventKind::AstronomicalDawn:
        return above ? QStringLiteral("No astronomical darkness")
                     : QStringLiteral("Dark all night: the Sun stays below \u221218\u00b0");
    default:
        return QStringLiteral("Not this night");
    }
}

QString phaseName(clock::MoonPhaseName name)
{
    switch (name) {
    case clock::MoonPhaseName::NewMoon: return QStringLiteral("New Moon");
    case clock::MoonPhaseName::WaxingCrescent: return QStringLiteral("Waxing crescent");
    case clock::MoonPhaseName::FirstQuarter: return QStringLiteral("First quarter");
    case clock::MoonPhaseName::WaxingGibbous: return QStringLiteral("Waxing gibbous");
    case clock::MoonPhaseName::FullMoon: return QStringLiteral("Full Moon");
    case clock::MoonPhaseName::WaningGibbous: return QStringLiteral("Waning gibbous");
    case clock::MoonPhaseName::LastQuarter: return QStringLiteral("Last quarter");
    case clock::MoonPhaseName::WaningCrescent: return QStringLiteral("Waning crescent");
    }
    return {};
}

QString principalName(clock::PrincipalPhase phase)
{
    switch (phase) {
    case clock::PrincipalPhase::NewMoon: return QStringLiteral("New Moon");
    case clock::PrincipalPhase::FirstQuarter: return QStringLiteral("First quarter");
    case clock::PrincipalPhase::FullMoon: return QStringLiteral("Full Moon");
    case clock::PrincipalPhase::LastQuarter: return QStringLiteral("Last quarter");
    }
    return {};
}

const std::array<QColor, 8> kCurveColors = {
    QColor(0xff, 0xb3, 0x00), QColor(0x4d, 0xd0, 0xe1), QColor(0xff, 0x6e, 0x6e), QColor(0x9c, 0xcc, 0x65),
    QColor(0xce, 0x93, 0xd8), QColor(0xff, 0xee, 0x58), QColor(0x64, 0xb5, 0xf6), QColor(0xf4, 0x8f, 0xb1),
};
const QColor kMoonColor(0xe0, 0xe0, 0xe0);

// Puts rows into a list, keeping the rows it has and changing their texts in place, so that
// what a screen reader holds of the list stays valid as the night is computed again.
void setRows(QTreeWidget* list, const QList<QStringList>& rows)
{
    while (list->topLevelItemCount() > rows.size())
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    while (list->topLevelItemCount() < rows.size())
        new QTreeWidgetItem(list);
    for (int i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        for (int column = 0; column < rows[i].size(); ++column)
            item->setText(column, rows[i][column]);
    }
}

QLabel* valueLabel(QWidget* parent, TonightControl control)
{
    auto* label = new QLabel(parent);
    label->setObjectName(nameOf(control));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::TabFocus);
    return label;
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
    build();
    const clock::Face& face = main.face();
    m_zone = NightZone::ofFace(face);
    m_longitude = clock::longitudeRadians(face.observerLongitude);
    readSkyFiles();
    m_date = m_zone.nightDateOf(now());
    showNight(m_date);
    m_followsTonight = true;

    main.onTicked(this, [this](const clock::Face& face) {
        const NightZone zone = NightZone::ofFace(face);
        const double longitude = clock::longitudeRadians(face.observerLongitude);
        if (zone == m_zone && longitude == m_longitude)
            return;
        m_zone = zone;
        m_longitude = longitude;
        if (m_followsTonight)
            m_date = m_zone.nightDateOf(now());
        showNight(m_date);
    });
    m_minute = new QTimer(this);
    m_minute->setInterval(kMinuteMs);
    connect(m_minute, &QTimer::timeout, this, &TonightWindow::minutePassed);
    m_minute->start();
}

void TonightWindow::build()
{
    auto* layout = new QVBoxLayout(this);

    auto* navigation = new QHBoxLayout;
    m_previousButton = new QPushButton(QStringLiteral("&Previous Night"), this);
    m_previousButton->setObjectName(nameOf(TonightControl::PreviousNight));
    auto* dateCaption = new QLabel(QStringLiteral("Night of &date:"), this);
    m_dateEdit = new QDateEdit(this);
    m_dateEdit->setObjectName(nameOf(TonightControl::NightDate));
    m_dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setDateRange(QDate(1800, 1, 2), QDate(2199, 12, 30));
    m_dateEdit->setAccessibleName(QStringLiteral("Night of date"));
    dateCaption->setBuddy(m_dateEdit);
    m_nextButton = new QPushButton(QStringLiteral("&Next Night"), this);
    m_nextButton->setObjectName(nameOf(TonightControl::NextNight));
    m_tonightButton = new QPushButton(QStringLiteral("&Tonight"), this);
    m_tonightButton->setObjectName(nameOf(TonightControl::Tonight));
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

    m_note = valueLabel(this, TonightControl::Note);
    m_note->setAccessibleDescription(QStringLiteral("Note"));
    layout->addWidget(m_note);

    auto* body = new QHBoxLayout;
    auto* facts = new QVBoxLayout;
    m_events = new QTreeWidget(this);
    m_events->setObjectName(nameOf(TonightControl::Events));
    m_events->setAccessibleName(QStringLiteral("The night's events"));
    m_events->setColumnCount(2);
    m_events->setHeaderLabels({QStringLiteral("Event"), QStringLiteral("Local time")});
    m_events->setRootIsDecorated(false);
    m_events->setUniformRowHeights(true);
    m_events->header()->setStretchLastSection(true);
    m_events->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    facts->addWidget(m_events, 1);
    m_dark = valueLabel(this, TonightControl::Dark);
    m_moonless = valueLabel(this, TonightControl::Moonless);
    m_moon = valueLabel(this, TonightControl::Moon);
    m_phases = valueLabel(this, TonightControl::Phases);
    for (QLabel* label : {m_dark, m_moonless, m_moon, m_phases})
        facts->addWidget(label);
    body->addLayout(facts, 2);

    auto* chartColumn = new QVBoxLayout;
    m_chart = new NightChart(this);
    m_chart->setObjectName(nameOf(TonightControl::Chart));
    chartColumn->addWidget(m_chart, 3);
    m_targetList = new QTreeWidget(this);
    m_targetList->setObjectName(nameOf(TonightControl::Targets));
    m_targetList->setAccessibleName(QStringLiteral("Targets above the threshold while dark"));
    m_targetList->setColumnCount(2);
    m_targetList->setRootIsDecorated(false);
    m_targetList->header()->setStretchLastSection(true);
    m_targetList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    chartColumn->addWidget(m_targetList, 1);
    body->addLayout(chartColumn, 5);
    layout->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    m_saveButton = new QPushButton(QStringLiteral("&Save Chart..."), this);
    m_saveButton->setObjectName(nameOf(TonightControl::SaveChart));
    m_copyButton = new QPushButton(QStringLiteral("C&opy List"), this);
    m_copyButton->setObjectName(nameOf(TonightControl::CopyList));
    m_closeButton = new QPushButton(QStringLiteral("&Close"), this);
    m_closeButton->setObjectName(nameOf(TonightControl::Close));
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_copyButton);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);

    setTabOrder(m_previousButton, m_dateEdit);
    setTabOrder(m_dateEdit, m_nextButton);
    setTabOrder(m_nextButton, m_tonightButton);
    setTabOrder(m_tonightButton, m_threshold);
    setTabOrder(m_threshold, m_note);
    setTabOrder(m_note, m_events);
    setTabOrder(m_events, m_dark);
    setTabOrder(m_dark, m_moonless);
    setTabOrder(m_moonless, m_moon);
    setTabOrder(m_moon, m_phases);
    setTabOrder(m_phases, m_chart);
    setTabOrder(m_chart, m_targetList);
    setTabOrder(m_targetList, m_saveButton);
    setTabOrder(m_saveButton, m_copyButton);
    setTabOrder(m_copyButton, m_closeButton);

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
        showNight(m_zone.nightDateOf(now()));
    });
    connect(m_dateEdit, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (date == m_date)
            return;
        m_followsTonight = date == m_zone.nightDateOf(now());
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
    m_latitude = m_files.readLatitude();
    m_targets.clear();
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
        const QSignalBlocker quiet(m_dateEdit);
        m_dateEdit->setDate(date);
    }
    recompute();
}

void TonightWindow::minutePassed()
{
    const std::optional<double> latitude = m_latitude;
    const std::vector<clock::Target> targets = m_targets;
    readSkyFiles();
    const bool skyChanged = latitude != m_latitude || targets.size() != m_targets.size()
        || !std::equal(targets.begin(), targets.end(), m_targets.begin(), [](const auto& a, const auto& b) {
               return a.name == b.name && a.rightAscension == b.rightAscension && a.declination == b.declination;
           });
    const QDate tonight = m_zone.nightDateOf(now());
    if (m_followsTonight && tonight != m_date)
        showNight(tonight);
    else if (skyChanged)
        recompute();
    else
        m_chart->setNow(now());
}

void TonightWindow::recompute()
{
    const double start = m_zone.noonOf(m_date);
    const double end = m_zone.noonOf(m_date.addDays(1));
    const double midnight = m_zone.utOf(m_date.addDays(1), QTime(0, 0));
    // UT1 and the pole of the night's middle, from the IERS data where it covers the night.
    const std::optional<clock::EarthOrientation> orientation =
        m_main.earthOrientation().at({(start + end) / 2, 0.0});
    // Without a latitude the Moon's phase still holds: it is the same from anywhere.
    m_sky = clock::NightSky::forSpan({m_longitude, clock::radiansFromDegrees(m_latitude.value_or(0.0))}, start, end,
                                     orientation.value_or(clock::EarthOrientation{}));
    if (!m_sky) {
        setRows(m_events, {});
        setRows(m_targetList, {});
        m_note->setText(QStringLiteral("This night cannot be computed: the dates from 1800 to 2199 can."));
        m_note->show();
        for (QLabel* label : {m_dark, m_moonless, m_moon, m_phases})
            label->clear();
        fillChart(nullptr);
        return;
    }
    const clock::Night night = m_sky->night(midnight);
    showMoon(night);
    if (!m_latitude) {
        m_note->setText(QStringLiteral("Set your latitude in Sky \u203a Targets to see the night's events and chart."));
        m_note->show();
        m_dark->clear();
        m_moonless->clear();
        setRows(m_events, {});
        setRows(m_targetList, {});
        fillChart(nullptr);
        return;
    }
    m_note->clear();
    m_note->hide();
    showEvents(night);
    showTargets(*m_sky, night);
    fillChart(&*m_sky);
}

QString TonightWindow::timeText(double ut) const
{
    return m_zone.minuteText(ut);
}

QString TonightWindow::intervalsText(const std::vector<clock::NightInterval>& intervals) const
{
    QStringList parts;
    for (const clock::NightInterval& interval : intervals)
        parts << timeText(interval.from) + QStringLiteral(" \u2013 ") + timeText(interval.to);
    return parts.join(QStringLiteral(", "));
}

void TonightWindow::showEvents(const clock::Night& night)
{
    QList<QStringList> rows;
    for (SkyEventKind kind : clock::kSkyEventKinds) {
        for (const clock::SkyEvent& event : night.events) {
            if (event.kind == kind)
                rows.append({caption(kind), timeText(event.ut)});
        }
        for (const clock::MissingEvent& missing : night.missing) {
            if (missing.kind == kind)
                rows.append({caption(kind), absenceText(kind, missing.why)});
        }
    }
    setRows(m_events, rows);
    const QString dark = intervalsText(night.dark);
    m_dark->setText(QStringLiteral("Dark: ") + (dark.isEmpty() ? QStringLiteral("no astronomical darkness") : dark));
    const QString moonless = intervalsText(night.moonlessDark);
    m_moonless->setText(QStringLiteral("Dark without the Moon: ")
                        + (moonless.isEmpty() ? QStringLiteral("none") : moonless));
}

void TonightWindow::showMoon(const clock::Night& night)
{
    m_moon->setText(QStringLiteral("Moon at midnight: %1, %2 days old, %3 % lit")
                        .arg(phaseName(night.moon.name))
                        .arg(night.moon.ageDays, 0, 'f', 1)
                        .arg(std::lround(night.moon.illuminated * 100)));
    QStringList phases;
    for (const clock::PhaseInstant& phase : night.nextPhases)
        phases << principalName(phase.phase) + QStringLiteral(" ")
                + m_zone.localOf(phase.ut).toString(QStringLiteral("yyyy-MM-dd"));
    m_phases->setText(QStringLiteral("Next: ") + phases.join(QStringLiteral(", ")));
}

void TonightWindow::showTargets(const clock::NightSky& sky, const clock::Night& night)
{
    const int threshold = m_threshold->value();
    m_targetList->setHeaderLabels(
        {QStringLiteral("Target"), QStringLiteral("Above %1\u00b0 while dark").arg(threshold)});
    QList<QStringList> rows;
    for (const clock::Target& target : m_targets) {
        const auto above = clock::overlap(sky.targetAbove(target, clock::radiansFromDegrees(threshold)), night.dark);
        const QString when = above.empty() ? QStringLiteral("not while dark") : intervalsText(above);
        rows.append({QString::fromStdString(target.name), when});
    }
    setRows(m_targetList, rows);
}

void TonightWindow::fillChart(const clock::NightSky* sky)
{
    NightChartData data;
    data.zone = m_zone;
    data.threshold = m_threshold->value();
    if (sky) {
        data.start = sky->start();
        data.step = kChartStepDays;
        const int steps = static_cast<int>(std::floor((sky->end() - sky->start()) / kChartStepDays)) + 1;
        NightChartData::Curve moon{QStringLiteral("Moon"), kMoonColor, {}};
        std::vector<NightChartData::Curve> targets;
        for (size_t i = 0; i < m_targets.size(); ++i)
            targets.push_back({QString::fromStdString(m_targets[i].name), kCurveColors[i % kCurveColors.size()], {}});
        for (int i = 0; i < steps; ++i) {
            const double ut = data.at(i);
            data.sunAltitudes.push_back(clock::degreesFromRadians(sky->sunAltitude(ut)));
            moon.altitudes.push_back(clock::degreesFromRadians(sky->moonAltitude(ut)));
            for (size_t t = 0; t < m_targets.size(); ++t)
                targets[t].altitudes.push_back(clock::degreesFromRadians(sky->targetAltitude(m_targets[t], ut)));
        }
        data.curves.push_back(std::move(moon));
        for (auto& target : targets)
            data.curves.push_back(std::move(target));
    }
    m_chart->setData(std::move(data));
    m_chart->setNow(now());
    m_chart->setVisible(sky != nullptr);
    m_targetList->setVisible(sky != nullptr);
}

QString TonightWindow::listText() const
{
    QStringList lines;
    lines << QStringLiteral("Night of %1").arg(m_date.toString(QStringLiteral("yyyy-MM-dd")));
    if (!m_note->text().isEmpty())
        lines << m_note->text();
    for (int i = 0; i < m_events->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_events->topLevelItem(i);
        lines << row->text(0) + QLatin1Char('\t') + row->text(1);
    }
    for (const QLabel* label : {m_dark, m_moonless, m_moon, m_phases}) {
        if (!label->text().isEmpty())
            lines << label->text();
    }
    for (int i = 0; i < m_targetList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_targetList->topLevelItem(i);
        lines << row->text(0) + QLatin1Char('\t') + row->text(1);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TonightWindow::onCopyListClicked()
{
    QGuiApplication::clipboard()->setText(listText());
}

void TonightWindow::onSaveChartClicked()
{
    Dialogs::SaveFileRequest request;
    request.title = QStringLiteral("Save Chart");
    request.proposedName = QStringLiteral("Tonight-%1.png").arg(m_date.toString(QStringLiteral("yyyy-MM-dd")));
    request.defaultSuffix = QStringLiteral("png");
    request.filters = {QStringLiteral("PNG Image (*.png)"), QStringLiteral("PDF Document (*.pdf)")};
    const std::optional<QString> path = m_platform.dialogs->chooseSaveFile(this, request);
    if (!path)
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = m_chart->size().expandedTo(m_chart->sizeHint());
    if (QFileInfo(*path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("Kelvora Tonight %1").arg(m_date.toString(QStringLiteral("yyyy-MM-dd"))));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&pdf);
        const QRect page = painter.viewport();
        // Drawn at the chart's own size in points and scaled onto the page, vectors kept.
        const double scale = std::min(page.width() / double(size.width()), page.height() / double(size.height()));
        painter.scale(scale, scale);
        m_chart->render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    } else {
        const qreal ratio = m_chart->devicePixelRatioF();
        QImage image(size * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        m_chart->render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        image.save(&buffer, "PNG");
    }
    buffer.close();
    const FileResult written = replaceFile(*path, bytes);
    if (!written.ok)
        m_platform.dialogs->showMessage(this, QStringLiteral("Save Chart"),
                                        QStringLiteral("The chart could not be saved: %1").arg(written.error));
}

}  // namespace kelvora
