// The preview shows the document and nothing else: hostile documents in a
// real web view, with real marked and the real page template, local targets
// in a temporary folder and remote ones on a web server of the test's own
// that notes every request it gets.
#include "document/fileinfo.h"
#include "markdown/markdownengine.h"
#include "markdown/mathassets.h"
#include "markdown/pagetemplate.h"
#include "modalanswerer.h"
#include "splitterfixture.h"
#include "testsupport.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appui.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/preview/apppreview.h"
#include "ui/preview/livepreview.h"
#include "ui/preview/previewstyle.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
// The text colour of the page template.
const QString TemplateColor = QStringLiteral("rgb(47, 47, 47)");

QByteArray png(const QColor &color, const QSize &size = QSize(40, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A web server on the loopback interface. It notes the path of every request
// and answers with what a preview must not show: a page, a style sheet that
// turns the text red, or a red picture.
class Server : public QObject
{
public:
    Server()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { serve(socket); });
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()); }

    QStringList requested;

private:
    void serve(QTcpSocket *socket)
    {
        const QByteArray request = socket->readAll();
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        requested << path;
        QByteArray type = "text/html";
        QByteArray body = "<p>REMOTE PAGE</p>";
        if (path.endsWith(QLatin1String(".css"))) {
            type = "text/css";
            body = "p { color: rgb(255, 0, 0) }";
        } else if (path.endsWith(QLatin1String(".png"))) {
            type = "image/png";
            body = png(Red);
        }
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: " + type
            + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server;
};

// Takes the URLs that the preview hands to the desktop.
class Opener : public QObject
{
    Q_OBJECT

public:
    Opener()
    {
        for (const char *scheme : Schemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~Opener() override
    {
        for (const char *scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    static constexpr const char *Schemes[]
        = {"http", "https", "file", "", "mailto", "ftp", "smb", "data", "javascript", "apt"};

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

Q_DECLARE_METATYPE(PreviewStyle::Style)

class TestPreviewSafety : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hostileDocumentsShowOnlyThemselves_data();
    void hostileDocumentsShowOnlyThemselves();
    void picturesLoad_data();
    void picturesLoad();
    void clickedLinksGoToTheDesktop_data();
    void clickedLinksGoToTheDesktop();
    void pictureThatIsAPipeNeverBlocks();
    void linkToPlaceInPageScrolls_data();
    void linkToPlaceInPageScrolls();
    void documentFolderFollowsTheFile();
    void readableStyle();
    void typesetMath();
    void mathKeepsItsLookInEveryStyle_data();
    void mathKeepsItsLookInEveryStyle();
    void pageTemplateUnchanged();

private:
    // The page the controller makes of this Markdown.
    QString page(const QString &markdown)
    {
        return PageTemplate::text().arg(engine->toHtml(markdown));
    }
    QString path(const QString &name) const { return dir->filePath(name); }
    QUrl folderUrl() const { return QUrl::fromLocalFile(dir->path() + QLatin1Char('/')); }

    std::unique_ptr<MarkDownEngine> engine;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestPreviewSafety::initTestCase()
{
    engine = std::make_unique<MarkDownEngine>();
}

void TestPreviewSafety::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(TestSupport::writeBytes(path(QStringLiteral("secret.txt")), "SECRET FILE\n"));
    QVERIFY(TestSupport::writeBytes(path(QStringLiteral("secret.html")), "<p>SECRET PAGE</p>\n"));
    QVERIFY(
        TestSupport::writeBytes(path(QStringLiteral("red.css")), "p { color: rgb(255, 0, 0) }\n"));
    QVERIFY(TestSupport::writeBytes(path(QStringLiteral("red.png")), png(Red)));
}

void TestPreviewSafety::cleanup()
{
    dir.reset();
}

void TestPreviewSafety::hostileDocumentsShowOnlyThemselves_data()
{
    // In the Markdown, {dir} stands for the document's folder and {http} for
    // the test's web server; `click` names an element to click first.
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("click");

    QTest::newRow("meta refresh to a local file")
        << "<meta http-equiv=\"refresh\" content=\"0; url={dir}secret.txt\">\n\nDOCUMENT\n"
        << "";
    QTest::newRow("meta refresh to http")
        << "<meta http-equiv=\"refresh\" content=\"0; url={http}page\">\n\nDOCUMENT\n"
        << "";
    QTest::newRow("meta refresh to itself")
        << "<meta http-equiv=\"refresh\" content=\"0\">\n\nDOCUMENT\n"
        << "";
    QTest::newRow("iframe to a local file")
        << "DOCUMENT\n\n<iframe src=\"{dir}secret.html\"></iframe>\n"
        << "";
    QTest::newRow("iframe to http") << "DOCUMENT\n\n<iframe src=\"{http}frame\"></iframe>\n"
                                    << "";
    QTest::newRow("iframe srcdoc")
        << "DOCUMENT\n\n<iframe srcdoc=\"<p>SECRET SRCDOC</p>\"></iframe>\n"
        << "";
    QTest::newRow("object")
        << "DOCUMENT\n\n<object data=\"{dir}secret.html\" type=\"text/html\"></object>\n"
           "<object data=\"{http}object\"></object>\n"
        << "";
    QTest::newRow("embed") << "DOCUMENT\n\n<embed src=\"{dir}secret.html\" type=\"text/html\">\n"
                              "<embed src=\"{http}embed\">\n"
                           << "";
    QTest::newRow("local style sheet")
        << "<link rel=\"stylesheet\" href=\"{dir}red.css\">\n\nDOCUMENT\n"
        << "";
    QTest::newRow("remote style sheet")
        << "<link rel=\"stylesheet\" href=\"{http}red.css\">\n\nDOCUMENT\n"
        << "";
    QTest::newRow("style sheet imported by the page's own")
        << "<style>@import url({http}imported.css);</style>\n\nDOCUMENT\n"
        << "";
    for (const char *rel : {"prefetch", "subresource", "preload", "next", "prerender", "icon"}) {
        QTest::newRow(qPrintable(QStringLiteral("link rel=%1").arg(QLatin1String(rel))))
            << QStringLiteral("<link rel=\"%1\" href=\"{http}%1\">\n\nDOCUMENT\n")
                   .arg(QLatin1String(rel))
            << "";
    }
    QTest::newRow("form submitted")
        << "DOCUMENT\n\n<form action=\"{http}post\" method=\"post\"><input name=\"field\" "
           "value=\"private\"><button id=\"send\" type=\"submit\">Send</button></form>\n"
        << "#send";
    QTest::newRow("form to a local file")
        << "DOCUMENT\n\n<form action=\"{dir}secret.txt\"><button id=\"send\" "
           "type=\"submit\">Send</button></form>\n"
        << "#send";
}

void TestPreviewSafety::hostileDocumentsShowOnlyThemselves()
{
    QFETCH(QString, markdown);
    QFETCH(QString, click);

    Server server;
    SplitterFixture preview(QSize(1200, 700));
    preview.splitter->setDocumentPath(path(QStringLiteral("doc.md")));
    markdown.replace(QLatin1String("{dir}"), folderUrl().toString());
    markdown.replace(QLatin1String("{http}"), server.url());
    QVERIFY(preview.loadAndSettle(page(markdown)));
    if (!click.isEmpty())
        preview.click(preview.frame()->findFirstElement(click));

    QWebFrame *frame = preview.frame();
    QCOMPARE(frame->url(), folderUrl());
    const QString text = frame->toPlainText();
    QVERIFY2(text.startsWith(QLatin1String("DOCUMENT")), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("SECRET")) && !text.contains(QLatin1String("REMOTE")),
        qPrintable(text));
    QCOMPARE(preview.style(QStringLiteral("p"), QStringLiteral("color")), TemplateColor);
    // QtWebKit makes a frame for each frame element; it stays empty.
    for (QWebFrame *child : frame->childFrames()) {
        QCOMPARE(child->requestedUrl(), QUrl());
        QCOMPARE(child->toPlainText(), QString());
    }
    QCOMPARE(server.requested, QStringList());
}

void TestPreviewSafety::picturesLoad_data()
{
    QTest::addColumn<QString>("source");

    QTest::newRow("next to the document") << "red.png";
    QTest::newRow("local, absolute") << "{dir}red.png";
    QTest::newRow("remote") << "{http}red.png";
    QTest::newRow("data") << "data:image/png;base64,{base64}";
}

void TestPreviewSafety::picturesLoad()
{
    QFETCH(QString, source);

    Server server;
    SplitterFixture preview(QSize(1200, 700));
    preview.splitter->setDocumentPath(path(QStringLiteral("doc.md")));
    source.replace(QLatin1String("{dir}"), folderUrl().toString());
    source.replace(QLatin1String("{http}"), server.url());
    source.replace(QLatin1String("{base64}"), QString::fromLatin1(png(Red).toBase64()));
    QVERIFY(
        preview.loadAndSettle(page(QStringLiteral("DOCUMENT\n\n![picture](%1)\n").arg(source))));

    const QWebElement picture = preview.frame()->findFirstElement(QStringLiteral("img"));
    QCOMPARE(picture.geometry().size(), QSize(40, 40));
    QCOMPARE(preview.colorAt(picture), Red);
    QCOMPARE(server.requested,
        source.startsWith(server.url()) ? QStringList {QStringLiteral("/red.png")} : QStringList());
}

void TestPreviewSafety::clickedLinksGoToTheDesktop_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<bool>("hasFile");
    // What the desktop is asked to open, relative to the document's folder
    // where it has one; empty for nothing.
    QTest::addColumn<QString>("opened");
    // The answer to the question naming a local file; empty when none may
    // come.
    QTest::addColumn<QString>("answer");
    // The status band says the link was not opened.
    QTest::addColumn<bool>("refused");

    QTest::newRow("web page") << "[Go](http://example.invalid/page)" << true
                              << "http://example.invalid/page"
                              << "" << false;
    QTest::newRow("new window") << "<a target=\"_blank\" href=\"https://example.invalid/\">Go</a>"
                                << true << "https://example.invalid/"
                                << "" << false;
    QTest::newRow("web page, document without a file")
        << "[Go](http://example.invalid/page)" << false << "http://example.invalid/page"
        << "" << false;
    QTest::newRow("plain mail") << "[Mail](mailto:a@example.invalid?subject=Hi&body=Text)" << true
                                << "mailto:a@example.invalid?subject=Hi&body=Text"
                                << "" << false;
    QTest::newRow("mail with an attachment") << "[Mail](mailto:?attach=/etc/passwd)" << true << ""
                                             << "" << true;
    QTest::newRow("mail with an attachment, other spelling")
        << "[Mail](mailto:a@example.invalid?subject=Hi&Attachment=/etc/passwd)" << true << ""
        << "" << true;
    QTest::newRow("Markdown file next to the document, opened after the question")
        << "[Go](other.md)" << true << "other.md"
        << "yes" << false;
    QTest::newRow("Markdown file next to the document, question answered No")
        << "[Go](other.md)" << true << ""
        << "no" << false;
    QTest::newRow("missing local file") << "[Go](gone.md)" << true << ""
                                        << "" << true;
    QTest::newRow("executable script") << "[Go](run.sh)" << true << ""
                                       << "" << true;
    QTest::newRow("desktop entry") << "[Go](app.desktop)" << true << ""
                                   << "" << true;
    QTest::newRow("desktop entry under another name") << "[Go](notes.txt)" << true << ""
                                                      << "" << true;
    QTest::newRow("program") << "[Go](file:///bin/sh)" << true << ""
                             << "" << true;
    QTest::newRow("named pipe") << "[Go](pipe)" << true << ""
                                << "" << true;
    QTest::newRow("folder") << "[Go](folder/)" << true << ""
                            << "" << true;
    QTest::newRow("device") << "[Go](file:///dev/zero)" << true << ""
                            << "" << true;
    QTest::newRow("ftp") << "[Go](ftp://example.invalid/file)" << true << ""
                         << "" << true;
    QTest::newRow("network share") << "[Go](smb://example.invalid/share)" << true << ""
                                   << "" << true;
    QTest::newRow("package scheme") << "[Go](apt:xterm)" << true << ""
                                    << "" << true;
    // Nothing to resolve it against.
    QTest::newRow("relative, document without a file") << "[Go](other.md)" << false << ""
                                                       << "" << false;
}

void TestPreviewSafety::clickedLinksGoToTheDesktop()
{
    QFETCH(QString, markdown);
    QFETCH(bool, hasFile);
    QFETCH(QString, opened);
    QFETCH(QString, answer);
    QFETCH(bool, refused);

    QVERIFY(TestSupport::writeBytes(path(QStringLiteral("other.md")), "# Other\n"));
    QVERIFY(TestSupport::writeBytes(path(QStringLiteral("run.sh")), "#!/bin/sh\nxterm\n"));
    QVERIFY(QFile::setPermissions(
        path(QStringLiteral("run.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(TestSupport::writeBytes(
        path(QStringLiteral("app.desktop")), "[Desktop Entry]\nExec=xterm\n"));
    QVERIFY(TestSupport::writeBytes(
        path(QStringLiteral("notes.txt")), "[Desktop Entry]\nExec=xterm\n"));
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), 0600), 0);
    QVERIFY(QDir().mkpath(path(QStringLiteral("folder"))));

    Opener opener;
    SplitterFixture preview(QSize(1200, 700));
    if (hasFile)
        preview.splitter->setDocumentPath(path(QStringLiteral("doc.md")));
    QSignalSpy notes(preview.splitter.get(), &AppSplitter::noteSignal);
    QVERIFY(preview.loadAndSettle(page(QStringLiteral("DOCUMENT\n\n%1\n").arg(markdown))));
    const QUrl shown = preview.frame()->url();
    const QString text = preview.frame()->toPlainText();

    QString asked;
    if (!answer.isEmpty()) {
        ModalAnswerer::clickNext(answer, &asked);
    }
    preview.click(preview.frame()->findFirstElement(QStringLiteral("a")));

    const QList<QUrl> expected = opened.isEmpty()
        ? QList<QUrl>()
        : QList<QUrl> {hasFile ? folderUrl().resolved(QUrl(opened)) : QUrl(opened)};
    QCOMPARE(opener.opened, expected);
    if (!answer.isEmpty())
        QCOMPARE(asked,
            QStringLiteral("Open %1 with the desktop's program for it?")
                .arg(path(QStringLiteral("other.md"))));
    QCOMPARE(notes.size(), refused ? 1 : 0);
    if (refused)
        QVERIFY(notes.first().first().toString().startsWith(QStringLiteral("Link not opened: ")));
    QCOMPARE(preview.frame()->url(), shown);
    QCOMPARE(preview.frame()->toPlainText(), text);
}

// Reading a named pipe waits for a writer that never comes: the picture is
// refused at once and the program goes on.
void TestPreviewSafety::pictureThatIsAPipeNeverBlocks()
{
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.png"))).constData(), 0600), 0);
    SplitterFixture preview(QSize(1200, 700));
    preview.splitter->setDocumentPath(path(QStringLiteral("doc.md")));
    QElapsedTimer took;
    took.start();
    QVERIFY(preview.loadAndSettle(page(
        QStringLiteral("DOCUMENT\n\n<img "
                       "src=\"pipe.png\">\n\n![device](file:///dev/zero)\n\n![red](red.png)\n"))));
    QVERIFY(took.elapsed() < 5000);
    const QWebElementCollection pictures = preview.frame()->findAllElements(QStringLiteral("img"));
    QCOMPARE(pictures.count(), 3);
    QCOMPARE(preview.colorAt(pictures.at(2)), Red);
}

void TestPreviewSafety::linkToPlaceInPageScrolls_data()
{
    QTest::addColumn<bool>("hasFile");

    QTest::newRow("document with a file") << true;
    QTest::newRow("document without a file") << false;
}

void TestPreviewSafety::linkToPlaceInPageScrolls()
{
    QFETCH(bool, hasFile);

    QString markdown = QStringLiteral("[Down there](#far-away)\n\n");
    for (int i = 0; i < 100; ++i)
        markdown += QStringLiteral("Paragraph %1\n\n").arg(i);
    markdown += QStringLiteral("# Far away\n\n");
    for (int i = 0; i < 100; ++i)
        markdown += QStringLiteral("After %1\n\n").arg(i);

    Opener opener;
    SplitterFixture preview(QSize(1200, 700));
    if (hasFile)
        preview.splitter->setDocumentPath(path(QStringLiteral("doc.md")));
    QVERIFY(preview.loadAndSettle(page(markdown)));
    QCOMPARE(preview.frame()->scrollPosition().y(), 0);

    preview.click(preview.frame()->findFirstElement(QStringLiteral("a")));

    const QWebElement heading = preview.frame()->findFirstElement(QStringLiteral("h1#far-away"));
    QVERIFY(!heading.isNull());
    QVERIFY(heading.geometry().top() > 0);
    QCOMPARE(preview.frame()->scrollPosition().y(), heading.geometry().top());
    QCOMPARE(opener.opened, QList<QUrl>());
}

// Through the real window: a new document has no folder; saving it gives it
// one at once, opening another document moves to that one's folder.
void TestPreviewSafety::documentFolderFollowsTheFile()
{
    QVERIFY(TestSupport::writeBytes(path(QStringLiteral("first/red.png")), png(Red)));
    QVERIFY(TestSupport::writeBytes(path(QStringLiteral("second/pic.png")), png(Blue)));
    QVERIFY(TestSupport::writeBytes(path(QStringLiteral("second/doc.md")), "![pic](pic.png)\n"));

    AppUi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *editor = window.findChild<BppMarkDown *>(QStringLiteral("app_splitter_markdown"));
    auto *browser = window.findChild<QWebView *>(QStringLiteral("app_splitter_browser"));
    // Each document has a page of its own.
    const auto frame = [browser]() { return browser->page()->mainFrame(); };
    const auto pictureColor = [&]() {
        const QWebElement picture = frame()->findFirstElement(QStringLiteral("img"));
        QTest::qWait(200);
        return browser->grab().toImage().pixelColor(picture.geometry().center());
    };

    editor->setPlainText(QStringLiteral("![red](red.png)\n"));
    window.appProxy()->waitForPreview();
    QCOMPARE(frame()->baseUrl(), QUrl());
    QVERIFY(pictureColor() != Red);

    const QString saved = path(QStringLiteral("first/doc.md"));
    ModalAnswerer::chooseNext(saved);
    window.appProxy()->saveMarkdownSlots();
    window.appProxy()->waitForPreview();
    QCOMPARE(window.appProxy()->fileInfo()->markdownPath(), saved);
    QCOMPARE(frame()->baseUrl(), QUrl::fromLocalFile(path(QStringLiteral("first/"))));
    QCOMPARE(pictureColor(), Red);

    window.appProxy()->dropMarkdownSlots(path(QStringLiteral("second/doc.md")));
    window.appProxy()->waitForPreview();
    QCOMPARE(frame()->baseUrl(), QUrl::fromLocalFile(path(QStringLiteral("second/"))));
    QCOMPARE(pictureColor(), Blue);

    // The exported page is the template with the body, nothing of the preview's own.
    QCOMPARE(window.appProxy()->htmlPage(),
        PageTemplate::text().arg(engine->toHtml(QStringLiteral("![pic](pic.png)\n"))));
}

void TestPreviewSafety::readableStyle()
{
    QVERIFY(TestSupport::writeBytes(path(QStringLiteral("wide.png")), png(Red, QSize(3000, 60))));
    const QString markdown = QStringLiteral("| Name | Value |\n|------|-------|\n| a | 1 |\n\n"
                                            "```\n%1\n```\n\n"
                                            "> Quoted\n\n"
                                            "![wide](wide.png)\n")
                                 .arg(QString(400, QLatin1Char('x')));

    SplitterFixture preview(QSize(1200, 700));
    preview.splitter->setDocumentPath(path(QStringLiteral("doc.md")));
    QVERIFY(preview.loadAndSettle(page(markdown)));

    QCOMPARE(preview.style(QStringLiteral("td"), QStringLiteral("border-top-style")),
        QStringLiteral("solid"));
    QCOMPARE(preview.style(QStringLiteral("td"), QStringLiteral("border-left-width")),
        QStringLiteral("1px"));
    QCOMPARE(preview.style(QStringLiteral("td"), QStringLiteral("padding-left")),
        QStringLiteral("12px"));
    QVERIFY(preview.style(QStringLiteral("pre"), QStringLiteral("background-color"))
        != QStringLiteral("rgba(0, 0, 0, 0)"));
    QCOMPARE(
        preview.style(QStringLiteral("pre"), QStringLiteral("overflow-x")), QStringLiteral("auto"));
    QVERIFY(preview.style(QStringLiteral("pre code"), QStringLiteral("font-family"))
                .contains(QLatin1String("monospace")));
    QCOMPARE(preview.style(QStringLiteral("blockquote"), QStringLiteral("border-left-style")),
        QStringLiteral("solid"));

    // The long code line and the wide picture stay inside the pane.
    const int pane = preview.frame()->geometry().width();
    QCOMPARE(preview.frame()->scrollBarMaximum(Qt::Horizontal), 0);
    QVERIFY(preview.frame()->findFirstElement(QStringLiteral("pre")).geometry().right() < pane);
    const QRect picture = preview.frame()->findFirstElement(QStringLiteral("img")).geometry();
    QVERIFY2(picture.width() > 0 && picture.right() < pane,
        qPrintable(QStringLiteral("%1 wide in %2").arg(picture.width()).arg(pane)));
}

void TestPreviewSafety::pageTemplateUnchanged()
{
    QFile file(QStringLiteral(":/html/default"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex(),
        QByteArray("7dbbdb1fe1a391b845bb62d57706b3f564e55090e1277bee30c33fe02a0b72b7"));
}

// Math typed with the Math setting on shows typeset in KaTeX's fonts,
// which load from the installed package's files; nothing else loads, and
// a formula asking for the network (KaTeX's \\href, \\includegraphics)
// gets nothing.
void TestPreviewSafety::typesetMath()
{
    Server server;
    SplitterFixture preview(QSize(1200, 700));
    QStringList loaded;
    connect(preview.browser->page()->networkAccessManager(), &QNetworkAccessManager::finished, this,
        [&loaded](QNetworkReply *reply) { loaded << reply->url().toString(); });
    preview.splitter->livePreview()->setMath(true);
    const QString text
        = QStringLiteral("DOCUMENT\n\n$$\\int_0^1 x^2\\,dx = \\frac{1}{3}$$\n\n"
                         "$\\href{%1a.css}{a}$ $\\includegraphics{%1b.png}$\n\n$\\sqrt{2}$\n")
              .arg(server.url());
    preview.editor->setPlainText(text);
    preview.splitter->livePreview()->refresh();
    preview.splitter->livePreview()->finish();
    QTRY_VERIFY(loaded.size() >= 3);
    QCoreApplication::processEvents();

    const QWebElement formula = preview.frame()->findFirstElement(QStringLiteral(".katex-html"));
    QVERIFY(!formula.isNull());
    QImage shot = preview.browser->grab(formula.geometry()).toImage();
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            ink += qGray(shot.pixel(x, y)) < 128;
    }
    QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
    QCOMPARE(preview.style(QStringLiteral(".katex .mathnormal"), QStringLiteral("font-family")),
        QStringLiteral("KaTeX_Math"));
    // KaTeX's MathML copy, for screen readers, is clipped away.

    const QString fonts
        = QUrl::fromLocalFile(MathAssets::folder() + QStringLiteral("/fonts/")).toString();
    for (const QString &url : loaded)
        QVERIFY2(url.startsWith(fonts), qPrintable(url));
    QVERIFY2(loaded.join(QLatin1Char(' ')).contains(QLatin1String("KaTeX_Math-Italic")),
        qPrintable(loaded.join(QLatin1Char(' '))));
    QCOMPARE(server.requested, QStringList());
    // Editing a formula patches its block: the page is not loaded again.
    QSignalSpy reloads(preview.browser->page(), &QWebPage::loadStarted);
    preview.editor->setPlainText(
        QString(text).replace(QStringLiteral("{3}"), QStringLiteral("{7}")));
    preview.splitter->livePreview()->refresh();
    preview.splitter->livePreview()->finish();
    QTRY_VERIFY(preview.frame()
                    ->findFirstElement(QStringLiteral(".katex-display"))
                    .toPlainText()
                    .contains(QLatin1String("7")));
    QCOMPARE(reloads.count(), 0);

    // KaTeX trusts no link or picture: both show as their source.
    QCOMPARE(preview.frame()->findAllElements(QStringLiteral("a, img")).count(), 0);
    QVERIFY(preview.frame()->toPlainText().contains(QLatin1String("\\includegraphics")));
}

void TestPreviewSafety::mathKeepsItsLookInEveryStyle_data()
{
    QTest::addColumn<PreviewStyle::Style>("style");

    QTest::newRow("readable") << PreviewStyle::Style::Classic;
    QTest::newRow("GitHub") << PreviewStyle::Style::GitHub;
    QTest::newRow("dark") << PreviewStyle::Style::Dark;
}

// A style chosen for the preview keeps KaTeX's: the formula in its fonts,
// and the MathML copy KaTeX keeps for screen readers clipped away instead
// of shown beside it.
void TestPreviewSafety::mathKeepsItsLookInEveryStyle()
{
    QFETCH(PreviewStyle::Style, style);

    SplitterFixture preview(QSize(1200, 700));
    PreviewStyle::apply(preview.browser, PreviewStyle::sheet(style), Qt::white);
    preview.splitter->livePreview()->setMath(true);
    preview.editor->setPlainText(QStringLiteral("Euler: $e^{i\\pi}+1=0$ and more.\n"));
    preview.splitter->livePreview()->refresh();
    preview.splitter->livePreview()->finish();
    QTRY_VERIFY(!preview.frame()->findFirstElement(QStringLiteral(".katex-html")).isNull());

    QCOMPARE(preview.style(QStringLiteral(".katex .mathnormal"), QStringLiteral("font-family")),
        QStringLiteral("KaTeX_Math"));
    const QRect copy
        = preview.frame()->findFirstElement(QStringLiteral(".katex-mathml")).geometry();
    QVERIFY2(copy.width() <= 2 && copy.height() <= 2,
        qPrintable(QStringLiteral("%1x%2").arg(copy.width()).arg(copy.height())));
}

QTEST_MAIN(TestPreviewSafety)
#include "tst_previewsafety.moc"
