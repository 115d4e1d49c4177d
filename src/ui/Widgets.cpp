/*
 * Builds the widgets that the tool windows share, each set up one way wherever it appears:
 * captioned frames, value labels in the highlight colours, the big time display, typing-only edit
 * boxes, and a menu bar with two colour items above a fixed-size client area. Every position and
 * size comes in twips, either as a TwipsRect handed to placeTwips or as a client size passed
 * through twipsToPixels. Most makers create their widget under the given parent and return it.
 * makeDisplayLabel instead styles a label the caller already made and returns that same pointer,
 * so the caller can keep its own member and still chain the call.
 */
#include "ui/Widgets.h"

#include "ui/Layout.h"
#include "ui/SystemColors.h"
#include "ui/Text.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Unpacks a TwipsRect into placeTwips' four arguments, so each maker takes a place as one value.
void place(QWidget* widget, const TwipsRect& r)
{
    placeTwips(widget, r.left, r.top, r.width, r.height);
}

}  // namespace

QGroupBox* makeFrame(QWidget* parent, const char* objectName, const char* caption, const TwipsRect& where)
{
    // The caption is read as Latin-1 bytes. Passing the parent here makes the frame its child and
    // leaves its lifetime with the parent.
    auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
    frame->setObjectName(QString::fromLatin1(objectName));
    // Trimming drops spaces around the caption, so assistive technology does not hear them.
    frame->setAccessibleName(frame->title().trimmed());
    place(frame, where);
    return frame;
}

QLabel* makeDisplayLabel(QLabel* label, const char* objectName, const TwipsRect& where, double points,
                         const char* description)
{
    label->setObjectName(QString::fromLatin1(objectName));
    place(label, where);
    // A plain box frame of width 1 gives the single border that every display label shares.
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(arialFont(points, true));
    // The colours come from systemColor, so the labels follow the desktop's highlight pair and not
    // fixed values.
    setColors(label, systemColor(SystemColor::Highlight), systemColor(SystemColor::HighlightText));
    // The label's text is its value; the description says what it holds.
    label->setAccessibleDescription(QString::fromLatin1(description));
    return label;
}

QLabel* makeBigDisplay(QWidget* parent, const TwipsRect& where, const char* description)
{
    auto* display = new QLabel(parent);
    // The object name is not a parameter, so every big display carries the same name.
    display->setObjectName(nameOf(OptionsWindowPart::BigDisplay));
    place(display, where);
    QFont font(QStringLiteral("Courier New"));
    // The TypeWriter hint lets Qt fall back to a fixed-width font where Courier New is not
    // installed.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(42);
    font.setBold(true);
    display->setFont(font);
    display->setAlignment(Qt::AlignCenter);
    display->setFrameStyle(QFrame::Box | QFrame::Plain);
    display->setLineWidth(1);
    display->setAccessibleDescription(QString::fromLatin1(description));
    return display;
}

// Turns off the context menu, drag-and-drop and input-method text, so the only way text reaches
// the box is through key presses.
void acceptTypingOnly(QLineEdit* box)
{
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
}

QWidget* buildOptionsMenuAndClient(QWidget* window, const char* menuName, const char* backgroundCaption,
                                   const char* foregroundCaption, int clientWidthTwips, int clientHeightTwips,
                                   ColorMenuItems& items)
{
    // The layout sits directly on the window with no margins or spacing. SetFixedSize makes the
    // window take its layout's size, so the client's fixed size sets the window size.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* menuBar = new QMenuBar(window);
    menuBar->setObjectName(nameOf(OptionsWindowPart::MenuBar));
    QMenu* options = menuBar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QString::fromLatin1(menuName));
    // The menu and its menu action both carry menuName, so a lookup by that name finds whichever
    // object it asks for.
    options->menuAction()->setObjectName(QString::fromLatin1(menuName));
    items.background = options->addAction(QString::fromLatin1(backgroundCaption));
    items.background->setObjectName(nameOf(OptionsWindowPart::BackgroundColorItem));
    items.foreground = options->addAction(QString::fromLatin1(foregroundCaption));
    items.foreground->setObjectName(nameOf(OptionsWindowPart::ForegroundColorItem));
    // setMenuBar puts the bar above every item of the layout, outside the widget list.
    layout->setMenuBar(menuBar);

    auto* client = new QWidget(window);
    client->setObjectName(nameOf(OptionsWindowPart::Client));
    // setFixedSize takes pixels, so both twip sizes go through twipsToPixels first.
    client->setFixedSize(twipsToPixels(clientWidthTwips), twipsToPixels(clientHeightTwips));
    layout->addWidget(client);
    return client;
}

}  // namespace kelvora
