/*
 * Reads the program's arguments once, in the constructor, and stores what is asked for, the files
 * named and any mistake. answer() and tellNotOpened() later write the matching texts to the
 * terminal. The engine's arguments are cut off before parsing, while Qt's own options are accepted
 * but kept out of the help.
 */
#include "startup/commandline.h"

#include "app/version.h"

#include <QCoreApplication>
#include <cstdio>

namespace zarvela {

namespace {

const QString EngineArguments = QStringLiteral("--webEngineArgs");

// The options QApplication takes for itself (and removes once it is made): they are
// accepted here so that the program can be started with them, and not shown in the usage.
const char *const QtOptionsWithValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "geometry",
                                          "qwindowicon",
                                          "icon",
                                          "qwindowtitle",
                                          "title",
                                          "session",
                                          "style",
                                          "stylesheet",
                                          "display",
                                          "name",
                                          "visual",
                                          "qmljsdebugger"};
// Kept apart from the list above because these take no value: in "--reverse a.html" the page is
// still a file, while after "--style" it would be taken as the style.
const char *const QtFlags[] = {"reverse", "testability", "widgetcount", "qdebug",
                               "qdevel",  "dograb",      "nograb",      "sync"};

// Converts to the system's encoding and flushes at once, so the text is out even if the program
// ends right after.
void write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

CommandLine::CommandLine(const QStringList &arguments)
{
    // The options must be known before the parse, which reports unknown ones as mistakes.
    addOptions();
    // The engine's arguments are the engine's, whatever they look like.
    const qsizetype engine = arguments.indexOf(EngineArguments);
    // The marker itself is dropped too: "zarvela a.html --webEngineArgs --x" is parsed as "zarvela
    // a.html".
    const QStringList ours = engine < 0 ? arguments : arguments.mid(0, engine);
    // parse() returns on a mistake, where process() would end the program, so the caller decides
    // when to answer. After a mistake no files are taken over.
    if (!m_parser.parse(ours)) {
        m_request = Mistake;
        m_mistake = m_parser.errorText();
        return;
    }
    // The long names cover "-h" and "-v" as well; help wins when both are given.
    if (m_parser.isSet(QStringLiteral("help")))
        m_request = ShowHelp;
    else if (m_parser.isSet(QStringLiteral("version")))
        m_request = ShowVersion;
    m_files = m_parser.positionalArguments();
}

void CommandLine::addOptions()
{
    // Lets Qt's options be written with one dash: "-platform" is read as "--platform", not as the
    // letters p, l, a ….
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.setApplicationDescription(
        QStringLiteral("Editor de páginas HTML: diseño, código y vista previa."));
    m_parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                          QStringLiteral("Muestra esta ayuda y termina.")));
    m_parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                          QStringLiteral("Muestra la versión y termina.")));
    m_parser.addPositionalArgument(
        QStringLiteral("archivo"),
        QStringLiteral("La página HTML que se abre; sin ella, se empieza una página nueva."),
        QStringLiteral("[archivo]"));
    for (const char *name : QtOptionsWithValue) {
        // Naming a value is what makes the option take one.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("valor"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        m_parser.addOption(option);
    }
    for (const char *name : QtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        m_parser.addOption(option);
    }
}

// Keeps the program's name as the first entry, which the parser expects and skips.
QStringList CommandLine::fromArgv(int argc, char **argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

QString CommandLine::usage() const
{
    return m_parser.helpText();
}

QString CommandLine::versionLine()
{
    return QStringLiteral("zarvela %1\n").arg(QLatin1String(ProgramVersion));
}

// Writes what was asked for and returns the exit status. Opening a page writes nothing and gives 0
// as well, so the status alone does not tell it from help or version.
int CommandLine::answer() const
{
    switch (m_request) {
    case ShowHelp:
        write(stdout, usage());
        return 0;
    case ShowVersion:
        write(stdout, versionLine());
        return 0;
    case Mistake:
        // One arg() call fills both places in a single pass, so a "%2" inside the mistake's text
        // is left as it is.
        write(stderr, QStringLiteral("zarvela: %1\n\n%2").arg(m_mistake, usage()));
        return MistakeStatus;
    case OpenPage:
        break;
    }
    return 0;
}

void CommandLine::tellNotOpened() const
{
    const QStringList others = notOpened();
    if (others.isEmpty())
        return;
    // With two or more other files the "n" turns "abre" into "abren". The names go in through a
    // single arg() call, so a percent sign in one of them is not taken for a place to fill.
    write(stderr, QStringLiteral("zarvela: se edita una página a la vez; se abre «%1» y no se "
                                 "abre%2: %3\n")
                      .arg(page(), others.size() > 1 ? QStringLiteral("n") : QString(),
                           QStringLiteral("«") + others.join(QStringLiteral("», «")) +
                               QStringLiteral("»")));
}

} // namespace zarvela
