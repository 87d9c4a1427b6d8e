#pragma once

#include <QByteArray>

namespace zarvela {

/// The name under which the page's script engine offers the program a collection of the
/// page's memory (see BrowserView), in every document of the engine's views.
inline constexpr char PageCollectorName[] = "zarvelaCollectGarbage";

/// What every program that shows an engine view sets before its QApplication is made: the
/// engine's sandbox off for the superuser, for whom it cannot start, the GL contexts shared,
/// which the engine's views need, and the engine's flags (engineFlagsWith).
void prepareEngineProcess();

/// The engine's flags: the user's own, and the page's collector unless the user gives the
/// script engine flags of his own, which stand as given.
QByteArray engineFlagsWith(const QByteArray &userFlags);

} // namespace zarvela
