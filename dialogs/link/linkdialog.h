#pragma once

#include <QDialog>

class QLineEdit;

namespace zarvela {

/// The small dialog the link command shows: the address the selection links to.
class LinkDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LinkDialog(QWidget *parent = nullptr);

    QString address() const;
    void setAddress(const QString &address);

private:
    QLineEdit *m_address;
};

} // namespace zarvela
