// Installs the built program into a temporary prefix and builds its Debian
// package, then checks them as a desktop and dpkg would see them: the files
// in their places, the desktop entry and the metadata valid, the installed
// program running from outside the build tree with its own library and its
// translation, and the package's control fields and contents.
#include "markdown/enginelibrary.h"
#include "settings/appidentity.h"
#include "ui/export/printhelper.h"
#include "ui/export/printrequest.h"

#include "realprogram.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Qt Test runs initTestCase first and then the slots in the order declared. That one installation
// into `prefix` serves the tests that follow, which only read it or run programs from it. If it
// fails, they are not run. debianPackage alone works on a package of its own and shares just the
// expected file list with them.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedFiles();
    void desktopEntry();
    void metadata();
    void installedProgram_data();
    void installedProgram();
    void installedProgramFindsItsLibraries();
    void installedProgramConverts();
    void installedPrintHelper();
    void debianPackage();

private:
    // Needs `prefix`, so it can be called only once initTestCase has made the folder.
    QString installed(const QString &relative) const { return prefix->filePath(relative); }

    // Owned for the whole run: QTemporaryDir deletes its folder when destroyed, and the installed
    // tree goes with it.
    std::unique_ptr<QTemporaryDir> prefix;
};

namespace {

const QString BuildDir = QStringLiteral(NODREL_BUILD_DIR);

// What a finished program left behind. The output fields stay empty unless it ended normally.
struct Run
{
    // No normal exit gives -1, so a program that is absent, crashes or takes too long fails each
    // comparison with 0.
    int status = -1;
    QString out;
    QString err;
};

// Blocks until the program ends. By default it gets the test's own environment, and an empty
// `folder` leaves it in the test's working directory.
Run run(const QString &program, const QStringList &arguments,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
    const QString &folder = QString())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run result;
    // waitForFinished is false both when the program could not start and when three minutes have
    // passed. In the second case the QProcess destructor kills what is still running.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

QString id()
{
    return AppIdentity::desktopId();
}

// A file that cannot be opened reads as empty text, which makes the callers' searches fail without
// a check of their own.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The files under `root`, relative to it and sorted.
QStringList filesUnder(const QString &root)
{
    QStringList files;
    // Hidden files count, so a stray dot file shows up in the comparison. Folders are not listed
    // themselves, so an empty one goes unnoticed.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order, and the lists are compared element by element.
    files.sort();
    return files;
}

// What an installed Nodrel consists of, relative to its prefix.
QStringList expectedFiles()
{
    // Ten fixed files and eight icon sizes. Both the installation and the package are held to this
    // list, so a newly installed file has to be added here once.
    QStringList files = {
        QStringLiteral("bin/nodrel"),
        QStringLiteral("lib/nodrel/libnodrel-engine.so"),
        QStringLiteral("lib/nodrel/nodrel-print"),
        QStringLiteral("share/applications/%1.desktop").arg(id()),
        QStringLiteral("share/doc/nodrel/README.md"),
        QStringLiteral("share/doc/nodrel/copyright"),
        QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(id()),
        QStringLiteral("share/man/man1/nodrel.1.gz"),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id()),
        QStringLiteral("share/nodrel/translations/lang_zh_CN.qm"),
    };
    // arg() replaces both places of %1 with the size: 16 gives share/icons/hicolor/16x16/apps, and
    // the id then fills %2.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id());
    // Sorted after the icons are added, since their paths belong between the others: "128x128"
    // comes before "scalable".
    files.sort();
    return files;
}

// The run path an ELF file asks the loader to search.
QString runPath(const QString &file)
{
    // The dynamic section holds the run path as a line such as "(RUNPATH) Library runpath:
    // [/opt/lib]", from which "/opt/lib" is captured. The older RPATH tag is matched as well.
    // Without either line the capture is empty, which is how callers recognise a file with no run
    // path.
    const Run readelf = run(QStringLiteral("readelf"), {QStringLiteral("-d"), file});
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("\\((?:RUNPATH|RPATH)\\)\\s+Library r\\w+: \\[(.*)\\]"))
              .match(readelf.out);
    return match.captured(1);
}

} // namespace

void TestInstall::initTestCase()
{
    prefix = std::make_unique<QTemporaryDir>();
    QVERIFY(prefix->isValid());
    // The prefix given here replaces the one the build was configured with, so the files land in
    // the temporary folder.
    const Run install = run(QStringLiteral(NODREL_CMAKE),
        {QStringLiteral("--install"), BuildDir, QStringLiteral("--prefix"), prefix->path()});
    QVERIFY2(install.status == 0, qPrintable(install.out + install.err));
}

void TestInstall::installedFiles()
{
    // Compares whole lists: a file too many fails just as a missing one does.
    QCOMPARE(filesUnder(prefix->path()), expectedFiles());
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/nodrel"))).isExecutable());
    // Debian keeps manual pages compressed.
    QFile page(installed(QStringLiteral("share/man/man1/nodrel.1.gz")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // The two bytes a gzip stream begins with. They show that the page is really compressed and
    // not merely named so.
    QCOMPARE(page.read(2), QByteArray("\x1f\x8b"));
}

void TestInstall::desktopEntry()
{
    const QString entry = installed(QStringLiteral("share/applications/%1.desktop").arg(id()));
    const Run validate = run(QStringLiteral("desktop-file-validate"), {entry});
    QCOMPARE(validate.status, 0);
    // Hints count as failures too: the tool prints nothing for a clean entry.
    QCOMPARE(validate.out + validate.err, QString());

    // Split into lines so that contains() compares a whole line: "Exec=nodrel %f" followed by
    // anything more would not match.
    const QStringList lines = readText(entry).split(QLatin1Char('\n'));
    for (const QString &line : {QStringLiteral("Exec=nodrel %f"), QStringLiteral("Icon=") + id(),
             QStringLiteral("MimeType=text/markdown;text/x-markdown;"),
             QStringLiteral("StartupWMClass=Nodrel")})
        QVERIFY2(lines.contains(line), qPrintable(line));
    // For these keys only a value is required, not a particular one. "Categories=" has 11
    // characters, so its line must have at least 12.
    for (const char *key : {"Name[zh_CN]=", "Comment[zh_CN]=", "Categories="}) {
        const auto line = std::find_if(lines.begin(), lines.end(),
            [key](const QString &l) { return l.startsWith(QLatin1String(key)); });
        QVERIFY2(line != lines.end() && line->size() > int(qstrlen(key)), key);
    }
}

void TestInstall::metadata()
{
    const QString file = installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id()));
    // With --no-net the validator does not look up the addresses in the file, so the result does
    // not depend on a connection.
    const Run validate = run(QStringLiteral("appstreamcli"),
        {QStringLiteral("validate"), QStringLiteral("--no-net"), file});
    QVERIFY2(validate.status == 0, qPrintable(validate.out + validate.err));

    const QString text = readText(file);
    QVERIFY(text.contains(QStringLiteral("<id>%1</id>").arg(id())));
    QVERIFY(text.contains(
        QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(id())));
    // The closing quote ends the version, so 1.2 is not satisfied by 1.2.1. The tag is left open
    // after it because further attributes may follow.
    QVERIFY2(text.contains(QStringLiteral("<release version=\"%1\"").arg(AppIdentity::version())),
        qPrintable(text));
    QVERIFY(text.contains(QLatin1String("/docs/screenshot.png</image>")));
}

void TestInstall::installedProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("translationInFolder");
    QTest::addColumn<QString>("firstLine");

    const QString version = QStringLiteral("nodrel ") + AppIdentity::version();
    const QString english = QStringLiteral("Usage: nodrel [options] [FILE...]");
    const QString chinese = QStringLiteral("用法：nodrel [选项] [FILE...]");
    QTest::newRow("version") << QStringList {"--version"} << "C" << false << version;
    QTest::newRow("English locale") << QStringList {"--help"} << "en_US.UTF-8" << false << english;
    QTest::newRow("Chinese locale") << QStringList {"--help"} << "zh_CN.UTF-8" << false << chinese;
    // The only translation installed is zh_CN, and another Chinese locale must fall back to
    // English, not borrow it.
    QTest::newRow("Taiwanese locale")
        << QStringList {"--help"} << "zh_TW.UTF-8" << false << english;
    // The locale is C here, so the Chinese text can only come from the file in the working folder.
    QTest::newRow("translation in the working folder")
        << QStringList {"--help"} << "C" << true << chinese;
}

// Run from a folder outside the build tree, without a display.
void TestInstall::installedProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(bool, translationInFolder);
    QFETCH(QString, firstLine);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (translationInFolder)
        QVERIFY(QFile::copy(BuildDir + QStringLiteral("/lang_zh_CN.qm"),
            folder.filePath(QStringLiteral("lang_zh_CN.qm"))));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The first three outrank LANG and would override the row's language if the caller had them
    // set. Without the last two the program has no display or platform plugin chosen for it.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), language);

    const Run nodrel
        = run(installed(QStringLiteral("bin/nodrel")), arguments, environment, folder.path());
    QVERIFY2(nodrel.status == 0, qPrintable(nodrel.err));
    // Only the first line is compared, as the help text goes on after it.
    QCOMPARE(nodrel.out.section(QLatin1Char('\n'), 0, 0), firstLine);
}

void TestInstall::installedProgramFindsItsLibraries()
{
    // The core is linked in; libnode only into the engine, which the
    // programs load themselves when they first convert, and which keeps a
    // run path only to a libnode outside the loader's own folders.
    for (const char *relative : {"bin/nodrel", "lib/nodrel/nodrel-print"}) {
        const QString program = installed(QLatin1String(relative));
        QCOMPARE(runPath(program), QString());
        const Run ldd = run(QStringLiteral("ldd"), {program});
        QCOMPARE(ldd.status, 0);
        QVERIFY2(!ldd.out.contains(QLatin1String("libnode")), qPrintable(ldd.out));
        // ldd can exit with 0 although a library is missing, so its text has to be searched too.
        QVERIFY2(!ldd.out.contains(QLatin1String("not found")), qPrintable(ldd.out));
    }
    // Given the folder of the program, the lookup must arrive at the engine in the same prefix.
    const QString engine = EngineLibrary::pathFor(installed(QStringLiteral("bin")));
    QCOMPARE(engine, installed(QStringLiteral("lib/nodrel/libnodrel-engine.so")));
    // The loader replaces $ORIGIN with the folder of the file itself, so this rules out a run path
    // relative to the engine.
    QVERIFY(!runPath(engine).contains(QLatin1String("$ORIGIN")));
    const Run ldd = run(QStringLiteral("ldd"), {engine});
    QCOMPARE(ldd.status, 0);
    QVERIFY2(ldd.out.contains(QLatin1String("libnode.so")), qPrintable(ldd.out));
    QVERIFY2(!ldd.out.contains(QLatin1String("not found")), qPrintable(ldd.out));
}

// The installed editor converts with the installed engine: nothing beside
// it in this build tree is on its way.
void TestInstall::installedProgramConverts()
{
    const QString why = RealProgram::cannotRun();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("notes.md"));
    QVERIFY(TestSupport::writeBytes(file, "# Converted\n"));
    RealProgram nodrel(installed(QStringLiteral("bin/nodrel")));
    nodrel.setEnvironment(QStringLiteral("QT_LOGGING_RULES"),
        QStringLiteral("qt.qpa.xcb.warning=false;nodrel.startup.debug=true"));
    QVERIFY(nodrel.start({file}));
    QString said;
    // The macro evaluates its condition again and again, so each read is appended to `said`. A
    // message split between two reads is still found.
    QTRY_VERIFY_WITH_TIMEOUT(
        (said += nodrel.standardError()).contains(QLatin1String("first preview")), 30000);
    QVERIFY(nodrel.stop());
    QVERIFY2(!said.contains(QLatin1String("engine cannot be loaded")), qPrintable(said));
}

// The installed editor finds the installed print helper, and the helper
// makes a PDF without a display.
void TestInstall::installedPrintHelper()
{
    const QString helper = PrintHelper::programFor(installed(QStringLiteral("bin")));
    QCOMPARE(helper, installed(QStringLiteral("lib/nodrel/nodrel-print")));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(helper, QStringList());
    // The helper takes its request from standard input, not from arguments. QProcess keeps the
    // bytes until the process has started, so no wait is needed before writing.
    process.write(
        PrintRequest::toPdf(QStringLiteral("<h1>Installed</h1>"), QString(), pdf).encode());
    // Ends the helper's input once the pending bytes are written.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    QVERIFY(TestSupport::readBytes(pdf).startsWith("%PDF-"));
}

void TestInstall::debianPackage()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    // -B puts the package into the temporary folder, where the file name is then checked.
    const Run cpack = run(QStringLiteral(NODREL_CPACK),
        {QStringLiteral("--config"), BuildDir + QStringLiteral("/CPackConfig.cmake"),
            QStringLiteral("-B"), out.path()});
    QVERIFY2(cpack.status == 0, qPrintable(cpack.out + cpack.err));
    const QString deb
        = out.filePath(QStringLiteral("nodrel_%1_amd64.deb").arg(AppIdentity::version()));
    QVERIFY2(QFileInfo::exists(deb), qPrintable(cpack.out));

    const Run info = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), deb});
    QCOMPARE(info.status, 0);
    // dpkg-deb indents control fields by one space. That space and the line end make a match cover
    // the whole field; the Maintainer entry stops at "<" and leaves the address open.
    for (const QString &field : {QStringLiteral(" Package: nodrel\n"),
             QStringLiteral(" Version: ") + AppIdentity::version() + QLatin1Char('\n'),
             QStringLiteral(" Architecture: amd64\n"), QStringLiteral(" Section: editors\n"),
             QStringLiteral(" Maintainer: The Nodrel developers <"),
             QStringLiteral(" Description: Markdown editor with a live HTML preview\n")})
        QVERIFY2(info.out.contains(field), qPrintable(field + info.out));
    // The line break and space before the name keep "Pre-Depends" from matching. If there is no
    // such line, `depends` is empty and the first package below fails.
    const QString depends
        = QRegularExpression(QStringLiteral("\\n Depends: ([^\\n]*)")).match(info.out).captured(1);
    // A name followed by " (" must carry a version condition, while the others may stand without
    // one.
    for (const char *package : {"libnode108", "libqt5core5a (", "libqt5widgets5 (",
             "libqt5webkit5 (", "libc6 (", "libkf5syntaxhighlighting5 (", "libkf5sonnetcore5 (",
             "sonnet-plugins", "hunspell-en-us", "qttranslations5-l10n"})
        QVERIFY2(depends.contains(QLatin1String(package)), qPrintable(depends));
    // Without a CJK font the Chinese interface shows boxes.
    QVERIFY2(
        info.out.contains(QStringLiteral("\n Recommends: fonts-noto-cjk")), qPrintable(info.out));

    const Run contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb});
    QCOMPARE(contents.status, 0);
    QStringList packaged;
    // Each line is a long listing that ends in a path. Lines starting with "d" are folders and are
    // dropped. From "-rw-r--r-- ... ./usr/bin/nodrel" the part after " ./usr/" is kept,
    // "bin/nodrel". A file outside /usr becomes an empty string and so breaks the comparison.
    for (const QString &line : contents.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1Char('d')))
            packaged << line.section(QStringLiteral(" ./usr/"), 1);
    }
    packaged.sort();
    QCOMPARE(packaged, expectedFiles());

    // The packaged program finds libnode where libnode108 installs it, not
    // in this machine's build tree.
    QTemporaryDir unpacked;
    QVERIFY(unpacked.isValid());
    // Extracts the files without installing the package, so the system's package database is
    // untouched.
    QCOMPARE(
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, unpacked.path()}).status, 0);
    QCOMPARE(runPath(unpacked.filePath(QStringLiteral("usr/bin/nodrel"))), QString());
    QCOMPARE(runPath(unpacked.filePath(QStringLiteral("usr/lib/nodrel/nodrel-print"))), QString());
    // Stricter than for the installed engine, which may keep a run path: the packaged one must
    // have none.
    QCOMPARE(runPath(unpacked.filePath(QStringLiteral("usr/lib/nodrel/libnodrel-engine.so"))),
        QString());

    const QString copyright
        = readText(unpacked.filePath(QStringLiteral("usr/share/doc/nodrel/copyright")));
    QVERIFY(copyright.startsWith(QLatin1String(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    QVERIFY(copyright.contains(QLatin1String("\nFiles: node_modules/marked/*\n")));
    QVERIFY(copyright.contains(QLatin1String("\nLicense: MIT\n")));
}

// No GUI application is created in the test itself; the editor and the print helper run as
// separate processes.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
