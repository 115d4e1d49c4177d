#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>

class QWidget;

namespace kelvora {

// What the browser window needs of a web view: navigate, tell whether it is busy, the title
// and address of the page shown, and two notifications. The engine behind it lives in a
// plugin loaded on first use; tests put a view of their own in its place.
//
// Plain C++ on purpose: the plugin and the program share this header, not its code.
class WebView {
public:
    virtual ~WebView() = default;

    // The view's widget; the view lives and dies with it.
    virtual QWidget* widget() = 0;

    // Starts loading the page at an address as a user would type it ("example.org").
    virtual void navigate(const QString& address) = 0;
    // From a navigation request until the page has loaded or failed.
    virtual bool isBusy() const = 0;
    // The title of the page shown, and its full address.
    virtual QString locationName() const = 0;
    virtual QString locationAddress() const = 0;

    // Called by the view: a page (or its error page) has finished loading, or its title
    // has changed afterwards.
    std::function<void()> downloadComplete;
    // Called by the view when a navigation has ended at a page, reached or failed.
    std::function<void()> navigateComplete;
};

// The plugin's entry point.
class WebViewPlugin {
public:
    virtual ~WebViewPlugin() = default;

    // Why no web view can be made here, in a sentence for the user; empty when one can.
    virtual QString unavailableReason() const = 0;

    // A new view whose widget is a child of parent.
    virtual WebView* createView(QWidget* parent) = 0;
};

}  // namespace kelvora

#define KELVORA_WEBVIEW_PLUGIN_IID "org.example.kelvora.WebViewPlugin/1.0"
Q_DECLARE_INTERFACE(kelvora::WebViewPlugin, KELVORA_WEBVIEW_PLUGIN_IID)
