#pragma once

#include <QIcon>

class QApplication;
class QCoreApplication;

namespace zarvela {

/// What the application gives every window before the first one opens: Qt's own texts (the
/// buttons, file, colour, print and input dialogs) in Spanish, Spanish as the locale of every
/// widget, and the program's icon.
namespace ApplicationSetup {

/// Loads Qt's Spanish catalogue into `app` and makes Spanish the default locale. False when
/// the catalogue is not installed; Qt's dialogs then stay in English, the program goes on.
bool installSpanish(QCoreApplication *app);

/// The globe, first frame, at the icon theme's sizes: the icon of every window of the
/// program.
QIcon programIcon();

/// Both of the above, and screen readers shown only the windows on screen.
bool setUp(QApplication *app);

} // namespace ApplicationSetup

} // namespace zarvela
