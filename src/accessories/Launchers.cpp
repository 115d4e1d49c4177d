#include "accessories/Launchers.h"

#include "platform/Dialogs.h"
#include "platform/ProgramLauncher.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>
#include <QWidget>

#include <algorithm>

namespace kelvora {

namespace {

struct WellKnown {
    const char* program;
    const char* argument;  // or nullptr
};

struct AccessoryKind {
    const char* category;  // freedesktop.org menu category
    const char* mimeType;  // whose default program serves, or nullptr
    QList<WellKnown> wellKnown;
    const char* what;      // for the message: "calculator"
    const char* examples;
    const char* menuItem;
};

const AccessoryKind& kindOf(Accessory accessory)
{
    static const AccessoryKind calculator{
        "Calculator", nullptr,
        {{"gnome-calculator", nullptr}, {"kcalc", nullptr}, {"galculator", nullptr},
         {"mate-calc", nullptr}, {"qalculate-gtk", nullptr}, {"xcalc", nullptr}},
        "calculator", "GNOME Calculator, KCalc or Galculator", "Calculator"};
    static const AccessoryKind textEditor{
        "TextEditor", "text/plain",
        {{"gnome-text-editor", nullptr}, {"gedit", nullptr}, {"kate", nullptr},
         {"kwrite", nullptr}, {"mousepad", nullptr}, {"pluma", nullptr}, {"xed", nullptr},
         {"featherpad", nullptr}},
        "plain-text editor", "GNOME Text Editor, gedit, Kate or Mousepad", "Note Pad"};
    static const AccessoryKind wordProcessor{
        "WordProcessor", "application/vnd.oasis.opendocument.text",
        {{"libreoffice", "--writer"}, {"lowriter", nullptr}, {"abiword", nullptr},
         {"calligrawords", nullptr}},
        "word processor", "LibreOffice Writer or AbiWord", "Word Pad"};
    switch (accessory) {
    case Accessory::Calculator:
        return calculator;
    case Accessory::TextEditor:
        return textEditor;
    case Accessory::WordProcessor:
        break;
    }
    return wordProcessor;
}

// Undoes the string escapes of a desktop entry value.
QString unescapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default:
            // Not a string escape: left for the Exec quoting to read.
            out += c;
            out += next;
            break;
        }
    }
    return out;
}

bool isTrue(const QString& value)
{
    return value.trimmed() == QLatin1String("true");
}

// The installed entries of every application directory by desktop file ID; a directory
// earlier in the list hides an entry of the same ID in a later one.
QList<DesktopEntry> installedEntries(const QStringList& dirs)
{
    QList<DesktopEntry> entries;
    QHash<QString, bool> seen;
    for (const QString& dir : dirs) {
        QStringList paths;
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            paths << it.next();
        paths.sort();
        const QDir base(dir);
        for (const QString& path : paths) {
            QString id = base.relativeFilePath(path);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            seen.insert(id, true);
            if (const std::optional<DesktopEntry> entry = readDesktopEntry(path, id))
                entries << *entry;
        }
    }
    return entries;
}

// The entry's program and arguments, when it can start a program here without a terminal.
std::optional<LaunchCandidate> candidateOf(const DesktopEntry& entry, const ProgramLauncher& launcher,
                                           const QString& origin)
{
    if (!entry.application || entry.hidden || entry.terminal)
        return std::nullopt;
    if (!entry.tryExec.isEmpty() && launcher.findExecutable(entry.tryExec).isEmpty())
        return std::nullopt;
    const std::optional<QStringList> argv = parseExec(entry.exec);
    if (!argv || launcher.findExecutable(argv->first()).isEmpty())
        return std::nullopt;
    return LaunchCandidate{argv->first(), argv->mid(1), origin};
}

}  // namespace

std::optional<DesktopEntry> readDesktopEntry(const QString& path, const QString& id)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // An application entry is a few kilobytes; a huge file is no entry to start.
    constexpr qint64 kMaxBytes = 1 << 20;
    if (file.size() > kMaxBytes)
        return std::nullopt;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);

    DesktopEntry entry;
    entry.id = id;
    bool inGroup = false;
    bool sawGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            sawGroup = sawGroup || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Type"))
            entry.application = value == QLatin1String("Application");
        else if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("TryExec"))
            entry.tryExec = unescapeValue(value);
        else if (key == QLatin1String("Categories"))
            entry.categories = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        else if (key == QLatin1String("Hidden"))
            entry.hidden = isTrue(value);
        else if (key == QLatin1String("NoDisplay"))
            entry.noDisplay = isTrue(value);
        else if (key == QLatin1String("Terminal"))
            entry.terminal = isTrue(value);
    }
    if (!sawGroup)
        return std::nullopt;
    return entry;
}

std::optional<QStringList> parseExec(const QString& value)
{
    const QString text = unescapeValue(value);
    QStringList arguments;
    QString current;
    bool inWord = false;
    bool quoted = false;
    bool hadFieldCode = false;

    const auto finishWord = [&] {
        if (inWord && !(hadFieldCode && current.isEmpty()))
            arguments << current;
        current.clear();
        inWord = false;
        hadFieldCode = false;
    };
    // After a "%": "%%" is a percent sign, a known field code stands for arguments that are
    // never passed; anything else makes the line malformed.
    const auto takeFieldCode = [&](qsizetype& i) {
        if (i + 1 == text.size())
            return false;
        const QChar code = text.at(++i);
        if (code == QLatin1Char('%'))
            current += code;
        else if (QStringLiteral("fFuUdDnNickvm").contains(code))
            hadFieldCode = true;
        else
            return false;
        return true;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size()
                       && QStringLiteral("\"`$\\").contains(text.at(i + 1))) {
                current += text.at(++i);
            } else if (c == QLatin1Char('%')) {
                if (!takeFieldCode(i))
                    return std::nullopt;
            } else {
                current += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            finishWord();
            continue;
        }
        inWord = true;
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('%')) {
            if (!takeFieldCode(i))
                return std::nullopt;
        } else {
            current += c;
        }
    }
    if (quoted)
        return std::nullopt;
    finishWord();
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return std::nullopt;
    return arguments;
}

QString accessoryMimeType(Accessory accessory)
{
    const AccessoryKind& kind = kindOf(accessory);
    return kind.mimeType ? QString::fromLatin1(kind.mimeType) : QString();
}

QList<LaunchCandidate> launchCandidates(Accessory accessory, const ProgramLauncher& launcher,
                                        const QString& defaultId)
{
    const AccessoryKind& kind = kindOf(accessory);
    QList<LaunchCandidate> candidates;
    const auto add = [&](const std::optional<LaunchCandidate>& candidate) {
        if (candidate && !candidates.contains(*candidate))
            candidates << *candidate;
    };

    const QList<DesktopEntry> entries = installedEntries(launcher.applicationDirs());

    // The user's own choice for the accessory's files comes first.
    if (kind.mimeType && !defaultId.isEmpty()) {
        const QString origin = QStringLiteral("default for ") + QString::fromLatin1(kind.mimeType);
        for (const DesktopEntry& entry : entries) {
            if (entry.id == defaultId)
                add(candidateOf(entry, launcher, origin));
        }
    }

    // Then what the desktop's menus list under the accessory's category.
    const QString category = QString::fromLatin1(kind.category);
    for (const DesktopEntry& entry : entries) {
        if (!entry.noDisplay && entry.categories.contains(category))
            add(candidateOf(entry, launcher, entry.id));
    }

    // Then the programs that usually serve, where they are installed and not already listed
    // through an entry of their own.
    const auto listed = [&](const QString& program) {
        return std::any_of(candidates.cbegin(), candidates.cend(), [&](const LaunchCandidate& c) {
            return QFileInfo(c.program).fileName() == program;
        });
    };
    for (const WellKnown& known : kind.wellKnown) {
        const QString program = QString::fromLatin1(known.program);
        if (listed(program) || launcher.findExecutable(program).isEmpty())
            continue;
        QStringList arguments;
        if (known.argument)
            arguments << QString::fromLatin1(known.argument);
        add(LaunchCandidate{program, arguments, QStringLiteral("well-known program")});
    }
    return candidates;
}

QString nothingToStartMessage(Accessory accessory)
{
    const AccessoryKind& kind = kindOf(accessory);
    return QStringLiteral("No %1 could be started on this computer.\n\n"
                          "Install one, for example %2, and choose %3 again.")
        .arg(QString::fromLatin1(kind.what), QString::fromLatin1(kind.examples),
             QString::fromLatin1(kind.menuItem));
}

void launchAccessory(Accessory accessory, const Platform& platform, QWidget* parent)
{
    ProgramLauncher* launcher = platform.launcher;
    Dialogs* dialogs = platform.dialogs;
    const auto start = [accessory, launcher, dialogs, parent](const QString& defaultId) {
        // Each candidate in turn; one that does not start leads silently to the next.
        for (const LaunchCandidate& candidate : launchCandidates(accessory, *launcher, defaultId)) {
            if (launcher->startDetached(candidate.program, candidate.arguments))
                return;
        }
        dialogs->showMessage(parent, QStringLiteral("Kelvora"), nothingToStartMessage(accessory));
    };

    const QString mimeType = accessoryMimeType(accessory);
    if (mimeType.isEmpty()) {
        start(QString());
        return;
    }
    // The desktop may be slow to say which program is the default; the clock does not wait.
    launcher->queryDefaultApplication(mimeType, parent, start);
}

}  // namespace kelvora
