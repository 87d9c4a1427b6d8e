#pragma once

namespace zarvela {

/// What every program that shows an engine view sets before its QApplication is made: the
/// engine's sandbox off for the superuser, for whom it cannot start, and the GL contexts
/// shared, which the engine's views need.
void prepareEngineProcess();

} // namespace zarvela
