/*
 * Reads the picture addresses of the design page into a list, previews the chosen row and rewrites
 * the src of the pictures, with or without copying the files first. Row n of m_list and entry n of
 * m_pictures belong to the same picture, which changeDestination() relies on to build its moves.
 * Without copying, the moves go straight to applyMoves(); with copying, startDownloads() hands
 * them to the downloader, downloadDone() gathers the successes in m_done and finishMove() applies
 * them. Failures collect in m_failures along the way and are shown together at the end, as
 * finished() is emitted.
 */
#include "imagemap/imagemapwindow.h"

#include "app/colors.h"
#include "app/twips.h"
#include "controls/dialoglook.h"
#include "controls/downloader.h"
#include "controls/imageweb.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "engine/editplan.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QInputDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSet>
#include <QUrl>

#include <cmath>

namespace zarvela {

namespace {

// These numbers are positions in MenuEntries. The separator holds position 2, so "Salir" is 3; a
// new entry has to keep both in step.
constexpr int DestinationCommand = 0;
constexpr int DownloadCommand = 1;
constexpr int ExitCommand = 3;
const char *const MenuEntries[] = {"Cambiar destino", "Cambiar destino y guardar", "-", "Salir"};

// nearbyint() follows the current rounding mode, by default to nearest with halves going to the
// even number: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double value)
{
    return int(std::nearbyint(value));
}

// A cancel and an accepted empty text both come back empty, and menuCommand() takes either as "do
// nothing".
QString askDestination(QWidget *parent)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Cambiar Destino"));
    dialog.setLabelText(QStringLiteral("Especifique el path o URL donde estaran las imagenes"));
    dialog.setOkButtonText(QStringLiteral("Aceptar"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString chooseFolder(QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Elija la carpeta"),
                                             QDir::homePath(), QFileDialog::ShowDirsOnly);
}

/// `path` as an address: each of its segments encoded as a file name is, so that no "#", "?"
/// or "%" in a folder's name changes where the address leads.
QString encodedPath(const QString &path)
{
    // Splitting first keeps the slashes out of the encoding, so "fotos #1/a.png" becomes
    // "fotos%20%231/a.png". A leading slash gives an empty first segment and comes back in the
    // join.
    QStringList segments = path.split(QLatin1Char('/'));
    for (QString &segment : segments)
        segment = QString::fromUtf8(QUrl::toPercentEncoding(segment, "!$&'()*+,;=@"));
    return segments.join(QLatin1Char('/'));
}

/// Every name in `folder`, files and folders alike: a copy takes none of them.
QSet<QString> namesIn(const QString &folder)
{
    // Hidden and system entries are asked for as well, because freeName() would otherwise hand out
    // a name that the folder already holds.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    return QSet<QString>(names.cbegin(), names.cend());
}

/// The name of the file `address` leads to when that file is already in the folder whose
/// canonical path is `folder`; empty otherwise.
QString ownNameIn(const QString &address, const QString &folder)
{
    const QUrl url = Downloader::addressOf(address);
    // `folder` is empty when the destination does not exist, and then no file can be in it.
    if (!url.isLocalFile() || folder.isEmpty())
        return QString();
    const QFileInfo file(url.toLocalFile());
    // Comparing canonical paths also recognises the folder when it is reached through a link. A
    // picture that is itself a link is left out: its canonical path is the folder of its target,
    // while fileName() is the name of the link.
    return file.isFile() && !file.isSymLink() && file.canonicalPath() == folder ? file.fileName()
                                                                                : QString();
}

} // namespace

ImageMapWindow::ImageMapWindow(BrowserView *design, QWidget *parent)
    : QMainWindow(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_design(design)
    , m_downloader(new Downloader(this))
    , m_askDestination(askDestination)
    , m_chooseFolder(chooseFolder)
{
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("Form13"));
    buildControls();
    buildMenu();
    // The menu bar takes its height from the window, so that height is added to the room the
    // controls need. This is why buildMenu() runs before the size is fixed.
    setFixedSize(twipsToPixels(9525), twipsToPixels(4800) + menuBar()->sizeHint().height());
    listPagePictures();
    m_list->setFocus();
}

ImageMapWindow::~ImageMapWindow() = default;

void ImageMapWindow::buildControls()
{
    auto *client = new QWidget(this);
    setCentralWidget(client);
    m_list = new QListWidget(client);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(QStringLiteral("Imágenes de la página"));
    m_list->setGeometry(twipsToPixels(QRect(120, 120, 5175, 4545)));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Connected before the list is filled, so that selecting row 0 in listPagePictures() already
    // loads the first preview.
    connect(m_list, &QListWidget::currentRowChanged, this, &ImageMapWindow::preview);

    m_area = new QWidget(client);
    m_area->setObjectName(QStringLiteral("Picture1"));
    m_area->setAccessibleName(QStringLiteral("Vista previa"));
    m_area->setGeometry(twipsToPixels(QRect(5400, 120, 3975, 4545)));
    m_area->setAutoFillBackground(true);
    Colors::setBackColor(m_area, 0x00E9EEFF);

    // The viewer is a child of the area, so its geometry here and in scaleImage() counts from the
    // area's corner and not from the window's.
    m_viewer = new ImageWeb(m_area);
    m_viewer->setObjectName(QStringLiteral("ImageWeb1"));
    m_viewer->setGeometry(twipsToPixels(QRect(1080, 1320, 1575, 1575)));
    m_viewer->setAutoBackColor(false);
    // The same number as the 0x00E9EEFF given to the area, written in decimal, so viewer and area
    // share one background.
    m_viewer->setBackColor(15331071);
    connect(m_viewer, &ImageWeb::complete, this, &ImageMapWindow::scaleImage);
}

void ImageMapWindow::buildMenu()
{
    QMenu *archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("MnuArchivo"));
    for (int i = 0; i < int(std::size(MenuEntries)); ++i) {
        const QString caption = QString::fromUtf8(MenuEntries[i]);
        if (caption == QLatin1String("-")) {
            archivo->addSeparator();
            continue;
        }
        QAction *entry = archivo->addAction(caption);
        entry->setObjectName(QStringLiteral("MnuCambiar_%1").arg(i));
        // The entry's position in the table is captured by value and is the number that
        // menuCommand() expects.
        connect(entry, &QAction::triggered, this, [this, i] { menuCommand(i); });
    }
}

// Asked for anew at each use, because m_design turns null when the view is destroyed, which may
// happen while pictures are being copied.
Document *ImageMapWindow::document() const
{
    return m_design ? m_design->document() : nullptr;
}

QStringList ImageMapWindow::lines() const
{
    QStringList texts;
    for (int row = 0; row < m_list->count(); ++row)
        texts << m_list->item(row)->text();
    return texts;
}

void ImageMapWindow::listPagePictures()
{
    // Both are emptied before anything can fail, so an unreadable page leaves an empty list and
    // not the rows of an earlier one.
    m_list->clear();
    m_pictures.clear();
    Document *page = document();
    if (!page)
        return;
    const Result<ElementList> pictures = page->images();
    if (!pictures)
        return;
    // The page's own addresses, resolved as the page resolves them.
    const QUrl base = m_design->url();
    // One call for all the addresses: a page of many pictures lists at once.
    const Result<QStringList> sources = page->memberTexts(*pictures, QStringLiteral("src"));
    // With a different number of texts the rows could not be matched to the pictures by position,
    // so nothing is listed.
    if (!sources || sources->size() != pictures->size())
        return;
    m_pictures = *pictures;
    for (const QString &src : *sources)
        m_list->addItem(base.resolved(QUrl(src, QUrl::TolerantMode)).toString());
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void ImageMapWindow::preview(int row)
{
    // The list reports row -1 when it has no current row, as after being cleared.
    if (row < 0 || row >= m_list->count())
        return;
    // Raised before the load starts, so that the complete signal of this load finds it set and
    // scaleImage() does its work.
    m_scaling = true;
    m_viewer->setStretch(true);
    m_viewer->setLoadFrom(m_list->item(row)->text());
}

// A frame that fits keeps its size: 1575 x 1575 in an area of 3975 x 4545 lands at 1987 - 787 =
// 1200 across and 2272 - 787 = 1485 down. A larger one shrinks by the smaller ratio, so that both
// sides fit and the proportions hold: 7950 x 4545 has ratios 0.5 and 1, becomes 3975 x 2272
// (2272.5 rounded to even) and lands at 0, 1136.
QRect ImageMapWindow::previewPlace(const QSize &area, const QSize &frame)
{
    const int width = frame.width();
    const int height = frame.height();
    // An empty frame would divide by zero below, so it is handed back unscaled at the corner.
    if (width <= 0 || height <= 0)
        return QRect(QPoint(0, 0), frame);
    if (area.width() >= width && area.height() >= height)
        return QRect(area.width() / 2 - width / 2, area.height() / 2 - height / 2, width, height);
    const double across = double(area.width()) / width;
    const double down = double(area.height()) / height;
    const double scale = down < across ? down : across;
    const int scaledWidth = roundEven(width * scale);
    const int scaledHeight = roundEven(height * scale);
    return QRect(roundEven((area.width() - scaledWidth) / 2.0),
                 roundEven((area.height() - scaledHeight) / 2.0), scaledWidth, scaledHeight);
}

void ImageMapWindow::scaleImage()
{
    // The first page after a choice shows the picture at its own size; it is then placed.
    if (!m_scaling || !m_viewer->stretch())
        return;
    // Cleared before the viewer is changed, so that one choice is placed once and later complete
    // signals do nothing until preview() raises it again.
    m_scaling = false;
    const QSize area(pixelsToTwips(m_area->width()), pixelsToTwips(m_area->height()));
    const QSize frame(pixelsToTwips(m_viewer->width()), pixelsToTwips(m_viewer->height()));
    const QRect place = previewPlace(area, frame);
    // The sizes differ only when the picture has to shrink. The frame was measured above while
    // stretch was still on, so this switch must not move ahead of it.
    if (place.size() != frame)
        m_viewer->setStretch(false);
    m_viewer->setGeometry(twipsToPixels(place));
}

QString ImageMapWindow::fileNameOf(const QString &address)
{
    // Without a slash lastIndexOf() gives -1, so the cut starts at 0 and the whole address is the
    // name. A query stays part of it, unlike in placeCopy().
    return address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ImageMapWindow::freeName(const QString &name, const QSet<QString> &taken)
{
    if (!taken.contains(name))
        return name;
    // Only a dot after the first character starts a suffix: "foto.jpg" gives "foto-2.jpg" and
    // "a.tar.gz" gives "a.tar-2.gz", while ".gif" is all stem and gives ".gif-2".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// placeCopy() passes the name after decoding, so a backslash written as "%5C" is caught too. The
// backslash is refused on every platform, not just where it separates folders.
bool ImageMapWindow::isSafeFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/')) &&
           !name.contains(QChar(0));
}

void ImageMapWindow::menuCommand(int index)
{
    // Handled ahead of the busy check, so that the window can be closed while pictures are being
    // copied.
    if (index == ExitCommand) {
        close();
        return;
    }
    if (isBusy())
        return;
    if (index == DestinationCommand) {
        const QString destination = m_askDestination ? m_askDestination(this) : QString();
        if (!destination.isEmpty())
            changeDestination(destination, false);
    } else if (index == DownloadCommand) {
        QString folder = m_chooseFolder ? m_chooseFolder(this) : QString();
        if (folder.isEmpty())
            return;
        // changeDestination() joins folder and name as plain text: without the slash "/fotos" and
        // "a.png" would make "/fotosa.png".
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        changeDestination(folder, true);
    }
}

void ImageMapWindow::setSizeLimit(qint64 bytes)
{
    m_downloader->setSizeLimit(bytes);
}

// The downloader's count covers fetches still under way; m_total covers the whole span from
// startDownloads() until finishMove() resets it.
bool ImageMapWindow::isBusy() const
{
    return m_downloader->pending() > 0 || m_total > 0;
}

void ImageMapWindow::changeDestination(const QString &destination, bool download)
{
    // Callers check isBusy() first, as menuCommand() does, because the failures and sharers
    // cleared here would belong to the copy still running.
    m_failures.clear();
    m_sharers.clear();
    QList<Move> moves;
    QHash<QString, Move> copyOf;
    // A file already in the folder is never replaced: the copies take names beside it.
    QSet<QString> taken = download ? namesIn(destination) : QSet<QString>();
    const QString folder = QFileInfo(destination).canonicalFilePath();
    const QStringList addresses = lines();
    for (int i = 0; i < addresses.size() && i < m_pictures.size(); ++i) {
        const QString &address = addresses.at(i);
        // The address given here is final for a move without copying; placeCopy() replaces it and
        // fills in the local file otherwise.
        Move move{m_pictures.at(i), address, destination + fileNameOf(address), QString()};
        if (download) {
            // The same picture twice is copied once.
            if (const auto first = copyOf.constFind(address); first != copyOf.cend()) {
                move.localFile = first->localFile;
                move.newAddress = first->newAddress;
                // A sharer is not fetched, so it is missing from m_total; downloadDone() adds it
                // once the first picture has arrived. With "a/x.png", "b/x.png" and "a/x.png"
                // going to an empty folder, two files are fetched, "x.png" and "x-2.png", and the
                // third picture shares "x.png".
                m_sharers.append(move);
                continue;
            }
            if (!placeCopy(&move, destination, folder, &taken))
                continue;
            copyOf.insert(address, move);
        }
        moves.append(move);
    }
    if (!download) {
        applyMoves(moves);
        finishMove();
        return;
    }
    startDownloads(moves);
}

bool ImageMapWindow::placeCopy(Move *move, const QString &destination, const QString &folder,
                               QSet<QString> *taken)
{
    // The copy is named after the address's file, decoded, without its query; the new
    // address names that file in the page's own notation. A picture that is already a file
    // of the folder stays itself.
    QString name = ownNameIn(move->source, folder);
    if (name.isEmpty()) {
        name = QUrl(move->source, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
        if (!isSafeFileName(name)) {
            m_failures
                << QStringLiteral("«%1»: el nombre no sirve para un archivo.").arg(move->source);
            return false;
        }
        // Another picture of the same name gets a free one, so that it does not overwrite
        // the first and show in its place.
        name = freeName(name, *taken);
    }
    // Recorded at once, before any file exists, so that the next picture of this same move cannot
    // be given the name.
    taken->insert(name);
    // The file is written under the plain name and only the address is encoded: "a b.png" on disk
    // is "a%20b.png" in the page.
    move->localFile = destination + name;
    move->newAddress = encodedPath(destination + name);
    return true;
}

void ImageMapWindow::startDownloads(const QList<Move> &moves)
{
    m_done.clear();
    // Set before the first fetch, because downloadDone() compares its count with this to recognise
    // the last answer.
    m_total = int(moves.size());
    m_handled = 0;
    // Reached when the page lists no pictures or none got a usable name; finishMove() still shows
    // the failures and emits finished().
    if (moves.isEmpty()) {
        finishMove();
        return;
    }
    m_progress = new QProgressDialog(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setWindowTitle(QStringLiteral("Copiando imágenes"));
    m_progress->setCancelButtonText(QStringLiteral("Cancelar"));
    m_progress->setRange(0, m_total);
    // The dialog deletes itself once closed and m_progress, a QPointer, then turns null; hence the
    // null checks in the methods that use it.
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    m_progress->setLabelText(QStringLiteral("Imagen 0 de %1").arg(m_total));
    // Shown from the first moment, so that "Cancelar" is there while the first picture
    // is still on its way.
    m_progress->setMinimumDuration(0);
    m_progress->setValue(0);
    m_progress->show();
    connect(m_progress, &QProgressDialog::canceled, this, [this] {
        // What has been copied is moved; the rest keeps its address.
        m_downloader->cancelAll();
        // With m_total at 5 and m_handled at 2 the line speaks of 3 pictures.
        m_failures
            << QStringLiteral("Cancelado: %1 imágenes no se copiaron.").arg(m_total - m_handled);
        finishMove();
    });
    // The callback holds its own copy of the move, since `moves` belongs to the caller and may be
    // gone when the answer comes.
    for (const Move &move : moves) {
        m_downloader->fetch(
            move.source, move.localFile,
            [this, move](bool ok, const QString &error) { downloadDone(move, ok, error); },
            Downloader::Existing::Keep);
    }
}

void ImageMapWindow::downloadDone(const Move &move, bool ok, const QString &error)
{
    // Failures count as well, so the total is reached even when some pictures could not be copied.
    // The sharers of a failed picture stay out of m_done and keep their address with it.
    ++m_handled;
    if (ok) {
        m_done.append(move);
        for (const Move &sharer : std::as_const(m_sharers))
            if (sharer.source == move.source)
                m_done.append(sharer);
    } else
        m_failures << error;
    if (m_progress) {
        m_progress->setValue(m_handled);
        m_progress->setLabelText(
            QStringLiteral("Imagen %1 de %2\n%3").arg(m_handled).arg(m_total).arg(move.source));
    }
    if (m_handled >= m_total)
        finishMove();
}

void ImageMapWindow::finishMove()
{
    if (m_progress) {
        // Closing a QProgressDialog emits canceled(), so the connection is cut first; otherwise
        // the handler would call finishMove() a second time.
        m_progress->disconnect(this);
        m_progress->close();
    }
    // After a move without copying, the page is already changed and an empty m_done makes this
    // return at once. It comes before the failures are read because applyMoves() can add one.
    applyMoves(m_done);
    m_done.clear();
    // Back to zero before finished() goes out, so that a receiver asking isBusy() is not held up
    // by this move.
    m_total = m_handled = 0;
    listPagePictures();
    if (!m_failures.isEmpty()) {
        auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Zarvela"),
                                    QStringLiteral("Algunas imágenes conservan su dirección:"),
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("failures"));
        // The first ten lines keep the box small; the details hold the full list. open() does not
        // wait, so finished() is emitted while the box is still up.
        box->setInformativeText(m_failures.mid(0, 10).join(QLatin1Char('\n')));
        box->setDetailedText(m_failures.join(QLatin1Char('\n')));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    Q_EMIT finished();
}

void ImageMapWindow::applyMoves(const QList<Move> &moves)
{
    Document *page = document();
    if (!page || moves.isEmpty())
        return;
    // One plan gathers the new addresses and is applied in a single call, so a refusal adds one
    // line to m_failures and not one per picture.
    EditPlan plan;
    for (const Move &move : moves)
        plan.setMember(QStringLiteral("src"), move.newAddress, plan.existing(move.picture));
    const Result<Element> applied = page->apply(plan);
    if (!applied)
        m_failures << applied.error();
}

void ImageMapWindow::showEvent(QShowEvent *event)
{
    // A main window has no place of its own before its first showing, and would open at the
    // screen's corner.
    if (!m_placed && !event->spontaneous())
        DialogLook::centreOnScreen(this);
    m_placed = true;
    QMainWindow::showEvent(event);
}

void ImageMapWindow::closeEvent(QCloseEvent *event)
{
    m_downloader->cancelAll();
    if (m_progress) {
        // Cut before the close, so that closing the window does not count as "Cancelar" and run
        // the handler that moves what has been copied.
        m_progress->disconnect(this);
        m_progress->close();
    }
    event->accept();
}

} // namespace zarvela
