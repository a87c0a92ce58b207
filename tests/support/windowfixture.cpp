#include "windowfixture.h"

#include "modalanswerer.h"
#include "mount.h"
#include "testsupport.h"

#include "document/fileinfo.h"
#include "ui/app/appdockbar.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsetupmenu.h"
#include "ui/editor/bppmarkdown.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QMimeData>
#include <QWebFrame>
#include <QWebView>
#include <QWindow>
#include <QtTest>

const QString WindowFixture::DocText = QStringLiteral("# Doc\n");
const QString WindowFixture::TypedText = QStringLiteral("# Changed");
const QString WindowFixture::OtherText = QStringLiteral("# Other\n\nFrom elsewhere.\n");
const QByteArray WindowFixture::BehindTheBack = "rewritten by another program\n";
QString WindowFixture::titleOf(const QString &file)
{
    return QFileInfo(file).fileName() + QStringLiteral(" - Nodrel");
}

const QString WindowFixture::Untitled = QStringLiteral("*Untitled - Nodrel");

WindowFixture::WindowFixture() = default;

WindowFixture::~WindowFixture() = default;

void WindowFixture::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    unexpected = std::make_unique<ModalAnswerer>(QStringList(), dir->path());
    window = std::make_unique<AppUi>();
}

void WindowFixture::cleanup()
{
    window.reset();
    const QStringList seen = unexpected->seen();
    unexpected.reset();
    // Last mounted first, before the folder that holds them goes.
    while (!mounts.empty())
        mounts.pop_back();
    dir.reset();
    QCOMPARE(seen, QStringList());
}

BppMarkDown *WindowFixture::editor() const
{
    return part<BppMarkDown>("app_splitter_markdown");
}

QWebView *WindowFixture::browser() const
{
    return part<QWebView>("app_splitter_browser");
}

AppSetupMenu *WindowFixture::menu() const
{
    return part<AppDockBar>("app_window_name_dock_bar")->setupMenu();
}

FileInfo *WindowFixture::record() const
{
    return window->appProxy()->fileInfo();
}

QString WindowFixture::previewText() const
{
    window->appProxy()->waitForPreview();
    return browser()->page()->mainFrame()->toPlainText();
}

QString WindowFixture::path(const QString &name) const
{
    return dir->filePath(name);
}

void WindowFixture::write(const QString &name, const QByteArray &bytes)
{
    QVERIFY(TestSupport::writeBytes(path(name), bytes));
}

void WindowFixture::type(const QString &text)
{
    TestSupport::typeInto(editor(), text);
}

void WindowFixture::showWindow()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Shortcuts reach the window only while it is the active one; a closed
// dialog does not always hand activation back.
void WindowFixture::press(const QString &keys)
{
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(!menu()->isVisible());
    const int combined = QKeySequence(keys)[0];
    QTest::keyClick(window.get(), Qt::Key(combined & ~Qt::KeyboardModifierMask),
        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
}

// "key:<shortcut>" presses a shortcut on the window, "menu:<entry>" triggers
// the entry of the window's command menu.
void WindowFixture::run(const QString &command)
{
    const QString what = command.section(QLatin1Char(':'), 1);
    if (command.startsWith(QLatin1String("key:"))) {
        press(what);
        return;
    }
    const QList<QAction *> actions = menu()->actions();
    const auto action = std::find_if(
        actions.begin(), actions.end(), [&](QAction *a) { return a->text() == what; });
    QVERIFY2(action != actions.end(), qPrintable(command));
    (*action)->trigger();
}

// Runs a command and answers the dialogs it opens, which must be exactly
// those of `steps`, in that order.
void WindowFixture::runAnswering(const QString &command, const QStringList &steps)
{
    ModalAnswerer modals(steps, dir->path());
    run(command);
    QCOMPARE(modals.seen(), steps);
}

// Delivered to the window as the platform delivers a drop, at the middle of
// the pane.
void WindowFixture::dropOn(Pane pane, const QList<QUrl> &urls)
{
    QWidget *target
        = pane == Pane::Editor ? editor()->viewport() : static_cast<QWidget *>(browser());
    const QPoint at = target->mapTo(window.get(), target->rect().center());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(window->windowHandle(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->windowHandle(), &drop);
    // The drop is handled after its event has returned to the program the
    // file came from, which waits for it: no question from inside.
    QVERIFY(!QApplication::activeModalWidget());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void WindowFixture::openDocument(const QString &name)
{
    const QStringList steps {QStringLiteral("open:") + name};
    ModalAnswerer modals(steps, dir->path());
    window->appProxy()->openFileSlots();
    QCOMPARE(modals.seen(), steps);
    QCOMPARE(record()->markdownPath(), path(name));
}

void WindowFixture::prepare(Start start, const QString &doc)
{
    switch (start) {
    case Start::NewEmpty:
        return;
    case Start::NewText:
        type(TypedText);
        return;
    default:
        break;
    }
    if (!QFile::exists(path(doc)))
        write(doc, DocText.toUtf8());
    if (start == Start::FileDropped) {
        // A drop reaches the window through its platform window, which only
        // a shown window has; like Open, it leaves the document unchanged.
        showWindow();
        dropOn(Pane::Editor, {QUrl::fromLocalFile(path(doc))});
        QCOMPARE(record()->markdownPath(), path(doc));
        QVERIFY(record()->isSaved());
        return;
    }
    openDocument(doc);
    if (QTest::currentTestFailed() || start == Start::FileSaved)
        return;
    editor()->selectAll();
    type(TypedText);
    QCOMPARE(editor()->toPlainText(), TypedText);
    if (start == Start::FileChangedFolderGone)
        QVERIFY(QDir(QFileInfo(path(doc)).absolutePath()).removeRecursively());
}

// Every file under the test folder with its size, a digest and its start.
QStringList WindowFixture::disk() const
{
    QStringList files;
    QDirIterator it(
        dir->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QByteArray bytes = TestSupport::readBytes(file);
        files << QStringLiteral("%1 [%2 %3] %4")
                     .arg(QDir(dir->path()).relativeFilePath(file))
                     .arg(bytes.size())
                     .arg(QString::fromLatin1(
                         QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(8)))
                     .arg(QString::fromUtf8(bytes.left(24))
                              .replace(QLatin1Char('\n'), QLatin1String("\\n")));
    }
    files.sort();
    return files;
}

QStringList WindowFixture::recordState() const
{
    window->appProxy()->waitForPreview();
    return {record()->markdownPath(), record()->markdownPath(), editor()->toPlainText(),
        QString::number(qHash(window->appProxy()->htmlPage())),
        record()->isSaved() ? QStringLiteral("saved") : QStringLiteral("not saved")};
}

// Runs a command the way the program runs it, inside the application's
// main loop, and returns the loop's exit code: 0 when the window ended the
// program, StillRunning when it is still running after the command.
// Outside a running main loop the window's request to quit would stay
// pending and make every later dialog's exec() return at once.
int WindowFixture::runInMainLoop(const std::function<void()> &command)
{
    // Takes along whatever is still queued when the loop ends.
    QObject guard;
    QTimer::singleShot(0, &guard, [&guard, command]() {
        command();
        QTimer::singleShot(0, &guard, []() { QCoreApplication::exit(StillRunning); });
    });
    return QCoreApplication::exec();
}

QList<bool> WindowFixture::exitAnswers(const QSignalSpy &spy)
{
    QList<bool> answers;
    for (const QList<QVariant> &arguments : spy)
        answers << arguments.first().toBool();
    return answers;
}

// A listing of disk() without the entries of `names`.
QStringList WindowFixture::without(QStringList listing, const QStringList &names)
{
    listing.erase(std::remove_if(listing.begin(), listing.end(),
                      [&names](const QString &entry) {
                          return names.contains(entry.section(QStringLiteral(" ["), 0, 0));
                      }),
        listing.end());
    return listing;
}
