#pragma once

#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

namespace zarvela {

class Document;
class DropList;
class FlatButton;
class FontList;
class TextField;

/// The font name and size selectors beside the toolbar: a bordered field showing the choice,
/// an arrow that drops down a list hidden under the field, and the engine command a choice
/// runs on the design page.
class FontSelectors : public QObject
{
    Q_OBJECT

public:
    using Placer = std::function<void(QWidget *widget, const QRect &twips)>;
    using DocumentSource = std::function<Document *()>;

    /// Builds the selectors in `client`, each put at its place through `place`; `showDesign`
    /// brings the design view to the front before a choice acts on `design`'s document.
    FontSelectors(QWidget *client, DocumentSource design, const Placer &place,
                  std::function<void()> showDesign);

    /// What the window's load does for them: the fields' look and first texts, the arrows'
    /// colour, and the font names listed from the event loop.
    void prepare();

    /// A choice in the size list: 0 "Normal", 1–7 the sizes.
    void chooseFontSize(int index);
    /// A choice in the name list.
    void chooseFontName(const QString &name);

private:
    void buildSizeList(QWidget *client, const Placer &place);
    FlatButton *buildArrow(int index, QWidget *client, const Placer &place);

    DocumentSource m_design;
    std::function<void()> m_showDesign;
    TextField *m_fontName = nullptr;
    TextField *m_fontSize = nullptr;
    DropList *m_sizeList = nullptr;
    FontList *m_fontList = nullptr;
    QList<FlatButton *> m_arrows;
};

} // namespace zarvela
