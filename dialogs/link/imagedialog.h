#pragma once

#include <QDialog>

class QLineEdit;

namespace zarvela {

/// The small dialog the picture command shows: the picture's address and its alternative text.
class ImageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImageDialog(QWidget *parent = nullptr);

    QString address() const;
    void setAddress(const QString &address);
    QString alternativeText() const;
    void setAlternativeText(const QString &text);

private:
    QLineEdit *m_address;
    QLineEdit *m_alternative;
};

} // namespace zarvela
