/*
 * Ties an action to spell checking in the design view and to a stored setting. The constructor
 * prepares the action and applies the remembered choice; later toggles go to the view and then to
 * the settings.
 */
#include "mainwindow/spellingswitch.h"

#include "engine/browserview.h"
#include "engine/spellingdictionaries.h"

#include <QAction>
#include <QSettings>

namespace zarvela {

SpellingSwitch::SpellingSwitch(QAction *entry, BrowserView *design, QObject *parent)
    : QObject(parent)
    , m_entry(entry)
    , m_design(design)
{
    m_entry->setCheckable(true);
    const QString language = design->spellingLanguage();
    if (language.isEmpty()) {
        m_entry->setChecked(false);
        m_entry->setEnabled(false);
        m_entry->setToolTip(SpellingDictionaries::missingText());
        return;
    }
    m_entry->setToolTip(
        QStringLiteral("Subraya las palabras mal escritas de la vista de diseño (diccionario %1).")
            .arg(language));
    // Set before toggled is connected, so restoring the choice does not write it back; hence the
    // direct call to apply.
    m_entry->setChecked(QSettings().value(QLatin1String(SettingKey), true).toBool());
    apply(m_entry->isChecked());
    connect(m_entry, &QAction::toggled, this, [this](bool on) {
        apply(on);
        QSettings().setValue(QLatin1String(SettingKey), on);
    });
}

void SpellingSwitch::apply(bool on)
{
    if (m_design)
        m_design->setSpellChecking(on);
}

} // namespace zarvela
