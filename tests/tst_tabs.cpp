// Several documents, one tab each, on real files: each keeps its text,
// caret, undo and recovery; the preview and the title follow the current
// one; closing asks about each unsaved document by name.
#include "modalanswerer.h"
#include "testsupport.h"
#include "windowfixture.h"

#include "document/fileinfo.h"
#include "document/recoveryfile.h"
#include "ui/app/appproxy.h"
#include "ui/app/documenttabs.h"
#include "ui/editor/bppmarkdown.h"

#include <QTabBar>
#include <QTextCursor>
#include <QtTest>

class TestTabs : public WindowFixture
{
    Q_OBJECT

private slots:
    void eachDocumentKeepsItsOwn();
    void closingAsksAboutEachUnsavedDocument();
    void unsavedDocumentsComeBackAfterAnEnd();

private:
    DocumentTabs *tabs() const { return window->appProxy()->documentTabs(); }
    QTabBar *bar() const { return part<QTabBar>("app_window_name_tab_bar"); }
    void openThree();
};

void TestTabs::openThree()
{
    for (const char *name : {"a.md", "b.md", "c.md"}) {
        write(QLatin1String(name), QByteArray("# ") + name + "\n\nText of " + name + ".\n");
        QVERIFY(window->appProxy()->openPath(path(QLatin1String(name))));
    }
}

void TestTabs::eachDocumentKeepsItsOwn()
{
    showWindow();
    QVERIFY(bar()->isHidden());
    openThree();
    QCOMPARE(tabs()->count(), 3);
    QVERIFY(bar()->isVisible());
    QCOMPARE(bar()->tabText(2), QStringLiteral("c.md"));

    // Typed in the second one: its caret, its mark, its undo.
    tabs()->switchTo(1);
    QTextCursor cursor = editor()->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor()->setTextCursor(cursor);
    type(QStringLiteral("More."));
    const int typedAt = editor()->textCursor().position();
    QCOMPARE(bar()->tabText(1), QStringLiteral("*b.md"));
    QCOMPARE(title(), QStringLiteral("*b.md - Nodrel"));

    tabs()->switchTo(2);
    QVERIFY(!editor()->document()->isUndoAvailable());
    QCOMPARE(title(), titleOf(path(QStringLiteral("c.md"))));
    window->appProxy()->waitForPreview();
    QTRY_VERIFY2(previewText().contains(QLatin1String("Text of c.md.")), qPrintable(previewText()));
    QVERIFY(!previewText().contains(QLatin1String("Text of b.md.")));

    // Back by the keys, in both directions.
    press(QStringLiteral("Ctrl+PgUp"));
    QCOMPARE(tabs()->currentTab(), 1);
    QCOMPARE(record()->markdownPath(), path(QStringLiteral("b.md")));
    QVERIFY(editor()->toPlainText().endsWith(QLatin1String("More.")));
    QCOMPARE(editor()->textCursor().position(), typedAt);
    window->appProxy()->waitForPreview();
    QTRY_VERIFY2(previewText().contains(QLatin1String("More.")), qPrintable(previewText()));
    // The page kept from before is patched as the text goes on.
    type(QStringLiteral(" Again."));
    window->appProxy()->waitForPreview();
    QTRY_VERIFY2(previewText().contains(QLatin1String("More. Again.")), qPrintable(previewText()));
    editor()->undo();
    editor()->undo();
    QVERIFY(!editor()->document()->isModified());
    press(QStringLiteral("Ctrl+Tab"));
    press(QStringLiteral("Ctrl+Tab"));
    QCOMPARE(tabs()->currentTab(), 0);

    // A file already open is shown, not opened twice.
    QVERIFY(window->appProxy()->openPath(path(QStringLiteral("c.md"))));
    QCOMPARE(tabs()->count(), 3);
    QCOMPARE(tabs()->currentTab(), 2);

    // Closing leaves a neighbour shown; the last one left hides the bar.
    runAnswering(QStringLiteral("key:Ctrl+W"), {});
    runAnswering(QStringLiteral("key:Ctrl+W"), {});
    QCOMPARE(tabs()->count(), 1);
    QVERIFY(bar()->isHidden());
    QCOMPARE(record()->markdownPath(), path(QStringLiteral("a.md")));
    QCOMPARE(editor()->toPlainText(), QStringLiteral("# a.md\n\nText of a.md.\n"));
}

void TestTabs::closingAsksAboutEachUnsavedDocument()
{
    showWindow();
    openThree();
    for (int index : {0, 2}) {
        tabs()->switchTo(index);
        type(QStringLiteral("Edited. "));
    }
    tabs()->switchTo(1);

    // Close of one tab asks about it alone; Cancel keeps it.
    tabs()->switchTo(2);
    {
        ModalAnswerer modals({QStringLiteral("question:cancel")}, dir->path());
        run(QStringLiteral("key:Ctrl+W"));
        QCOMPARE(modals.seen(), QStringList {QStringLiteral("question:cancel")});
        QCOMPARE(modals.questions(), QStringList {QStringLiteral("Save the changes to c.md?")});
    }
    QCOMPARE(tabs()->count(), 3);

    // Exit asks about both, naming each, and leaves the files as they were.
    const QStringList files = disk();
    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    ModalAnswerer modals(
        {QStringLiteral("question:no"), QStringLiteral("question:no")}, dir->path());
    QCOMPARE(runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); }), 0);
    QCOMPARE(modals.questions(),
        QStringList({QStringLiteral("Save the changes to a.md?"),
            QStringLiteral("Save the changes to c.md?")}));
    QCOMPARE(exitAnswers(exits), QList<bool> {true});
    QCOMPARE(disk(), files);
}

// The program ends at once with two unsaved documents: each text is kept in
// a file of its own, and the next start brings both back, each in a tab.
void TestTabs::unsavedDocumentsComeBackAfterAnEnd()
{
    showWindow();
    write(QStringLiteral("a.md"), "# A\n");
    QVERIFY(window->appProxy()->openPath(path(QStringLiteral("a.md"))));
    type(QStringLiteral("Unsaved in a. "));
    run(QStringLiteral("key:Ctrl+N"));
    type(QStringLiteral("A new document."));
    tabs()->keepUnsavedNow();

    // As a run that has ended left them.
    const qint64 pid = TestSupport::deadPid();
    QVERIFY(pid > 0);
    for (int slot : {0, 1}) {
        const QString own = RecoveryFile::ownPath(slot);
        QVERIFY2(QFile::exists(own), qPrintable(own));
        const QString left = QString(own).replace(
            QString::number(QCoreApplication::applicationPid()), QString::number(pid));
        QVERIFY(QFile::rename(own, left));
    }
    QCOMPARE(RecoveryFile::leftBehind().size(), 2);

    window.reset();
    window = std::make_unique<AppUi>();
    showWindow();
    const QStringList steps {QStringLiteral("restore:yes"), QStringLiteral("restore:yes")};
    ModalAnswerer modals(steps, dir->path());
    window->appProxy()->offerRecoverySlots();
    QCOMPARE(modals.seen(), steps);
    QCOMPARE(tabs()->count(), 2);
    QStringList texts;
    for (int index : {0, 1}) {
        tabs()->switchTo(index);
        QVERIFY(editor()->document()->isModified());
        texts << editor()->toPlainText();
    }
    texts.sort();
    QCOMPARE(texts,
        QStringList({QStringLiteral("A new document."), QStringLiteral("Unsaved in a. # A\n")}));
    QVERIFY(RecoveryFile::leftBehind().isEmpty());
    tabs()->switchTo(0);
    QVERIFY(QFile::exists(RecoveryFile::ownPath(0)));
    QVERIFY(QFile::exists(RecoveryFile::ownPath(1)));
}

QTEST_MAIN(TestTabs)
#include "tst_tabs.moc"
