#pragma once

#include "engine/element.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QStringList>

#include <functional>

class QListWidget;
class QProgressDialog;

namespace zarvela {

class BrowserView;
class Document;
class Downloader;
class ImageWeb;

/// "Mapeado de imagenes" (Form13): lists the address of every picture of the design page,
/// previews the one chosen, and moves all of them to a new destination: either only their
/// addresses are rewritten to point there, or each picture is first copied into a chosen
/// folder and then pointed at its copy. Every move is one undoable change of the page.
class ImageMapWindow : public QMainWindow
{
    Q_OBJECT

public:
    /// Asks for a text; empty is a cancel.
    using Asker = std::function<QString(QWidget *parent)>;

    explicit ImageMapWindow(BrowserView *design, QWidget *parent = nullptr);
    ~ImageMapWindow() override;

    /// The lines of the list, one per picture in page order.
    QStringList lines() const;
    void listPagePictures();

    /// Points every picture at `destination` followed by its file name; with `download` each
    /// picture is copied there first, and only those copied are moved. Downloads run in the
    /// background with their progress shown; finished() tells when the page has changed.
    void changeDestination(const QString &destination, bool download);
    bool isBusy() const;

    /// A menu command: 0 "Cambiar destino", 1 "Cambiar destino y guardar", 3 "Salir".
    void menuCommand(int index);

    void setDestinationAsker(Asker asker) { m_askDestination = std::move(asker); }
    void setFolderChooser(Asker chooser) { m_chooseFolder = std::move(chooser); }
    /// The most bytes one picture may have; larger ones are not copied.
    void setSizeLimit(qint64 bytes);

    /// What the last move could not do, one line per picture; empty when all went well.
    QStringList lastFailures() const { return m_failures; }

    /// The file name the address ends in: all of it after the last "/".
    static QString fileNameOf(const QString &address);
    /// Whether a picture may be copied under `name` into the folder: not empty, not "." or
    /// "..", and no separator that would leave the folder.
    static bool isSafeFileName(const QString &name);
    /// `name`, or when it is taken "name-2.ext", "name-3.ext", …
    static QString freeName(const QString &name, const QSet<QString> &taken);
    /// Where the preview of a picture framed at `frame` twips goes in an area of `area`
    /// twips: centred at its own size when it fits, else scaled down to fit and centred.
    static QRect previewPlace(const QSize &area, const QSize &frame);

Q_SIGNALS:
    /// A move has been applied to the page (or given up).
    void finished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Move
    {
        Element picture;
        QString source;
        QString newAddress;
        QString localFile;
    };

    void buildControls();
    void buildMenu();
    void preview(int row);
    void scaleImage();
    /// Names the copy of `move`'s picture in `destination` (whose canonical path is
    /// `folder`) with a name not `taken`; false, and a failure told, when it cannot be.
    bool placeCopy(Move *move, const QString &destination, const QString &folder,
                   QSet<QString> *taken);
    void startDownloads(const QList<Move> &moves);
    void downloadDone(const Move &move, bool ok, const QString &error);
    void finishMove();
    void applyMoves(const QList<Move> &moves);
    Document *document() const;

    QPointer<BrowserView> m_design;
    QListWidget *m_list = nullptr;
    QWidget *m_area = nullptr;
    ImageWeb *m_viewer = nullptr;
    Downloader *m_downloader = nullptr;
    QPointer<QProgressDialog> m_progress;
    ElementList m_pictures;
    QList<Move> m_done;
    /// Pictures with the address of one being copied: they move with it.
    QList<Move> m_sharers;
    QStringList m_failures;
    int m_total = 0;
    int m_handled = 0;
    bool m_scaling = false;
    bool m_placed = false;
    Asker m_askDestination;
    Asker m_chooseFolder;
};

} // namespace zarvela
