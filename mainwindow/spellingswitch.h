#pragma once

#include <QObject>
#include <QPointer>

class QAction;

namespace zarvela {

class BrowserView;

/// "Revisar ortografía mientras escribe": whether the design view underlines misspelt words,
/// on unless the user switched it off, remembered in the settings. Without a Spanish
/// dictionary the entry is disabled and its tooltip says why.
class SpellingSwitch : public QObject
{
    Q_OBJECT

public:
    /// The settings key of the user's choice.
    static constexpr char SettingKey[] = "ortografia/revisarAlEscribir";

    /// Makes `entry` checkable and gives the design view the remembered choice.
    SpellingSwitch(QAction *entry, BrowserView *design, QObject *parent = nullptr);

private:
    void apply(bool on);

    QAction *m_entry;
    QPointer<BrowserView> m_design;
};

} // namespace zarvela
