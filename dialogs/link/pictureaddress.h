#pragma once

#include <QSize>
#include <QString>

namespace zarvela {

/// How a picture's file and its address on a page go into one another.
namespace PictureAddress {

/// The address a picture file gets on the page whose file is `pageFile`: relative to the
/// page ("fotos/gato%20negro.png") when the file is beside the page or below its folder, the
/// file's own address ("file:///…") otherwise or when the page has no file yet. Characters an
/// address cannot hold as they are ("#", "%", spaces) are escaped.
QString forFile(const QString &file, const QString &pageFile);

/// The file of this machine `address` names on the page whose file is `pageFile` (a relative
/// address is read from the page's folder); empty for an address on a server, or a relative
/// one on a page without a file.
QString localFile(const QString &address, const QString &pageFile);

/// The size of the picture in `file`, read from the file; empty when it is no picture the
/// program reads.
QSize naturalSize(const QString &file);

} // namespace PictureAddress
} // namespace zarvela
