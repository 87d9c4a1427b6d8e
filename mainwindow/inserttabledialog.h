#pragma once

#include "dialogs/dialogbase.h"
#include "engine/editplan.h"

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>

#include <optional>

namespace zarvela {

class TextField;

/// The table the insert-table dialog asks for. With an error nothing is to be inserted.
struct TableRequest
{
    int rows = 0;
    int columns = 0;
    /// Style width of every cell, "100 / columns as read" and "%"; empty without cells.
    QString cellWidth;
    /// Spanish text for the user when the table cannot be built.
    QString error;

    bool isValid() const { return error.isEmpty(); }
    qint64 cellCount() const { return qint64(rows) * columns; }
};

/// "Insertar tabla" (Form16): asks for a number of columns and rows and, on "&Aceptar",
/// describes a table of that size. The dialog does not touch the page: the owner hands
/// plan() for the document's active element to the document, which adds the table as that
/// element's last child in one undoable step.
///
/// A count is the number at the start of its field's text; the counts are rounded with
/// halves to the even neighbour. A count above 32767 or a table of more than 100 000 cells
/// is refused with a message, and the dialog stays open.
class InsertTableDialog : public DialogBase
{
    Q_OBJECT

public:
    static constexpr int MaxCount = 32767;
    static constexpr qint64 MaxCells = 100000;

    /// `icon` is the picture of toolbar button 41.
    explicit InsertTableDialog(const QPixmap &icon = {}, QWidget *parent = nullptr);

    /// The number at the start of `text`: optional blanks, an optional sign, digits with an
    /// optional decimal point. 0 when the text does not start with a number.
    static double leadingNumber(const QString &text);
    /// A count as the table uses it: `asRead` − 1 rounded to the nearest whole number, halves
    /// to the even neighbour, plus 1.
    static double roundedCount(double asRead);
    /// 100 / `columnsAsRead` with at most 15 significant digits, a point, no trailing zeros,
    /// and "%".
    static QString cellWidth(double columnsAsRead);
    /// What the two field texts ask for.
    static TableRequest requestFor(const QString &columnsText, const QString &rowsText);

    /// The table element's attributes in the order they are written.
    static QList<QPair<QString, QString>> tableAttributes();
    /// The table's content: one tbody with the rows and their cells.
    static QString bodyMarkup(const TableRequest &request);
    /// The whole table element.
    static QString tableMarkup(const TableRequest &request);
    /// The table appended to `parent` as its last child, its attributes and content written.
    static EditPlan plan(const TableRequest &request, const Element &parent);

    /// What the fields ask for now.
    TableRequest request() const;
    /// After "&Aceptar": the table to insert; nothing otherwise.
    std::optional<TableRequest> acceptedRequest() const { return m_accepted; }
    /// After "&Aceptar": the whole table element; empty otherwise.
    QString tableMarkup() const;
    QString bodyMarkup() const;

protected:
    void acceptClicked() override;
    void buttonClicked(int index) override;

private:
    void buildControls();

    TextField *m_rows = nullptr;
    TextField *m_columns = nullptr;
    std::optional<TableRequest> m_accepted;
};

} // namespace zarvela
