#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace zarvela {

/// The program's one file and colour dialog. It keeps the title, filter, flags, file name
/// and colour of its last use, whoever used it, and offers them again next time.
class CommonDialog : public QObject
{
    Q_OBJECT

public:
    /// Chooses a file to open; an empty answer is a cancel.
    using FileChooser = std::function<QString(QWidget *parent, const CommonDialog &dialog)>;
    /// Chooses a colour; an invalid colour is a cancel.
    using ColorChooser = std::function<QColor(QWidget *parent, const CommonDialog &dialog)>;

    explicit CommonDialog(QObject *parent = nullptr);

    QString dialogTitle() const { return m_title; }
    void setDialogTitle(const QString &title) { m_title = title; }
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter) { m_filter = filter; }
    int flags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    /// False when the user cancelled; the file name is then unchanged.
    bool showOpen(QWidget *parent);
    /// False when the user cancelled; the colour is then unchanged.
    bool showColor(QWidget *parent);

    /// The file types of `filter`, written "Description|pattern;pattern|...", as the file
    /// dialog lists them: each description with its patterns once, in brackets.
    static QStringList fileTypes(const QString &filter);

    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    void setColorChooser(ColorChooser chooser) { m_colorChooser = std::move(chooser); }

private:
    QString m_title;
    QString m_filter;
    int m_flags = 0;
    QString m_fileName;
    QColor m_color = Qt::black;
    FileChooser m_fileChooser;
    ColorChooser m_colorChooser;
};

} // namespace zarvela
