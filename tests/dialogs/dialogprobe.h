#pragma once

#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QtTest>

namespace zarvela::test {

/// A dialog as a test reaches it: found by its form name, its controls by theirs (the forms'
/// own: field `Text1_<n>`, option `Option1_<n>`, check box `Check1_<n>`, button
/// `dcButton1_<n>`), typed into and closed with its own buttons or keys, as a user does.
class DialogProbe
{
public:
    explicit DialogProbe(QWidget *dialog = nullptr)
        : m_dialog(dialog)
    {
    }
    explicit DialogProbe(QWidget &dialog)
        : m_dialog(&dialog)
    {
    }

    /// The modal dialog in front, whatever its name.
    static DialogProbe modal() { return DialogProbe(QApplication::activeModalWidget()); }

    /// The shown dialog named `formName` among the children of `owner`; a probe of nothing
    /// when none is shown (dialogs beside the page are not modal).
    template <class Dialog = QDialog>
    static DialogProbe shown(const QObject *owner, const QString &formName)
    {
        const QList<Dialog *> dialogs = owner->findChildren<Dialog *>(formName);
        for (Dialog *dialog : dialogs) {
            if (dialog->isVisible())
                return DialogProbe(dialog);
        }
        return DialogProbe();
    }

    /// The first shown dialog of the type among the children of `owner`.
    template <class Dialog = QDialog> static DialogProbe anyShown(const QObject *owner)
    {
        const QList<Dialog *> dialogs = owner->findChildren<Dialog *>();
        for (Dialog *dialog : dialogs) {
            if (dialog->isVisible())
                return DialogProbe(dialog);
        }
        return DialogProbe();
    }

    explicit operator bool() const { return m_dialog; }
    QWidget *widget() const { return m_dialog; }
    template <class Dialog> Dialog *as() const { return qobject_cast<Dialog *>(m_dialog); }
    QString name() const { return m_dialog ? m_dialog->objectName() : QString(); }

    /// The control named `name` in the dialog, or null.
    template <class Control = QWidget> Control *control(const QString &name) const
    {
        return m_dialog ? m_dialog->findChild<Control *>(name) : nullptr;
    }

    TextField *field(const QString &name) const { return control<TextField>(name); }
    TextField *field(int index) const { return field(QStringLiteral("Text1_%1").arg(index)); }
    QRadioButton *option(int index) const
    {
        return control<QRadioButton>(QStringLiteral("Option1_%1").arg(index));
    }
    QCheckBox *check(int index) const
    {
        return control<QCheckBox>(QStringLiteral("Check1_%1").arg(index));
    }
    FlatButton *button(int index) const
    {
        return control<FlatButton>(QStringLiteral("dcButton1_%1").arg(index));
    }
    /// What the dialog tells over itself, or null.
    QMessageBox *message() const { return control<QMessageBox>(QStringLiteral("message")); }

    /// The text of the field (a bordered field or a line edit) named `name`; empty when the
    /// dialog has none.
    QString text(const QString &name) const
    {
        if (auto *field = control<TextField>(name))
            return field->text();
        if (auto *line = control<QLineEdit>(name))
            return line->text();
        return {};
    }

    /// What code writes into the field named `name`, as a loader does.
    void setText(const QString &name, const QString &text) const
    {
        if (auto *field = control<TextField>(name))
            field->setText(text);
        else if (auto *line = control<QLineEdit>(name))
            line->setText(text);
        else
            QFAIL(qPrintable(QStringLiteral("No field %1 in %2").arg(name, this->name())));
    }

    /// Types `typed` into the field named `name` in place of what it holds, as a user does.
    void type(const QString &name, const QString &typed) const
    {
        QLineEdit *line = lineOf(name);
        QVERIFY2(line, qPrintable(QStringLiteral("No field %1 in %2").arg(name, this->name())));
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, typed);
    }

    /// Presses `key` in the field named `name` (the dialog itself when empty).
    void press(Qt::Key key, const QString &name = {}) const
    {
        QWidget *target = name.isEmpty() ? m_dialog : lineOf(name);
        if (!target)
            target = control(name);
        const QString missing = QStringLiteral("No control %1 in %2").arg(name, this->name());
        QVERIFY2(target, qPrintable(missing));
        QTest::keyClick(target, key);
    }

    /// The button whose caption, without its mnemonic, is `caption`; null when none.
    QAbstractButton *button(const QString &caption) const
    {
        if (!m_dialog)
            return nullptr;
        const QList<QAbstractButton *> buttons = m_dialog->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (button->text().remove(QLatin1Char('&')) == caption)
                return button;
        }
        return nullptr;
    }

    /// Clicks "Aceptar".
    void accept() const { click(QStringLiteral("Aceptar")); }
    /// Clicks "Cancelar".
    void cancel() const { click(QStringLiteral("Cancelar")); }

    void click(const QString &caption) const
    {
        QAbstractButton *found = button(caption);
        QVERIFY2(found, qPrintable(QStringLiteral("No %1 in %2").arg(caption, name())));
        found->click();
    }

private:
    QLineEdit *lineOf(const QString &name) const
    {
        if (auto *field = control<TextField>(name))
            return field->textBox();
        return control<QLineEdit>(name);
    }

    QWidget *m_dialog;
};

} // namespace zarvela::test
