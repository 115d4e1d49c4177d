#include "platform/DesktopEntries.h"

#include "platform/Files.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QTextStream>

namespace kelvora {

namespace {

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

}  // namespace

std::optional<DesktopEntry> readDesktopEntry(const QString& path, const QString& id)
{
    // An application entry is a few kilobytes; a huge file is no entry to start.
    constexpr qsizetype kMaxBytes = 1 << 20;
    // Read through the file-system seam: only a regular file, never blocking on a pipe.
    std::optional<QByteArray> bytes = readWholeFile(path, kMaxBytes);
    if (!bytes)
        return std::nullopt;
    // Read as text, as from the file itself: every CR dropped (a text read drops them), UTF-8.
    QBuffer file(&*bytes);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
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

QList<DesktopEntry> installedDesktopEntries(const QStringList& dirs)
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

}  // namespace kelvora
