/*
 * Keeps the font names beside an equally long list of pixmaps, in which a null pixmap means "not
 * drawn yet". Filling replaces both lists inside one model reset and only then emits filled().
 * data() answers names straight from the list and decorations through picture(), which draws into
 * the mutable cache even on a const model.
 */
#include "controls/fontlistmodel.h"

#include "controls/fontpicture.h"

#include <QFontDatabase>
#include <QTimer>

namespace zarvela {

FontListModel::FontListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

FontListModel::~FontListModel() = default;

void FontListModel::fill()
{
    fill(QFontDatabase::families());
}

void FontListModel::fill(const QStringList &names)
{
    beginResetModel();
    m_names = names;
    m_pictures = QList<QPixmap>(m_names.size());
    m_filled = true;
    m_fillDue = false;
    endResetModel();
    Q_EMIT filled();
}

void FontListModel::fillLater()
{
    // fill() clears m_fillDue, so a direct fill() before the timer fires leaves the queued call
    // with nothing to do.
    if (m_filled || m_fillDue)
        return;
    m_fillDue = true;
    QTimer::singleShot(0, this, [this] {
        if (m_fillDue)
            fill();
    });
}

QString FontListModel::name(int row) const
{
    return m_names.value(row);
}

QString FontListModel::familyOf(const QString &name)
{
    // "Courier [Foo]" has " [" at 7 and gives "Courier". A name that begins with " [" is returned
    // whole, since cutting it would leave nothing.
    const qsizetype open = name.lastIndexOf(QLatin1String(" ["));
    if (open > 0 && name.endsWith(QLatin1Char(']')))
        return name.left(open);
    return name;
}

QPixmap FontListModel::picture(int row) const
{
    if (row < 0 || row >= m_pictures.size())
        return {};
    QPixmap &picture = m_pictures[row];
    if (picture.isNull()) {
        if (!m_painter)
            m_painter = std::make_unique<FontPicture>(m_devicePixelRatio);
        picture = m_painter->draw(m_names.at(row));
    }
    return picture;
}

bool FontListModel::hasPicture(int row) const
{
    return row >= 0 && row < m_pictures.size() && !m_pictures.at(row).isNull();
}

void FontListModel::setDevicePixelRatio(qreal ratio)
{
    if (ratio <= 0 || qFuzzyCompare(ratio, m_devicePixelRatio))
        return;
    m_devicePixelRatio = ratio;
    // The painter is built for one density, so it goes too; picture() makes the next one with the
    // new ratio.
    m_painter.reset();
    m_pictures = QList<QPixmap>(m_names.size());
    if (!m_names.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_names.size()) - 1), {Qt::DecorationRole});
}

int FontListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant FontListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return m_names.at(index.row());
    case Qt::DecorationRole:
        return picture(index.row());
    default:
        return {};
    }
}

} // namespace zarvela
