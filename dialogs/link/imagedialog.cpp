/*
 * Edits a picture's address, alternative text, size, border, alignment and spacing, with a
 * preview. setImage() keeps the loaded values beside the fields, and image() gives back a loaded
 * value untouched where its field still reads the same. A change of address goes through
 * addressChanged(), which finds the picture's natural size and redraws the preview. A typed width
 * or height goes through sizeEdited(), which carries the other side along. accept() lets the
 * dialog close only once the edited numbers are in range.
 */
#include "dialogs/link/imagedialog.h"

#include "app/attributetables.h"
#include "dialogs/commondialog.h"
#include "dialogs/link/dialogform.h"
#include "dialogs/link/pictureaddress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace zarvela {

namespace {

// What the preview shows the picture in, in pixels.
constexpr int PreviewWidth = 200;
constexpr int PreviewHeight = 160;

// The entries of the alignment list after "(ninguna)", in the order of the keywords of
// AttributeTables::alignValues().
const char *const AlignNames[] = {
    "Izquierda",         "Derecha",       "Arriba", "Arriba del texto", "En medio",
    "En medio absoluto", "Línea de base", "Abajo",  "Abajo absoluto",   "Centrada"};

// A whole number of pixels as a picture's attribute writes it; -1 for any other text.
int pixelsOf(const QString &text)
{
    // Nine digits at most, so the value fits an int: 999999999 passes, while ten digits, a sign or
    // a unit give -1.
    static const QRegularExpression digits(QStringLiteral(R"(^\d{1,9}$)"));
    const QString trimmed = text.trimmed();
    return digits.match(trimmed).hasMatch() ? trimmed.toInt() : -1;
}

// The whole percentage of "50%"; -1 for any other text.
int percentOf(const QString &text)
{
    // Blanks before the sign are allowed: "50 %" gives 50, but "12.5%" gives -1.
    static const QRegularExpression percent(QStringLiteral(R"(^(\d{1,9})\s*%$)"));
    const QRegularExpressionMatch match = percent.match(text.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The picture in `file`, read no larger than the preview needs.
QImage previewOf(const QString &file)
{
    // A null image makes updatePreview() show its text instead of a picture.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return {};
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Twice the preview's sides, 400 by 320. A picture of 4000 by 1000 is read as 400 by 100; one
    // of 4000 by 1 would come out 0 high, so each side is kept at 1 or more.
    const QSize enough(2 * PreviewWidth, 2 * PreviewHeight);
    if (size.isValid() && (size.width() > enough.width() || size.height() > enough.height()))
        reader.setScaledSize(size.scaled(enough, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

} // namespace

ImageDialog::ImageDialog(QWidget *parent)
    : QDialog(parent)
{
    DialogForm form(this, QStringLiteral("Imagen"), QStringLiteral("ImageDialog"));
    m_browse = new QPushButton(QStringLiteral("&Examinar…"), this);
    m_browse->setObjectName(QStringLiteral("browse"));
    // Push buttons in a dialog are auto-default, and Enter could press this one instead of
    // "&Aceptar".
    m_browse->setAutoDefault(false);
    m_browse->setEnabled(false);
    connect(m_browse, &QPushButton::clicked, this, &ImageDialog::browse);
    m_address = form.addField(QStringLiteral("&Dirección de la imagen:"), QStringLiteral("address"),
                              m_browse);
    m_alternative =
        form.addField(QStringLiteral("&Texto alternativo:"), QStringLiteral("alternative"));
    // Must come before the address is connected, since addressChanged() uses the preview and the
    // natural size button made here.
    form.addLayout(buildLook());
    form.finish();
    connect(m_address, &QLineEdit::textChanged, this, &ImageDialog::addressChanged);
    // "Examinar…" is made before the field it stands beside; Tab goes from the field to it.
    setTabOrder(m_address, m_browse);
    setTabOrder(m_browse, m_alternative);
    m_address->setFocus();
    // The connection reports only later changes, so the empty form gets its first state from this
    // call.
    addressChanged();
}

// The field takes any text; accept() checks it later. The caller adds the visible label.
QLineEdit *ImageDialog::addNumberField(const QString &objectName, const QString &label)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    field->setMaximumWidth(90);
    return field;
}

QLayout *ImageDialog::buildLook()
{
    auto *look = new QFormLayout;
    buildSize(look);
    m_border = addNumberField(QStringLiteral("border"), QStringLiteral("&Borde:"));
    look->addRow(QStringLiteral("&Borde:"), m_border);
    m_align = new QComboBox(this);
    m_align->setObjectName(QStringLiteral("align"));
    m_align->setAccessibleName(QStringLiteral("A&lineación:"));
    // Its data is an empty string, so setImage() finds this entry for a picture without an
    // alignment and image() returns an empty one for it.
    m_align->addItem(QStringLiteral("(ninguna)"), QString());
    const QStringList &keywords = AttributeTables::alignValues();
    // Names and keywords are paired by position; stopping at the shorter list avoids reading past
    // either.
    for (int i = 0; i < keywords.size() && i < int(std::size(AlignNames)); ++i)
        m_align->addItem(QString::fromUtf8(AlignNames[i]), keywords.at(i));
    look->addRow(QStringLiteral("A&lineación:"), m_align);
    m_horizontalSpace =
        addNumberField(QStringLiteral("hspace"), QStringLiteral("Espacio &horizontal:"));
    look->addRow(QStringLiteral("Espacio &horizontal:"), m_horizontalSpace);
    m_verticalSpace =
        addNumberField(QStringLiteral("vspace"), QStringLiteral("Espacio &vertical:"));
    look->addRow(QStringLiteral("Espacio &vertical:"), m_verticalSpace);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAccessibleName(QStringLiteral("Vista previa"));
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setAlignment(Qt::AlignCenter);
    // The frame is added on both sides, leaving the full 200 by 160 pixels for the picture.
    m_preview->setFixedSize(PreviewWidth + 2 * m_preview->frameWidth(),
                            PreviewHeight + 2 * m_preview->frameWidth());
    auto *row = new QHBoxLayout;
    row->addLayout(look);
    row->addWidget(m_preview, 0, Qt::AlignTop);
    return row;
}

void ImageDialog::buildSize(QFormLayout *look)
{
    m_width = addNumberField(QStringLiteral("width"), QStringLiteral("&Ancho:"));
    m_height = addNumberField(QStringLiteral("height"), QStringLiteral("Al&to:"));
    look->addRow(QStringLiteral("&Ancho:"), m_width);
    look->addRow(QStringLiteral("Al&to:"), m_height);
    m_keepProportions = new QCheckBox(QStringLiteral("&Mantener las proporciones"), this);
    m_keepProportions->setObjectName(QStringLiteral("keepProportions"));
    m_keepProportions->setChecked(true);
    look->addRow(QString(), m_keepProportions);
    m_naturalButton = new QPushButton(QStringLiteral("Tamaño &original"), this);
    m_naturalButton->setObjectName(QStringLiteral("naturalSize"));
    m_naturalButton->setAutoDefault(false);
    look->addRow(QString(), m_naturalButton);
    connect(m_naturalButton, &QPushButton::clicked, this, &ImageDialog::useNaturalSize);
    // Only what the user types carries the other side along; a field filled by the dialog
    // (from the picture, from the other side) does not.
    connect(m_width, &QLineEdit::textEdited, this, [this] { sizeEdited(true); });
    connect(m_height, &QLineEdit::textEdited, this, [this] { sizeEdited(false); });
    // Ticking the box changes neither number; it takes effect with the next side typed.
    connect(m_keepProportions, &QCheckBox::toggled, this, &ImageDialog::updatePreview);
}

void ImageDialog::setCommonDialog(CommonDialog *dialog)
{
    m_commonDialog = dialog;
    m_browse->setEnabled(dialog != nullptr);
}

void ImageDialog::setPageFile(const QString &pageFile)
{
    m_pageFile = pageFile;
    // A relative address resolves against the page's file, so the same text may now name another
    // picture.
    addressChanged();
}

void ImageDialog::setImage(const ImageAddress &image)
{
    // Stored first, because addressChanged() and fieldValue() compare the fields with it.
    m_loaded = image;
    m_alternative->setText(image.alternativeText);
    m_width->setText(image.width);
    m_height->setText(image.height);
    m_border->setText(image.border);
    m_horizontalSpace->setText(image.horizontalSpace);
    m_verticalSpace->setText(image.verticalSpace);
    int align = m_align->findData(image.align);
    if (align < 0) {
        // A keyword of the page's own stays what it is while the list is left alone.
        m_align->addItem(image.align, image.align);
        align = m_align->count() - 1;
    }
    m_align->setCurrentIndex(align);
    // Set after the sizes, because the preview drawn from here reads them and setText() on a size
    // field does not redraw it.
    m_address->setText(image.address);
    // setText() signals nothing when the text is the same, yet a picture with the same address may
    // bring another natural size.
    addressChanged();
}

// A field left alone gives back the loaded text with its blanks; an edited one is trimmed. Loaded
// " 120" stays " 120", while a typed " 130 " becomes "130".
QString ImageDialog::fieldValue(const QLineEdit *field, const QString &loaded) const
{
    return field->text() == loaded ? loaded : field->text().trimmed();
}

ImageAddress ImageDialog::image() const
{
    ImageAddress image;
    image.address = address();
    image.alternativeText = alternativeText();
    image.width = fieldValue(m_width, m_loaded.width);
    image.height = fieldValue(m_height, m_loaded.height);
    image.border = fieldValue(m_border, m_loaded.border);
    // The keyword is the entry's data; its text is only the Spanish name.
    image.align = m_align->currentData().toString();
    image.horizontalSpace = fieldValue(m_horizontalSpace, m_loaded.horizontalSpace);
    image.verticalSpace = fieldValue(m_verticalSpace, m_loaded.verticalSpace);
    image.naturalSize = m_natural;
    return image;
}

QString ImageDialog::address() const
{
    return fieldValue(m_address, m_loaded.address);
}

void ImageDialog::setAddress(const QString &address)
{
    m_address->setText(address);
}

QString ImageDialog::alternativeText() const
{
    return m_alternative->text();
}

void ImageDialog::setAlternativeText(const QString &text)
{
    m_alternative->setText(text);
}

QString ImageDialog::pictureFilter()
{
    // Captions and patterns alternate between the bars, two parts to an entry, and semicolons
    // separate the patterns of one entry.
    return QStringLiteral(
        "Todos los archivos de imágenes|*.gif;*.jpg;*.jpeg;*.jpe;*.png;*.bmp;*.webp;*.svg;*.ico|"
        "Imágenes GIF (*.gif)|*.gif|Imágenes JPG (*.jpg, *.jpeg, *.jpe)|*.jpg;*.jpeg;*.jpe|"
        "Imágenes PNG (*.png)|*.png|Imágenes de mapas de bits (*.bmp)|*.bmp|"
        "Todos los archivos (*.*)|*");
}

void ImageDialog::browse()
{
    if (!m_commonDialog)
        return;
    m_commonDialog->setDialogTitle(QStringLiteral("Imagen"));
    m_commonDialog->setFilter(pictureFilter());
    const QString current = PictureAddress::localFile(address(), m_pageFile);
    // With a page file the browsing starts in the page's folder, even if the present picture lies
    // elsewhere. Without one it starts at the present picture, if that is a file.
    if (!m_pageFile.isEmpty())
        m_commonDialog->setFileName(QFileInfo(m_pageFile).absolutePath());
    else if (QFileInfo(current).isFile())
        m_commonDialog->setFileName(current);
    if (!m_commonDialog->showOpen(this))
        return;
    // Written relative to the page where there is one; the change of text then updates the natural
    // size and the preview.
    m_address->setText(PictureAddress::forFile(m_commonDialog->fileName(), m_pageFile));
    m_address->setFocus();
}

void ImageDialog::useNaturalSize()
{
    if (!m_natural.isValid() || m_natural.isEmpty())
        return;
    m_width->setText(QString::number(m_natural.width()));
    m_height->setText(QString::number(m_natural.height()));
    // setText() does not emit textEdited, so sizeEdited() has not run and the preview must be
    // redrawn here.
    updatePreview();
}

void ImageDialog::addressChanged()
{
    const QString file = PictureAddress::localFile(address(), m_pageFile);
    // While the address is the loaded one, the natural size that came with the picture is used
    // without measuring the file. Another address is measured, and typing the old one back brings
    // the loaded size back.
    const bool asLoaded = address() == m_loaded.address && !m_loaded.naturalSize.isEmpty();
    m_natural = asLoaded ? m_loaded.naturalSize : PictureAddress::naturalSize(file);
    m_naturalButton->setEnabled(!m_natural.isEmpty());
    updatePreview();
}

// Without a natural size the loaded width and height serve, if both are whole pixels above 0:
// "300" and "200" keep 3 to 2, but "50%" reads as -1 and gives no proportions.
QSize ImageDialog::proportions() const
{
    if (!m_natural.isEmpty())
        return m_natural;
    const QSize had(pixelsOf(m_loaded.width), pixelsOf(m_loaded.height));
    return had.width() > 0 && had.height() > 0 ? had : QSize();
}

void ImageDialog::sizeEdited(bool widthEdited)
{
    const QSize ratio = proportions();
    if (m_keepProportions->isChecked() && !ratio.isEmpty()) {
        QLineEdit *edited = widthEdited ? m_width : m_height;
        QLineEdit *other = widthEdited ? m_height : m_width;
        const int pixels = pixelsOf(edited->text());
        // A percentage, an empty field or a number out of range leaves the other side as it is.
        if (pixels > 0 && pixels <= MaximumSide) {
            // For a picture of 400 by 300, a typed width of 200 is multiplied by 0.75 and gives a
            // height of 150. For one of 1000 by 100, a width of 4 would round to 0, so 1 is
            // written.
            const double scale = widthEdited ? double(ratio.height()) / ratio.width()
                                             : double(ratio.width()) / ratio.height();
            other->setText(QString::number(std::max(1, qRound(pixels * scale))));
        }
    }
    updatePreview();
}

QSize ImageDialog::shownSize() const
{
    // The preview image may have been read at a reduced size, so its own size is used only when no
    // natural size is known.
    const QSize own = !m_natural.isEmpty() ? m_natural : m_previewImage.size();
    // With a natural size of 800 by 600, a width of 400 and no height give 400 by 300. A
    // percentage reads as -1 and counts as a side not told; with neither side told the picture's
    // own size is shown.
    int width = pixelsOf(m_width->text());
    int height = pixelsOf(m_height->text());
    if (width > MaximumSide || height > MaximumSide || own.isEmpty())
        return own;
    // A side the page is not told follows the other in the picture's proportions.
    if (width > 0 && height <= 0)
        height = std::max(1, qRound(double(width) * own.height() / own.width()));
    else if (height > 0 && width <= 0)
        width = std::max(1, qRound(double(height) * own.width() / own.height()));
    return width > 0 && height > 0 ? QSize(width, height) : own;
}

void ImageDialog::updatePreview()
{
    const QString file = PictureAddress::localFile(address(), m_pageFile);
    // The file is read again only when its path changes, so typing a size just rescales the image
    // already held.
    if (file != m_previewFile) {
        m_previewFile = file;
        m_previewImage = previewOf(file);
    }
    if (m_previewImage.isNull()) {
        m_preview->setText(QStringLiteral("Sin vista previa"));
        return;
    }
    QSize shown = shownSize();
    const QSize box(PreviewWidth, PreviewHeight);
    // Only shrinks: 800 by 600 becomes 200 by 150, while a picture that fits the box keeps its
    // size.
    if (shown.width() > box.width() || shown.height() > box.height())
        shown.scale(box, Qt::KeepAspectRatio);
    shown = shown.expandedTo(QSize(1, 1));
    // The proportions are ignored on purpose here: `shown` already has the shape the entered width
    // and height ask for, stretched or not.
    m_preview->setPixmap(QPixmap::fromImage(
        m_previewImage.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void ImageDialog::refuse(QLineEdit *field, const QString &why)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Zarvela"), why,
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("message"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The field is also the connection's context, so the handler is dropped if the field is
    // destroyed first.
    connect(box, &QMessageBox::finished, field, [field] {
        field->setFocus();
        field->selectAll();
    });
    // open() returns at once; focus goes back to the field when the message is closed.
    box->open();
}

bool ImageDialog::fieldsAreWritable()
{
    // A number the page had stays as it was while its field is left alone; only what the
    // user typed must be a number the page can draw.
    struct Number
    {
        QLineEdit *field;
        // Refers into m_loaded without copying, which holds because the array lives only during
        // this call.
        const QString &loaded;
        const char *name;
        bool side; // a width or height, which may also be a percentage
    };
    const Number numbers[] = {
        {m_width, m_loaded.width, "El ancho", true},
        {m_height, m_loaded.height, "El alto", true},
        {m_border, m_loaded.border, "El grosor del borde", false},
        {m_horizontalSpace, m_loaded.horizontalSpace, "El espacio horizontal", false},
        {m_verticalSpace, m_loaded.verticalSpace, "El espacio vertical", false},
    };
    for (const Number &number : numbers) {
        const QString value = fieldValue(number.field, number.loaded);
        // An emptied field is accepted, and so is a loaded text such as "12em" that was not
        // edited, though it would be refused if typed.
        if (value == number.loaded || value.isEmpty())
            continue;
        const int pixels = pixelsOf(value);
        const int percent = percentOf(value);
        const QString name = QString::fromUtf8(number.name);
        // "50%" passes for a width but not for a border, and "0" passes for a border but not for a
        // width.
        if (number.side &&
            ((pixels >= 1 && pixels <= MaximumSide) || (percent >= 1 && percent <= 100)))
            continue;
        if (!number.side && pixels >= 0 && pixels <= MaximumSpacing)
            continue;
        // Only the first field at fault is reported; the loop ends with it, so there is one
        // message at a time.
        refuse(number.field,
               number.side
                   ? QStringLiteral("%1 de la imagen ha de ser un número entero de píxeles, de 1 "
                                    "a %2, o un porcentaje, de 1 % a 100 %.")
                         .arg(name)
                         .arg(MaximumSide)
                   : QStringLiteral("%1 ha de ser un número entero de píxeles, de 0 a %2.")
                         .arg(name)
                         .arg(MaximumSpacing));
        return false;
    }
    return true;
}

void ImageDialog::accept()
{
    // Returning without the base call keeps the dialog open while the user corrects the field.
    // Cancelling does not come through here, so it needs no valid numbers.
    if (!fieldsAreWritable())
        return;
    QDialog::accept();
}

} // namespace zarvela
