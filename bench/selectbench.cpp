// Times the selection dialog on a selection of a thousand options.
//
//   confirm: the dialog's confirm (its plan and the document applying it as one step)
//            against one script doing the same building in a bare engine view;
//   loader:  a double-click on such a drop-down until its dialog is shown. (A double-click on
//            a list box reports the option under the pointer as its source, not the list.)

#include "benchtools.h"
#include "controls/textfield.h"
#include "dialogs/controls/selectdialog.h"
#include "dialogs/propertydialogs.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "pageprobes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zarvela;
using namespace zarvela::bench;

namespace {

// Writes an empty page for the confirm timings and one with a long drop-down for the loader
// timing, and opens a new view for each run. The confirm runs check that the select they built has
// all its options, and the loader run checks that the dialog became visible; a run that falls
// short gives -1. main takes the three measurements in turn and judges the confirm pair and the
// loader separately, so a failure in one still lets the other print its figure.
constexpr int OptionCount = 1000;
constexpr int Runs = 5;

// Runs the event loop until `done` holds or the time is up.
QByteArray selectPage()
{
    // timeLoader finds the drop-down by the id "lista".
    QByteArray html = "<html><body><p>Hola</p><p><select id=\"lista\" name=\"lista\">";
    for (int i = 0; i < OptionCount; ++i)
        html += "<option value=\"v" + QByteArray::number(i) + "\">Opcion " + QByteArray::number(i) +
                "</option>";
    return html + "</select></p></body></html>";
}

// Gives the caller a view that is loaded and in design mode, or null when either step fails. The
// caller owns it and must keep it for as long as it uses the document.
std::unique_ptr<BrowserView> openOurs(const QString &path)
{
    auto view = std::make_unique<BrowserView>(0);
    view->setPageScriptsAllowed(false);
    view->resize(800, 600);
    view->show();
    view->navigate(path);
    if (!waitFor([&] { return view->readyState() == BrowserView::Complete; }) ||
        !view->document()->setDesignMode(QStringLiteral("On")))
        return nullptr;
    return view;
}

qint64 timeOurConfirm(const QString &path)
{
    std::unique_ptr<BrowserView> view = openOurs(path);
    if (!view)
        return -1;
    Document *doc = view->document();
    // The caret goes into the body before the dialog is confirmed, to give the new selection a
    // place in an otherwise empty document.
    if (!doc->placeCaret(doc->body().value()))
        return -1;
    SelectDialog dialog;
    dialog.setKind(QStringLiteral("select-multiple"));
    dialog.findChild<TextField *>(QStringLiteral("Text1_0"))->setText(QStringLiteral("mil"));
    // Filling the dialog is not timed. Only option 0 is selected, and timeBareConfirm builds the
    // same texts, values and selection.
    for (int i = 0; i < OptionCount; ++i)
        dialog.appendOption(
            {QStringLiteral("Opcion %1").arg(i), i == 0, QStringLiteral("v%1").arg(i)});
    // The plan is applied through a plain document pointer; the view was declared before the
    // dialog and so outlives it.
    dialog.setApplier([doc](const EditPlan &plan) { return Status::from(doc->apply(plan)); });
    QElapsedTimer timer;
    timer.start();
    const bool confirmed = dialog.confirm();
    const qint64 elapsed = timer.elapsed();
    // Read after the clock has stopped, so the check adds nothing to the time. The page had no
    // select before, so the first one found is the new one.
    const Result<QVariant> length =
        doc->member(doc->tags(QStringLiteral("select")).value().value(0), QStringLiteral("length"));
    return confirmed && length && length->toInt() == OptionCount ? elapsed : -1;
}

qint64 timeBareConfirm(const QString &path)
{
    QWebEngineView view;
    if (!loadBare(view, path))
        return -1;
    // Preparing the data and the script text is outside the timing; reading the script and
    // building the elements are inside, since timedScript starts its clock just before handing the
    // script over.
    QJsonArray options;
    for (int i = 0; i < OptionCount; ++i)
        options.append(QJsonObject{{QStringLiteral("text"), QStringLiteral("Opcion %1").arg(i)},
                                   {QStringLiteral("selected"), i == 0},
                                   {QStringLiteral("value"), QStringLiteral("v%1").arg(i)}});
    // JSON is also a valid script literal, so the array can stand directly as the function's
    // argument. The returned length has to equal OptionCount, or timedScript gives -1.
    const QString script =
        QStringLiteral("(function (options) {"
                       "  document.designMode = 'on';"
                       "  const select = document.createElement('select');"
                       "  select.setAttribute('multiple', '');"
                       "  for (const o of options) {"
                       "    const option = document.createElement('option');"
                       "    option.textContent = o.text;"
                       "    if (o.selected) option.setAttribute('selected', '');"
                       "    option.setAttribute('value', o.value);"
                       "    select.appendChild(option);"
                       "  }"
                       "  select.setAttribute('name', 'mil');"
                       "  document.body.appendChild(select);"
                       "  return select.options.length;"
                       "})(%1)")
            .arg(QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact)));
    return timedScript(view.page(), script, OptionCount);
}

qint64 timeLoader(const QString &path)
{
    std::unique_ptr<BrowserView> view = openOurs(path);
    if (!view)
        return -1;
    Document *doc = view->document();
    PropertyDialogs dialogs([doc] { return doc; }, nullptr);
    // The factory is registered before the click, as the double-click handler below asks for this
    // kind of dialog.
    dialogs.registerDialog(PropertyKind::Select,
                           [](QWidget *parent) { return new SelectDialog(parent); });
    QElapsedTimer timer;
    qint64 elapsed = -1;
    bool closed = false;
    QObject::connect(&dialogs, &PropertyDialogs::dialogCreated,
                     [&](PropertyKind, PropertyDialog *dialog) {
                         // Ends the wait at the bottom once the dialog closes, whatever its
                         // result.
                         QObject::connect(dialog, &QDialog::finished, [&closed] { closed = true; });
                         // dialogCreated comes before the dialog is shown. The zero timer puts the
                         // check off until the event loop runs again; if the dialog is still not
                         // visible then, elapsed stays -1. As the timer's context object, the
                         // dialog also cancels the call if it is destroyed first.
                         QTimer::singleShot(0, dialog, [&elapsed, &timer, dialog] {
                             if (dialog->isVisible())
                                 elapsed = timer.elapsed();
                             // Closing the dialog from here is what lets an unattended run go on;
                             // reject also emits finished, which sets `closed`.
                             dialog->reject();
                         });
                     });
    QObject::connect(doc, &Document::doubleClick, [&](const Element &source) {
        // If the type cannot be read or no dialog opens, `closed` is set at once, so the run gives
        // -1 without waiting out the limit.
        const Result<QString> type = doc->memberText(source, QStringLiteral("Type"));
        if (!type || !dialogs.openFor(PropertyKind::Select, *type, source))
            closed = true;
    });

    const Element select = doc->getElementById(QStringLiteral("lista")).value();
    const Result<QRect> box = doc->boundingRect(select);
    // The inner widget that takes the view's input is preferred, with the view itself as fallback.
    QWidget *input = view->focusProxy() ? view->focusProxy() : view.get();
    QTest::qWait(300); // the page's channel connects
    if (!box)
        return -1;
    timer.start();
    // The click goes to the native window rather than to a widget, so the centre of the drop-down
    // has to be translated into that window's coordinates.
    QTest::mouseDClick(input->window()->windowHandle(), Qt::LeftButton, {},
                       input->mapTo(input->window(), box->center()));
    waitFor([&] { return closed; });
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.html"));
    const QString full = dir.filePath(QStringLiteral("select.html"));
    if (!dir.isValid() || !writePage(empty, "<html><body><p>Hola</p></body></html>") ||
        !writePage(full, selectPage()))
        return 2;

    std::vector<qint64> ours, bare, loader;
    // Taking the three in turn spreads any drift in the machine's speed over all of them. The
    // confirm runs do not save, so they can share one empty page.
    for (int run = 0; run < Runs; ++run) {
        ours.push_back(timeOurConfirm(empty));
        bare.push_back(timeBareConfirm(empty));
        loader.push_back(timeLoader(full));
    }
    bool ok = true;
    if (failed(ours) || failed(bare)) {
        std::fprintf(stderr, "confirmar una seleccion de %d opciones: fallo\n", OptionCount);
        ok = false;
    } else {
        const qint64 a = median(ours);
        const qint64 b = median(bare);
        std::printf("confirm of a selection with %d options: %lld ms vs %lld ms = %.2f\n",
                    OptionCount, static_cast<long long>(a), static_cast<long long>(b),
                    b > 0 ? double(a) / double(b) : 0.0);
    }
    // Checked apart from the pair above; either failure makes the exit code 1.
    if (failed(loader)) {
        std::fprintf(stderr, "abrir el dialogo de una seleccion de %d opciones: fallo\n",
                     OptionCount);
        ok = false;
    } else {
        std::printf("loader of a selection with %d options, double-click to shown dialog: "
                    "%lld ms\n",
                    OptionCount, static_cast<long long>(median(loader)));
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}
