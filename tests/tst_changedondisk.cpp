// The document's file changed by another program while it is open: an
// untouched document follows it, a changed one is never written over it
// unasked, and the program's own saves are not taken for such changes.
#include "testsupport.h"
#include "windowfixture.h"

#include "document/fileinfo.h"
#include "ui/editor/bppmarkdown.h"

#include <QStatusBar>
#include <QtTest>

#include <cstdio>

class TestChangedOnDisk : public WindowFixture
{
    Q_OBJECT

private slots:
    void externalChangeReloadsAnUntouchedDocument();
    void externalChangeNeverSilentlyOverwritten();
    void ownSavesDoNotReload();
};

void TestChangedOnDisk::externalChangeReloadsAnUntouchedDocument()
{
    write(QStringLiteral("doc.md"), "line one\nline two\nline three\n");
    showWindow();
    openDocument(QStringLiteral("doc.md"));
    QTextCursor cursor = editor()->textCursor();
    cursor.setPosition(12);
    editor()->setTextCursor(cursor);

    // Another program replaces the file the safe way: a new file renamed
    // over the old one, which ends a watch on the old file.
    write(QStringLiteral("next.md"), "line one\nline two, edited elsewhere\nline three\n");
    QCOMPARE(::rename(QFile::encodeName(path(QStringLiteral("next.md"))).constData(),
                 QFile::encodeName(path(QStringLiteral("doc.md"))).constData()),
        0);
    QTRY_COMPARE(editor()->toPlainText(),
        QStringLiteral("line one\nline two, edited elsewhere\nline three\n"));
    QCOMPARE(editor()->textCursor().position(), 12);
    QVERIFY(record()->isSaved());
    QCOMPARE(title(), titleOf(path(QStringLiteral("doc.md"))));
    QVERIFY2(previewText().contains(QLatin1String("edited elsewhere")), qPrintable(previewText()));

    // Still watched after the replacement: a write in place is seen too.
    write(QStringLiteral("doc.md"), "line one\nsecond change\n");
    QTRY_COMPARE(editor()->toPlainText(), QStringLiteral("line one\nsecond change\n"));
    QVERIFY(record()->isSaved());
}

void TestChangedOnDisk::externalChangeNeverSilentlyOverwritten()
{
    prepare(Start::FileChanged);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    const QString doc = path(QStringLiteral("doc/doc.md"));
    write(QStringLiteral("doc/doc.md"), BehindTheBack);
    auto *statusBar = part<QStatusBar>("app_window_name_status_bar");
    // The changed document stays; the band says what happened.
    QTRY_VERIFY(statusBar->currentMessage().contains(QLatin1String("Another program changed")));
    QCOMPARE(editor()->toPlainText(), TypedText);
    QVERIFY(!record()->isSaved());

    runAnswering(QStringLiteral("key:Ctrl+S"), {QStringLiteral("changed:no")});
    QCOMPARE(TestSupport::readBytes(doc), BehindTheBack);
    QVERIFY(!record()->isSaved());
    QCOMPARE(title(), QStringLiteral("*") + titleOf(doc));

    runAnswering(QStringLiteral("key:Ctrl+S"), {QStringLiteral("changed:yes")});
    QCOMPARE(TestSupport::readBytes(doc), TypedText.toUtf8());
    QVERIFY(record()->isSaved());
    // From then on our version is the known one: no more question.
    editor()->moveCursor(QTextCursor::End);
    type(QStringLiteral("!"));
    runAnswering(QStringLiteral("key:Ctrl+S"), {});
    QCOMPARE(TestSupport::readBytes(doc), (TypedText + QStringLiteral("!")).toUtf8());
}

void TestChangedOnDisk::ownSavesDoNotReload()
{
    prepare(Start::FileChanged);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    editor()->moveCursor(QTextCursor::End);
    runAnswering(QStringLiteral("key:Ctrl+S"), {});
    type(QStringLiteral(" more"));
    // Long enough for the watcher to have looked at the file.
    QTest::qWait(500);
    auto *statusBar = part<QStatusBar>("app_window_name_status_bar");
    QVERIFY2(statusBar->currentMessage().isEmpty(), qPrintable(statusBar->currentMessage()));
    QCOMPARE(editor()->toPlainText(), TypedText + QStringLiteral(" more"));
    QCOMPARE(editor()->textCursor().position(), editor()->toPlainText().size());
    runAnswering(QStringLiteral("key:Ctrl+S"), {});
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc/doc.md"))),
        (TypedText + QStringLiteral(" more")).toUtf8());
}

QTEST_MAIN(TestChangedOnDisk)
#include "tst_changedondisk.moc"
