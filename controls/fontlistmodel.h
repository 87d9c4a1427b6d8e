#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPixmap>
#include <QStringList>

#include <memory>

namespace zarvela {

class FontPicture;

/// The entries of the font name list: one row per screen font, in the font database's order.
/// A row's text is the font's name; its decoration is the font's picture (FontPicture),
/// drawn the first time someone asks for it and kept from then on, so that listing hundreds
/// of fonts costs no more than their names.
class FontListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FontListModel(QObject *parent = nullptr);
    ~FontListModel() override;

    /// Lists the screen fonts now (QFontDatabase::families()), replacing any earlier list,
    /// and emits filled().
    void fill();
    /// Lists `names` instead of the screen fonts; each is drawn as a font family name.
    void fill(const QStringList &names);
    /// Lists the screen fonts from the event loop, after the caller has returned. Does
    /// nothing when a listing is already due or done.
    void fillLater();
    /// True once the names are all listed.
    bool isFilled() const { return m_filled; }

    /// The name of row `row` as the font database lists it. A family that several foundries
    /// make is listed once for each, as "Family [Foundry]".
    QString name(int row) const;
    /// `name` without a trailing " [Foundry]": the family name a page can ask for.
    static QString familyOf(const QString &name);
    /// The picture of row `row`, drawn now if it was not drawn before; a null pixmap for a
    /// row that does not exist.
    QPixmap picture(int row) const;
    /// Whether the picture of `row` has been drawn already.
    bool hasPicture(int row) const;

    /// The pixel density pictures are drawn for; changing it drops the pictures drawn.
    qreal devicePixelRatio() const { return m_devicePixelRatio; }
    void setDevicePixelRatio(qreal ratio);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    /// All names are listed; pictures may still be drawn later, as rows are shown.
    void filled();

private:
    QStringList m_names;
    mutable QList<QPixmap> m_pictures;
    mutable std::unique_ptr<FontPicture> m_painter;
    qreal m_devicePixelRatio = 1.0;
    bool m_filled = false;
    bool m_fillDue = false;
};

} // namespace zarvela
