#pragma once

#include "accessories/WebView.h"

#include <QObject>
#include <QWebEngineView>

namespace kelvora {

// The web view on Qt WebEngine (Chromium). Busy from a navigation request until the load
// has ended; the location is the title and address of the page in the view.
class EngineView final : public QWebEngineView, public WebView {
    Q_OBJECT

public:
    explicit EngineView(QWidget* parent);

    QWidget* widget() override { return this; }
    void navigate(const QString& address) override;
    bool isBusy() const override { return m_requested || m_loading; }
    QString locationName() const override { return title(); }
    QString locationAddress() const override { return url().toString(); }

private:
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void onTitleChanged();
    void onUrlChanged();

    bool m_requested = false;  // navigate() called, the engine has not answered yet
    bool m_loading = false;
};

// The plugin: makes views, or says why it cannot.
class EnginePlugin final : public QObject, public WebViewPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KELVORA_WEBVIEW_PLUGIN_IID)
    Q_INTERFACES(kelvora::WebViewPlugin)

public:
    QString unavailableReason() const override;
    WebView* createView(QWidget* parent) override;
};

}  // namespace kelvora
