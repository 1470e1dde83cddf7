/*
 * Holds a button's picture as a QImage or a QIcon and gives its size and pixels without the caller
 * having to know which. In toVariant, size and image a usable icon is taken first, otherwise the
 * bitmap. isNull rests on size, so a picture without an area counts as none.
 */
#include "controls/buttons/ButtonPicture.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int IconProbe = 256;

} // namespace

ButtonPicture ButtonPicture::fromVariant(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QPixmap:
        return ButtonPicture(value.value<QPixmap>());
    case QMetaType::QImage:
        return ButtonPicture(value.value<QImage>());
    case QMetaType::QIcon:
        return ButtonPicture(value.value<QIcon>());
    default:
        // A custom type gets its id at run time, so it cannot be a case label and is compared
        // here.
        if (value.metaType() == QMetaType::fromType<ButtonPicture>())
            return value.value<ButtonPicture>();
        return ButtonPicture();
    }
}

QVariant ButtonPicture::toVariant() const
{
    if (isIcon())
        return QVariant::fromValue(m_icon);
    if (!m_bitmap.isNull())
        return QVariant::fromValue(m_bitmap);
    return QVariant();
}

QSize ButtonPicture::size() const
{
    if (!isIcon())
        return m_bitmap.size();
    const QList<QSize> sizes = m_icon.availableSizes();
    // Icons from a scalable source may list no sizes, so they are asked what they would give for a
    // 256 square.
    if (sizes.isEmpty())
        return m_icon.actualSize(QSize(IconProbe, IconProbe));
    return *std::max_element(sizes.begin(), sizes.end(), [](QSize a, QSize b) {
        return a.width() * a.height() < b.width() * b.height();
    });
}

QImage ButtonPicture::image(QSize size, QRgb background) const
{
    if (size.isEmpty() || isNull())
        return QImage();
    if (!isIcon())
        return m_bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    QImage work(size, QImage::Format_ARGB32);
    work.fill(background);
    QPainter painter(&work);
    m_icon.paint(&painter, work.rect());
    return work;
}

bool ButtonPicture::operator==(const ButtonPicture &other) const
{
    // Bitmaps compare by content but icons by cache key, so one icon file loaded twice gives
    // unequal pictures.
    return m_bitmap == other.m_bitmap && m_icon.cacheKey() == other.m_icon.cacheKey();
}
