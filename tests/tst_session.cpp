// The documents open at the last clean exit come back in order, each with
// its caret, at a start without a file; a removed one is skipped with a
// note; a file named at the start, the recovery and the switch in the menu
// come first.
#include "modalanswerer.h"
#include "testsupport.h"
#include "windowfixture.h"

#include "document/fileinfo.h"
#include "document/recoveryfile.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsession.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appui.h"
#include "ui/app/documenttabs.h"
#include "ui/editor/bppmarkdown.h"

#include <QAction>
#include <QDir>
#include <QSettings>
#include <QStatusBar>
#include <QtTest>

class TestSession : public WindowFixture
{
    Q_OBJECT

private slots:
    void documentsOfTheLastExitComeBack();
    void startsThatReopenNothing_data();
    void startsThatReopenNothing();
    void removedDocumentIsSkippedWithANote();
    void recoveryIsAskedFirst_data();
    void recoveryIsAskedFirst();

private:
    // Removing a QSettings key removes the keys below it as well. Without this, documents kept by
    // an earlier test or row would be reopened here.
    static void forget() { QSettings().remove(QStringLiteral("session")); }
    void restart(const QString &file = QString());
    int caret() const { return editor()->textCursor().position(); }
};

// A new window as a new start makes it.
void TestSession::restart(const QString &file)
{
    // Destroyed first, so that the old and the new window never exist together. Assigning alone
    // would build the new one while the old one is still there.
    window.reset();
    window = std::make_unique<AppUi>();
    // An empty list stands for a start without a file, the case in which the last documents may
    // come back.
    window->appProxy()->start(file.isEmpty() ? QStringList() : QStringList {file});
}

void TestSession::documentsOfTheLastExitComeBack()
{
    forget();
    const QStringList names {"doc/a.md", "doc/b.md", "doc/c.md"};
    // "first line" and its line end take 11 characters, so 14 is three characters into the second
    // line, 3 is in the first and 0 is the start.
    const QList<int> carets {14, 3, 0};
    for (int i = 0; i < names.size(); ++i) {
        write(names.at(i), "first line\nsecond line\n");
        openDocument(names.at(i));
        QTextCursor cursor = editor()->textCursor();
        cursor.setPosition(carets.at(i));
        editor()->setTextCursor(cursor);
    }
    // Shown last: the others keep their carets all the same.
    window->appProxy()->documentTabs()->switchTo(1);
    // Leaving the application needs a running event loop to end, so the command runs inside one,
    // and its exit code must be 0.
    QCOMPARE(runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); }), 0);

    restart();
    DocumentTabs *tabs = window->appProxy()->documentTabs();
    // Exactly three: the empty document of a new window must not stay as a fourth tab. The first
    // one is shown, although tab 1 was in front at the exit.
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentTab(), 0);
    for (int i = 0; i < names.size(); ++i) {
        tabs->switchTo(i);
        QCOMPARE(record()->markdownPath(), path(names.at(i)));
        QCOMPARE(editor()->toPlainText(), QStringLiteral("first line\nsecond line\n"));
        QCOMPARE(caret(), carets.at(i));
        // Putting back the text and the caret must not count as a change by the user.
        QVERIFY(!editor()->document()->isModified());
    }
}

void TestSession::startsThatReopenNothing_data()
{
    QTest::addColumn<QString>("why");

    QTest::newRow("a file named at the start") << "file";
    QTest::newRow("switched off in the menu") << "off";
    QTest::newRow("only a new document at exit") << "new";
}

void TestSession::startsThatReopenNothing()
{
    QFETCH(QString, why);
    forget();

    write(QStringLiteral("doc/a.md"), "a");
    write(QStringLiteral("doc/b.md"), "b");
    openDocument(QStringLiteral("doc/a.md"));
    if (why == QLatin1String("new")) {
        showWindow();
        // This closes a.md and leaves a new document without a path, so the exit has nothing to
        // keep.
        run(QStringLiteral("key:Ctrl+W"));
    }
    if (why == QLatin1String("off")) {
        QAction *reopen = nullptr;
        for (QAction *action : menu()->actions()) {
            if (action->text() == QLatin1String("Reopen Documents at Start"))
                reopen = action;
        }
        // Stops here if the entry was renamed, before the null pointer is used.
        QVERIFY(reopen);
        // Sent by hand because the menu is not really opened, so that anything it brings up to
        // date on opening is done before the check mark is read.
        emit menu()->aboutToShow();
        QVERIFY(reopen->isChecked());
        reopen->trigger();
    }
    QCOMPARE(runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); }), 0);

    const bool named = why == QLatin1String("file");
    // In the "file" row a.md was open at the exit, so finding b.md afterwards shows that the named
    // file goes before the kept ones.
    restart(named ? path(QStringLiteral("doc/b.md")) : QString());
    QCOMPARE(record()->markdownPath(), named ? path(QStringLiteral("doc/b.md")) : QString());
    QCOMPARE(editor()->toPlainText(), named ? QStringLiteral("b") : QString());
}

void TestSession::removedDocumentIsSkippedWithANote()
{
    forget();
    write(QStringLiteral("doc/b.md"), "b");
    // The kept list is written directly, as pairs of path and caret. The file gone.md is never
    // created, which stands for one removed between two runs.
    AppSession::keep(
        {{path(QStringLiteral("doc/gone.md")), 3}, {path(QStringLiteral("doc/b.md")), 1}});
    restart();
    QCOMPARE(record()->markdownPath(), path(QStringLiteral("doc/b.md")));
    // Skipping the first entry must not shift the carets: b.md gets its own 1, the end of its
    // text, and not the 3 of the missing file.
    QCOMPARE(caret(), 1);
    QCOMPARE(part<QStatusBar>("app_window_name_status_bar")->currentMessage(),
        QStringLiteral("Not reopened, no longer there: gone.md"));
}

void TestSession::recoveryIsAskedFirst_data()
{
    QTest::addColumn<QString>("answer");

    QTest::newRow("text taken back: it stays") << "yes";
    QTest::newRow("text declined: the document comes back") << "no";
}

void TestSession::recoveryIsAskedFirst()
{
    QFETCH(QString, answer);
    forget();

    write(QStringLiteral("doc/a.md"), "a");
    AppSession::keep({{path(QStringLiteral("doc/a.md")), 0}});
    // Left behind by a run that ended without saving: a process that is gone.
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    QVERIFY(gone.waitForFinished());
    // The folder is taken from the application's own recovery path, so the file lies where the
    // next start looks.
    const QString folder = QFileInfo(RecoveryFile::ownPath()).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    const QString left = folder + QStringLiteral("/recovery-%1.recovery").arg(gone.processId());
    RecoveryFile::Content content;
    // Only the text is set and no document path, so the text taken back is expected as a document
    // without a file.
    content.text = QStringLiteral("kept text");
    QString reason;
    QVERIFY2(RecoveryFile::write(left, content, &reason), qPrintable(reason));

    {
        // Set up before the restart, because the question comes while the new window is starting.
        ModalAnswerer modals({QStringLiteral("restore:") + answer}, dir->path());
        restart();
        QCOMPARE(modals.seen(), QStringList {QStringLiteral("restore:") + answer});
    }
    // With "yes" the kept text stands there without a path and a.md does not take its place. With
    // "no" the start goes on to the kept documents and opens a.md.
    const bool taken = answer == QLatin1String("yes");
    QCOMPARE(editor()->toPlainText(), taken ? content.text : QStringLiteral("a"));
    QCOMPARE(record()->markdownPath(), taken ? QString() : path(QStringLiteral("doc/a.md")));
    // Otherwise a later start could find the file and ask again.
    QFile::remove(left);
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
