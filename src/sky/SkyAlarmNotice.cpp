/*
 * Builds the sky alarm notice: a word-wrapped, selectable message label and a default Dismiss
 * button. addRing appends a line, resets the bell count, beeps at once and starts the bell timer;
 * bell() then beeps every kBellIntervalMs until the count runs out. Closing the window by any
 * route passes through closeEvent, which stops the bells.
 */
#include "sky/SkyAlarmNotice.h"

#include "platform/Beeper.h"
#include "ui/ProgramIcon.h"
#include "ui/Text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvora {

SkyAlarmNotice::SkyAlarmNotice(Beeper& beeper, QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(SkyAlarmNoticeControl::Window).data(), QStringLiteral("Kelvora Sky Alarm"),
                 WindowStyle{.closesOnEscape = true})
    , m_beeper(beeper)
{
    setWindowIcon(programIcon());
    auto* layout = new QVBoxLayout(this);
    m_message = new QLabel(this);
    m_message->setObjectName(fromAscii(kelvora::objectName(SkyAlarmNoticeControl::Message)));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont larger = m_message->font();
    // The message is set 1.25 times the default size.
    larger.setPointSizeF(larger.pointSizeF() * 1.25);
    m_message->setFont(larger);
    // The minimum width is about forty average characters.
    m_message->setMinimumWidth(m_message->fontMetrics().averageCharWidth() * 40);
    layout->addWidget(m_message);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_dismiss = new QPushButton(QStringLiteral("&Dismiss"), this);
    m_dismiss->setObjectName(fromAscii(kelvora::objectName(SkyAlarmNoticeControl::Dismiss)));
    m_dismiss->setDefault(true);
    buttons->addWidget(m_dismiss);
    layout->addLayout(buttons);
    // Dismiss closes the window, which goes through closeEvent and stops the bells.
    connect(m_dismiss, &QPushButton::clicked, this, &QWidget::close);

    m_bells = new QTimer(this);
    m_bells->setInterval(kBellIntervalMs);
    connect(m_bells, &QTimer::timeout, this, &SkyAlarmNotice::bell);
}

void SkyAlarmNotice::addRing(const QString& line)
{
    m_lines.append(line);
    m_message->setText(m_lines.join(QLatin1Char('\n')));
    m_message->setAccessibleName(QStringLiteral("Sky alarm: ") + m_lines.join(QStringLiteral("; ")));
    // Every new ring restarts the full count: 20 bells 3 s apart last about a minute from the
    // latest ring.
    m_bellsLeft = kBells;
    // The first bell sounds at once; start() restarts the interval from now.
    bell();
    m_bells->start();
    adjustSize();
    m_dismiss->setFocus();
}

void SkyAlarmNotice::bell()
{
    // When the count is spent, the timer stops itself on its next timeout.
    if (m_bellsLeft <= 0) {
        m_bells->stop();
        return;
    }
    --m_bellsLeft;
    m_beeper.beep();
}

void SkyAlarmNotice::closeEvent(QCloseEvent* event)
{
    m_bells->stop();
    m_bellsLeft = 0;
    ToolWindow::closeEvent(event);
}

}  // namespace kelvora
