/*
 * Runs the Targets window: the stored latitude and its box above the model's table, boxes and
 * buttons to add, change and remove a target, a checkable button to choose the target observed,
 * that target's BJD_TDB, and one message line. The constructor builds the controls, reads the
 * latitude, the targets and "Observing" through SkyFiles, and hooks the main window's tick, so
 * each face updates the places and the BJD_TDB. Each action checks its input and m_notWritable
 * first, and writes its file before touching the model or the screen. On failure, tell says why.
 * Each message goes to one label, which is announced again when a refusal repeats.
 */
#include "sky/TargetsWindow.h"

#include "sky/TargetTexts.h"
#include "sky/TargetsMessages.h"
#include "sky/TargetsModel.h"
#include "clock/Angles.h"
#include "formats/LatitudeEntry.h"
#include "formats/LatitudeLine.h"
#include "formats/TargetEntry.h"
#include "formats/TargetsFile.h"
#include "ui/MainWindowPort.h"
#include "ui/ProgramIcon.h"
#include "ui/Text.h"

#include <QAccessible>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace kelvora {

namespace {

}  // namespace

TargetsWindow::TargetsWindow(MainWindowPort& main, const Platform& platform, QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(TargetsControl::Window).data(), QStringLiteral("Kelvora Targets"),
                 WindowStyle{.minimizeButton = true, .closesOnEscape = true})
    , m_main(main)
    , m_files(platform.dataDir)
{
    setWindowIcon(programIcon());
    // The model's store writes the whole list to "Targets". The window is the model's parent.
    m_model = new TargetsModel([this](const std::vector<clock::TargetLine>& lines) { return m_files.writeTargets(lines); },
                               this);
    // build runs before the reads, because showLatitude and loadTargets fill labels that build
    // creates.
    build();
    m_latitude = m_files.readLatitude();
    // The latitude reaches the model before the first showFace, so altitudes can show at once.
    m_model->setLatitude(m_latitude);
    showLatitude();
    loadTargets();
    showFace();
    m_model->setEarthOrientation(&main.earthOrientation());
    // On each tick the places are computed first, then the observed line from the same face.
    main.onTicked(this, [this](const clock::Face& face) {
        m_model->showFace(face);
        showObserved();
    });
}

// --- Building -----------------------------------------------------------------------------

int TargetsWindow::inFontSize(int pixels) const
{
    // Scales design pixels by the font height over kDesignFontHeight. With a font 1.5 times the
    // design height, 90 becomes 135.
    return static_cast<int>(std::lround(pixels * fontMetrics().height() / double(kDesignFontHeight)));
}

void TargetsWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    buildLatitudeRow(layout);
    buildTable(layout);
    buildEntryBoxes(layout);
    buildButtons(layout);
    buildObservingRow(layout);
    buildMessage(layout);
    // The tab order and the connections come last, once every control exists.
    setTabOrderAsRead();
    connectControls();
}

void TargetsWindow::buildLatitudeRow(QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("&Latitude:"), this);
    m_latitudeBox = new QLineEdit(this);
    m_latitudeBox->setObjectName(nameOf(TargetsControl::Latitude));
    m_latitudeBox->setAccessibleName(QStringLiteral("Latitude"));
    m_latitudeBox->setPlaceholderText(QStringLiteral("N40.50"));
    m_latitudeBox->setMaxLength(20);
    m_latitudeBox->setFixedWidth(inFontSize(90));
    // The buddy lets the caption's Alt+L move focus into the box.
    caption->setBuddy(m_latitudeBox);
    m_setLatitudeButton = new QPushButton(QStringLiteral("&Set Latitude"), this);
    m_setLatitudeButton->setObjectName(nameOf(TargetsControl::SetLatitude));
    m_latitudeShown = new QLabel(this);
    m_latitudeShown->setObjectName(nameOf(TargetsControl::StoredLatitude));
    // Read by its text, which says what is stored, and described by what it is.
    m_latitudeShown->setAccessibleDescription(QStringLiteral("Stored latitude"));
    row->addWidget(caption);
    row->addWidget(m_latitudeBox);
    row->addWidget(m_setLatitudeButton);
    row->addSpacing(inFontSize(12));
    row->addWidget(m_latitudeShown, 1);
    layout->addLayout(row);
}

void TargetsWindow::buildTable(QBoxLayout* layout)
{
    m_table = new QTableView(this);
    m_table->setObjectName(nameOf(TargetsControl::Table));
    m_table->setAccessibleName(QStringLiteral("Targets"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table is read only; a row is edited through the boxes below it.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of stepping from cell to cell, so the set tab order holds.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // One width per column, in the model's column order with the name first, each scaled to the
    // font.
    const int widths[TargetsModel::ColumnCount] = {190, 90, 85, 85, 85, 70, 40};
    for (int column = 0; column < TargetsModel::ColumnCount; ++column)
        m_table->setColumnWidth(column, inFontSize(widths[column]));
    m_table->setMinimumSize(inFontSize(700), inFontSize(220));
    layout->addWidget(m_table, 1);
}

void TargetsWindow::buildEntryBoxes(QBoxLayout* layout)
{
    auto* entry = new QGridLayout;
    // Each field takes one grid column, with its caption in row 0 and its box in row 1. The
    // caption's mnemonic focuses the box.
    const auto addBox = [&](int column, const QString& caption, TargetsControl name, const QString& accessible,
                            const QString& placeholder) {
        auto* label = new QLabel(caption, this);
        auto* box = new QLineEdit(this);
        box->setObjectName(nameOf(name));
        box->setAccessibleName(accessible);
        box->setPlaceholderText(placeholder);
        box->setMaxLength(200);
        label->setBuddy(box);
        entry->addWidget(label, 0, column);
        entry->addWidget(box, 1, column);
        return box;
    };
    m_nameBox = addBox(0, QStringLiteral("&Name:"), TargetsControl::Name, QStringLiteral("Name"),
                       QStringLiteral("Betelgeuse"));
    m_raBox = addBox(1, QStringLiteral("&RA (J2000):"), TargetsControl::RightAscension,
                     QStringLiteral("Right ascension (J2000)"), QStringLiteral("05 55 10.3"));
    m_decBox = addBox(2, QStringLiteral("&Dec (J2000):"), TargetsControl::Declination,
                      QStringLiteral("Declination (J2000)"), QStringLiteral("+07 24 25"));
    // The name column gets twice the stretch of RA or Dec.
    entry->setColumnStretch(0, 2);
    entry->setColumnStretch(1, 1);
    entry->setColumnStretch(2, 1);
    layout->addLayout(entry);
}

void TargetsWindow::buildButtons(QBoxLayout* layout)
{
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& caption, TargetsControl name) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(nameOf(name));
        buttons->addWidget(button);
        return button;
    };
    m_addButton = addButton(QStringLiteral("&Add"), TargetsControl::Add);
    m_changeButton = addButton(QStringLiteral("C&hange"), TargetsControl::Change);
    m_removeButton = addButton(QStringLiteral("Re&move"), TargetsControl::Remove);
    m_observeButton = addButton(QStringLiteral("&Observing"), TargetsControl::Observe);
    // Its checked state says whether the selected row is the observed target; showObserveChecked
    // keeps it so.
    m_observeButton->setCheckable(true);
    m_observeButton->setToolTip(QStringLiteral("The selected target is the one observed: its BJD_TDB is shown"));
    // The stretch pushes Close to the far right, away from the edit buttons.
    buttons->addStretch(1);
    m_closeButton = addButton(QStringLiteral("&Close"), TargetsControl::Close);
    layout->addLayout(buttons);
}

void TargetsWindow::buildObservingRow(QBoxLayout* layout)
{
    m_observedShown = new QLabel(this);
    m_observedShown->setObjectName(nameOf(TargetsControl::Observed));
    // Read by its text, caption and value, and described by what it is.
    m_observedShown->setAccessibleDescription(QStringLiteral("Target observed and its barycentric Julian Date"));
    // Selectable so the name and BJD_TDB can be copied with the mouse.
    m_observedShown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_observedShown);
}

void TargetsWindow::buildMessage(QBoxLayout* layout)
{
    m_message = new QLabel(this);
    m_message->setObjectName(nameOf(TargetsControl::Message));
    m_message->setAccessibleDescription(QStringLiteral("Message"));
    m_message->setWordWrap(true);
    // Keeps two lines of height even while empty, ready for a wrapped message.
    m_message->setMinimumHeight(2 * fontMetrics().lineSpacing());
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_message);
}

void TargetsWindow::setTabOrderAsRead()
{
    QWidget* const order[] = {m_latitudeBox, m_setLatitudeButton, m_table, m_nameBox, m_raBox,
                              m_decBox, m_addButton, m_changeButton, m_removeButton, m_observeButton,
                              m_closeButton};
    // Chains each control to the next: 11 controls give 10 pairs, from the latitude box to Close.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // No focus proxy for the window: Tab from Close would go through the window to the proxy
    // and pass the latitude box and its button by.
}

void TargetsWindow::connectControls()
{
    connect(m_setLatitudeButton, &QPushButton::clicked, this, &TargetsWindow::onSetLatitudeClicked);
    // Return in the latitude box does what Set Latitude does.
    connect(m_latitudeBox, &QLineEdit::returnPressed, this, &TargetsWindow::onSetLatitudeClicked);
    connect(m_addButton, &QPushButton::clicked, this, &TargetsWindow::onAddClicked);
    connect(m_changeButton, &QPushButton::clicked, this, &TargetsWindow::onChangeClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &TargetsWindow::onRemoveClicked);
    // Toggled, not clicked: a screen reader's Toggle changes the state without a click, and the
    // choice must follow every way the button changes.
    connect(m_observeButton, &QPushButton::toggled, this, &TargetsWindow::onObserveToggled);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // A new selection fills the boxes and sets the Observing button's state.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TargetsWindow::onRowSelected);
}

// --- Showing ------------------------------------------------------------------------------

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
    // Only loadTargets sets this. Every later Add, Change and Remove checks it through mayWrite
    // before writing.
    m_notWritable = read.notWritable;
    m_model->setLines(std::move(read.lines));
    // A name that is no target's is kept in the file: none is observed until the user chooses.
    m_model->setObservedName(m_files.readObserving());
    QStringList notes;
    if (!m_notWritable.isEmpty())
        notes << m_notWritable;
    if (const int damaged = m_model->damagedCount(); damaged > 0)
        notes << targets::damagedLinesNote(damaged);
    // The notes are joined with a blank. With none, the message is set to empty text.
    tell(notes.join(QLatin1Char(' ')));
}

void TargetsWindow::showLatitude()
{
    // A stored 38.9 shows as "Stored: N 38.90".
    m_latitudeShown->setText(m_latitude ? targets::latitudeStoredShown(targets::latitudeShown(*m_latitude))
                                        : targets::noLatitudeStored());
}

void TargetsWindow::showFace()
{
    m_model->showFace(m_main.face());
    showObserved();
}

void TargetsWindow::showObserved()
{
    const std::optional<clock::Target> target = m_model->observedTarget();
    QString text;
    // Each step needs the one before: a target, then a latitude, then a face time, a UTC date and
    // barycentric times. The first one missing decides the text.
    if (!target) {
        text = targets::observingNone();
    } else if (!m_latitude) {
        text = targets::observingNeedsLatitude(targets::fromUtf8(target->name));
    } else {
        const clock::Face& face = m_main.face();
        const clock::Site site{clock::longitudeRadians(face.observerLongitude), clock::radiansFromDegrees(*m_latitude)};
        const std::optional<clock::TwoPartDate> utc
            = face.utcTime.empty() ? std::nullopt : clock::utcDateOf(face.utc);
        const std::optional<clock::BarycentricTimes> times
            = utc ? clock::barycentricTimes(*utc, site, *target, 0.0, &m_precessionNutation) : std::nullopt;
        text = times ? targets::observingShown(targets::fromUtf8(target->name),
                                               QString::fromStdString(clock::julianDateEightDecimals(times->bjdTdb)))
                     : targets::observingNotKnown(targets::fromUtf8(target->name));
    }
    if (m_observedShown->text() != text)
        m_observedShown->setText(text);
}

void TargetsWindow::showObserveChecked()
{
    const int row = selectedRow();
    // Blocked so that setting the state does not call onObserveToggled, which would write
    // "Observing".
    const QSignalBlocker quiet(m_observeButton);
    // Checked only when some row is selected and it is the observed one. Two values of -1 never
    // count as a match.
    m_observeButton->setChecked(row >= 0 && row == m_model->observedRow());
}

// --- Latitude -----------------------------------------------------------------------------

void TargetsWindow::onSetLatitudeClicked()
{
    const std::optional<double> latitude = clock::parseLatitudeEntry(targets::toUtf8(m_latitudeBox->text()));
    if (!latitude) {
        tell(targets::fromUtf8(clock::latitudeRefusalMessage()));
        // After a refusal, the typed text stays selected in the box for retyping.
        m_latitudeBox->setFocus();
        m_latitudeBox->selectAll();
        return;
    }
    const FileResult written = m_files.writeLatitude(*latitude);
    if (!written.ok) {
        tell(targets::latitudeNotStored(written.error));
        return;
    }
    // As stored, to the hundredth.
    m_latitude = clock::parseLatitudeLine(clock::latitudeLine(*latitude));
    m_model->setLatitude(m_latitude);
    showLatitude();
    // The box is emptied, since the label beside it now shows what was stored.
    m_latitudeBox->clear();
    tell(targets::latitudeStored(targets::latitudeShown(*m_latitude)));
    // Places and the BJD_TDB are computed again with the new latitude.
    showFace();
}

// --- Add, Change, Remove ------------------------------------------------------------------

std::optional<clock::Target> TargetsWindow::enteredTarget()
{
    const clock::TargetEntry entry = clock::parseTargetEntry(
        targets::toUtf8(m_nameBox->text()), targets::toUtf8(m_raBox->text()), targets::toUtf8(m_decBox->text()));
    if (entry.target)
        return entry.target;
    tell(targets::fromUtf8(clock::refusalMessage(entry.refused)));
    // Focus goes to the field the parser refused: the name, RA, or otherwise the declination box.
    QLineEdit* box = entry.refused == clock::TargetField::Name ? m_nameBox
        : entry.refused == clock::TargetField::RightAscension  ? m_raBox
                                                                : m_decBox;
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

int TargetsWindow::selectedRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // Single selection means at most one row, and -1 stands for none.
    return rows.isEmpty() ? -1 : rows.first().row();
}

bool TargetsWindow::mayWrite()
{
    // An empty reason means the file may be written.
    if (m_notWritable.isEmpty())
        return true;
    tell(m_notWritable);
    return false;
}

int TargetsWindow::rowToEdit(const QString& verb)
{
    // The not-writable reason is told ahead of a missing selection.
    if (!mayWrite())
        return -1;
    const int row = selectedRow();
    if (row < 0)
        tell(targets::selectTargetFirst(verb));
    return row;
}

bool TargetsWindow::stored(const FileResult& result)
{
    if (!result.ok)
        tell(targets::targetsNotWritten(result.error));
    return result.ok;
}

void TargetsWindow::onAddClicked()
{
    // Add needs no selection, only a writable file and a valid entry.
    if (!mayWrite())
        return;
    const std::optional<clock::Target> target = enteredTarget();
    if (!target || !stored(m_model->add(*target)))
        return;
    // The new row's place is computed now rather than at the next tick.
    showFace();
    // add always appends, so the new target is the last row.
    m_table->selectRow(m_model->rowCount() - 1);
    tell(targets::targetAdded(targets::fromUtf8(target->name)));
}

void TargetsWindow::onChangeClicked()
{
    const int row = rowToEdit(QStringLiteral("change"));
    if (row < 0)
        return;
    const std::optional<clock::Target> target = enteredTarget();
    // Taken before the change, so a rename of the observed target can be noticed afterwards.
    const std::optional<clock::Target> observedBefore = m_model->observedTarget();
    if (!target || !stored(m_model->change(row, *target)))
        return;
    // Renaming the observed "Vega" to "Vega A" leaves no "Vega", so "Observing" is cleared and the
    // message ends "Vega was the target observed; no target is observed now."
    const QString gone = forgetObservedIfGone(observedBefore);
    showFace();
    showObserveChecked();
    tell(targets::targetChanged(targets::fromUtf8(target->name)) + gone);
}

void TargetsWindow::onRemoveClicked()
{
    const int row = rowToEdit(QStringLiteral("remove"));
    if (row < 0)
        return;
    // Copied before removal, because the row is gone afterwards and its name is needed for the
    // message.
    const clock::TargetLine removed = m_model->line(row);
    const std::optional<clock::Target> observedBefore = m_model->observedTarget();
    if (!stored(m_model->remove(row)))
        return;
    const QString gone = forgetObservedIfGone(observedBefore);
    // Only the observed line is refreshed: the remaining rows keep their places.
    showObserved();
    showObserveChecked();
    tell((removed.target ? targets::targetRemoved(targets::fromUtf8(removed.target->name))
                         : targets::damagedLineRemoved())
         + gone);
}

QString TargetsWindow::forgetObservedIfGone(const std::optional<clock::Target>& observedBefore)
{
    // Nothing is done when nothing was observed, or when a target of that name is still in the
    // list, such as a second line with the same name.
    if (!observedBefore || m_model->observedTarget())
        return {};
    const QString name = targets::fromUtf8(observedBefore->name);
    const FileResult written = m_files.writeObserving(std::nullopt);
    // If clearing "Observing" fails, the model keeps the old name. It matches no target, so none
    // shows as observed, and the message says the clearing was not stored.
    if (!written.ok)
        return QLatin1Char(' ') + targets::observingNotStored(written.error);
    m_model->setObservedName(std::nullopt);
    return QLatin1Char(' ') + targets::observedTargetGone(name);
}

// --- The target observed ------------------------------------------------------------------

void TargetsWindow::onObserveToggled(bool checked)
{
    // The button shows the stored choice until a new one is stored.
    showObserveChecked();
    const int row = selectedRow();
    if (row < 0) {
        tell(targets::selectTargetFirst(QStringLiteral("observe")));
        return;
    }
    const clock::TargetLine& line = m_model->line(row);
    if (!line.target) {
        tell(targets::damagedLineNotObserved());
        return;
    }
    // Checking chooses the selected row's name. Unchecking clears the choice, and it is only
    // offered when that row is the observed one.
    const std::optional<std::string> chosen = checked ? std::optional(line.target->name) : std::nullopt;
    const FileResult written = m_files.writeObserving(chosen);
    if (!written.ok) {
        tell(targets::observingNotStored(written.error));
        return;
    }
    // The model takes the choice only after the file has it.
    m_model->setObservedName(chosen);
    showObserveChecked();
    showObserved();
    tell(chosen ? targets::targetObserved(targets::fromUtf8(*chosen)) : targets::observingCleared());
}

void TargetsWindow::onRowSelected()
{
    showObserveChecked();
    const int row = selectedRow();
    if (row < 0)
        return;
    const clock::TargetLine& line = m_model->line(row);
    if (line.target) {
        m_nameBox->setText(targets::fromUtf8(line.target->name));
        m_raBox->setText(targets::rightAscensionShown(line.target->rightAscension));
        m_decBox->setText(targets::declinationTyped(line.target->declination));
        return;
    }
    // A damaged line is split into the three boxes so it can be corrected and stored with Change.
    const clock::DamagedLineFields fields = clock::damagedLineFields(line.text);
    m_nameBox->setText(targets::fromUtf8(fields.name));
    m_raBox->setText(targets::fromUtf8(fields.rightAscension));
    m_decBox->setText(targets::fromUtf8(fields.declination));
    // Only a damaged line changes the message; selecting a whole target leaves it as it was.
    tell(targets::damagedLineSelected());
}

}  // namespace kelvora
