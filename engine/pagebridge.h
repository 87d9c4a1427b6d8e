#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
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
    void documentParsed(const QString &url, double startedAt)
    {
        Q_EMIT parsed(QUrl(url), startedAt);
    }

Q_SIGNALS:
    void doubleClicked(const QString &element);
    void selectionChanged();
    void controlSelected(const QString &element);
    void commandStateSent(const QVariantMap &state);
    /// The document at `url`, whose load started at `startedAt` (milliseconds since the
    /// epoch, by the page's clock), has been read and parsed; what it names may still be
    /// loading.
    void parsed(const QUrl &url, double startedAt);
};

} // namespace zarvela
