#include "ui/RedLight.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <QWidget>

#include <array>

namespace kelvora {

namespace {

RedLight* g_current = nullptr;

bool isWindowToCover(const QWidget* widget)
{
    return widget && widget->isWindow() && widget->windowType() != Qt::Desktop;
}

}  // namespace

// --- The effect -----------------------------------------------------------------------------

RedLightEffect::RedLightEffect(int brightnessPercent, QObject* parent)
    : QGraphicsEffect(parent)
    , m_brightnessPercent(brightnessPercent)
{
}

void RedLightEffect::setBrightnessPercent(int percent)
{
    if (percent == m_brightnessPercent)
        return;
    m_brightnessPercent = percent;
    update();
}

QImage RedLightEffect::filtered(const QImage& picture, int brightnessPercent)
{
    // The red each lightness becomes, looked up rather than computed per pixel.
    std::array<QRgb, 256> reds{};
    for (int lightness = 0; lightness < 256; ++lightness)
        reds[static_cast<size_t>(lightness)] = qRgb((lightness * brightnessPercent + 50) / 100, 0, 0);

    QImage red = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < red.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(red.scanLine(y));
        for (int x = 0; x < red.width(); ++x)
            line[x] = reds[static_cast<size_t>(qGray(line[x]))];
    }
    return red;
}

void RedLightEffect::draw(QPainter* painter)
{
    // In device pixels, so that nothing is scaled twice on a screen of a higher pixel ratio.
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    QImage red = filtered(source.toImage(), m_brightnessPercent);
    red.setDevicePixelRatio(source.devicePixelRatio());
    const QTransform before = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, red);
    painter->setWorldTransform(before);
}

// --- Red Light for the program ----------------------------------------------------------------

RedLight::RedLight(QObject* parent)
    : QObject(parent)
{
    g_current = this;
}

RedLight::~RedLight()
{
    if (m_setting.on)
        apply({false, m_setting.brightnessPercent});
    if (g_current == this)
        g_current = nullptr;
}

RedLight* RedLight::current() { return g_current; }

QPalette RedLight::palette()
{
    // Greys, which the effect turns into reds: black grounds, light text, a selection that
    // stands out by its lightness alone.
    const auto grey = [](int level) { return QColor(level, level, level); };
    QPalette palette(grey(230), grey(0));
    const std::pair<QPalette::ColorRole, int> roles[] = {
        {QPalette::Window, 0},          {QPalette::WindowText, 230},     {QPalette::Base, 0},
        {QPalette::AlternateBase, 20},  {QPalette::Text, 230},           {QPalette::Button, 50},
        {QPalette::ButtonText, 230},    {QPalette::BrightText, 255},     {QPalette::Light, 70},
        {QPalette::Midlight, 48},       {QPalette::Mid, 36},             {QPalette::Dark, 18},
        {QPalette::Shadow, 0},          {QPalette::Highlight, 130},      {QPalette::HighlightedText, 0},
        {QPalette::Link, 255},          {QPalette::LinkVisited, 190},    {QPalette::ToolTipBase, 20},
        {QPalette::ToolTipText, 230},   {QPalette::PlaceholderText, 120},
    };
    for (const auto& [role, level] : roles)
        palette.setColor(role, grey(level));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, grey(110));
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, grey(60));
    return palette;
}

void RedLight::apply(const clock::RedLightSetting& setting)
{
    const bool wasOn = m_setting.on;
    m_setting = setting;
    if (setting.on && !wasOn) {
        m_desktopPalette = QApplication::palette();
        m_desktopToolTipPalette = QToolTip::palette();
        m_nativeDialogsRefused = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        QApplication::setPalette(palette());
        QToolTip::setPalette(palette());
        qApp->installEventFilter(this);
    } else if (!setting.on && wasOn) {
        qApp->removeEventFilter(this);
        QApplication::setPalette(m_desktopPalette);
        QToolTip::setPalette(m_desktopToolTipPalette);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, m_nativeDialogsRefused);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (setting.on)
            cover(window);
        else if (wasOn)
            uncover(window);
    }
    emit changed(m_setting);
}

bool RedLight::eventFilter(QObject* watched, QEvent* event)
{
    // Before a window is first drawn: its first frame is already red.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (isWindowToCover(widget))
            cover(widget);
    }
    return QObject::eventFilter(watched, event);
}

void RedLight::cover(QWidget* window)
{
    if (!isWindowToCover(window))
        return;
    if (!window->property(kChildrenOnlyProperty).toBool()) {
        coverWidget(window);
        return;
    }
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->property(kOutOfReachProperty).toBool())
            coverWidget(child);
    }
}

void RedLight::coverWidget(QWidget* widget)
{
    if (auto* effect = qobject_cast<RedLightEffect*>(widget->graphicsEffect())) {
        effect->setBrightnessPercent(m_setting.brightnessPercent);
        return;
    }
    if (widget->graphicsEffect())
        return;  // an effect of the window's own: left to it
    widget->setGraphicsEffect(new RedLightEffect(m_setting.brightnessPercent, widget));
}

void RedLight::uncover(QWidget* window)
{
    const auto uncoverWidget = [](QWidget* widget) {
        if (qobject_cast<RedLightEffect*>(widget->graphicsEffect()))
            widget->setGraphicsEffect(nullptr);
    };
    uncoverWidget(window);
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        uncoverWidget(child);
}

}  // namespace kelvora
