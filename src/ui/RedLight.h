#pragma once

#include "formats/RedLightFile.h"

#include <QGraphicsEffect>
#include <QImage>
#include <QObject>
#include <QPalette>

class QWidget;

namespace kelvora {

// How Red Light draws a window: its picture as drawn, each pixel's lightness turned into red
// at the chosen brightness, green and blue nothing. The window keeps its layout and its
// contrasts; only the light changes.
class RedLightEffect final : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit RedLightEffect(int brightnessPercent, QObject* parent = nullptr);

    int brightnessPercent() const { return m_brightnessPercent; }
    void setBrightnessPercent(int percent);

    // A picture as Red Light shows it.
    static QImage filtered(const QImage& picture, int brightnessPercent);

protected:
    void draw(QPainter* painter) override;

private:
    int m_brightnessPercent;
};

// Red Light for the whole program: while it is on, every top-level window of the program (its
// own, Qt's dialogs and message boxes, menus, tooltips and pop-ups) is drawn through a
// RedLightEffect, the palette is a dark one of greys, so that the result is red on black, and
// Qt's own dialogs are used in place of the desktop's, which it could not reach.
//
// A window that holds something it must not filter (the browser's page) sets the property
// kChildrenOnlyProperty; then only those of its children that do not set
// kOutOfReachProperty are drawn through an effect, and the window says what is out of reach.
class RedLight final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kChildrenOnlyProperty = "kelvoraRedLightChildrenOnly";
    static constexpr const char* kOutOfReachProperty = "kelvoraRedLightOutOfReach";

    explicit RedLight(QObject* parent = nullptr);
    ~RedLight() override;

    // The program's Red Light, while there is one.
    static RedLight* current();

    const clock::RedLightSetting& setting() const { return m_setting; }
    bool isOn() const { return m_setting.on; }

    // Turns it on or off and sets its brightness, for every window open and every one to come.
    void apply(const clock::RedLightSetting& setting);

    // The palette the windows have while Red Light is on.
    static QPalette palette();

signals:
    void changed(const kelvora::clock::RedLightSetting& setting);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cover(QWidget* window);
    void uncover(QWidget* window);
    void coverWidget(QWidget* widget);

    clock::RedLightSetting m_setting;
    QPalette m_desktopPalette;
    QPalette m_desktopToolTipPalette;
    bool m_nativeDialogsRefused = false;  // what Qt::AA_DontUseNativeDialogs was before
};

}  // namespace kelvora
