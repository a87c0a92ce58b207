// The commands that change only what the window shows, on a document with a
// file: the view modes by shortcut and menu, and About each time it is asked
// for.
#include "modalanswerer.h"
#include "windowfixture.h"

#include "document/fileinfo.h"
#include "ui/app/appsplitter.h"
#include "ui/editor/bppmarkdown.h"

#include <QWebView>
#include <QtTest>

// Both tests record the state first, run their commands and compare at the end, so a command that
// changes more than the view is noticed.
class TestViewCommands : public WindowFixture
{
    Q_OBJECT

private slots:
    void viewModes_data();
    void viewModes();
    void aboutEachTime();
};

void TestViewCommands::viewModes_data()
{
    // One letter per command, all run in the same window, so each starts from the view the one
    // before left.
    QTest::addColumn<QString>("modes");
    QTest::addColumn<bool>("byShortcut");

    // D both panes, E editor only, P preview only.
    QTest::newRow("Ctrl+Alt+D evens the split") << "D" << true;
    QTest::newRow("Ctrl+Alt+E") << "E" << true;
    QTest::newRow("Ctrl+Alt+P") << "P" << true;
    // Asking again for the view already shown must keep it, not switch back.
    QTest::newRow("editor twice") << "EE" << true;
    QTest::newRow("preview twice") << "PP" << true;
    QTest::newRow("back from the editor") << "ED" << true;
    QTest::newRow("back from the preview") << "PD" << true;
    QTest::newRow("any order") << "EPDPEDD" << true;
    QTest::newRow("menu entries") << "EPDPED" << false;
}

void TestViewCommands::viewModes()
{
    QFETCH(QString, modes);
    QFETCH(bool, byShortcut);

    prepare(Start::FileChanged);
    // isVisible() is false for any widget in a window that isn't shown, so this has to come before
    // the checks below.
    showWindow();
    auto *splitter = part<AppSplitter>("app_window_name_splitter");
    // Uneven before: the double view has to bring the halves back.
    splitter->setSizes({300, splitter->width() - 300});
    // If the halves were even already, "D" would pass without doing anything.
    QVERIFY(qAbs(splitter->sizes().at(0) - splitter->sizes().at(1)) > 1);
    const QStringList state = recordState();
    const QString page = previewText();
    const QString shownTitle = title();
    // Makes sure there is a page to compare; two empty previews would be equal as well.
    QVERIFY(page.contains(QLatin1String("Changed")));

    for (const QChar mode : modes) {
        const QString entry = mode == QLatin1Char('D') ? QStringLiteral("Double View")
            : mode == QLatin1Char('E')                 ? QStringLiteral("Editor View")
                                                       : QStringLiteral("Preview View");
        // The mode letter is also the shortcut's last key: "E" runs "key:Ctrl+Alt+E" or
        // "menu:Editor View".
        run(byShortcut ? QStringLiteral("key:Ctrl+Alt+") + mode : QStringLiteral("menu:") + entry);
        QCOMPARE(editor()->isVisible(), mode != QLatin1Char('P'));
        QCOMPARE(browser()->isVisible(), mode != QLatin1Char('E'));
        if (mode == QLatin1Char('D')) {
            const QList<int> sizes = splitter->sizes();
            // An odd width can't be halved exactly: 801 gives 400 and 401.
            QVERIFY2(qAbs(sizes.at(0) - sizes.at(1)) <= 1,
                qPrintable(QStringLiteral("%1 and %2").arg(sizes.at(0)).arg(sizes.at(1))));
        }
    }
    QCOMPARE(recordState(), state);
    QCOMPARE(editor()->toPlainText(), TypedText);
    QCOMPARE(previewText(), page);
    QCOMPARE(title(), shownTitle);
}

void TestViewCommands::aboutEachTime()
{
    prepare(Start::FileChanged);
    const QStringList state = recordState();
    // One entry for each About below; a second call that brought up no dialog would leave seen()
    // shorter than this list.
    const QStringList steps {QStringLiteral("about:ok"), QStringLiteral("about:ok")};
    ModalAnswerer modals(steps, dir->path());
    run(QStringLiteral("menu:About"));
    run(QStringLiteral("menu:About"));
    QCOMPARE(modals.seen(), steps);
    QCOMPARE(recordState(), state);
    QCOMPARE(editor()->toPlainText(), TypedText);
}

QTEST_MAIN(TestViewCommands)
#include "tst_viewcommands.moc"
