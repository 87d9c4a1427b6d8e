#pragma once

#include <QFileDialog>

namespace zarvela {

/// The desktop's file dialog, taking a typed name exactly as typed: the plain dialog reads
/// quotes in a name as a list of names, and saved `a "b".html` as `b`.
class FileNameDialog : public QFileDialog
{
    Q_OBJECT

public:
    FileNameDialog(QWidget *parent, const QString &title, const QString &start,
                   const QString &filter, AcceptMode mode);

    /// The file chosen, or empty when the dialog was cancelled.
    QString chosenFile() const;

    static QString openFileName(QWidget *parent, const QString &title, const QString &start,
                                const QString &filter);
    static QString saveFileName(QWidget *parent, const QString &title, const QString &start,
                                const QString &filter);

public Q_SLOTS:
    void accept() override;

private:
    QString m_typed;
};

} // namespace zarvela
