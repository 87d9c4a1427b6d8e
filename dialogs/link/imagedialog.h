#pragma once

#include "engine/addressprompt.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace zarvela {

class CommonDialog;

/// The dialog of the picture command and of a double-click on a picture: its address (chosen
/// with "Examinar…" on the shared file dialog), its alternative text, its width and height
/// (the picture's own proportions kept while one changes, unless the user frees them), its
/// border, alignment and spacings, beside a preview of the picture as the page will show it.
///
/// Filled from a picture with setImage(), it gives back in image() every field the user left
/// alone exactly as it came, so that the picture it describes changes only where a field was
/// changed. "&Aceptar" refuses numbers it cannot write, and keeps the dialog open.
class ImageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImageDialog(QWidget *parent = nullptr);

    /// The file dialog "Examinar…" asks on; without one the button is disabled. Not owned.
    void setCommonDialog(CommonDialog *dialog);
    /// The page's file, which a chosen picture's address is relative to and a relative
    /// address is read from; empty for a page without a file of its own.
    void setPageFile(const QString &pageFile);

    void setImage(const ImageAddress &image);
    ImageAddress image() const;

    QString address() const;
    void setAddress(const QString &address);
    QString alternativeText() const;
    void setAlternativeText(const QString &text);
    /// The picture's own size as read from the page or from its file; empty when unknown.
    QSize naturalSize() const { return m_natural; }

    /// The widest and highest picture, in pixels, and the largest border and spacing taken.
    static constexpr int MaximumSide = 10000;
    static constexpr int MaximumSpacing = 1000;

    /// The shared file dialog's filter for pictures.
    static QString pictureFilter();

public Q_SLOTS:
    /// "&Examinar…": a chosen picture file becomes the picture's address, relative to the
    /// page when it is beside the page or below its folder; a cancel changes nothing.
    void browse();
    /// "Tamaño &original": the width and height of the picture itself.
    void useNaturalSize();
    void accept() override;

private:
    QLineEdit *addNumberField(const QString &objectName, const QString &label);
    /// The rows of the picture's look beside its preview.
    QLayout *buildLook();
    void buildSize(QFormLayout *look);
    void addressChanged();
    void sizeEdited(bool widthEdited);
    void updatePreview();
    /// The width and height the page will draw the picture at, from the fields; empty when
    /// it cannot be told.
    QSize shownSize() const;
    /// The proportions the width and height keep: the picture's own, else those it had.
    QSize proportions() const;
    /// Tells why `field` is refused and puts the focus back into it.
    void refuse(QLineEdit *field, const QString &why);
    bool fieldsAreWritable();
    /// The text of `field`: as it came when the user left it so, else without the blanks
    /// around it.
    QString fieldValue(const QLineEdit *field, const QString &loaded) const;

    QPointer<CommonDialog> m_commonDialog;
    QString m_pageFile;
    ImageAddress m_loaded;
    QSize m_natural;
    QString m_previewFile;
    QImage m_previewImage;

    QLineEdit *m_address = nullptr;
    QPushButton *m_browse = nullptr;
    QLineEdit *m_alternative = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QCheckBox *m_keepProportions = nullptr;
    QPushButton *m_naturalButton = nullptr;
    QLineEdit *m_border = nullptr;
    QComboBox *m_align = nullptr;
    QLineEdit *m_horizontalSpace = nullptr;
    QLineEdit *m_verticalSpace = nullptr;
    QLabel *m_preview = nullptr;
};

} // namespace zarvela
