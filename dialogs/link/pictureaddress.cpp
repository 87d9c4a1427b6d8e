#include "dialogs/link/pictureaddress.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

namespace zarvela::PictureAddress {

QString forFile(const QString &file, const QString &pageFile)
{
    const QString absolute = QFileInfo(file).absoluteFilePath();
    if (pageFile.isEmpty())
        return QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded);
    const QString relative = QDir(QFileInfo(pageFile).absolutePath()).relativeFilePath(absolute);
    if (relative.startsWith(QLatin1String("../")) || relative == QLatin1String("..") ||
        QDir::isAbsolutePath(relative))
        return QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded);
    // A colon stays escaped: "a:b.png" would read as an address of the scheme "a".
    return QString::fromLatin1(QUrl::toPercentEncoding(relative, "/!$&'()*+,;=@-._~"));
}

QString localFile(const QString &address, const QString &pageFile)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url(trimmed);
    if (!url.isValid())
        return {};
    if (url.isRelative()) {
        if (pageFile.isEmpty())
            return {};
        url = QUrl::fromLocalFile(QFileInfo(pageFile).absoluteFilePath()).resolved(url);
    }
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

QSize naturalSize(const QString &file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return {};
    QImageReader reader(file);
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty())
        return size;
    // Not every format tells its size before it is read; Qt's limit on what a picture may take
    // keeps a hostile file from taking the memory.
    const QImage image = reader.read();
    return image.isNull() ? QSize() : image.size();
}

} // namespace zarvela::PictureAddress
