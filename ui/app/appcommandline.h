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

    // The raw arguments as the application object would list them. The
    // command line is read before that object exists, so that help, version
    // and wrong use need no display.
    static QStringList arguments(int argc, char **argv);

    // Reads the arguments (the program name first); prints nothing. True
    // when the program is to start; otherwise report() tells the user.
    bool parse(const QStringList &arguments);
    // The last parse() found an argument it does not understand, or a
    // second FILE.
    bool isWrongUse() const;

    // Prints the help, the version or the usage error that parse() found,
    // in the installed translation, and returns the exit status.
    int report() const;

    // The file to open at start; empty when none was given.
    QString filePath() const { return m_filePath; }

    static QString helpText();
    static QString versionText();

private:
    enum class Outcome
    {
        Start,
        Help,
        Version,
        UnknownOption,
        TwoFiles,
        OtherError,
    };

    QString errorText() const;

    Outcome m_outcome = Outcome::Start;
    // The option the user typed, or the parser's own message.
    QString m_errorDetail;
    QString m_filePath;
};

#endif // APPCOMMANDLINE_H
