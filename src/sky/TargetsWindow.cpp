#include "sky/TargetsWindow.h"

#include "clock/Angles.h"
#include "formats/LatitudeEntry.h"
#include "formats/LatitudeLine.h"
#include "formats/TargetEntry.h"
#include "formats/TargetsFile.h"
#include "ui/MainWindowPort.h"
#include "ui/ProgramIcon.h"
#include "ui/Text.h"

#include <QAccessible>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvora {

namespace {

const QString kDash = QStringLiteral("\u2014");

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString withMinusSign(QString text)
{
    if (text.startsWith(QLatin1Char('-')))
        text[0] = QChar(0x2212);
    return text;
}

QString latitudeShownText(double degrees)
{
    const QString line = QString::fromStdString(clock::latitudeLine(degrees));
    return line.left(1) + QLatin1Char(' ') + line.mid(1);
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

TargetsWindow::TargetsWindow(MainWindowPort& main, const Platform& platform, QWidget* parent)
    : ToolWindow(parent, "FormTargets", QStringLiteral("Kelvora Targets"),
                 WindowStyle{.minimizeButton = true, .closesOnEscape = true})
    , m_main(main)
    , m_files(platform.dataDir)
{
    setWindowIcon(programIcon());
    build();
    m_latitude = m_files.readLatitude();
    showLatitude();
    loadTargets();
    showFace(main.face());
    main.onTicked(this, [this](const clock::Face& face) { showFace(face); });
}

void TargetsWindow::build()
{
    auto* layout = new QVBoxLayout(this);

    auto* latitudeRow = new QHBoxLayout;
    auto* latitudeCaption = new QLabel(QStringLiteral("&Latitude:"), this);
    m_latitudeBox = new QLineEdit(this);
    m_latitudeBox->setObjectName(QStringLiteral("LatitudeText"));
    m_latitudeBox->setAccessibleName(QStringLiteral("Latitude"));
    m_latitudeBox->setPlaceholderText(QStringLiteral("N40.50"));
    m_latitudeBox->setMaxLength(20);
    m_latitudeBox->setFixedWidth(90);
    latitudeCaption->setBuddy(m_latitudeBox);
    m_setLatitudeButton = new QPushButton(QStringLiteral("&Set Latitude"), this);
    m_setLatitudeButton->setObjectName(QStringLiteral("SetLatitudeButton"));
    m_latitudeShown = new QLabel(this);
    m_latitudeShown->setObjectName(QStringLiteral("LatitudeValue"));
    // Read by its text, which says what is stored, and described by what it is.
    m_latitudeShown->setAccessibleDescription(QStringLiteral("Stored latitude"));
    latitudeRow->addWidget(latitudeCaption);
    latitudeRow->addWidget(m_latitudeBox);
    latitudeRow->addWidget(m_setLatitudeButton);
    latitudeRow->addSpacing(12);
    latitudeRow->addWidget(m_latitudeShown, 1);
    layout->addLayout(latitudeRow);

    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("TargetTable"));
    m_table->setAccessibleName(QStringLiteral("Targets"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("RA (J2000)"),
                                        QStringLiteral("Dec (J2000)"), QStringLiteral("Hour angle"),
                                        QStringLiteral("Next transit"), QStringLiteral("Altitude"),
                                        QStringLiteral("Up")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    const int widths[ColumnCount] = {190, 90, 85, 85, 85, 70, 40};
    for (int column = 0; column < ColumnCount; ++column)
        m_table->setColumnWidth(column, widths[column]);
    m_table->setMinimumSize(700, 220);
    layout->addWidget(m_table, 1);

    auto* entry = new QGridLayout;
    const auto addBox = [&](int column, const QString& caption, const char* name, const QString& accessible,
                            const QString& placeholder) {
        auto* label = new QLabel(caption, this);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(accessible);
        box->setPlaceholderText(placeholder);
        box->setMaxLength(200);
        label->setBuddy(box);
        entry->addWidget(label, 0, column);
        entry->addWidget(box, 1, column);
        return box;
    };
    m_nameBox = addBox(0, QStringLiteral("&Name:"), "NameText", QStringLiteral("Name"), QStringLiteral("Betelgeuse"));
    m_raBox = addBox(1, QStringLiteral("&RA (J2000):"), "RightAscensionText", QStringLiteral("Right ascension (J2000)"),
                     QStringLiteral("05 55 10.3"));
    m_decBox = addBox(2, QStringLiteral("&Dec (J2000):"), "DeclinationText", QStringLiteral("Declination (J2000)"),
                      QStringLiteral("+07 24 25"));
    entry->setColumnStretch(0, 2);
    entry->setColumnStretch(1, 1);
    entry->setColumnStretch(2, 1);
    layout->addLayout(entry);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& caption, const char* name) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
        return button;
    };
    m_addButton = addButton(QStringLiteral("&Add"), "AddButton");
    m_changeButton = addButton(QStringLiteral("C&hange"), "ChangeButton");
    m_removeButton = addButton(QStringLiteral("Re&move"), "RemoveButton");
    buttons->addStretch(1);
    m_closeButton = addButton(QStringLiteral("&Close"), "CloseButton");
    layout->addLayout(buttons);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("MessageLabel"));
    m_message->setAccessibleDescription(QStringLiteral("Message"));
    m_message->setWordWrap(true);
    m_message->setMinimumHeight(2 * fontMetrics().lineSpacing());
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_message);

    setTabOrder(m_latitudeBox, m_setLatitudeButton);
    setTabOrder(m_setLatitudeButton, m_table);
    setTabOrder(m_table, m_nameBox);
    setTabOrder(m_nameBox, m_raBox);
    setTabOrder(m_raBox, m_decBox);
    setTabOrder(m_decBox, m_addButton);
    setTabOrder(m_addButton, m_changeButton);
    setTabOrder(m_changeButton, m_removeButton);
    setTabOrder(m_removeButton, m_closeButton);
    // No focus proxy for the window: Tab from Close would go through the window to the proxy
    // and pass the latitude box and its button by.

    connect(m_setLatitudeButton, &QPushButton::clicked, this, &TargetsWindow::onSetLatitudeClicked);
    connect(m_latitudeBox, &QLineEdit::returnPressed, this, &TargetsWindow::onSetLatitudeClicked);
    connect(m_addButton, &QPushButton::clicked, this, &TargetsWindow::onAddClicked);
    connect(m_changeButton, &QPushButton::clicked, this, &TargetsWindow::onChangeClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &TargetsWindow::onRemoveClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &TargetsWindow::onRowSelected);
}

QString TargetsWindow::message() const
{
    return m_message->text();
}

void TargetsWindow::tell(const QString& text)
{
    // The label is read by its text, so a new text is announced as a new name; the same
    // refusal told again is announced again.
    if (m_message->text() == text) {
        QAccessibleEvent told(m_message, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&told);
    }
    m_message->setText(text);
}

void TargetsWindow::loadTargets()
{
    SkyFiles::TargetsRead read = m_files.readTargets();
    m_lines = std::move(read.lines);
    m_notWritable = read.notWritable;
    m_table->setRowCount(static_cast<int>(m_lines.size()));
    int damaged = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        fillRow(row);
        if (!m_lines[static_cast<size_t>(row)].target)
            ++damaged;
    }
    QStringList notes;
    if (!m_notWritable.isEmpty())
        notes << m_notWritable;
    if (damaged > 0)
        notes << QStringLiteral("%1 of \"Targets\" %2 damaged and kept as %3: select one to correct it "
                                "(Change) or to delete it (Remove).")
                     .arg(damaged == 1 ? QStringLiteral("One line") : QStringLiteral("%1 lines").arg(damaged),
                          damaged == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                          damaged == 1 ? QStringLiteral("it is") : QStringLiteral("they are"));
    tell(notes.join(QLatin1Char(' ')));
}

void TargetsWindow::fillRow(int row)
{
    const clock::TargetLine& line = m_lines[static_cast<size_t>(row)];
    if (line.target) {
        m_table->setItem(row, NameColumn, cell(fromUtf8(line.target->name)));
        m_table->setItem(row, RaColumn, cell(fromUtf8(clock::rightAscensionText(line.target->rightAscension))));
        m_table->setItem(row, DecColumn,
                         cell(withMinusSign(fromUtf8(clock::declinationText(line.target->declination)))));
    } else {
        QString text = QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size()));
        text.replace(QLatin1Char('\t'), QStringLiteral("  "));
        auto* item = cell(QStringLiteral("Damaged line: ") + text);
        QFont italic = m_table->font();
        italic.setItalic(true);
        item->setFont(italic);
        item->setToolTip(QStringLiteral("This line of \"Targets\" holds no target; it is kept as it is."));
        m_table->setItem(row, NameColumn, item);
        m_table->setItem(row, RaColumn, cell(QString()));
        m_table->setItem(row, DecColumn, cell(QString()));
    }
    clearPlaces(row);
}

void TargetsWindow::clearPlaces(int row)
{
    for (int column = HourAngleColumn; column < ColumnCount; ++column)
        m_table->setItem(row, column, cell(m_lines[static_cast<size_t>(row)].target ? kDash : QString()));
}

void TargetsWindow::showLatitude()
{
    m_latitudeShown->setText(m_latitude ? QStringLiteral("Stored: %1").arg(latitudeShownText(*m_latitude))
                                        : QStringLiteral("No latitude stored: altitudes show a dash."));
}

void TargetsWindow::showFace(const clock::Face& face)
{
    if (face.utcTime.empty() || m_lines.empty())
        return;
    const std::optional<clock::TimeScales> now = clock::timeScalesAt(face.utc, &m_equinoxes);
    clock::Site site{clock::longitudeRadians(face.observerLongitude), std::nullopt};
    if (m_latitude)
        site.latitude = clock::radiansFromDegrees(*m_latitude);
    if (!now || !m_frame.update(*now, site)) {
        for (int row = 0; row < m_table->rowCount(); ++row)
            clearPlaces(row);
        return;
    }
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const clock::TargetLine& line = m_lines[static_cast<size_t>(row)];
        if (!line.target)
            continue;
        const clock::TargetPlace place = m_frame.observe(*line.target);
        m_table->item(row, HourAngleColumn)->setText(
            withMinusSign(QString::fromStdString(clock::hourAngleText(place.hourAngle))));
        m_table->item(row, TransitColumn)->setText(
            QString::fromStdString(clock::timeOfDayAfter(face.local, place.secondsToTransit)));
        if (place.altitude) {
            const double degrees = clock::degreesFromRadians(*place.altitude);
            m_table->item(row, AltitudeColumn)->setText(withMinusSign(QString::asprintf("%+.1f\u00b0", degrees)));
            m_table->item(row, UpColumn)->setText(degrees > 0.0 ? QStringLiteral("yes") : QStringLiteral("no"));
        } else {
            m_table->item(row, AltitudeColumn)->setText(kDash);
            m_table->item(row, UpColumn)->setText(kDash);
        }
    }
}

void TargetsWindow::onSetLatitudeClicked()
{
    const std::optional<double> latitude = clock::parseLatitudeEntry(toUtf8(m_latitudeBox->text()));
    if (!latitude) {
        tell(fromUtf8(clock::latitudeRefusalMessage()));
        m_latitudeBox->setFocus();
        m_latitudeBox->selectAll();
        return;
    }
    const FileResult written = m_files.writeLatitude(*latitude);
    if (!written.ok) {
        tell(QStringLiteral("The latitude could not be stored in \"Userlatitude\" (%1); the stored one is kept.")
                 .arg(written.error));
        return;
    }
    // As stored, to the hundredth.
    m_latitude = clock::parseLatitudeLine(clock::latitudeLine(*latitude));
    showLatitude();
    m_latitudeBox->clear();
    tell(QStringLiteral("Latitude %1 stored.").arg(latitudeShownText(*m_latitude)));
    showFace(m_main.face());
}

std::optional<clock::Target> TargetsWindow::enteredTarget()
{
    const clock::TargetEntry entry
        = clock::parseTargetEntry(toUtf8(m_nameBox->text()), toUtf8(m_raBox->text()), toUtf8(m_decBox->text()));
    if (entry.target)
        return entry.target;
    tell(fromUtf8(clock::refusalMessage(entry.refused)));
    QLineEdit* box = entry.refused == clock::TargetField::Name ? m_nameBox
        : entry.refused == clock::TargetField::RightAscension  ? m_raBox
                                                                : m_decBox;
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

int TargetsWindow::selectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

bool TargetsWindow::save()
{
    const FileResult written = m_files.writeTargets(m_lines);
    if (!written.ok)
        tell(QStringLiteral("\"Targets\" could not be written (%1); it keeps the targets it had.").arg(written.error));
    return written.ok;
}

bool TargetsWindow::mayWrite()
{
    if (m_notWritable.isEmpty())
        return true;
    tell(m_notWritable);
    return false;
}

int TargetsWindow::rowToEdit(const QString& verb)
{
    if (!mayWrite())
        return -1;
    const int row = selectedRow();
    if (row < 0)
        tell(QStringLiteral("Select the target to %1 in the table first.").arg(verb));
    return row;
}

void TargetsWindow::onAddClicked()
{
    if (!mayWrite())
        return;
    const std::optional<clock::Target> target = enteredTarget();
    if (!target)
        return;
    m_lines.push_back({clock::targetFileLine(*target), target});
    if (!save()) {
        m_lines.pop_back();
        return;
    }
    const int row = m_table->rowCount();
    m_table->setRowCount(row + 1);
    fillRow(row);
    showFace(m_main.face());
    m_table->selectRow(row);
    tell(QStringLiteral("%1 added.").arg(fromUtf8(target->name)));
}

void TargetsWindow::onChangeClicked()
{
    const int row = rowToEdit(QStringLiteral("change"));
    if (row < 0)
        return;
    const std::optional<clock::Target> target = enteredTarget();
    if (!target)
        return;
    clock::TargetLine& line = m_lines[static_cast<size_t>(row)];
    const clock::TargetLine before = line;
    line = {clock::targetFileLine(*target), target};
    if (!save()) {
        m_lines[static_cast<size_t>(row)] = before;
        return;
    }
    fillRow(row);
    showFace(m_main.face());
    tell(QStringLiteral("%1 changed.").arg(fromUtf8(target->name)));
}

void TargetsWindow::onRemoveClicked()
{
    const int row = rowToEdit(QStringLiteral("remove"));
    if (row < 0)
        return;
    const auto at = m_lines.begin() + row;
    const clock::TargetLine removed = *at;
    m_lines.erase(at);
    if (!save()) {
        m_lines.insert(m_lines.begin() + row, removed);
        return;
    }
    m_table->removeRow(row);
    tell(removed.target ? QStringLiteral("%1 removed.").arg(fromUtf8(removed.target->name))
                        : QStringLiteral("The damaged line is removed."));
}

void TargetsWindow::onRowSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const clock::TargetLine& line = m_lines[static_cast<size_t>(row)];
    if (line.target) {
        m_nameBox->setText(fromUtf8(line.target->name));
        m_raBox->setText(fromUtf8(clock::rightAscensionText(line.target->rightAscension)));
        m_decBox->setText(fromUtf8(clock::declinationText(line.target->declination)));
        return;
    }
    const QStringList fields = QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size()))
                                   .split(QLatin1Char('\t'));
    m_nameBox->setText(fields.value(0));
    m_raBox->setText(fields.size() == 3 ? fields.value(1) : QString());
    m_decBox->setText(fields.size() == 3 ? fields.value(2) : QString());
    tell(QStringLiteral("This line of \"Targets\" is damaged and kept as it is. Correct it here and choose "
                        "Change, or choose Remove to delete it."));
}

}  // namespace kelvora
