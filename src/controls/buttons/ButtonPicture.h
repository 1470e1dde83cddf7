#pragma once

#include <QIcon>
#include <QImage>
#include <QMetaType>
#include <QPixmap>
#include <QVariant>

// A button's picture: a bitmap or an icon, or none. Icons are drawn scaled by the icon itself
// and take no part in outlines cut from a picture.
class ButtonPicture
{
public:
    ButtonPicture() = default;
    ButtonPicture(const QPixmap &pixmap) : m_bitmap(pixmap.toImage()) {}
    ButtonPicture(const QImage &image) : m_bitmap(image) {}
    ButtonPicture(const QIcon &icon) : m_icon(icon) {}

    // A picture, image, pixmap or icon held by `value`; none for anything else.
    static ButtonPicture fromVariant(const QVariant &value);
    QVariant toVariant() const;

    bool isNull() const { return size().isEmpty(); }
    bool isIcon() const { return !m_icon.isNull(); }
    QSize size() const;
    const QImage &bitmap() const { return m_bitmap; }
    const QIcon &icon() const { return m_icon; }
    // The picture at `size`: the bitmap stretched, the icon drawn at that size over `background`.
    QImage image(QSize size, QRgb background = qRgba(0, 0, 0, 0)) const;

    bool operator==(const ButtonPicture &other) const;

private:
    QImage m_bitmap;
    QIcon m_icon;
};

Q_DECLARE_METATYPE(ButtonPicture)
