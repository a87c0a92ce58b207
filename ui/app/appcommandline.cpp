#include "ui/app/appcommandline.h"

#include "ui/app/appidentity.h"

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

bool AppCommandLine::asksOnlyForText(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--")
            return false;
        if (argument == "-h" || argument == "--help" || argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

bool AppCommandLine::parse(const QStringList &arguments)
{
    // Qt's own help and version options would describe themselves in
    // Qt's translation context; these are described in ours.
    QCommandLineParser parser;
    parser.addOption(helpOption());
    parser.addOption(versionOption());
    const bool understood = parser.parse(arguments);

    // Help and version win over everything else on the line, as the
    // display-less start of asksOnlyForText() assumes.
    if (parser.isSet(helpOption().names().constFirst())) {
        print(stdout, helpText());
        m_exitCode = 0;
        return false;
    }
    if (parser.isSet(versionOption().names().constFirst())) {
        print(stdout, versionText());
        m_exitCode = 0;
        return false;
    }
    if (!understood) {
        const QStringList unknown = parser.unknownOptionNames();
        fail(unknown.isEmpty()
                ? parser.errorText()
                : QObject::tr("Unknown option: %1").arg(optionAsTyped(unknown.first())));
        return false;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        fail(QObject::tr("Only one FILE can be opened."));
        return false;
    }
    m_filePath = files.value(0);
    return true;
}

void AppCommandLine::fail(const QString &error)
{
    print(stderr, ProgramName + QStringLiteral(": ") + error + QStringLiteral("\n\n") + helpText());
    m_exitCode = UsageError;
}

QString AppCommandLine::helpText()
{
    // The option names stay as typed; only their descriptions are translated.
    const QStringList lines = {
        QObject::tr("Usage: %1 [options] [FILE]").arg(ProgramName),
        QObject::tr("A Markdown editor with a live HTML preview."),
        QString(),
        QObject::tr("Options:"),
        QStringLiteral("  -h, --help     ") + QObject::tr("Show this help and exit."),
        QStringLiteral("  -v, --version  ") + QObject::tr("Show the version and exit."),
        QString(),
        QObject::tr("Arguments:"),
        QStringLiteral("  FILE           ") + QObject::tr("The Markdown file to open at start."),
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString AppCommandLine::versionText()
{
    return ProgramName + QLatin1Char(' ') + AppIdentity::version() + QLatin1Char('\n');
}
