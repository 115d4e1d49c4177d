#include "app/StatusPanels.h"

#include "ui/Layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <initializer_list>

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
     {"Local - 11 hrs for GMT", "Local + 10 hrs for GMT", "Event Time Logged", "Event Not Logged"}},
    {615, "Day Light Saving", {"Not DST", "Not BST", "No DST"}},
    {1140, "Alarm Clock status (click panel to close alarm)",
     {"(Local) Alarm: OFF", "(UTC) Alarm: OFF", "(LST) Alarm: OFF", "23h 59m 59s  LST", "23:59:59  UTC"}},
    {1455, "Stop Watch window - click to deactivate", {"Kelvora SW: 00:00:00", "Stop Watch", "Printing"}},
    {1425, "Day of the year", {"DOY: 366"}},
};

// The synchronisation panel: at least as wide as the narrowest of its neighbours, and as its
// widest texts.
const PanelLayout kSyncPanel{1140, "", {"Sync \u00b1999 ms", "Sync \u00b199.9 s", "NOT SYNCED", "SYNC UNKNOWN"}};

// The warning colour on a background: a red that stands out from it, light on a dark face
// (which keeps the observer's night vision), dark on a light one.
QColor warningColor(const QColor& background)
{
    return background.lightness() < 128 ? QColor(255, 80, 80) : QColor(192, 0, 0);
}

}  // namespace

StatusPanels::StatusPanels(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    // The panels sit side by side in a row of their own width, which runs off the window's
    // right edge when they are wider together than the window; a squeezed layout would lay
    // them over one another instead.
    m_row = new QWidget(this);
    m_row->setObjectName(QStringLiteral("StatusBar1Panels"));
    auto* rowLayout = new QHBoxLayout(m_row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(kPanelSpacing);
    for (int i = 0; i < kPanelCount; ++i) {
        auto* label = new QLabel(m_row);
        label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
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
    m_syncPanel = new QLabel(m_row);
    m_syncPanel->setObjectName(QStringLiteral("StatusBar1Panel6"));
    m_syncPanel->setAccessibleName(QStringLiteral("Clock synchronisation"));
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

void StatusPanels::showSync(const QString& text, const QString& toolTip, bool warning)
{
    m_syncPanel->setText(text);
    const QString name = QStringLiteral("Clock synchronisation: ") + text;
    if (name != m_syncPanel->accessibleName())
        m_syncPanel->setAccessibleName(name);
    // The description changes only with the kernel's figures; told again unchanged every
    // second, it would be announced to screen readers every second.
    if (toolTip != m_syncPanel->toolTip()) {
        m_syncPanel->setToolTip(toolTip);
        m_syncPanel->setAccessibleDescription(toolTip);
    }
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
