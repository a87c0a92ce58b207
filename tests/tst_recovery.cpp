// Unsaved work outlives the program: kept in a recovery file after a pause
// and on SIGTERM, removed once saved or given up, offered back at the next
// start; a logout asks like Exit.
#include "document/fileinfo.h"
#include "document/recoveryfile.h"
#include "document/recoverykeeper.h"
#include "modalanswerer.h"
#include "realprogram.h"
#include "testsupport.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appui.h"
#include "ui/editor/bppmarkdown.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Checks, through a real application window and the recovery classes, what ends up on disk and in
// the editor when work is left unsaved. init() gives each test row fresh folders and a fresh
// window, and cleanup() takes them away again. Most tests queue an answer with ModalAnswerer
// first, then call the slot that raises the question, and compare the recorded question text and
// the files afterwards. Programs that ended are imitated by writing recovery files under other
// process ids. The last test closes the window and drives the real program in a process of its
// own.
class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keptAfterAPauseInTyping();
    void removedWhenSavedOrGivenUp_data();
    void removedWhenSavedOrGivenUp();
    void offeredAtTheNextStart_data();
    void offeredAtTheNextStart();
    void keptWhileTypingGoesOn();
    void startWithAFileOffersOnlyItsText_data();
    void startWithAFileOffersOnlyItsText();
    void newerFileAsksBeforeRestoring_data();
    void newerFileAsksBeforeRestoring();
    void damagedFilesAreSetAside_data();
    void damagedFilesAreSetAside();
    void logoutAsksLikeExit_data();
    void logoutAsksLikeExit();
    void interruptedInPlaceSaveIsOffered_data();
    void interruptedInPlaceSaveIsOffered();
    void signalToTheRealProgramKeepsTheText_data();
    void signalToTheRealProgramKeepsTheText();

private:
    // Looked up by object name, like the splitter and the title label below, so these strings must
    // match the names the interface sets. The callers use the result without a null check.
    BppMarkDown *editor() const
    {
        return window->findChild<BppMarkDown *>(QStringLiteral("app_splitter_markdown"));
    }
    AppSplitter *splitter() const
    {
        return window->findChild<AppSplitter *>(QStringLiteral("app_window_name_splitter"));
    }
    // The title text carries the modified mark as a leading star, as in "*doc.md - Nodrel", and
    // the tests compare it in that form.
    QString title() const
    {
        return window->findChild<QLabel *>(QStringLiteral("app_dock_bar_name_text_label"))->text();
    }
    QString path(const QString &name) const { return dir->filePath(name); }
    // A recovery file of a program that ended, for `document` (empty for a
    // new one) based on the file's bytes `base`.
    QString leaveBehind(const QString &document, const QString &text, const QByteArray &base);
    // Derived from this process's own recovery path, so it follows the data folder that init()
    // sets and the files written here are found by leftBehind().
    QString recoveryFolder() const { return QFileInfo(RecoveryFile::ownPath()).absolutePath(); }
    void openDocument(const QByteArray &bytes);
    void type(const QString &text);

    // Holds the documents. It is separate from the data folder so that a listing of it can prove
    // that nothing was written beside a document.
    std::unique_ptr<QTemporaryDir> dir;
    // Holds the recovery files, through XDG_DATA_HOME.
    std::unique_ptr<QTemporaryDir> data;
    // Empty during most of the real program's test, which resets it early; cleanup() may reset it
    // a second time without harm.
    std::unique_ptr<AppUi> window;
};

namespace {

// A failed read only logs its reason and still returns the content, so the caller's comparison is
// what makes the test fail.
RecoveryFile::Content readRecovery(const QString &file)
{
    RecoveryFile::Content content;
    QString reason;
    if (!RecoveryFile::read(file, &content, &reason))
        qWarning() << file << reason;
    return content;
}

// Returns the raw 32 bytes, not hex, which is the form the tests store in fileDigest.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// What the question says about kept text.
QString restoreQuestion(const QString &document, const QString &recoveryFile, int length)
{
    // The time comes from the file's own header, so the expected question has to be built before
    // the offer, which may remove the file. For doc.md and a text of 21 characters the lines read
    // "Document: doc.md" and "Kept <time>, 21 characters".
    RecoveryFile::Content header;
    QString reason;
    RecoveryFile::readHeader(recoveryFile, &header, &reason);
    return QStringLiteral("Restore the unsaved text?\n%1\nKept %2, %3 characters")
        .arg(document.isEmpty() ? QStringLiteral("Document: none, never saved")
                                : QStringLiteral("Document: ") + document,
            header.kept.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
        .arg(length);
}

} // namespace

void TestRecovery::init()
{
    dir = std::make_unique<QTemporaryDir>();
    data = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid() && data->isValid());
    // The application data folder, and with it every recovery file, lives
    // in the test's own folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data->path()));
    // Stops before a window exists if the recovery path lies outside the test's folder, so that no
    // test reads or removes the recovery files of the user running it.
    QVERIFY(RecoveryFile::ownPath().startsWith(data->path()));
    // Created after the variable is set, so that a path worked out during construction already
    // points into the test's folder.
    window = std::make_unique<AppUi>();
    // Exit's answer is looked at, not acted on.
    QObject::disconnect(window->appProxy(), &AppProxy::exitSignals, window.get(), nullptr);
}

void TestRecovery::cleanup()
{
    // The window goes first, while both folders still exist; each QTemporaryDir deletes its folder
    // when it is destroyed.
    window.reset();
    data.reset();
    dir.reset();
}

void TestRecovery::openDocument(const QByteArray &bytes)
{
    // A failed check in this helper returns from the helper only, and the calling test goes on to
    // its own checks.
    QVERIFY(TestSupport::writeBytes(path(QStringLiteral("doc.md")), bytes));
    // The path is queued before the slot runs, because the file question is raised inside that
    // call and has to find its answer waiting.
    ModalAnswerer::chooseNext(path(QStringLiteral("doc.md")));
    window->appProxy()->openFileSlots();
    QCOMPARE(window->appProxy()->fileInfo()->markdownPath(), path(QStringLiteral("doc.md")));
}

void TestRecovery::type(const QString &text)
{
    // Text is appended wherever the cursor was before, so typing "more" into "# Doc\n" gives "#
    // Doc\nmore", the value the tests compare with.
    editor()->moveCursor(QTextCursor::End);
    TestSupport::typeInto(editor(), text);
}

void TestRecovery::keptAfterAPauseInTyping()
{
    openDocument("# Doc\n");
    type(QStringLiteral("more"));
    const QString file = RecoveryFile::ownPath();
    // Not on the typing path: nothing is written while typing goes on.
    QVERIFY(!QFile::exists(file));
    // The limit is the keeper's own pause plus three seconds of slack for a slow machine, so it
    // follows a change of PauseMs.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), RecoveryKeeper::PauseMs + 3000);
    // Only for the user: it holds whatever they typed.
    QVERIFY(!(QFile::permissions(file)
        & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
    const RecoveryFile::Content kept = readRecovery(file);
    QCOMPARE(kept.text, QStringLiteral("# Doc\nmore"));
    QCOMPARE(kept.documentPath, path(QStringLiteral("doc.md")));
    // Never in or over the document itself.
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc.md"))), QByteArray("# Doc\n"));
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would also
    // fail the comparison.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"doc.md"});

    // Undoing back to the saved text leaves nothing to keep.
    for (int i = 0; i < 4 && splitter()->isModified(); ++i)
        editor()->undo();
    // Four undos are enough, one for each letter of "more". The editor may join typed letters into
    // fewer steps, so the loop ends as soon as the document counts as unmodified.
    QVERIFY(!splitter()->isModified());
    QTRY_VERIFY(!QFile::exists(file));
}

void TestRecovery::removedWhenSavedOrGivenUp_data()
{
    // "how" is either a save or the button pressed in Exit's question; "kept" tells whether the
    // recovery file must still be there afterwards. Only Cancel leaves the work unsaved and the
    // program running, so only there the file stays.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("kept");

    QTest::newRow("Save") << "save" << false;
    QTest::newRow("Exit answered No") << "no" << false;
    QTest::newRow("Exit answered Cancel") << "cancel" << true;
    QTest::newRow("Exit answered Yes") << "yes" << false;
}

void TestRecovery::removedWhenSavedOrGivenUp()
{
    QFETCH(QString, how);
    QFETCH(bool, kept);

    openDocument("# Doc\n");
    type(QStringLiteral("more"));
    const QString file = RecoveryFile::ownPath();
    // The file has to exist before the answer, otherwise its absence afterwards would prove
    // nothing.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), RecoveryKeeper::PauseMs + 3000);

    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    QString asked;
    if (how == QLatin1String("save")) {
        window->appProxy()->saveMarkdownSlots();
    } else {
        ModalAnswerer::clickNext(how, &asked);
        window->appProxy()->exitSlots();
        QCOMPARE(asked, QStringLiteral("Save the changes to doc.md?"));
    }
    // Checked without waiting: the file must be gone by the time the slot returns, not after some
    // later timer.
    QCOMPARE(QFile::exists(file), kept);
    // A pending pause does not bring it back.
    QTest::qWait(RecoveryKeeper::PauseMs + 500);
    QCOMPARE(QFile::exists(file), kept);
}

void TestRecovery::offeredAtTheNextStart_data()
{
    // The "close" answer shuts the question without choosing a button. It counts as undecided, so
    // the text must survive it, while No gives it up.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("withPath");

    QTest::newRow("Yes, a document with a file") << "yes" << true;
    QTest::newRow("Yes, a new document") << "yes" << false;
    QTest::newRow("No") << "no" << true;
    QTest::newRow("question closed") << "close" << true;
}

void TestRecovery::offeredAtTheNextStart()
{
    QFETCH(QString, answer);
    QFETCH(bool, withPath);

    const QString doc = path(QStringLiteral("doc.md"));
    QFile file(doc);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The digest below is taken over exactly these bytes, line ends included. A difference would
    // make the document count as changed and raise a second question.
    file.write("on disk\r\n");
    file.close();
    const qint64 pid = TestSupport::deadPid();
    QVERIFY(pid > 0);
    const QString left = recoveryFolder() + QStringLiteral("/recovery-%1.recovery").arg(pid);
    RecoveryFile::Content content;
    // Text is kept with plain "\n" and the line end is stored beside it in the format. The save
    // further down has to turn it back into "\r\n".
    content.text = QStringLiteral("kept text\nsecond line");
    content.documentPath = withPath ? doc : QString();
    content.format.lineEnd = TextFormat::LineEnd::CRLF;
    if (withPath)
        content.fileDigest = sha256("on disk\r\n");
    QString reason;
    QVERIFY2(RecoveryFile::write(left, content, &reason), qPrintable(reason));
    // The recovery file of a program that still runs is not offered; one
    // whose process id now belongs to another process is.
    QProcess other;
    // Any process that stays alive will do as the running owner; this one lasts longer than the
    // checks need and is killed after the offer.
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(other.waitForStarted());
    const QString running
        = recoveryFolder() + QStringLiteral("/recovery-%1.recovery").arg(other.processId());
    RecoveryFile::Content ofRunning = content;
    // A process id alone does not identify the owner, since the system reuses ids. The file counts
    // as owned only while the id and the start time both match.
    ofRunning.ownerStart = RecoveryFile::processStart(other.processId());
    QVERIFY(ofRunning.ownerStart > 0);
    QVERIFY(RecoveryFile::write(running, ofRunning, &reason));
    QCOMPARE(RecoveryFile::leftBehind(), QStringList {left});
    // The same id with another start time stands for a reused id, so the file now counts as left
    // behind and the list grows from one to two.
    ofRunning.ownerStart += 1;
    QVERIFY(RecoveryFile::write(running, ofRunning, &reason));
    QCOMPARE(RecoveryFile::leftBehind().size(), 2);
    // Puts the true start time back, so that the offer below has a single file to ask about and
    // must leave this one alone.
    ofRunning.ownerStart -= 1;
    QVERIFY(RecoveryFile::write(running, ofRunning, &reason));

    const QString question = restoreQuestion(
        withPath ? QStringLiteral("doc.md") : QString(), left, content.text.size());
    QString asked;
    ModalAnswerer::clickNext(answer, &asked);
    window->appProxy()->offerRecoverySlots();
    QCOMPARE(asked, question);
    QVERIFY(QFile::exists(running));
    other.kill();
    other.waitForFinished();

    if (answer == QLatin1String("yes")) {
        QCOMPARE(editor()->toPlainText(), content.text);
        QVERIFY(splitter()->isModified());
        QCOMPARE(title(),
            QStringLiteral("*%1 - Nodrel")
                .arg(withPath ? QFileInfo(doc).fileName() : QStringLiteral("Untitled")));
        // The old file may go only because the text is already in this run's own file, which is
        // checked next without waiting for a pause. A crash right after the restore therefore
        // loses nothing.
        QVERIFY(!QFile::exists(left));
        // This run keeps it from now on.
        QCOMPARE(readRecovery(RecoveryFile::ownPath()).text, content.text);
        if (withPath) {
            // Saved as the document it was: its file, its line ends.
            window->appProxy()->saveMarkdownSlots();
            // The "\n" of the restored text comes out as "\r\n", although the editor itself works
            // with "\n".
            QCOMPARE(TestSupport::readBytes(doc), QByteArray("kept text\r\nsecond line"));
            QVERIFY(!QFile::exists(RecoveryFile::ownPath()));
        }
        return;
    }
    QVERIFY(editor()->toPlainText().isEmpty());
    // No removes the file and closing the question leaves it. In both cases the editor stays empty
    // and the document keeps its bytes.
    QCOMPARE(QFile::exists(left), answer == QLatin1String("close"));
    QCOMPARE(TestSupport::readBytes(doc), QByteArray("on disk\r\n"));
}

QString TestRecovery::leaveBehind(
    const QString &document, const QString &text, const QByteArray &base)
{
    // The id counts down with every call and over all rows, for example 4711 and then 4710, so
    // several files left in one test do not overwrite each other.
    static qint64 pid = TestSupport::deadPid();
    const QString file = recoveryFolder() + QStringLiteral("/recovery-%1.recovery").arg(pid--);
    RecoveryFile::Content content;
    content.text = text;
    content.documentPath = document;
    // The digest ties the text to the document as it was when the text was kept. Passing bytes
    // other than those on disk makes the document look changed since; a new document has no file
    // and so no digest.
    content.fileDigest = document.isEmpty() ? QByteArray() : sha256(base);
    QString reason;
    if (!RecoveryFile::write(file, content, &reason))
        qWarning() << reason;
    return file;
}

// Typing without a pause still keeps the text, at the latest after the
// longest delay; the text is taken only when it is written.
void TestRecovery::keptWhileTypingGoesOn()
{
    int taken = 0;
    // The keeper is used directly, without the window's typing path, so that its intervals can be
    // shortened and the calls that fetch the text counted.
    RecoveryKeeper keeper(
        [&taken](RecoveryFile::Content *content) {
            ++taken;
            content->text = QStringLiteral("typed");
            return true;
        },
        RecoveryFile::ownPath());
    // A pause of 400 ms and a longest delay of 1500 ms.
    keeper.setIntervals(400, 1500);
    QElapsedTimer typing;
    typing.start();
    // Scheduling again about every 100 ms never leaves a gap of 400 ms, so only the longest delay
    // can cause the write. The 5000 ms limit ends the loop if nothing is written.
    while (!QFile::exists(RecoveryFile::ownPath()) && !typing.hasExpired(5000)) {
        keeper.schedule();
        QTest::qWait(100);
    }
    QVERIFY(QFile::exists(RecoveryFile::ownPath()));
    // A write at 400 ms would mean the pause was not restarted by new typing. The bound is 1400
    // and not 1500 to allow for a timer that fires slightly early.
    QVERIFY2(typing.elapsed() >= 1400, qPrintable(QString::number(typing.elapsed())));
    // Some fifteen calls to schedule() lead to one fetch of the text, so typing does not pay for
    // copying the document.
    QCOMPARE(taken, 1);
    keeper.discard();
}

void TestRecovery::startWithAFileOffersOnlyItsText_data()
{
    QTest::addColumn<bool>("ownKept");

    QTest::newRow("the file's own text kept too") << true;
    QTest::newRow("only another document's text kept") << false;
}

// Started with doc.md while other.md's and a new document's texts are kept:
// only doc.md's is offered; the others wait for a start without a file.
void TestRecovery::startWithAFileOffersOnlyItsText()
{
    QFETCH(bool, ownKept);

    const QString doc = path(QStringLiteral("doc.md"));
    const QString other = path(QStringLiteral("other.md"));
    for (const QString &name : {doc, other}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("on disk\n");
    }
    // The digest base equals the bytes on disk here and below, so no further question about a
    // changed document is expected.
    const QString otherKept = leaveBehind(other, QStringLiteral("other's kept"), "on disk\n");
    const QString newKept = leaveBehind(QString(), QStringLiteral("new kept"), QByteArray());
    const QString ownFile
        = ownKept ? leaveBehind(doc, QStringLiteral("own kept"), "on disk\n") : QString();

    // The document is opened first and its kept text offered second, so the offer replaces text
    // that is already in the editor.
    QVERIFY(window->appProxy()->openPath(doc));
    const QString ownQuestion
        = ownKept ? restoreQuestion(QStringLiteral("doc.md"), ownFile, 8) : QString();
    const QStringList otherQuestions = {restoreQuestion(QStringLiteral("other.md"), otherKept, 12),
        restoreQuestion(QString(), newKept, 8)};
    QString asked;
    // With nothing kept for doc.md no answer is queued, and "asked" must stay empty, just like the
    // expected question.
    if (ownKept)
        ModalAnswerer::clickNext(QStringLiteral("yes"), &asked);
    window->appProxy()->offerRecovery(doc);
    QCOMPARE(asked, ownQuestion);
    QCOMPARE(editor()->toPlainText(),
        ownKept ? QStringLiteral("own kept") : QStringLiteral("on disk\n"));
    QCOMPARE(title().startsWith(QLatin1Char('*')), ownKept);
    QCOMPARE(window->appProxy()->fileInfo()->markdownPath(), doc);
    QVERIFY(QFile::exists(otherKept));
    QVERIFY(QFile::exists(newKept));

    // A start without a file asks about them, one after the other.
    QString first;
    QString second;
    ModalAnswerer::clickNext(QStringLiteral("no"), &first);
    ModalAnswerer::clickNext(QStringLiteral("no"), &second);
    window->appProxy()->offerRecoverySlots();
    // The order in which the two files are asked about is left open, so each question is looked
    // for in the list instead of at a fixed place.
    const QStringList questions {first, second};
    QVERIFY(questions.contains(otherQuestions.at(0)));
    QVERIFY(questions.contains(otherQuestions.at(1)));
    QVERIFY(!QFile::exists(otherKept));
    QVERIFY(!QFile::exists(newKept));
}

void TestRecovery::newerFileAsksBeforeRestoring_data()
{
    QTest::addColumn<QString>("answer");

    QTest::newRow("restored anyway") << "yes";
    QTest::newRow("kept for later") << "no";
}

// Another run saved the document after this text was kept.
void TestRecovery::newerFileAsksBeforeRestoring()
{
    QFETCH(QString, answer);

    const QString doc = path(QStringLiteral("doc.md"));
    QFile file(doc);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("newer, saved later\n");
    file.close();
    // The base "as it was\n" differs from what is on disk, so the digests do not match and a
    // second question must follow the first.
    const QString kept = leaveBehind(doc, QStringLiteral("older kept"), "as it was\n");

    const QString question = restoreQuestion(QStringLiteral("doc.md"), kept, 10);
    QString restoreAsked;
    QString changedAsked;
    // Answers are used up in the order they are queued: this one for the offer itself, the next
    // for the warning about the changed document.
    ModalAnswerer::clickNext(QStringLiteral("yes"), &restoreAsked);
    ModalAnswerer::clickNext(answer, &changedAsked);
    window->appProxy()->offerRecoverySlots();
    QCOMPARE(restoreAsked, question);
    // Only the start and the end are compared; the part between them is not fixed by the test.
    QVERIFY(changedAsked.startsWith(QStringLiteral("doc.md changed after\nthe text kept ")));
    QVERIFY(changedAsked.endsWith(QStringLiteral(".\nRestore the kept text anyway?")));
    if (answer == QLatin1String("no")) {
        QVERIFY(editor()->toPlainText().isEmpty());
        // No to this second question postpones the decision and keeps the file, whereas No to the
        // first question removes it.
        QVERIFY(QFile::exists(kept));
        QCOMPARE(TestSupport::readBytes(doc), QByteArray("newer, saved later\n"));
        return;
    }
    QCOMPARE(editor()->toPlainText(), QStringLiteral("older kept"));
    QVERIFY(!QFile::exists(kept));
    // Save still asks before the newer file goes.
    QString overwriteAsked;
    ModalAnswerer::clickNext(QStringLiteral("no"), &overwriteAsked);
    window->appProxy()->saveMarkdownSlots();
    QCOMPARE(overwriteAsked, QStringLiteral("Overwrite another program's changes?"));
    // Restoring the text does not make the newer file count as known, so declining the overwrite
    // must leave its bytes as they were.
    QCOMPARE(TestSupport::readBytes(doc), QByteArray("newer, saved later\n"));
}

void TestRecovery::damagedFilesAreSetAside_data()
{
    QTest::addColumn<QString>("damage");

    QTest::newRow("truncated") << "truncated";
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("empty") << "empty";
    QTest::newRow("huge (3 GB, sparse)") << "huge";
    QTest::newRow("named pipe") << "fifo";
}

// Asked about never, at this start or the next, and never read whole.
void TestRecovery::damagedFilesAreSetAside()
{
    QFETCH(QString, damage);

    const QString kept = leaveBehind(QString(), QStringLiteral("some kept text"), QByteArray());
    const QByteArray name = QFile::encodeName(kept);
    if (damage == QLatin1String("truncated")) {
        // Three bytes fewer leave the header whole but the text shorter than the length it
        // announces.
        QVERIFY(QFile::resize(kept, QFileInfo(kept).size() - 3));
    } else if (damage == QLatin1String("garbage")) {
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // None of these 5000 bytes can form the header line, so the reader has to give up without
        // finding one.
        file.write(QByteArray(5000, '\x9F'));
    } else if (damage == QLatin1String("empty")) {
        QVERIFY(QFile::resize(kept, 0));
    } else if (damage == QLatin1String("huge")) {
        // Half of 3 GiB, that is 1,610,612,736 characters. At two bytes each the resize below
        // gives a file whose size agrees with its header, so a mismatch in length cannot be the
        // reason it is refused. Being sparse, it takes hardly any disk space.
        const qint64 length = (qint64(3) << 30) / 2;
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray header = "{\"nodrel-recovery\":1,\"length\":" + QByteArray::number(length)
            + ",\"path\":\"\"}\n";
        file.write(header);
        QVERIFY(file.resize(header.size() + 2 * length));
    } else {
        // mkfifo fails when the path exists, so the regular file goes first. Opening a pipe for
        // reading normally blocks until somebody writes to it, which would hang the start.
        QFile::remove(kept);
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    }

    // Shared with the callback, which stays registered for up to 1000 ms and could outlive this
    // function if a check returns early. It also rejects an unexpected dialog, so that the test
    // fails instead of blocking.
    auto asked = std::make_shared<bool>(false);
    ModalAnswerer::onNext(
        [asked](QWidget *modal) {
            *asked = true;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        },
        1000);
    window->appProxy()->offerRecoverySlots();
    // Long enough for the watch on questions to end.
    QTest::qWait(1100);
    QVERIFY(!*asked);
    QVERIFY(!QFile::exists(kept));
    // The file is renamed and not deleted, so its content can still be looked at, and under the
    // new name leftBehind() no longer lists it.
    QVERIFY(QFileInfo::exists(kept + QStringLiteral(".unreadable")));
    QVERIFY(RecoveryFile::leftBehind().isEmpty());
    QVERIFY(editor()->toPlainText().isEmpty());
}

void TestRecovery::logoutAsksLikeExit_data()
{
    QTest::addColumn<bool>("mayAsk");
    QTest::addColumn<QString>("answer");
    // "goesOn" is the result of settleForLogout(): true lets the session end, false stops it.
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("kept");

    QTest::newRow("Cancel stops the logout") << true << "cancel" << false << true;
    QTest::newRow("No lets it go on, nothing kept") << true << "no" << true << false;
    QTest::newRow("Yes saves") << true << "yes" << true << false;
    // When no question is allowed the program may neither hold up the logout nor decide for the
    // user, so the document stays as it was and the text goes into the recovery file.
    QTest::newRow("no question allowed") << false << "" << true << true;
}

void TestRecovery::logoutAsksLikeExit()
{
    QFETCH(bool, mayAsk);
    QFETCH(QString, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, kept);

    openDocument("# Doc\n");
    type(QStringLiteral("more"));
    QString asked;
    if (mayAsk)
        ModalAnswerer::clickNext(answer, &asked);
    QCOMPARE(window->appProxy()->settleForLogout(mayAsk), goesOn);
    if (mayAsk)
        QCOMPARE(asked, QStringLiteral("Save the changes to doc.md?"));
    // Kept at once when the session ends without asking; after the usual
    // pause when the program goes on.
    QTRY_COMPARE_WITH_TIMEOUT(
        QFile::exists(RecoveryFile::ownPath()), kept, RecoveryKeeper::PauseMs + 3000);
    // Only Yes may write the document; in the other rows its old bytes must still be there.
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc.md"))),
        answer == QLatin1String("yes") ? QByteArray("# Doc\nmore") : QByteArray("# Doc\n"));
}

void TestRecovery::interruptedInPlaceSaveIsOffered_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("restored") << QStringLiteral("yes");
    QTest::newRow("given up") << QStringLiteral("no");
}

// A save of a hard-linked file writes it in place after a copy of its old
// content; a program killed in between leaves that copy beside a file that
// may hold a mixture. Opening the file offers the copy back.
void TestRecovery::interruptedInPlaceSaveIsOffered()
{
    QFETCH(QString, answer);
    const QString doc = path(QStringLiteral("doc.md"));
    // Imitates a write cut off midway: the beginning is new, the rest is old and its end is
    // missing.
    QVERIFY(TestSupport::writeBytes(doc, "new first half, old secon"));
    // A second name for the same file. Replacing doc.md by a new file would leave this name with
    // the old content, which is why such a file is written in place.
    QVERIFY(::link(QFile::encodeName(doc).constData(),
                QFile::encodeName(path(QStringLiteral("link.md"))).constData())
        == 0);
    // Named as the writer names it: a short hash of the file's name.
    const QString copy = path(
        QStringLiteral(".nodrel-%1-sAbC123")
            .arg(QString::fromLatin1(
                QCryptographicHash::hash("doc.md", QCryptographicHash::Sha1).toHex().left(8))));
    // The hash in the name covers the bare "doc.md", not the whole path, and is cut to 8 hex
    // digits. It must follow the writer's naming, or opening the document would not find the copy.
    QVERIFY(TestSupport::writeBytes(copy, "old first half, old second half"));

    QString asked;
    ModalAnswerer::clickNext(answer, &asked);
    QVERIFY(window->appProxy()->openPath(doc));
    QVERIFY2(asked.contains(QLatin1String("doc.md")), qPrintable(asked));
    if (answer == QLatin1String("no")) {
        QCOMPARE(editor()->toPlainText(), QStringLiteral("new first half, old secon"));
        QVERIFY(!splitter()->isModified());
        // Declining gives the copy up for good: the mixture on disk is what gets opened, and it
        // counts as unmodified.
        QVERIFY(!QFile::exists(copy));
        return;
    }
    QCOMPARE(editor()->toPlainText(), QStringLiteral("old first half, old second half"));
    QVERIFY(splitter()->isModified());
    // Saved, the file and its other name hold the old content whole again,
    // and the copy has done its work.
    window->appProxy()->saveMarkdownSlots();
    // Read through the other name, which proves that the save kept the link and wrote into the
    // shared file.
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("link.md"))),
        QByteArray("old first half, old second half"));
    QVERIFY(!QFile::exists(copy));
}

void TestRecovery::signalToTheRealProgramKeepsTheText_data()
{
    QTest::addColumn<int>("number");
    // Started with a document whose picture is a named pipe nobody writes.
    QTest::addColumn<bool>("pipePicture");

    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("SIGTERM, a picture that is a named pipe") << int(SIGTERM) << true;
}

// The real program, typed into through the X server, ended by the signal
// well before the pause would have kept the text.
void TestRecovery::signalToTheRealProgramKeepsTheText()
{
    QFETCH(int, number);
    QFETCH(bool, pipePicture);

    const QString why = RealProgram::cannotRun({QStringLiteral("xdotool")});
    // An empty reason means the program can run. Otherwise the test is skipped and not failed, as
    // the machine lacks what it needs.
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    // Removes the window made by init(), so that the click and the keys below cannot land in it.
    window.reset();

    RealProgram nodrel;
    // The child process gets the same data folder as this test, which is how its recovery file can
    // be found afterwards.
    nodrel.setEnvironment(QStringLiteral("XDG_DATA_HOME"), data->path());
    nodrel.forwardErrors();
    QStringList arguments;
    if (pipePicture) {
        // Reading the picture would wait for a writer that never comes. The program must
        // nevertheless show its window, take the typing and end in time.
        QVERIFY(
            TestSupport::writeBytes(path(QStringLiteral("doc.md")), "![picture](pipe.png)\n\n"));
        QCOMPARE(
            ::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.png"))).constData(), 0600), 0);
        arguments << path(QStringLiteral("doc.md"));
    }
    QVERIFY(nodrel.start(arguments));

    QTRY_VERIFY_WITH_TIMEOUT(
        !RealProgram::xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                  QStringLiteral("--class"), QStringLiteral("nodrel")})
             .isEmpty(),
        30000);
    // The window fills the screen; the editor is its left half.
    RealProgram::xdotool({QStringLiteral("mousemove"), QStringLiteral("400"), QStringLiteral("400"),
        QStringLiteral("click"), QStringLiteral("1")});
    // Sent as separate key presses 30 ms apart to the spot clicked before, so the text goes the
    // whole way through the program's input handling.
    RealProgram::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
        QStringLiteral("kept on signal")});

    // Under the program's own organisation and application names.
    const QString kept = data->path()
        + QStringLiteral("/Nodrel/Nodrel/recovery-%1.recovery").arg(nodrel.processId());
    // Long enough for the last keys to arrive but shorter than the pause. The check after it shows
    // that no file exists yet, so the one found later was written because of the signal.
    QTest::qWait(300);
    QVERIFY(!QFile::exists(kept));
    QVERIFY(nodrel.sendSignal(number));
    QVERIFY(nodrel.waitForFinished(10000));
    // A process killed by the default action of a signal is reported as a crash. A normal exit
    // with code 0 shows that the program caught the signal and ended by itself.
    QCOMPARE(nodrel.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(nodrel.process().exitCode(), 0);
    QCOMPARE(readRecovery(kept).text,
        pipePicture ? QStringLiteral("![picture](pipe.png)\n\nkept on signal")
                    : QStringLiteral("kept on signal"));
}

// The class is declared in a .cpp file, so the moc output with its meta-object has to be included
// below.
QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
