#include "accessories/InformationWindow.h"

#include "accessories/Resources.h"
#include "ui/Layout.h"
#include "ui/ProgramIcon.h"
#include "ui/SystemColors.h"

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
    : ToolWindow(parent, "Form3", QStringLiteral("Information"),
                 WindowStyle{.lifetime = WindowStyle::Lifetime::HideOnClose,
                             .placement = WindowStyle::Placement::CentreScreen,
                             .movable = false})
{
    setWindowIcon(programIcon());
    setClientSizeTwips(kWidthTwips, kHeightTwips);

    Text1 = new QTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    placeTwips(Text1, 83, 120, 9375, 3645);
    Text1->setReadOnly(true);
    Text1->setAcceptRichText(false);
    // Read-only, but the keyboard still moves through the text and selects it for copying.
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QTextEdit::WidgetWidth);
    Text1->setFont(arialFont(9.75));
    setTextColor(Text1, systemColor(SystemColor::MenuText));
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Text1->document()->setDefaultTextOption(centred);
    Text1->setTabChangesFocus(true);
    Text1->setAccessibleName(QStringLiteral("Information on time scales"));

    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Close this window."));
    placeTwips(Command1, 4343, 3840, 855, 375);
    // The caption keeps its room in every style and font: the button grows about its centre.
    const int width = std::max(Command1->width(), Command1->sizeHint().width());
    const int height = std::max(Command1->height(), Command1->sizeHint().height());
    Command1->setGeometry(Command1->geometry().center().x() - width / 2, Command1->y(), width, height);
    if (Command1->geometry().bottom() >= this->height())
        setFixedHeight(Command1->geometry().bottom() + 1 + twipsToPixels(60));
    connect(Command1, &QPushButton::clicked, this, &InformationWindow::onCommand1Click);

    showInformation();
}

void InformationWindow::showInformation()
{
    // The text never changes: the same text is not put in again, so the reader's place in it
    // is kept when the window is brought forward.
    const QString text = forDisplay(informationText());
    if (Text1->toPlainText() != text)
        Text1->setPlainText(text);
}

void InformationWindow::onCommand1Click()
{
    hide();
}

}  // namespace kelvora
