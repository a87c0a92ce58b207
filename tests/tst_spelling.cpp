/*
 * Sets text in a Markdown editor and reads back from the line layouts which words are underlined
 * as misspelt, then works the context menu and the keys as a user would. Before a test, init
 * builds a new editor, which takes its language and on/off state from the saved settings; cleanup
 * destroys it and puts those settings back. The home folder with its dictionaries is shared by the
 * whole run and has to be in place before the spelling framework loads. The expected words rest on
 * an installed en_US dictionary and on the tiny fr_FR one written here.
 */
#include "settings/appsettings.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/markdownhighlighter.h"
#include "ui/editor/spellchecker.h"
#include "ui/editor/stderrsieve.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <cstdio>

namespace {

// A second language to switch to: a tiny dictionary where the spelling
// framework looks for the user's own.
const QString SecondLanguage = QStringLiteral("fr_FR");

// The folder follows from the home path and the test mode of QStandardPaths, so both have to be
// set before the call.
void writeDictionary()
{
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/hunspell";
    QDir().mkpath(folder);
    QFile aff(folder + "/" + SecondLanguage + ".aff");
    QVERIFY(aff.open(QIODevice::WriteOnly));
    // SET names the encoding; TRY lists the letters to try, in order, when suggestions are made.
    aff.write("SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
    aff.close();
    QFile dic(folder + "/" + SecondLanguage + ".dic");
    QVERIFY(dic.open(QIODevice::WriteOnly));
    // The first line is the number of words. Neither word is English, so they tell the two
    // languages apart.
    dic.write("2\nzorblat\nquimbo\n");
}

// The words underlined in a line.
QStringList underlined(const QPlainTextEdit &editor, int line)
{
    // One line of text is one block, so block numbers are line numbers counted from 0.
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    QStringList words;
    // A syntax highlighter lays its formats over the layout and leaves the document's own
    // character formats alone, so the underlines are to be found here.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            words << block.text().mid(range.start, range.length);
    }
    return words;
}

// Opens the editor's context menu over `column` of `line` and runs `act` on
// it while it is open; the menu is closed afterwards if `act` leaves it.
void onContextMenu(QPlainTextEdit &editor, int line, int column, std::function<void(QMenu *)> act)
{
    QTextCursor cursor(editor.document()->findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    // The rectangle is in viewport coordinates, and two pixels to the right put the point over the
    // character after the cursor. The line has to be in view for this.
    const QPoint at = editor.cursorRect(cursor).center() + QPoint(2, 0);
    // Set before the event is sent, since a menu run by exec() has its own event loop and holds up
    // sendEvent() until it closes. The timer fires inside that loop.
    QTimer::singleShot(200, &editor, [act]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu)
            act(menu);
        // A menu left open would hold up the test, so it is closed here. A failed check in `act`
        // returns from `act` alone and still comes by this line.
        if (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
    });
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, at, editor.viewport()->mapToGlobal(at), Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &event);
}

// Copies the texts, so that they can be checked after the menu is gone. Separators are actions as
// well and count in the list.
QStringList texts(const QMenu *menu)
{
    QStringList result;
    for (const QAction *action : menu->actions())
        result << action->text();
    return result;
}

// Gives the first match, or null if there is none; callers check before they use it.
QAction *actionNamed(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// QTest calls the test slots in the order declared, with initTestCase once before them and init
// and cleanup around each.
class TestSpelling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void sieveDropsOnlyNoise();
    void cleanup();
    void misspellingsAreUnderlined();
    void codeAddressesAndMarkupAreSkipped_data();
    void codeAddressesAndMarkupAreSkipped();
    void contextMenuReplaces();
    void keysForMisspellings();
    void ignoreAndAddToDictionary();
    void switchedOff();
    void languageSwitchIsRemembered();

private:
    void show(const QString &text);

    // Serves as the home folder of the process and is deleted with the test object.
    QTemporaryDir home;
    // Built by init. A test may put another in its place, and cleanup destroys whichever is there.
    std::unique_ptr<BppMarkDown> editor;
};

void TestSpelling::initTestCase()
{
    // The user's own dictionary lives in the home folder.
    QVERIFY(home.isValid());
    // Comes before the first use of the standard paths and the spelling framework, so that they do
    // not work on the real home folder.
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    writeDictionary();
    AppSettings::saveSpellingLanguage(QStringLiteral("en_US"));
    AppSettings::saveSpellingEnabled(true);

    // The first load of the spelling framework, here and in the program,
    // says nothing on standard error: the plug-ins for languages without a
    // dictionary keep their complaints to themselves.
    bool loaded = false;
    // The result is kept in `loaded` and checked afterwards, because a failed check inside the
    // lambda would return from the lambda alone.
    const QByteArray said = StderrSieve::caughtFrom([&loaded]() {
        SpellChecker checker;
        loaded = !checker.languages().isEmpty();
    });
    QVERIFY(loaded);
    QCOMPARE(said, QByteArray());
}

// Lines of the rest of the program written meanwhile come through, in
// order.
void TestSpelling::sieveDropsOnlyNoise()
{
    // The outer call catches what the inner one lets through. Two of the five lines hold a listed
    // text and go. One of them shares its write with a line that stays, and the other has the text
    // in its middle, so the sieve has to judge line by line and not by write or by how a line
    // starts.
    const QByteArray said = StderrSieve::caughtFrom([]() {
        StderrSieve::run(
            []() {
                std::fprintf(stderr, "first line\nHspell: can't open /x.sizes.\n");
                std::fprintf(stderr, "second line\n");
                std::fprintf(
                    stderr, "kf.sonnet.clients.hspell: HSpellDict::HSpellDict: Init failed\n");
            },
            {QByteArrayLiteral("Hspell: can't open"), QByteArrayLiteral("HSpellDict::HSpellDict")});
        std::fprintf(stderr, "after\n");
    });
    QCOMPARE(said, QByteArray("first line\nsecond line\nafter\n"));
}

void TestSpelling::init()
{
    editor = std::make_unique<BppMarkDown>();
    editor->resize(800, 600);
    editor->show();
    // The tests read what painting leaves behind, and that needs a window on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    // Fails if a test left another language behind.
    QCOMPARE(editor->spellChecker()->language(), QStringLiteral("en_US"));
}

void TestSpelling::cleanup()
{
    // The editor goes first, so that nothing it might still save can replace the restored values.
    editor.reset();
    AppSettings::saveSpellingLanguage(QStringLiteral("en_US"));
    AppSettings::saveSpellingEnabled(true);
}

void TestSpelling::show(const QString &text)
{
    editor->setPlainText(text);
    // repaint() paints before it returns, where update() would wait for the event loop, so callers
    // can read the underlines straight away.
    editor->viewport()->repaint();
}

void TestSpelling::misspellingsAreUnderlined()
{
    show(QStringLiteral("This sentense has one mistake.\n\n# A hedding too\n\n*emphasiss* it"));
    QCOMPARE(underlined(*editor, 0), QStringList {QStringLiteral("sentense")});
    QCOMPARE(underlined(*editor, 2), QStringList {QStringLiteral("hedding")});
    QCOMPARE(underlined(*editor, 4), QStringList {QStringLiteral("emphasiss")});

    // Fixed by typing: the underline goes.
    QTextCursor cursor(editor->document()->findBlockByNumber(0));
    // Character 11 is the second s of sentense: five characters for "This " and six for "senten".
    // Replacing it with c mends the word.
    cursor.setPosition(cursor.position() + 11);
    cursor.deleteChar();
    cursor.insertText(QStringLiteral("c"));
    editor->viewport()->repaint();
    QCOMPARE(editor->document()->findBlockByNumber(0).text(),
        QStringLiteral("This sentence has one mistake."));
    QVERIFY(underlined(*editor, 0).isEmpty());
}

void TestSpelling::codeAddressesAndMarkupAreSkipped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("marked");

    // These first rows expect no underline, which a checker that did nothing would give too; the
    // prose word at the end of the test rules that out.
    QTest::newRow("code span") << "Call `wrng` now" << 0 << QStringList();
    QTest::newRow("fence") << "```\nwrng code\n```" << 1 << QStringList();
    QTest::newRow("fence with language") << "```python\nwrng = 1\n```" << 1 << QStringList();
    QTest::newRow("indented code") << "Para.\n\n    wrng code" << 2 << QStringList();
    QTest::newRow("bare address") << "See https://exmple.org/wrng for it" << 0 << QStringList();
    QTest::newRow("www address") << "See www.wrng.org for it" << 0 << QStringList();
    QTest::newRow("link target") << "A [link](https://exmple.org/wrng)" << 0 << QStringList();
    QTest::newRow("autolink") << "A <https://exmple.org/wrng>" << 0 << QStringList();
    QTest::newRow("mail") << "Mail wrng@exmple.org" << 0 << QStringList();
    QTest::newRow("html tag") << "A <spn clas=\"wrng\">" << 0 << QStringList();
    QTest::newRow("html comment") << "<!-- wrng note -->" << 0 << QStringList();
    // Beside each of these a misspelt word of prose is underlined.
    QTest::newRow("anchor target")
        << "See [the docs](#api-documentaton) wrng" << 0 << QStringList {"wrng"};
    QTest::newRow("relative file target")
        << "Read [rules](./GOVERNNCE.md) wrng" << 0 << QStringList {"wrng"};
    QTest::newRow("picture target") << "![logo](imgs/pictre.png) wrng" << 0 << QStringList {"wrng"};
    QTest::newRow("reference link") << "See [the docs][refrnce] wrng" << 0 << QStringList {"wrng"};
    // The label and the path are skipped, while the title in quotes is prose, so its wrng is the
    // one underlined.
    QTest::newRow("reference definition")
        << "[refrnce]: docz/pictre.md \"A wrng title\"" << 0 << QStringList {"wrng"};
    QTest::newRow("mail autolink") << "<wrngx@exmple.org> wrng" << 0 << QStringList {"wrng"};
    QTest::newRow("anchor") << "Go to #instalation for wrng" << 0 << QStringList {"wrng"};
    QTest::newRow("file name") << "Open pictre.png and wrng" << 0 << QStringList {"wrng"};
    QTest::newRow("path") << "Edit src/confg/setngs.h or wrng" << 0 << QStringList {"wrng"};
    QTest::newRow("html attributes")
        << "<img altt=\"x\" srcc=\"pictre.png\"> wrng" << 0 << QStringList {"wrng"};
    // The doubled backslashes are C++ escapes; the text holds single ones, as in TeX.
    QTest::newRow("inline maths") << "Let $\\alpa + \\betta$ be wrng" << 0 << QStringList {"wrng"};
    QTest::newRow("display maths")
        << "$$\\sqrtt{x} = \\fracc{1}{2}$$ wrng" << 0 << QStringList {"wrng"};
}

void TestSpelling::codeAddressesAndMarkupAreSkipped()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QStringList, marked);
    show(text);
    QCOMPARE(underlined(*editor, line), marked);
    // The same word as prose is underlined.
    show(QStringLiteral("A wrng word"));
    QCOMPARE(underlined(*editor, 0), QStringList {QStringLiteral("wrng")});
}

void TestSpelling::contextMenuReplaces()
{
    show(QStringLiteral("This sentense is short."));
    QStringList entries;
    // Column 7 lies inside sentense, which takes up columns 5 to 12.
    onContextMenu(*editor, 0, 7, [&entries](QMenu *menu) {
        entries = texts(menu);
        QAction *fix = actionNamed(menu, QStringLiteral("sentence"));
        QVERIFY(fix);
        // Triggering an action from code does not close its menu, so that is done here.
        menu->close();
        fix->trigger();
    });
    QVERIFY2(entries.contains(QStringLiteral("sentence")), qPrintable(entries.join('|')));
    QVERIFY(entries.contains(QStringLiteral("Add to dictionary")));
    // The check after this one asks for at least three entries below Ignore: an index under size -
    // 3 leaves that many.
    QVERIFY(entries.contains(QStringLiteral("Ignore")));
    // The editor's own entries stay below.
    QVERIFY(entries.indexOf(QStringLiteral("Ignore")) < entries.size() - 3);
    QCOMPARE(editor->toPlainText(), QStringLiteral("This sentence is short."));
    editor->viewport()->repaint();
    QVERIFY(underlined(*editor, 0).isEmpty());

    // A correct word has no spelling entries.
    onContextMenu(*editor, 0, 1, [&entries](QMenu *menu) { entries = texts(menu); });
    QVERIFY(!entries.contains(QStringLiteral("Ignore")));
    QVERIFY(!entries.isEmpty());
}

// F7 selects the next misspelled word, also one far out of view, and comes
// round from the top; the context-menu key and Shift+F10 open the menu with
// the suggestions for the word at the caret.
void TestSpelling::keysForMisspellings()
{
    QStringList lines {QStringLiteral("A sentense here.")};
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("Correct words only.");
    lines << QStringLiteral("The last mistak.");
    show(lines.join(QLatin1Char('\n')));
    // The keys are the editor's shortcuts: they need the active window.
    editor->activateWindow();
    QApplication::setActiveWindow(editor.get());
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    editor->setFocus();
    // The search starts from the caret, which is at the top after the text was set.
    QTest::keyClick(editor.get(), Qt::Key_F7);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("sentense"));
    QTest::keyClick(editor.get(), Qt::Key_F7);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("mistak"));
    QCOMPARE(editor->textCursor().blockNumber(), 301);
    QTest::keyClick(editor.get(), Qt::Key_F7);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("sentense"));

    for (const bool menuKey : {true, false}) {
        QStringList entries;
        QPoint shownAt;
        // If no menu opens, `entries` stays empty and the check after the key fails.
        QTimer::singleShot(200, editor.get(), [&entries, &shownAt]() {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                entries = texts(menu);
                shownAt = menu->pos();
                menu->close();
            }
        });
        if (menuKey) {
            // The event carries no position, so the editor has to work out the place from the
            // caret.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            QApplication::sendEvent(editor.get(), &event);
        } else {
            QTest::keyClick(editor.get(), Qt::Key_F10, Qt::ShiftModifier);
        }
        QVERIFY2(entries.contains(QStringLiteral("sentence")), qPrintable(entries.join('|')));
        // At the caret, not where the mouse happens to be.
        const QPoint caret = editor->viewport()->mapToGlobal(editor->cursorRect().bottomLeft());
        // Allows less than 30 pixels, the distances across and down added together.
        QVERIFY2((shownAt - caret).manhattanLength() < 30,
            qPrintable(QStringLiteral("%1,%2").arg(shownAt.x()).arg(shownAt.y())));
    }
}

void TestSpelling::ignoreAndAddToDictionary()
{
    // The columns used below fall inside the words: 2 in Nodrelish (0 to 8) and 16 in Quuxword (14
    // to 21).
    show(QStringLiteral("Nodrelish and Quuxword here.\nNodrelish again."));
    QCOMPARE(underlined(*editor, 0), (QStringList {"Nodrelish", "Quuxword"}));

    onContextMenu(*editor, 0, 2, [](QMenu *menu) {
        QAction *ignore = actionNamed(menu, QStringLiteral("Ignore"));
        QVERIFY(ignore);
        menu->close();
        ignore->trigger();
    });
    editor->viewport()->repaint();
    QCOMPARE(underlined(*editor, 0), QStringList {QStringLiteral("Quuxword")});
    // Ignoring covers the word on the other line too, not just the place clicked.
    QVERIFY(underlined(*editor, 1).isEmpty());

    onContextMenu(*editor, 0, 16, [](QMenu *menu) {
        QAction *add = actionNamed(menu, QStringLiteral("Add to dictionary"));
        QVERIFY(add);
        menu->close();
        add->trigger();
    });
    editor->viewport()->repaint();
    QVERIFY(underlined(*editor, 0).isEmpty());
    // Added words are known to the next editor as well; ignored ones not.
    editor = std::make_unique<BppMarkDown>();
    // make_unique built this editor before the old one was destroyed, so the added word must not
    // depend on the old one closing.
    editor->resize(800, 600);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    show(QStringLiteral("Quuxword here."));
    QVERIFY(underlined(*editor, 0).isEmpty());
}

void TestSpelling::switchedOff()
{
    show(QStringLiteral("A wrng word"));
    QCOMPARE(underlined(*editor, 0).size(), 1);
    editor->spellChecker()->setEnabled(false);
    editor->viewport()->repaint();
    QVERIFY(underlined(*editor, 0).isEmpty());
    // The editor is still alive here, so the switch has to be saved at once and not on closing.
    QVERIFY(!AppSettings::spellingEnabled());
    // The next start keeps it off.
    QVERIFY(!SpellChecker().isEnabled());
    // The underline has to come back without the text being set anew.
    editor->spellChecker()->setEnabled(true);
    editor->viewport()->repaint();
    QCOMPARE(underlined(*editor, 0).size(), 1);
}

void TestSpelling::languageSwitchIsRemembered()
{
    // The values of the map are the language codes; on failure the ones found are printed.
    QVERIFY2(editor->spellChecker()->languages().values().contains(SecondLanguage),
        qPrintable(QStringList(editor->spellChecker()->languages().values()).join(',')));
    show(QStringLiteral("zorblat xqzt quimbo"));
    // None of the three is English. After the switch, xqzt is the one that the second dictionary
    // lacks.
    QCOMPARE(underlined(*editor, 0).join(' '), QStringLiteral("zorblat xqzt quimbo"));

    editor->spellChecker()->setLanguage(SecondLanguage);
    editor->viewport()->repaint();
    QCOMPARE(underlined(*editor, 0).join(' '), QStringLiteral("xqzt"));
    QCOMPARE(AppSettings::spellingLanguage(), SecondLanguage);
    // A further SpellChecker stands for the next start, while the first is still alive.
    QCOMPARE(SpellChecker().language(), SecondLanguage);
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
