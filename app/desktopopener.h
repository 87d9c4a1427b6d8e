#pragma once

#include <functional>

class QObject;
class QUrl;

namespace zarvela {

/// Hands files to the desktop's application for them.
namespace DesktopOpener {

/// Opens `url` with the desktop's application; false when nothing could be started. The
/// desktop's opener starts whether or not anything can show the file and tells only by how
/// it ends: `failed` is called then, unless `context` is gone by that time.
bool open(const QUrl &url, QObject *context, std::function<void()> failed);

} // namespace DesktopOpener

} // namespace zarvela
