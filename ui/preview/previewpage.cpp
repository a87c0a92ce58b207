#include "ui/preview/previewpage.h"

#include "ui/preview/linkopener.h"
#include "ui/preview/previewnetworkaccess.h"
#include "ui/preview/previewstyle.h"

#include <QFileInfo>
#include <QNetworkRequest>
#include <QScopedValueRollback>
#include <QWebFrame>
#include <QWebSettings>

PreviewPage::PreviewPage(QObject *parent)
    : QWebPage(parent)
{
    // An opened file must not be able to act: its scripts and plug-ins never
    // run.
    settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    // Laid over the page shown, and over paper; the page template and the
    // HTML export stay as they are.
    settings()->setUserStyleSheetUrl(readableStyleSheet());
    setNetworkAccessManager(new PreviewNetworkAccess(this));
}

// The readable style with KaTeX's, until a theme chooses another.
QUrl PreviewPage::readableStyleSheet()
{
    return PreviewStyle::sheet(PreviewStyle::Style::Classic);
}

void PreviewPage::showHtml(const QString &html)
{
    // With a base URL QtWebKit asks whether it may navigate to it, inside
    // setHtml(); that is the one navigation the page ever allows.
    const QScopedValueRollback<bool> own(showingOwnHtml, true);
    mainFrame()->setHtml(html, baseUrl);
}

QUrl PreviewPage::folderUrl(const QString &path)
{
    // The trailing slash makes the folder itself the base, not its parent.
    return path.isEmpty() ? QUrl()
                          : QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/'));
}

bool PreviewPage::setDocumentPath(const QString &path)
{
    const QUrl folder = folderUrl(path);
    if (folder == baseUrl)
        return false;
    baseUrl = folder;
    return true;
}

bool PreviewPage::acceptNavigationRequest(
    QWebFrame *frame, const QNetworkRequest &request, NavigationType type)
{
    if (showingOwnHtml && frame == mainFrame() && type == NavigationTypeOther
        && request.url() == baseUrl)
        return true;
    // A link that opens a new window arrives without a frame.
    if (type == NavigationTypeLinkClicked && (!frame || frame == mainFrame()))
        followLink(request.url());
    return false;
}

void PreviewPage::followLink(const QUrl &url)
{
    const QUrl page = mainFrame()->url();
    if (url.hasFragment()
        && url.adjusted(QUrl::RemoveFragment) == page.adjusted(QUrl::RemoveFragment)) {
        mainFrame()->scrollToAnchor(url.fragment(QUrl::FullyDecoded));
        return;
    }
    // Without the document's folder a relative link points nowhere; the
    // desktop would take it relative to wherever the program was started.
    if (url.isRelative())
        return;
    const QString refused = LinkOpener::follow(url);
    if (!refused.isEmpty())
        emit noteSignal(refused);
}
