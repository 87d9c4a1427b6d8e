#include "startup/applicationsetup.h"

#include "app/accessibleapplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Q_INIT_RESOURCE names a function of the global namespace, so it cannot be used inside ours.
static void registerStartupResources()
{
    Q_INIT_RESOURCE(startup);
}

namespace zarvela {

bool ApplicationSetup::installSpanish(QApplication *app)
{
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(spanish);
    auto *translator = new QTranslator(app);
    if (!translator->load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        qWarning("Zarvela: no se encontró la traducción de Qt al español (qtbase_es.qm)");
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QIcon ApplicationSetup::programIcon()
{
    static const bool registered = (registerStartupResources(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/startup/zarvela.png"));
}

bool ApplicationSetup::setUp(QApplication *app)
{
    QApplication::setWindowIcon(programIcon());
    AccessibleApplication::install();
    return installSpanish(app);
}

} // namespace zarvela
