#pragma once

#include "ui/MainWindowPort.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>

namespace kelvora::test {

// The main window as a tool window sees it, remembering every change made to it. Tests set
// the label texts by hand and call tick() where the clock would tick.
class FakeMainWindow final : public QObject, public MainWindowPort {
    Q_OBJECT

public:
    QString labelText(FaceLabel label) const override { return valueOr(labels, label, QString()); }
    QString panelText(Panel panel) const override { return valueOr(panels, panel, QString()); }
    void setPanelText(Panel panel, const QString& text) override
    {
        panels[panel] = text;
        panelHistory[panel].append(text);
    }
    void setMenuItemEnabled(MenuItem item, bool enabled) override { items[item] = enabled; }
    bool isMenuItemEnabled(MenuItem item) const override { return valueOr(items, item, true); }
    void setCaptureEnabled(bool enabled) override { captureEnabled = enabled; }
    QString jd() const override { return jdText; }
    void onTicked(QObject* context, std::function<void()> handler) override
    {
        connect(this, &FakeMainWindow::ticked, context, std::move(handler));
    }

    QDateTime sessionStart() const override { return sessionStartMoment; }
    void setSessionStart(const QDateTime& moment) override { sessionStartMoment = moment; }
    FaceColors faceColors() const override { return colors; }
    void setFaceColors(const FaceColors& newColors) override
    {
        colors = newColors;
        ++colorChanges;
    }

    // What the main window does at the end of a tick.
    void tick() { emit ticked(); }

    std::map<FaceLabel, QString> labels;
    std::map<Panel, QString> panels;
    std::map<Panel, QStringList> panelHistory;  // every text written, in order
    std::map<MenuItem, bool> items;             // items switched; an item never switched is enabled
    bool captureEnabled = true;
    QString jdText = QStringLiteral("2452567.5");
    QDateTime sessionStartMoment;
    FaceColors colors;
    int colorChanges = 0;  // calls of setFaceColors

signals:
    void ticked();

private:
    template <class Map, class Key, class Value>
    static Value valueOr(const Map& map, Key key, Value fallback)
    {
        const auto it = map.find(key);
        return it == map.end() ? fallback : it->second;
    }
};

}  // namespace kelvora::test
