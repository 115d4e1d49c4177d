#include "accessories/InformationWindow.h"

#include "accessories/Resources.h"
#include "ui/Layout.h"
#include "ui/ProgramIcon.h"
#include "ui/SystemColors.h"
#include "ui/Text.h"

#include <QFile>
#include <QIcon>
#include <QPushButton>
#include <QTextEdit>
#include <QTextOption>

#include <algorithm>

namespace kelvora {

namespace {

constexpr int kWidthTwips = 9540;
constexpr int kHeightTwips = 4290;

// The text box shows lines ending in LF; the stored text ends its lines in CR LF.
QString forDisplay(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

}  // namespace

QString InformationWindow::informationText()
{
    initAccessoryResources();
    QFile file(QStringLiteral(":/information.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

InformationWindow::InformationWindow(QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(InformationControl::Window).data(), QStringLiteral("Information"),
                 WindowStyle{.lifetime = WindowStyle::Lifetime::HideOnClose,
                             .placement = WindowStyle::Placement::CentreScreen,
                             .movable = false,
                             .closesOnEscape = true})
{
    setWindowIcon(programIcon());
    setClientSizeTwips(kWidthTwips, kHeightTwips);

    m_textBox = new QTextEdit(this);
    m_textBox->setObjectName(nameOf(InformationControl::Text));
    placeTwips(m_textBox, 83, 120, 9375, 3645);
    m_textBox->setReadOnly(true);
    m_textBox->setAcceptRichText(false);
    // Read-only, but the keyboard still moves through the text and selects it for copying.
    m_textBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textBox->setLineWrapMode(QTextEdit::WidgetWidth);
    m_textBox->setFont(arialFont(9.75));
    setTextColor(m_textBox, systemColor(SystemColor::MenuText));
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_textBox->document()->setDefaultTextOption(centred);
    m_textBox->setTabChangesFocus(true);
    m_textBox->setAccessibleName(QStringLiteral("Information on time scales"));

    m_closeButton = new QPushButton(QStringLiteral("Close"), this);
    m_closeButton->setObjectName(nameOf(InformationControl::Close));
    m_closeButton->setToolTip(QStringLiteral("Close this window."));
    placeTwips(m_closeButton, 4343, 3840, 855, 375);
    // The caption keeps its room in every style and font: the button grows about its centre.
    const int width = std::max(m_closeButton->width(), m_closeButton->sizeHint().width());
    const int height = std::max(m_closeButton->height(), m_closeButton->sizeHint().height());
    m_closeButton->setGeometry(m_closeButton->geometry().center().x() - width / 2, m_closeButton->y(), width, height);
    if (m_closeButton->geometry().bottom() >= this->height())
        setFixedHeight(m_closeButton->geometry().bottom() + 1 + twipsToPixels(60));
    connect(m_closeButton, &QPushButton::clicked, this, &InformationWindow::onCloseClicked);

    showInformation();
}

void InformationWindow::showInformation()
{
    // The text never changes: the same text is not put in again, so the reader's place in it
    // is kept when the window is brought forward.
    const QString text = forDisplay(informationText());
    if (m_textBox->toPlainText() != text)
        m_textBox->setPlainText(text);
}

void InformationWindow::onCloseClicked()
{
    hide();
}

}  // namespace kelvora
