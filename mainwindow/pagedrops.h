#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QDropEvent;
class QMimeData;
class QPoint;
class QWidget;

namespace zarvela {

class BrowserView;
class FileCommands;

/// Files dropped on the window: a page opens (after the unsaved-work question) wherever on the
/// window it falls, text fields and the source view included; a picture dropped on the design
/// page goes in where it falls, one undoable step, its address relative to the page once the
/// page has a file of its own. Other files are refused, so that the engine never shows a
/// dropped file in place of the page and no field takes a file's address as its text.
class PageDrops : public QObject
{
    Q_OBJECT

public:
    PageDrops(QWidget *window, BrowserView *design, FileCommands *files);

    enum class Kind { None, Page, Picture };
    /// What a dropped local file is to the editor, by its name.
    static Kind kindOf(const QString &path);
    /// The address a picture at `picture` gets on a page whose file is `pageFile` (empty for
    /// a page not saved yet).
    static QString pictureAddress(const QString &picture, const QString &pageFile);

    /// Inserts the picture at `position` of the design view (its widget coordinates).
    bool insertPicture(const QString &picture, const QPoint &position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QString droppedFile(const QMimeData *data);
    /// Whether `data` carries at least one file of this machine.
    static bool bringsFiles(const QMimeData *data);
    /// Whether a drag of `data` over `target` is this object's rather than the widget's.
    bool takes(const QWidget *target, const QMimeData *data) const;
    /// The design view or a widget inside it.
    bool isOnPage(const QWidget *widget) const;
    bool drop(QWidget *target, QDropEvent *event);

    QWidget *m_window;
    QPointer<BrowserView> m_design;
    FileCommands *m_files;
};

} // namespace zarvela
