#pragma once

#include "dialogs/dialogbase.h"
#include "dialogs/page/pagesnapshot.h"
#include "dialogs/propertydialog.h"
#include "engine/editplan.h"

class QCheckBox;

namespace zarvela {

class CommonDialog;
class Document;
class FlatButton;
class SpinnerField;
class TextField;

/// Form3, "Propiedades de la pagina": the page's title, background picture, background sound
/// with its repeat count, its five colours and its top and left margins. It is filled from a
/// PageSnapshot, and "&Aceptar" writes what the user changed as one plan that the applier
/// hands to the page: a confirm of what was shown leaves the page as it was.
///
/// The sound is an element of its own, first in the body; a page keeps one. The field starts
/// empty whatever sound the page has: left empty it keeps that sound as it is, filled it puts
/// a new sound in the place of those the page had.
class PageDialog : public DialogBase
{
    Q_OBJECT

public:
    enum Row { LoopRow = 0, TopMarginRow = 1, LeftMarginRow = 2 };

    /// Files and colours are chosen on `commonDialog`, the program's shared one.
    explicit PageDialog(CommonDialog *commonDialog, QWidget *parent = nullptr);

    void load(const PageSnapshot &page);
    EditPlan plan() const;

    void setApplier(PlanApplier applier) { m_applier = std::move(applier); }
    /// What "&Aceptar" does: apply the plan and close. False when the page refused it; the
    /// dialog then stays open with the reason told.
    bool confirm();

    /// Locks row `row`: its spinner is disabled and the box ticked; unlocking enables both.
    void setSpinnerLocked(bool locked, int row);

    TextField *textField(int index) const { return m_text[index]; }
    SpinnerField *spinner(int row) const { return m_spinners[row]; }
    QCheckBox *check(int row) const { return m_checks[row]; }
    FlatButton *colorButton(int index) const { return m_colors[index]; }
    FlatButton *browseButton(int index) const { return m_browse[index]; }

protected:
    void acceptClicked() override { confirm(); }
    void buttonClicked(int index) override;

private:
    void buildControls();
    void addHeading(int index, const QString &text, int top);
    void addSpinnerRow(int row, const QString &checkText, const QRect &checkTwips, int left,
                       int top);
    void browse(int index);
    void chooseColor(int index);
    void loadMargin(const QString &margin, int unsetValue, int row);
    // What the fields say, as a confirm would write it.
    struct ShownValues
    {
        QString title;
        QString background;
        QString topMargin;
        QString leftMargin;
    };
    ShownValues shownValues() const;
    QString soundLoop() const;
    void writeSound(EditPlan &plan, int body) const;

    CommonDialog *m_commonDialog;
    PlanApplier m_applier;
    PageSnapshot m_page;
    TextField *m_text[3] = {};
    FlatButton *m_browse[2] = {};
    SpinnerField *m_spinners[3] = {};
    QCheckBox *m_checks[3] = {};
    FlatButton *m_colors[5] = {};
    bool m_colorChosen[5] = {};
    ShownValues m_loaded;
};

/// Toolbar 33: reads `document` into the dialog, shows it modally over `parent` and applies
/// what it confirms. A page that cannot be read is told and no dialog is shown.
void showPageProperties(Document *document, CommonDialog *commonDialog, QWidget *parent);

} // namespace zarvela
