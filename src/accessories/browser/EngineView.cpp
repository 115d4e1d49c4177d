#include "EngineView.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace kelvora {

namespace {

QString engineProcessPath()
{
    const QString configured = qEnvironmentVariable("QTWEBENGINE_PROCESS_PATH");
    if (!configured.isEmpty())
        return configured;
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
}

}  // namespace

EngineView::EngineView(QWidget* parent)
    : QWebEngineView(parent)
{
    // A failed load shows the engine's own error page; the window stays usable.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
    connect(page(), &QWebEnginePage::loadingChanged, this, &EngineView::onLoadingChanged);
    connect(this, &QWebEngineView::titleChanged, this, &EngineView::onTitleChanged);
    connect(this, &QWebEngineView::urlChanged, this, &EngineView::onUrlChanged);
}

void EngineView::navigate(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (!url.isValid() || url.isEmpty())
        return;
    m_requested = true;
    load(url);
}

void EngineView::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        m_requested = false;
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_loading = false;
        m_requested = false;
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_loading = false;
        m_requested = false;
        if (navigateComplete)
            navigateComplete();
        if (downloadComplete)
            downloadComplete();
        return;
    }
}

void EngineView::onTitleChanged()
{
    // A title that changes after the page has loaded is shown at once; during a load the
    // window's busy poll shows "Working...".
    if (!isBusy() && downloadComplete)
        downloadComplete();
}

void EngineView::onUrlChanged()
{
    // A jump within the page (an address with only a new #fragment) loads nothing and so
    // never reports a start or an end.
    if (m_requested && !m_loading)
        m_requested = false;
}

QString EnginePlugin::unavailableReason() const
{
    if (!QFileInfo(engineProcessPath()).isExecutable())
        return QStringLiteral("the web engine's helper program (QtWebEngineProcess) is not installed.");
    return {};
}

WebView* EnginePlugin::createView(QWidget* parent)
{
    return new EngineView(parent);
}

}  // namespace kelvora
