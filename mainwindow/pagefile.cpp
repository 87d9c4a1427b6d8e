/*
 * Decides whether a path can be opened as a page, from questions about the path to a look at the
 * first bytes. The path must exist and be a regular file before it is opened. An empty file then
 * passes, content that is not text is refused, and text passes by its extension or else by markup
 * near its start. Each refusal is a failure that names the path and the reason.
 */
#include "mainwindow/pagefile.h"

#include "app/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zarvela {

namespace {

// Bounds what is read, so that a huge file takes no longer to judge than a small one.
constexpr qint64 SniffBytes = 4096;

bool hasPageExtension(const QFileInfo &file)
{
    // Only what follows the last dot counts, in any case: "INDEX.HTM" is a page by its name,
    // "index.html.bak" is not.
    static const QStringList extensions{QStringLiteral("html"), QStringLiteral("htm"),
                                        QStringLiteral("xhtml"), QStringLiteral("shtml")};
    return extensions.contains(file.suffix().toLower());
}

// The start of the file as text, or a null string for bytes no text holds.
QString startAsText(const QByteArray &bytes)
{
    // The UTF-16 marks come before the search for zero bytes, because plain Latin text in UTF-16
    // has a zero in every character and would pass for binary.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                            : QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    if (bytes.contains('\0'))
        return {};
    return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
}

bool looksLikeMarkup(const QString &text)
{
    const QString start = text.trimmed().left(1024).toLower();
    if (!start.startsWith(QLatin1Char('<')))
        return false;
    static const QStringList tags{QStringLiteral("<!doctype"), QStringLiteral("<html"),
                                  QStringLiteral("<head"),     QStringLiteral("<body"),
                                  QStringLiteral("<!--"),      QStringLiteral("<title")};
    // The tag need not come first: an XML declaration followed by the html tag within the first
    // 1024 characters is enough.
    for (const QString &tag : tags) {
        if (start.contains(tag))
            return true;
    }
    return false;
}

Status refused(const QString &path, const QString &reason)
{
    return Status::failure(
        QStringLiteral("No se puede abrir «%1»: %2").arg(QDir::toNativeSeparators(path), reason));
}

QString notRegularReason()
{
    return QStringLiteral("no es un archivo corriente, sino una tubería, un dispositivo o un "
                          "enlace a uno de ellos.");
}

} // namespace

Status PageFile::checkOpenable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return refused(path, QStringLiteral("el archivo no existe."));
    if (info.isDir())
        return refused(path, QStringLiteral("es una carpeta, no una página."));
    if (!info.isFile())
        return refused(path, notRegularReason());
    QFile file;
    if (!RegularFile::open(file, path)) {
        // Replaced since the look above, or not readable.
        const QFileInfo now(path);
        return refused(path, now.exists() && !now.isFile()
                                 ? notRegularReason()
                                 : QStringLiteral("no tiene permiso para leerlo."));
    }
    if (file.size() == 0)
        return {}; // a new page
    const QString text = startAsText(file.read(SniffBytes));
    if (text.isNull())
        return refused(path, QStringLiteral("no es una página HTML (es un archivo binario, "
                                            "por ejemplo una imagen)."));
    // The extension alone is enough for text: "notes.html" with no tags passes, while "notes.txt"
    // has to look like markup.
    if (!hasPageExtension(info) && !looksLikeMarkup(text))
        return refused(path, QStringLiteral("no es una página HTML."));
    return {};
}

} // namespace zarvela
