/*
 * Lets the user list, add, change, switch on or off and remove sky alarms, and shows when each one
 * rings next. The window owns a SkyFiles over the platform data directory, a SkyAlarmsModel whose
 * store writes through it, and a SkyAlarmSchedule. refresh runs at start and every minute after
 * that: it rebuilds the schedule's sky from the main window's face and the stored files, refills
 * the target choices and recomputes the next rings. Selecting a row loads its alarm into the
 * editor controls, and editedAlarm reads those controls back into a SkyAlarm. Every edit is
 * refused while the file is known to be unwritable; otherwise it goes through the model to the
 * file, and on success alarmsChanged is emitted.
 */
#include "sky/SkyAlarmsWindow.h"

#include "clock/SkyTime.h"
#include "platform/Clock.h"
#include "sky/SkyAlarmTexts.h"
#include "sky/SkyAlarmsModel.h"
#include "ui/MainWindowPort.h"
#include "ui/ProgramIcon.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvora {

namespace {

constexpr int kMinuteMs = 60 * 1000;

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SkyAlarmsWindow::SkyAlarmsWindow(MainWindowPort& main, const Platform& platform, QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(SkyAlarmsControl::Window).data(), QStringLiteral("Kelvora Sky Alarms"),
                 WindowStyle{.minimizeButton = true, .closesOnEscape = true})
    , m_main(main)
    , m_platform(platform)
    , m_files(platform.dataDir)
{
    setWindowIcon(programIcon());
    // The store lambda captures this and runs only when an edit is stored, which is after
    // construction.
    m_model = new SkyAlarmsModel(
        [this](const std::vector<clock::SkyAlarmLine>& lines) { return m_files.writeSkyAlarms(lines); }, this);
    // build needs the model to exist, because the table is given m_model. loadAlarms runs before
    // refresh so that the target of the first selected alarm is the one refresh keeps in the
    // target box.
    build();
    loadAlarms();
    refresh();
    // The timer starts after the first refresh. Each timeout repeats refresh, so next rings follow
    // the clock and changes to the face or to Targets show up within a minute.
    m_minute = new QTimer(this);
    m_minute->setInterval(kMinuteMs);
    connect(m_minute, &QTimer::timeout, this, &SkyAlarmsWindow::refresh);
    m_minute->start();
}

// --- Building -----------------------------------------------------------------------------

void SkyAlarmsWindow::build()
{
    auto* layout = new QVBoxLayout(this);

    m_table = new QTableView(this);
    m_table->setObjectName(nameOf(SkyAlarmsControl::Table));
    m_table->setAccessibleName(QStringLiteral("Sky alarms"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Column widths are counted in average character widths so they follow the font. The array is
    // sized by ColumnCount and needs a new entry whenever a column is added.
    const int em = fontMetrics().averageCharWidth();
    const int widths[SkyAlarmsModel::ColumnCount] = {28 * em, 14 * em, 5 * em, 40 * em};
    for (int column = 0; column < SkyAlarmsModel::ColumnCount; ++column)
        m_table->setColumnWidth(column, widths[column]);
    m_table->setMinimumSize(92 * em, 14 * fontMetrics().height());
    layout->addWidget(m_table, 1);

    auto* grid = new QGridLayout;
    buildEditor(grid);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    // Each button goes into the bottom row and gets the object name of its control.
    const auto button = [&](SkyAlarmsControl control, const QString& caption) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(nameOf(control));
        buttons->addWidget(made);
        return made;
    };
    m_addButton = button(SkyAlarmsControl::Add, QStringLiteral("&Add"));
    m_changeButton = button(SkyAlarmsControl::Change, QStringLiteral("C&hange"));
    m_switchButton = button(SkyAlarmsControl::Switch, QStringLiteral("S&witch On or Off"));
    m_removeButton = button(SkyAlarmsControl::Remove, QStringLiteral("&Remove"));
    // The stretch pushes Close to the right, away from the edit buttons.
    buttons->addStretch();
    m_closeButton = button(SkyAlarmsControl::Close, QStringLiteral("Close"));
    layout->addLayout(buttons);

    m_message = new QLabel(this);
    m_message->setObjectName(nameOf(SkyAlarmsControl::Message));
    m_message->setWordWrap(true);
    // Plain text, so file errors and damaged-line notes are shown literally and never read as
    // markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Tab focus and selectable text let keyboard and screen-reader users reach the message, which
    // is last in the tab order.
    m_message->setFocusPolicy(Qt::TabFocus);
    m_message->setAccessibleDescription(QStringLiteral("Message"));
    layout->addWidget(m_message);

    // The tab order runs through the table, then the editor row left to right, the buttons, and
    // finally the message.
    setTabOrder(m_table, m_eventBox);
    setTabOrder(m_eventBox, m_targetBox);
    setTabOrder(m_targetBox, m_altitudeBox);
    setTabOrder(m_altitudeBox, m_offsetBox);
    setTabOrder(m_offsetBox, m_onBox);
    setTabOrder(m_onBox, m_addButton);
    setTabOrder(m_addButton, m_changeButton);
    setTabOrder(m_changeButton, m_switchButton);
    setTabOrder(m_switchButton, m_removeButton);
    setTabOrder(m_removeButton, m_closeButton);
    setTabOrder(m_closeButton, m_message);

    connect(m_addButton, &QPushButton::clicked, this, &SkyAlarmsWindow::onAddClicked);
    connect(m_changeButton, &QPushButton::clicked, this, &SkyAlarmsWindow::onChangeClicked);
    connect(m_switchButton, &QPushButton::clicked, this, &SkyAlarmsWindow::onSwitchClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &SkyAlarmsWindow::onRemoveClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SkyAlarmsWindow::onSelectionChanged);
    // Choosing an event enables only the controls that event uses and rechecks the buttons.
    connect(m_eventBox, &QComboBox::currentIndexChanged, this, &SkyAlarmsWindow::onEventChosen);
}

void SkyAlarmsWindow::buildEditor(QGridLayout* grid)
{
    // Each label is given its field as buddy, so the label's mnemonic moves focus to that field.
    const auto caption = [&](int row, int column, const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        grid->addWidget(label, row, column);
    };

    m_eventBox = new QComboBox(this);
    m_eventBox->setObjectName(nameOf(SkyAlarmsControl::Event));
    m_eventBox->setAccessibleName(QStringLiteral("Event"));
    // Each item carries its event's integer value as data. editedAlarm and showAlarm look events
    // up by that value, never by position, so the order of kSkyAlarmEvents is free to change.
    for (clock::SkyEventKind event : clock::kSkyAlarmEvents)
        m_eventBox->addItem(skyEventCaption(event), static_cast<int>(event));
    caption(0, 0, QStringLiteral("&Event:"), m_eventBox);
    grid->addWidget(m_eventBox, 0, 1);

    m_targetBox = new QComboBox(this);
    m_targetBox->setObjectName(nameOf(SkyAlarmsControl::Target));
    m_targetBox->setAccessibleName(QStringLiteral("Target"));
    m_targetBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_targetBox->setMinimumContentsLength(16);
    caption(0, 2, QStringLiteral("&Target:"), m_targetBox);
    grid->addWidget(m_targetBox, 0, 3);

    m_altitudeBox = new QDoubleSpinBox(this);
    m_altitudeBox->setObjectName(nameOf(SkyAlarmsControl::Altitude));
    m_altitudeBox->setAccessibleName(QStringLiteral("Altitude in degrees"));
    // The range is set before the default of 30, because setValue clamps to the range in force.
    m_altitudeBox->setRange(clock::kSkyAlarmLowestAltitude, clock::kSkyAlarmHighestAltitude);
    m_altitudeBox->setDecimals(1);
    m_altitudeBox->setSuffix(QStringLiteral("\u00b0"));
    m_altitudeBox->setValue(30.0);
    caption(0, 4, QStringLiteral("A&ltitude:"), m_altitudeBox);
    grid->addWidget(m_altitudeBox, 0, 5);

    m_offsetBox = new QSpinBox(this);
    m_offsetBox->setObjectName(nameOf(SkyAlarmsControl::Offset));
    m_offsetBox->setAccessibleName(QStringLiteral("Offset in minutes, before the event when negative"));
    // The range is symmetric; a negative value rings before the event.
    m_offsetBox->setRange(-clock::kSkyAlarmMostOffsetMinutes, clock::kSkyAlarmMostOffsetMinutes);
    m_offsetBox->setSuffix(QStringLiteral(" min"));
    caption(1, 0, QStringLiteral("O&ffset:"), m_offsetBox);
    grid->addWidget(m_offsetBox, 1, 1);
    auto* offsetNote = new QLabel(QStringLiteral("before the event when negative"), this);
    grid->addWidget(offsetNote, 1, 2, 1, 2);

    m_onBox = new QCheckBox(QStringLiteral("&On"), this);
    m_onBox->setObjectName(nameOf(SkyAlarmsControl::On));
    // New alarms start switched on.
    m_onBox->setChecked(true);
    grid->addWidget(m_onBox, 1, 5);
    // The empty stretching column keeps the editor fields packed to the left.
    grid->setColumnStretch(6, 1);
}

// --- Reading ------------------------------------------------------------------------------

void SkyAlarmsWindow::loadAlarms()
{
    SkyFiles::SkyAlarmsRead read = m_files.readSkyAlarms();
    // A non-empty notWritable text means the file cannot be written. The text is kept, and every
    // edit is refused with it.
    m_notWritable = read.notWritable;
    m_model->setLines(std::move(read.lines));
    QStringList notes;
    if (!m_notWritable.isEmpty())
        notes << m_notWritable;
    // The notice names the count: for 3 it reads "3 lines of "SkyAlarms" are damaged and kept as
    // they are; ...".
    if (const int damaged = m_model->damagedCount()) {
        notes << QStringLiteral("%1 of \"SkyAlarms\" %2 damaged and kept as %3; such a line never rings. Select "
                                "one to put an alarm in its place (Change) or to delete it (Remove).")
                     .arg(damaged == 1 ? QStringLiteral("One line") : QStringLiteral("%1 lines").arg(damaged),
                          damaged == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                          damaged == 1 ? QStringLiteral("it is") : QStringLiteral("they are"));
    }
    // Notes are joined by a space; with none, the message is empty.
    setMessage(notes.join(QLatin1Char(' ')));
    // The first alarm is at hand for the keyboard, in the editor too.
    if (m_model->rowCount() > 0 && m_model->line(0).alarm)
        selectRow(0);
    // Run even when nothing was selected, so the buttons match an empty selection.
    updateButtons();
}

void SkyAlarmsWindow::refresh()
{
    // The sky is rebuilt on every refresh, so a changed face, latitude or target list reaches the
    // alarms.
    m_schedule.setSky(skyAlarmSkyOf(m_main.face(), m_files));
    // Passing the current text keeps the chosen target chosen, even when it has left Targets.
    fillTargets(m_targetBox->currentText());
    // The platform clock's instant is converted to a Julian Date, the unit the schedule works in.
    m_model->showNext(m_schedule, julianDateOf(m_platform.clock->now()));
}

void SkyAlarmsWindow::fillTargets(const QString& keep)
{
    QStringList names;
    // Names are listed in the order of Targets.
    for (const clock::Target& target : m_schedule.sky().targets)
        names << fromUtf8(target.name);
    // An alarm's target that left the list stays choosable for that alarm.
    if (!keep.isEmpty() && !names.contains(keep))
        names.prepend(keep);
    QStringList shown;
    for (int i = 0; i < m_targetBox->count(); ++i)
        shown << m_targetBox->itemText(i);
    // When the list is unchanged, the box is left untouched, so the per-minute refresh does not
    // disturb the user's choice.
    if (shown == names)
        return;
    // The box's signals are held back while it is refilled; onEventChosen is then called directly
    // to update the controls and buttons.
    const QSignalBlocker quiet(m_targetBox);
    m_targetBox->clear();
    m_targetBox->addItems(names);
    // When keep is empty or missing, indexOf gives -1 and the first name is chosen: with keep
    // empty and names Vega, Deneb, Vega is selected.
    m_targetBox->setCurrentIndex(std::max(0, static_cast<int>(names.indexOf(keep))));
    onEventChosen();
}

// --- The editor ---------------------------------------------------------------------------

clock::SkyAlarm SkyAlarmsWindow::editedAlarm() const
{
    // The target is filled only for target events and the altitude only for Rising; other fields
    // keep their defaults.
    clock::SkyAlarm alarm;
    alarm.event = static_cast<clock::SkyEventKind>(m_eventBox->currentData().toInt());
    alarm.offsetMinutes = m_offsetBox->value();
    alarm.on = m_onBox->isChecked();
    if (clock::isTargetEvent(alarm.event))
        alarm.target = m_targetBox->currentText().toStdString();
    if (alarm.event == clock::SkyEventKind::Rising)
        alarm.altitude = m_altitudeBox->value();
    return alarm;
}

void SkyAlarmsWindow::showAlarm(const clock::SkyAlarm& alarm)
{
    // The event is found by its data value, not by its position in the box.
    m_eventBox->setCurrentIndex(m_eventBox->findData(static_cast<int>(alarm.event)));
    // Refilling with the alarm's own target keeps that target choosable even when it has been
    // removed from Targets.
    if (clock::isTargetEvent(alarm.event))
        fillTargets(fromUtf8(alarm.target));
    // For other events the altitude box keeps its last value, though it is disabled.
    if (alarm.event == clock::SkyEventKind::Rising)
        m_altitudeBox->setValue(alarm.altitude);
    m_offsetBox->setValue(alarm.offsetMinutes);
    m_onBox->setChecked(alarm.on);
    // Called directly because setCurrentIndex emits no signal when the event stays the same, and
    // the enabled controls must still match.
    onEventChosen();
}

void SkyAlarmsWindow::onEventChosen()
{
    const auto event = static_cast<clock::SkyEventKind>(m_eventBox->currentData().toInt());
    m_targetBox->setEnabled(clock::isTargetEvent(event));
    m_altitudeBox->setEnabled(event == clock::SkyEventKind::Rising);
    updateButtons();
}

// --- Edits --------------------------------------------------------------------------------

std::optional<int> SkyAlarmsWindow::selectedRow() const
{
    // With single selection, there is at most one selected row.
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().row();
}

void SkyAlarmsWindow::selectRow(int row)
{
    // Out-of-range rows are ignored; after the last line is removed, -1 arrives here and nothing
    // is selected.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_table->selectRow(row);
    // The current index follows the selection, so keyboard focus is on the selected row.
    m_table->setCurrentIndex(m_model->index(row, 0));
}

void SkyAlarmsWindow::updateButtons()
{
    const std::optional<int> row = selectedRow();
    const clock::SkyAlarm alarm = editedAlarm();
    // A target event needs a target name, so with no targets listed, Add and Change stay disabled.
    // Switch needs a real alarm, while Remove also works on a damaged line.
    const bool complete = !clock::isTargetEvent(alarm.event) || !alarm.target.empty();
    m_addButton->setEnabled(complete);
    m_changeButton->setEnabled(complete && row.has_value());
    m_switchButton->setEnabled(row && m_model->line(*row).alarm.has_value());
    m_removeButton->setEnabled(row.has_value());
}

void SkyAlarmsWindow::onSelectionChanged()
{
    const std::optional<int> row = selectedRow();
    if (row) {
        const clock::SkyAlarmLine& line = m_model->line(*row);
        if (line.alarm) {
            // A damaged row leaves the editor as it was, so a replacement alarm can be put
            // together there and stored with Change.
            showAlarm(*line.alarm);
        } else {
            setMessage(QStringLiteral("This line of \"SkyAlarms\" is damaged and kept as it is. Put an alarm "
                                      "together here and choose Change to take its place, or choose Remove to "
                                      "delete it."));
        }
    }
    updateButtons();
}

void SkyAlarmsWindow::setMessage(const QString& text)
{
    m_message->setText(text);
    // An empty message is still announced to assistive tools, as "No message".
    m_message->setAccessibleName(text.isEmpty() ? QStringLiteral("No message") : text);
}

QString SkyAlarmsWindow::message() const
{
    return m_message->text();
}

void SkyAlarmsWindow::reportStored(const FileResult& stored, const QString& done)
{
    // On failure, the model keeps its old lines, next rings are not recomputed and no
    // alarmsChanged is emitted.
    if (!stored.ok) {
        setMessage(QStringLiteral("\"SkyAlarms\" could not be written (%1); it keeps the alarms it had.")
                       .arg(stored.error));
        return;
    }
    setMessage(done);
    // Next rings are recomputed with the schedule's current sky at the present instant; the sky
    // itself is not rebuilt here.
    m_model->showNext(m_schedule, julianDateOf(m_platform.clock->now()));
    updateButtons();
    emit alarmsChanged();
}

bool SkyAlarmsWindow::refusedUnwritable()
{
    if (m_notWritable.isEmpty())
        return false;
    setMessage(m_notWritable);
    return true;
}

void SkyAlarmsWindow::onAddClicked()
{
    // The refusal repeats the stored reason, so nothing reaches the model.
    if (refusedUnwritable())
        return;
    const clock::SkyAlarm alarm = editedAlarm();
    const FileResult stored = m_model->add(alarm);
    if (stored.ok)
        selectRow(m_model->rowCount() - 1);
    reportStored(stored, QStringLiteral("Added: %1.").arg(skyAlarmWhenText(alarm)));
}

void SkyAlarmsWindow::onChangeClicked()
{
    const std::optional<int> row = selectedRow();
    // Without a selection, the click does nothing and leaves the message unchanged.
    if (!row)
        return;
    if (refusedUnwritable())
        return;
    const clock::SkyAlarm alarm = editedAlarm();
    // Change can also replace a damaged line with the edited alarm.
    reportStored(m_model->change(*row, alarm), QStringLiteral("Changed: %1.").arg(skyAlarmWhenText(alarm)));
}

void SkyAlarmsWindow::onSwitchClicked()
{
    const std::optional<int> row = selectedRow();
    if (!row || !m_model->line(*row).alarm)
        return;
    if (refusedUnwritable())
        return;
    // The stored alarm is flipped, not the editor's contents, so unsaved edits in the editor are
    // not written. The On box is then updated to match the stored alarm.
    clock::SkyAlarm alarm = *m_model->line(*row).alarm;
    alarm.on = !alarm.on;
    const FileResult stored = m_model->change(*row, alarm);
    if (stored.ok)
        m_onBox->setChecked(alarm.on);
    reportStored(stored, QStringLiteral("%1: %2.").arg(alarm.on ? QStringLiteral("On") : QStringLiteral("Off"),
                                                       skyAlarmWhenText(alarm)));
}

void SkyAlarmsWindow::onRemoveClicked()
{
    const std::optional<int> row = selectedRow();
    if (!row)
        return;
    if (refusedUnwritable())
        return;
    // The alarm is copied before removal, because the line it belongs to is gone afterwards.
    const std::optional<clock::SkyAlarm> alarm = m_model->line(*row).alarm;
    const FileResult stored = m_model->remove(*row);
    if (stored.ok)
        selectRow(std::min(*row, m_model->rowCount() - 1));
    reportStored(stored, alarm ? QStringLiteral("Removed: %1.").arg(skyAlarmWhenText(*alarm))
                               : QStringLiteral("The damaged line is removed."));
}

}  // namespace kelvora
