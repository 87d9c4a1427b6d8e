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

namespace {

// Qt 6 moved the words its file dialogs use for file types ("Folder", "%1 File") to a
// context of their own, and the catalogue still has them under the file dialog's: asked
// under the new name, they are looked up under the old one.
class MovedContexts : public QTranslator
{
public:
    MovedContexts(const QTranslator *catalogue, QObject *parent)
        : QTranslator(parent)
        , m_catalogue(catalogue)
    {
    }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        return m_catalogue->translate("QFileDialog", sourceText, disambiguation, n);
    }

    bool isEmpty() const override { return false; }

private:
    const QTranslator *m_catalogue;
};

} // namespace

bool ApplicationSetup::installSpanish(QCoreApplication *app)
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
    return QCoreApplication::installTranslator(translator) &&
           QCoreApplication::installTranslator(new MovedContexts(translator, app));
}

QIcon ApplicationSetup::programIcon()
{
    static const bool registered = (registerStartupResources(), true);
    Q_UNUSED(registered);
    // The sizes the desktop's icon theme has, so that no size is scaled from another.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/startup/zarvela-%1.png").arg(size), QSize(size, size));
    return icon;
}

bool ApplicationSetup::setUp(QApplication *app)
{
    QApplication::setWindowIcon(programIcon());
    AccessibleApplication::install();
    return installSpanish(app);
}

} // namespace zarvela
