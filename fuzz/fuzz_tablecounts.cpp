// The counts of the insert-table dialog: the leading number of each field and the table they
// ask for. The input is the columns text, a line break, and the rows text.

#include "fuzz/fuzzinput.h"
#include "mainwindow/inserttabledialog.h"

#include <cmath>

using namespace zarvela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    const qsizetype cut = text.indexOf(u'\n');
    const QString columnsText = cut < 0 ? text : text.left(cut);
    const QString rowsText = cut < 0 ? QString() : text.mid(cut + 1);

    for (const QString &field : {columnsText, rowsText}) {
        const double number = InsertTableDialog::leadingNumber(field);
        FUZZ_CHECK(!std::isnan(number));
        // What follows the number does not change it.
        FUZZ_CHECK(InsertTableDialog::leadingNumber(field + QStringLiteral(" x")) == number);
    }

    const TableRequest request = InsertTableDialog::requestFor(columnsText, rowsText);
    if (!request.isValid()) {
        FUZZ_CHECK(request.rows == 0 && request.columns == 0);
        FUZZ_CHECK(InsertTableDialog::bodyMarkup(request).isEmpty());
        return 0;
    }
    FUZZ_CHECK(request.rows >= 0 && request.rows <= InsertTableDialog::MaxCount);
    FUZZ_CHECK(request.columns >= 0 && request.columns <= InsertTableDialog::MaxCount);
    FUZZ_CHECK(request.cellCount() <= InsertTableDialog::MaxCells);
    FUZZ_CHECK(request.cellWidth.isEmpty() == (request.columns == 0));
    if (request.columns > 0) {
        FUZZ_CHECK(request.cellWidth.endsWith(u'%'));
        bool ok = false;
        const double width = request.cellWidth.chopped(1).toDouble(&ok);
        FUZZ_CHECK(ok && std::isfinite(width) && width > 0);
    }
    if (request.cellCount() <= 200) {
        const QString body = InsertTableDialog::bodyMarkup(request);
        FUZZ_CHECK(body.count(QStringLiteral("<tr>")) == request.rows);
        FUZZ_CHECK(body.count(QStringLiteral("<td ")) == request.cellCount());
    }
    return 0;
}
