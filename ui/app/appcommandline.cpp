/*
 * Reduces the raw arguments to a single outcome and prints the text that belongs to it. parse()
 * has to run first: it stores the outcome, the error detail and the file paths, which
 * isWrongUse(), report() and filePaths() then read. report() sends help and version to standard
 * output with status 0, and a usage error to standard error with status UsageError.
 */
#include "ui/app/appcommandline.h"

#include "settings/appidentity.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

const QString ProgramName = QStringLiteral("nodrel");

QCommandLineOption helpOption()
{
    return QCommandLineOption(QStringList {QStringLiteral("h"), QStringLiteral("help")});
}

QCommandLineOption versionOption()
{
    return QCommandLineOption(QStringList {QStringLiteral("v"), QStringLiteral("version")});
}

// The temporary stream flushes when it is destroyed at the end of the statement, so the text has
// left the stream before the function returns.
void print(FILE *stream, const QString &text)
{
    QTextStream(stream) << text;
}

// "-x" for a one-letter option, "--name" for the others.
QString optionAsTyped(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

QStringList AppCommandLine::arguments(int argc, char **argv)
{
    // The same decoding QCoreApplication::arguments() uses.
    QStringList list;
    // The program name at index 0 is kept, because parse() expects it there and the parser skips
    // it.
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

bool AppCommandLine::parse(const QStringList &arguments)
{
    // Qt's own help and version options would describe themselves in
    // Qt's translation context; these are described in ours.
    QCommandLineParser parser;
    parser.addOption(helpOption());
    parser.addOption(versionOption());
    // parse() is used rather than process(), which would print and exit by itself. It goes on
    // after an unknown option, so "--bogus --help" still ends as Help.
    const bool understood = parser.parse(arguments);
    // Clearing both here lets the object be parsed again, and leaves the file list empty for every
    // outcome but Start.
    m_errorDetail.clear();
    m_filePaths.clear();

    // Help and version win over everything else on the line.
    if (parser.isSet(helpOption().names().constFirst()))
        m_outcome = Outcome::Help;
    else if (parser.isSet(versionOption().names().constFirst()))
        m_outcome = Outcome::Version;
    else if (!understood && !parser.unknownOptionNames().isEmpty()) {
        // Only the first unknown option is reported. The parser reads "-xyz" as three short
        // options, so the user is told about "-x", while "--bogus" is named in full.
        m_outcome = Outcome::UnknownOption;
        m_errorDetail = optionAsTyped(parser.unknownOptionNames().constFirst());
    } else if (!understood) {
        // The parser's message is already a whole sentence for the user, so errorText() returns it
        // without a prefix of its own.
        m_outcome = Outcome::OtherError;
        m_errorDetail = parser.errorText();
    } else {
        m_outcome = Outcome::Start;
        m_filePaths = parser.positionalArguments();
    }
    return m_outcome == Outcome::Start;
}

bool AppCommandLine::isWrongUse() const
{
    return m_outcome != Outcome::Start && m_outcome != Outcome::Help
        && m_outcome != Outcome::Version;
}

int AppCommandLine::report() const
{
    switch (m_outcome) {
    case Outcome::Start:
        return 0;
    case Outcome::Help:
        print(stdout, helpText());
        return 0;
    case Outcome::Version:
        print(stdout, versionText());
        return 0;
    default:
        // The error comes first and a blank line parts it from the help, all on standard error, so
        // that standard output stays empty on wrong use.
        print(stderr,
            ProgramName + QStringLiteral(": ") + errorText() + QStringLiteral("\n\n") + helpText());
        return UsageError;
    }
}

QString AppCommandLine::errorText() const
{
    switch (m_outcome) {
    case Outcome::UnknownOption:
        return QObject::tr("Unknown option: %1").arg(m_errorDetail);
    default:
        return m_errorDetail;
    }
}

QString AppCommandLine::helpText()
{
    // The option names stay as typed; only their descriptions are translated.
    const QStringList lines = {
        QObject::tr("Usage: %1 [options] [FILE...]").arg(ProgramName),
        QObject::tr("A Markdown editor with a live HTML preview."),
        QString(),
        QObject::tr("Options:"),
        QStringLiteral("  -h, --help     ") + QObject::tr("Show this help and exit."),
        QStringLiteral("  -v, --version  ") + QObject::tr("Show the version and exit."),
        QString(),
        QObject::tr("Arguments:"),
        QStringLiteral("  FILE...        ")
            + QObject::tr("The Markdown files to open at start, each in a tab of its own."),
    };
    // The empty strings in the list turn into blank lines. join() puts no newline after the last
    // line, so one is added.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString AppCommandLine::versionText()
{
    return ProgramName + QLatin1Char(' ') + AppIdentity::version() + QLatin1Char('\n');
}
