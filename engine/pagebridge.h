#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace zarvela {

/// The object the page-side script reaches through the web channel. It only turns the
/// script's calls into signals; the document gives them their meaning.
class PageBridge : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public Q_SLOTS:
    void doubleClick(const QString &element) { Q_EMIT doubleClicked(element); }
    void selectionChange() { Q_EMIT selectionChanged(); }
    void controlSelect(const QString &element) { Q_EMIT controlSelected(element); }
    void commandState(const QVariantMap &state) { Q_EMIT commandStateSent(state); }

Q_SIGNALS:
    void doubleClicked(const QString &element);
    void selectionChanged();
    void controlSelected(const QString &element);
    void commandStateSent(const QVariantMap &state);
};

} // namespace zarvela
