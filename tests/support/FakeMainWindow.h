#pragma once

#include "ui/MainWindowPort.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>

namespace kelvora::test {

// The main window as a tool window sees it, remembering every change made to it. Tests set
// the face's texts by hand and call tick() where the clock would tick.
class FakeMainWindow final : public QObject, public MainWindowPort {
    Q_OBJECT

public:
    const clock::Face& face() const override { return shownFace; }
    void onTicked(QObject* context, std::function<void(const clock::Face&)> handler) override
    {
        connect(this, &FakeMainWindow::ticked, context, std::move(handler));
    }
    void setPanelText(Panel panel, const QString& text) override
    {
        panels[panel] = text;
        panelHistory[panel].append(text);
    }
    void setMenuItemEnabled(MenuItem item, bool enabled) override { items[item] = enabled; }
    void setCaptureEnabled(bool enabled) override { captureEnabled = enabled; }

    QDateTime sessionStartedAt() const override { return sessionStartMoment; }
    void setSessionStartedAt(const QDateTime& moment) override { sessionStartMoment = moment; }
    FaceColors faceColors() const override { return colors; }
    void setFaceColors(const FaceColors& newColors) override
    {
        colors = newColors;
        ++colorChanges;
    }

    const clock::EarthOrientationTable& earthOrientation() const override { return orientation; }

    // What the main window does at the end of a tick.
    void tick() { emit ticked(shownFace); }

    QString panelText(Panel panel) const { return valueOr(panels, panel, QString()); }
    bool isMenuItemEnabled(MenuItem item) const { return valueOr(items, item, true); }

    clock::Face shownFace;                      // the face as the test sets it
    std::map<Panel, QString> panels;
    std::map<Panel, QStringList> panelHistory;  // every text written, in order
    std::map<MenuItem, bool> items;             // items switched; an item never switched is enabled
    bool captureEnabled = true;
    QDateTime sessionStartMoment;
    FaceColors colors;
    int colorChanges = 0;  // calls of setFaceColors
    clock::EarthOrientationTable orientation;   // empty: UT1 taken as UTC

signals:
    void ticked(const kelvora::clock::Face& face);

private:
    template <class Map, class Key, class Value>
    static Value valueOr(const Map& map, Key key, Value fallback)
    {
        const auto it = map.find(key);
        return it == map.end() ? fallback : it->second;
    }
};

}  // namespace kelvora::test
