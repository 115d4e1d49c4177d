#include "app/StatusPanels.h"

#include "clock/Zones.h"
#include "ui/Layout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <initializer_list>
#include <mutex>

namespace kelvora {

namespace {

constexpr int kHeightTwips = 255;
// Pixels between two panels.
constexpr int kPanelSpacing = 2;

struct PanelLayout {
    int widthTwips;
    const char* toolTip;
    // The widest texts the panel is given to show; a panel too narrow for one of them in the
    // font in force grows to hold it.
    std::initializer_list<const char*> widestTexts;
};

const PanelLayout kPanels[kPanelCount] = {
    {1455, "Add hours to local time for GMT",
     {"Local - 11 hrs for GMT", "Local + 10 hrs for GMT", "Local - 13:45 hrs for GMT", "Event Time Logged",
      "Event Not Logged"}},
    {615, "Day Light Saving", {"Not DST", "Not BST", "No DST"}},
    {1140, "Alarm Clock status (click panel to close alarm)",
     {"(Local) Alarm: OFF", "(UTC) Alarm: OFF", "(LST) Alarm: OFF", "23h 59m 59s  LST", "23:59:59  UTC"}},
    {1455, "Stop Watch window - click to deactivate", {"Kelvora SW: 00:00:00", "Stop Watch", "Printing"}},
    {1425, "Day of the year", {"DOY: 366"}},
};

// The synchronisation panel: at least as wide as the narrowest of its neighbours, and as its
// widest texts.
const PanelLayout kSyncPanel{1140, "", {"Sync \u00b1999 ms", "Sync \u00b199.9 s", "NOT SYNCED", "SYNC UNKNOWN",
                                       clock::kZoneClockText}};

// The warning colour on a background: a red that stands out from it, light on a dark face
// (which keeps the observer's night vision), dark on a light one.
QColor warningColor(const QColor& background)
{
    return background.lightness() < 128 ? QColor(255, 80, 80) : QColor(192, 0, 0);
}

// The synchronisation panel as assistive technology meets it: static text named by its
// caption and text; while it offers the computer's zone, a button with a press action.
class SyncPanelAccessible final : public QAccessibleWidget {
public:
    explicit SyncPanelAccessible(SyncPanel* panel)
        : QAccessibleWidget(panel, QAccessible::StaticText)
    {
    }

    QAccessible::Role role() const override
    {
        return panel()->offersAction() ? QAccessible::Button : QAccessible::StaticText;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (panel()->offersAction())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            panel()->press();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    SyncPanel* panel() const { return static_cast<SyncPanel*>(widget()); }
};

QAccessibleInterface* syncPanelAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(SyncPanel::staticMetaObject.className()))
        return new SyncPanelAccessible(static_cast<SyncPanel*>(object));
    return nullptr;
}

}  // namespace

SyncPanel::SyncPanel(QWidget* parent)
    : QLabel(parent)
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(syncPanelAccessible); });
    setAccessibleName(QString::fromLatin1(kCaption));
    setFocusPolicy(Qt::NoFocus);
}

void SyncPanel::showState(const QString& text, const QString& description, bool offersAction)
{
    // Name and description are told again only when they change: told unchanged every
    // second, they would be announced to screen readers every second.
    if (text != this->text()) {
        setText(text);
        setAccessibleName(text.isEmpty() ? QString::fromLatin1(kCaption)
                                         : QString::fromLatin1(kCaption) + QStringLiteral(": ") + text);
    }
    if (description != toolTip()) {
        setToolTip(description);
        setAccessibleDescription(description);
    }
    if (offersAction != m_offersAction) {
        m_offersAction = offersAction;
        setFocusPolicy(offersAction ? Qt::TabFocus : Qt::NoFocus);
        setCursor(offersAction ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (!offersAction && hasFocus())
            focusNextChild();
    }
}

void SyncPanel::press()
{
    if (m_offersAction)
        emit activated();
}

void SyncPanel::mousePressEvent(QMouseEvent* event)
{
    if (m_offersAction && event->button() == Qt::LeftButton)
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void SyncPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_offersAction && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        press();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void SyncPanel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A Tab stop shows where the keyboard is, as a button does.
    QStylePainter painter(this);
    QStyleOptionFocusRect focusFrame;
    focusFrame.initFrom(this);
    // The panel takes the focus only from the keyboard (Tab), so its frame always shows.
    focusFrame.state |= QStyle::State_KeyboardFocusChange;
    focusFrame.rect = contentsRect().adjusted(1, 1, -1, -1);
    focusFrame.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focusFrame);
}

void SyncPanel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_offersAction && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        press();
        return;
    }
    QLabel::keyPressEvent(event);
}

StatusPanels::StatusPanels(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QString::fromLatin1(kelvora::objectName(MainWindowPart::StatusBar)));
    setSizeGripEnabled(false);
    // The panels sit side by side in a row of their own width, which runs off the window's
    // right edge when they are wider together than the window; a squeezed layout would lay
    // them over one another instead.
    m_row = new QWidget(this);
    m_row->setObjectName(QString::fromLatin1(kelvora::objectName(MainWindowPart::PanelRow)));
    auto* rowLayout = new QHBoxLayout(m_row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(kPanelSpacing);
    for (int i = 0; i < kPanelCount; ++i) {
        auto* label = new QLabel(m_row);
        label->setObjectName(QString::fromLatin1(kelvora::objectName(static_cast<Panel>(i + 1))));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setToolTip(QString::fromLatin1(kPanels[i].toolTip));
        // The documented width, or the least that holds the panel's widest text.
        int width = twipsToPixels(kPanels[i].widthTwips);
        for (const char* text : kPanels[i].widestTexts) {
            label->setText(QString::fromLatin1(text));
            width = std::max(width, label->sizeHint().width());
        }
        label->clear();
        label->setFixedWidth(width);
        label->installEventFilter(this);
        rowLayout->addWidget(label);
        m_panels[static_cast<size_t>(i)] = label;
    }
    m_syncPanel = new SyncPanel(m_row);
    m_syncPanel->setObjectName(QString::fromLatin1(kelvora::objectName(MainWindowPart::SyncPanel)));
    connect(m_syncPanel, &SyncPanel::activated, this, &StatusPanels::syncPanelActivated);
    m_syncPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_syncPanel->setAlignment(Qt::AlignCenter);
    int syncWidth = twipsToPixels(kSyncPanel.widthTwips);
    for (const char* text : kSyncPanel.widestTexts) {
        m_syncPanel->setText(QString::fromUtf8(text));
        syncWidth = std::max(syncWidth, m_syncPanel->sizeHint().width());
    }
    m_syncPanel->clear();
    m_syncPanel->setFixedWidth(syncWidth);
    rowLayout->addWidget(m_syncPanel);
    m_row->setFixedSize(m_row->sizeHint());
    addWidget(m_row);
    // The documented height, or the least that shows a whole line of the panels' font.
    setFixedHeight(std::max(twipsToPixels(kHeightTwips), sizeHint().height()));
}

void StatusPanels::setText(Panel which, const QString& text)
{
    panel(which)->setText(text);
}

void StatusPanels::showSync(const QString& text, const QString& toolTip, bool warning, bool offersComputerZone)
{
    m_syncPanel->showState(text, toolTip, offersComputerZone);
    if (warning != m_syncWarning) {
        m_syncWarning = warning;
        setSyncColors(m_syncBackground, m_syncText);
    }
}

void StatusPanels::setSyncColors(const QColor& background, const QColor& text)
{
    m_syncBackground = background;
    m_syncText = text;
    setColors(m_syncPanel, background, m_syncWarning ? warningColor(background) : text);
}

int StatusPanels::rowWidth() const
{
    return m_row->width() + 2 * kPanelSpacing;
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (int i = 0; i < kPanelCount; ++i) {
            QLabel* label = m_panels[static_cast<size_t>(i)];
            if (watched == label && label->rect().contains(mouse->position().toPoint())) {
                emit panelClicked(static_cast<Panel>(i + 1));
                return true;
            }
        }
    }
    return QStatusBar::eventFilter(watched, event);
}

}  // namespace kelvora
