/*
 * Builds a form for a fieldset's legend, border and background, and turns what it holds into an
 * EditPlan. The constructor makes the controls and gives them starting values; load() then
 * overwrites them from an element's snapshot, while locate() keeps the handles of the fieldset and
 * its legend in the document. Those handles decide what plan() does: with them it changes the
 * existing elements, without them it inserts a new fieldset. The values themselves come from the
 * controls as they stand when plan() is called.
 */
#include "dialogs/objects/fieldsetdialog.h"

#include "app/attributetables.h"
#include "app/colors.h"
#include "controls/dialoglook.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "engine/document.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace zarvela {

namespace {

constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 2;
// Both defaults serve twice: as the first colours of the buttons, and in load() for an element
// that sets no colour.
const QColor BorderDefault(64, 64, 64);
const QColor BackgroundDefault(Qt::white);

// The engine gives a style back in its longhand members: "border-color" set as a whole reads
// as "border-top-color" and its three siblings.
QString styleOf(const ElementSnapshot &element, const QString &shorthand, const QString &longhand)
{
    // When the shorthand is empty the single longhand stands for the whole, so callers that pass a
    // "top" member see the top side only.
    const QString whole = element.style(shorthand);
    return whole.isEmpty() ? element.style(longhand) : whole;
}

// The styles the fieldset gives its border, each once: the shorthand's words, or those of the
// sides it sets, as the engine hands a style back in longhands.
QStringList borderStylesOf(const ElementSnapshot &element)
{
    static const QRegularExpression spaces(QStringLiteral(R"(\s+)"));
    QStringList styles =
        element.style(QStringLiteral("border-style")).split(spaces, Qt::SkipEmptyParts);
    // The sides are asked only when the shorthand is empty. A top and a bottom of "solid" with
    // nothing on the left and right give the one entry "solid", since unset sides are skipped.
    if (styles.isEmpty()) {
        for (const char *side : {"top", "right", "bottom", "left"}) {
            const QString style =
                element.style(QStringLiteral("border-%1-style").arg(QLatin1String(side)));
            if (!style.isEmpty())
                styles << style;
        }
    }
    // load() takes more than one entry as a mixed border, so "solid solid" has to shrink to one.
    styles.removeDuplicates();
    return styles;
}

QColor colorOf(const QString &styleText, const QColor &unset)
{
    if (styleText.isEmpty())
        return unset;
    // The text passes through htmlColor() first, so that an "rgb(…)" value reaches the number
    // conversion in HTML form.
    return Colors::fromColorNumber(
        Colors::htmlColorToColorNumber(FieldsetDialog::htmlColor(styleText)));
}

// The dialog owns the box as its Qt parent. The caption names it for assistive tools and, as its
// buddy, passes the focus on to it; `twips` is converted to pixels here.
QComboBox *combo(QWidget *dialog, const QString &name, QLabel *caption, const QStringList &items,
                 const QRect &twips)
{
    auto *box = new QComboBox(dialog);
    box->setObjectName(name);
    box->setAccessibleName(caption->text());
    box->addItems(items);
    box->setGeometry(DialogLook::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    caption->setBuddy(box);
    return box;
}

} // namespace

FieldsetDialog::FieldsetDialog(CommonDialog *commonDialog, QWidget *parent)
    : PropertyDialog(QStringLiteral("Form15"), QStringLiteral("Form15"), QSize(7260, 3000), parent)
    , m_commonDialog(commonDialog)
{
    // The controls have to exist before the lines below set them. These starting values are what a
    // new fieldset gets unless the user changes them: width 1, and the first entry of each list.
    buildControls();
    openCentredOnScreen();
    m_text[1]->soloNumeros();
    m_text[1]->setText(QStringLiteral("1"));
    m_align->setCurrentIndex(0);
    m_style->setCurrentIndex(0);
    m_text[0]->setFocus();
    setConfirmButtons(AcceptIndex, CancelIndex);
}

void FieldsetDialog::buildControls()
{
    const auto caption = [this](int index, const QString &text, const QRect &twips) {
        return addCaption(index, text, twips, Qt::AlignLeft | Qt::AlignVCenter);
    };
    QLabel *legendCaption = caption(0, QStringLiteral("Etiqueta:"), QRect(120, 120, 1380, 330));
    m_text[0] = addField(QStringLiteral("Text1_0"), legendCaption, QRect(1560, 120, 1920, 330));
    QLabel *alignCaption = caption(1, QStringLiteral("Alinear:"), QRect(3720, 120, 1380, 330));
    // The position of an entry is its index in AttributeTables::legendAlignValues(), which load()
    // and writeLegend() use, so the two orders must agree.
    m_align =
        combo(this, QStringLiteral("Combo1"), alignCaption,
              {QStringLiteral("Izquierda"), QStringLiteral("Derecha"), QStringLiteral("Centrar")},
              QRect(5160, 120, 1980, 330));

    QLabel *widthCaption =
        caption(2, QStringLiteral("Ancho del borde:"), QRect(120, 660, 1380, 330));
    m_text[1] = addField(QStringLiteral("Text1_1"), widthCaption, QRect(1560, 660, 1920, 330));
    QLabel *styleCaption =
        caption(3, QStringLiteral("Estilo del borde:"), QRect(3720, 660, 1380, 330));
    // These entries follow AttributeTables::borderStyleValues() by position in the same way;
    // reordering them alone would make plan() write another style than the one shown.
    m_style = combo(this, QStringLiteral("Combo2"), styleCaption,
                    {QStringLiteral("Sólido"), QStringLiteral("Punteado"), QStringLiteral("Rayado"),
                     QStringLiteral("Doble"), QStringLiteral("Surco"), QStringLiteral("Rugoso"),
                     QStringLiteral("Bajorrelive"), QStringLiteral("Altorrelieve"),
                     QStringLiteral("Ninuno")},
                    QRect(5160, 660, 1980, 330));

    // Index 0 is the border and 1 the background, here and wherever m_colors is used. The second
    // button starts at 120 + 3600 = 3720, in line with the right-hand captions.
    const QString colorCaptions[] = {QStringLiteral("ColorBorde"), QStringLiteral("ColorFondo")};
    const QColor colorDefaults[] = {BorderDefault, BackgroundDefault};
    for (int i = 0; i < 2; ++i) {
        m_colors[i] = addButton(i, colorCaptions[i], QRect(120 + 3600 * i, 1200, 3360, 375),
                                QStringLiteral("dcButton5"));
        m_colors[i]->setAccessibleName(colorCaptions[i]);
        m_colors[i]->setBackColor(colorDefaults[i]);
        connect(m_colors[i], &FlatButton::clicked, this, [this, i] { chooseColor(i); });
    }

    FlatButton *accept =
        addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(4320, 2160, 1335, 420));
    FlatButton *cancel =
        addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(5805, 2160, 1335, 420));

    chainTabOrder({m_text[0]->textBox(), m_align, m_text[1]->textBox(), m_style, m_colors[0],
                   m_colors[1], accept, cancel});
}

QString FieldsetDialog::htmlColor(const QString &cssColor)
{
    // Takes one to three digits per channel and an optional fourth part, which is dropped; any
    // other text, such as a colour name, is returned unchanged.
    static const QRegularExpression rgb(QStringLiteral(
        R"(^\s*rgba?\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})\s*(,[^)]*)?\)\s*$)"));
    const QRegularExpressionMatch match = rgb.match(cssColor);
    if (!match.hasMatch())
        return cssColor;
    const auto channel = [&match](int index) { return qMin(match.captured(index).toInt(), 255); };
    // Red sits in the lowest byte: "rgb(255, 128, 0)" becomes 255 + 128 * 256 = 33023. A channel
    // above 255 was cut to 255, so it cannot spill into the next byte.
    return Colors::colorToHtml(channel(1) | channel(2) << 8 | channel(3) << 16);
}

QString FieldsetDialog::borderWidthText(const QString &fieldText)
{
    // Only a text made wholly of digits gets the unit: "3" becomes "3px", while "2em", "1px 2px"
    // and an empty text stay as they are.
    static const QRegularExpression bare(QStringLiteral(R"(^\d+$)"));
    return bare.match(fieldText).hasMatch() ? fieldText + QStringLiteral("px") : fieldText;
}

void FieldsetDialog::chooseColor(int index)
{
    // The button's back colour is where the choice is stored, and plan() reads it from there.
    // Without a dialog, or when showColor() returns false, it keeps its colour.
    if (m_commonDialog && m_commonDialog->showColor(this))
        m_colors[index]->setBackColor(m_commonDialog->color());
}

bool FieldsetDialog::load(const ElementSnapshot &element)
{
    const QList<ElementSnapshot> children = element.children();
    // Only the first legend among the direct children counts, as in locate(). Without one, the
    // legend text and alignment stay as they were.
    for (const ElementSnapshot &child : children) {
        if (child.tagName() != QLatin1String("LEGEND"))
            continue;
        m_text[0]->setText(child.innerText());
        const int align = AttributeTables::indexOf(AttributeTables::legendAlignValues(),
                                                   child.attribute(QStringLiteral("align")));
        if (align >= 0)
            m_align->setCurrentIndex(align);
        break;
    }
    // Sides of different styles are no one style: no choice is shown, and a confirm leaves
    // them as they are unless the user chooses one.
    const QStringList styles = borderStylesOf(element);
    const int style =
        AttributeTables::indexOf(AttributeTables::borderStyleValues(), styles.value(0));
    if (styles.size() > 1)
        m_style->setCurrentIndex(-1);
    else if (style >= 0)
        m_style->setCurrentIndex(style);
    // Unlike the lists, the width is replaced even when the element gives none, which leaves the
    // field empty.
    m_text[1]->setText(
        styleOf(element, QStringLiteral("border-width"), QStringLiteral("border-top-width")));
    // A fieldset without colours of its own keeps the dialog's, rather than turning black.
    m_colors[0]->setBackColor(colorOf(
        styleOf(element, QStringLiteral("border-color"), QStringLiteral("border-top-color")),
        BorderDefault));
    m_colors[1]->setBackColor(
        colorOf(styleOf(element, QStringLiteral("background"), QStringLiteral("background-color")),
                BackgroundDefault));
    return true;
}

bool FieldsetDialog::locate(const Document &document, const Element &element)
{
    const Result<ElementList> children = document.children(element);
    if (!children)
        return false;
    Parts parts{element, {}};
    for (const Element &child : *children) {
        const Result<QString> tag = document.memberText(child, QStringLiteral("tagName"));
        if (!tag)
            return false;
        if (*tag == QLatin1String("LEGEND")) {
            parts.legend = child;
            break;
        }
    }
    // Stored only once every read has succeeded, so a failure leaves the earlier handles in place.
    // A fieldset without a legend is still a success, with a null legend handle.
    m_parts = parts;
    return true;
}

EditPlan FieldsetDialog::plan() const
{
    const bool inPlace = !m_parts.fieldset.isNull();
    EditPlan plan = inPlace ? EditPlan() : EditPlan(QStringLiteral("InsertFieldset"));
    // The number names the target within this one plan, and every later step, those of
    // writeLegend() included, refers to the fieldset by it.
    const int fieldset = inPlace ? plan.existing(m_parts.fieldset) : int(EditPlan::NewElement);
    const auto html = [](const FlatButton *button) {
        return Colors::colorToHtml(Colors::colorNumber(button->backColor()));
    };
    plan.setMember(QStringLiteral("Style.BorderColor"), html(m_colors[0]), fieldset);
    plan.setMember(QStringLiteral("Style.background"), html(m_colors[1]), fieldset);
    plan.setMember(QStringLiteral("Style.BorderWidth"), borderWidthText(m_text[1]->text()),
                   fieldset);
    plan.setMember(QStringLiteral("Style.BorderStyle"),
                   AttributeTables::borderStyleValues().value(m_style->currentIndex()), fieldset);
    writeLegend(plan, fieldset);
    return plan;
}

void FieldsetDialog::writeLegend(EditPlan &plan, int fieldset) const
{
    const QString text = m_text[0]->text();
    // An empty text means no legend: an existing one is removed, and otherwise no step is added.
    // Blanks are not trimmed, so a single space still counts as text.
    if (text.isEmpty()) {
        if (!m_parts.legend.isNull())
            plan.remove(plan.existing(m_parts.legend));
        return;
    }
    // Each branch below yields a target, so the two members at the end are written alike to a
    // found legend and to one just created.
    int legend = EditPlan::NoTarget;
    if (!m_parts.legend.isNull())
        legend = plan.existing(m_parts.legend);
    else if (!m_parts.fieldset.isNull())
        // A group's caption stands first in it, ahead of what the group holds, a text too.
        legend = plan.createChild(QStringLiteral("legend"), fieldset, EditPlan::FirstChild);
    else
        legend = plan.createChild(QStringLiteral("legend"), fieldset);
    plan.setMember(QStringLiteral("innerText"), text, legend);
    plan.setMember(QStringLiteral("align"),
                   AttributeTables::legendAlignValues().value(m_align->currentIndex()), legend);
}

} // namespace zarvela
