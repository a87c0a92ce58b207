#ifndef APPCOMMANDLINE_H
#define APPCOMMANDLINE_H

#include <QString>
#include <QStringList>

// The program's command line: `nodrel [FILE]`, --help and --version.
class AppCommandLine
{
public:
    // Exit status for a command line the program does not understand.
    static constexpr int UsageError = 2;

    // Whether the arguments ask only for text (help or version), which
    // needs no display. Looks at the raw arguments, before any application
    // object exists; "--" ends the options.
    static bool asksOnlyForText(int argc, char **argv);

    // Reads the arguments (the program name first). True when the program
    // is to start; otherwise the help, the version or the usage error has
    // been printed and exitCode() tells how the process ends.
    bool parse(const QStringList &arguments);

    int exitCode() const { return m_exitCode; }
    // The file to open at start; empty when none was given.
    QString filePath() const { return m_filePath; }

    static QString helpText();
    static QString versionText();

private:
    void fail(const QString &error);

    int m_exitCode = 0;
    QString m_filePath;
};

#endif // APPCOMMANDLINE_H
