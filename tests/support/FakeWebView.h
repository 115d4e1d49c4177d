#pragma once

// A web view of the tests' own, in the browser plugin's place.

#include "accessories/WebView.h"

#include <QStringList>
#include <QWidget>

namespace kelvora::test {

// A web view that loads nothing: it records what it is asked to open and finishes a load
// when the test says so.
class FakeWebView final : public QWidget, public WebView {
public:
    explicit FakeWebView(QWidget* parent)
        : QWidget(parent)
    {
    }
    QWidget* widget() override { return this; }
    void navigate(const QString& address) override
    {
        requests << address;
        busy = true;
    }
    bool isBusy() const override { return busy; }
    QString locationName() const override { return name; }
    QString locationAddress() const override { return address; }

    // The page has loaded: its title and the address the view ended at.
    void finish(const QString& title, const QString& at)
    {
        busy = false;
        name = title;
        address = at;
        if (navigateComplete)
            navigateComplete();
        if (downloadComplete)
            downloadComplete();
    }

    QStringList requests;
    bool busy = false;
    QString name;
    QString address;
};

class FakePlugin final : public WebViewPlugin {
public:
    QString unavailableReason() const override { return {}; }
    WebView* createView(QWidget* parent) override { return new FakeWebView(parent); }
};

}  // namespace kelvora::test
