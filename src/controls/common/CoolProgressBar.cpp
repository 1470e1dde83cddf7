/*
 * Paints a percentage and a caption received from a run by signal. paintEvent() scales the painter
 * once so that the box and the bar can use the twip constants directly, while the caption is
 * converted to pixels. The skins are drawn at construction into small pictures, and UpdateCtl()
 * copies the chosen set into shown, the set paintBar() uses. Property setters go through assign()
 * to UpdateCtl(), whereas a new percentage or caption from the run only stores its value and asks
 * for a repaint.
 */
#include "controls/common/CoolProgressBar.h"

#include "controls/common/CoolProgressClock.h"
#include "controls/common/CoolProgressRun.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// Places in twips.
constexpr int TwipsPerPixel = 15;
const QRectF ControlRect(0, 0, 2865, 810);
const QRectF ContainerRect(30, 40, 2805, 510);
const QRectF CaptionRect(30, 555, 2805, 225);
// Relative to the container: the left cap starts 75 twips, 5 pixels, left of its edge and ends at
// 165, where the section begins.
constexpr int CapLeft = -75;
constexpr int CapTop = 165;
constexpr int CapSize = 240;
constexpr int SectionTop = 165;
constexpr int SectionHeight = 180;
// A full section ends at 165 + 2475 = 2640, so the right cap reaches 2880 and loses the same 75
// twips at the container's width of 2805.
constexpr int FullSection = 2475;
// 2475 / 100 rounded to a whole number.
constexpr int TwipsPerPercent = 25;
// 99 * 25 is already 2475; 100 would give 2500 and push the right cap too far, so the width stops
// growing here.
constexpr int FullFrom = 99;

constexpr int CapPixels = 16;
constexpr int SectionColumns = 3;
constexpr int SectionRows = 12;
// The round end of a cap: half the section's height, beginning where the container clips.
constexpr qreal CapRadius = SectionRows / 2.0;
constexpr qreal CapClipped = -CapLeft / TwipsPerPixel;

// The section gradients of the built-in skins, top row first, as 0xRRGGBB.
constexpr std::array<std::array<QRgb, SectionRows>, CoolProgressBar::BuiltInSkins> Gradients{{
    {0x195AAD, 0xDEE6F7, 0xC5D6EF, 0xADCEEF, 0x9CC5EF, 0x9CC5EF, 0x94C5EF, 0x9CCEEF, 0xB5DEF7,
     0xC5EFFF, 0xA5C5D6, 0x999999},
    {0xD6217B, 0xFFDEEF, 0xFFC5DE, 0xFFADCE, 0xFF9CC5, 0xFF8CB5, 0xFF84AD, 0xF7849C, 0xF794A5,
     0xF79CA5, 0xCE8C8C, 0x999999},
    {0xBD1919, 0xFFDEDE, 0xF7C5C5, 0xF7ADAD, 0xEF9494, 0xEF8C8C, 0xEF7B7B, 0xEF7B7B, 0xF78C8C,
     0xF79C9C, 0xCE8C8C, 0x999999},
    {0x006B4A, 0xEAEDF4, 0xBDDED6, 0xA5D6C5, 0x94CEBD, 0x8CCEBD, 0x8CD6BD, 0x94DEC5, 0xADEFDE,
     0xBDFFE6, 0x9CD6C5, 0x999999},
}};

// Colours of the form 0x00BBGGRR, blue in the high byte.
QColor fromBgr(quint32 bgr)
{
    // 0x996600 gives red 0x00, green 0x66 and blue 0x99.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QImage sectionImage(const std::array<QRgb, SectionRows> &rows)
{
    QImage image(SectionColumns, SectionRows, QImage::Format_ARGB32);
    for (int y = 0; y < SectionRows; ++y) {
        // qRgb() adds full opacity; the table's values have a zero alpha byte and would be
        // transparent if stored as they are. The columns are equal, so stretching the picture
        // sideways leaves the gradient unchanged.
        for (int x = 0; x < SectionColumns; ++x)
            image.setPixel(x, y, qRgb(qRed(rows[y]), qGreen(rows[y]), qBlue(rows[y])));
    }
    return image;
}

// A rounded end, open to the right, filled with the section's gradient; the rows below the
// section stay transparent.
QImage leftCapImage(const QImage &section)
{
    QImage cap(CapPixels, CapPixels, QImage::Format_ARGB32_Premultiplied);
    cap.fill(Qt::transparent);
    QPainter painter(&cap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(section));
    QPainterPath end;
    // The shape starts at x 5 and runs to 5 + 22 = 27, beyond the 16-pixel picture, so the
    // rounding of its right side is cut off and only the left end shows round.
    end.addRoundedRect(QRectF(CapClipped, 0, CapPixels + CapRadius, SectionRows), CapRadius,
                       CapRadius);
    painter.drawPath(end);
    return cap;
}

std::array<QPixmap, 3> builtInSkin(int skin)
{
    const QImage section = sectionImage(Gradients[skin]);
    const QImage left = leftCapImage(section);
    // The right cap is the left one mirrored horizontally, which puts its five empty columns on
    // the outer side.
    return {QPixmap::fromImage(left), QPixmap::fromImage(section),
            QPixmap::fromImage(left.mirrored(true, false))};
}

} // namespace

// ownClock is declared before progress in the class, so the clock exists when the reference to its
// run is bound.
CoolProgressBar::CoolProgressBar(QWidget *parent)
    : QWidget(parent), ownClock(std::make_unique<CoolProgressClock>()), progress(ownClock->run())
{
    init();
}

CoolProgressBar::CoolProgressBar(CoolProgressRun &run, QWidget *parent)
    : QWidget(parent), progress(run)
{
    init();
}

// Defined here because unique_ptr needs the complete CoolProgressClock to delete it, and the
// header only declares that class.
CoolProgressBar::~CoolProgressBar() = default;

void CoolProgressBar::init()
{
    borderColour = fromBgr(0x996600);
    textBackColor = fromBgr(0xEAD9CA);
    textColour = fromBgr(0x404040);
    progressBackColour = fromBgr(0xF4EDEA);
    divisionLineColour = fromBgr(0xFFFFFF);
    textFont = QFont(QStringLiteral("Tahoma"), 8);
    // Only the built-in sets are filled; the custom set stays empty until its setters are called.
    // The sets must exist before UpdateCtl() copies one.
    for (int s = 0; s < BuiltInSkins; ++s) {
        const std::array<QPixmap, 3> pictures = builtInSkin(s);
        skins[s] = {pictures[0], pictures[1], pictures[2]};
    }
    setFixedSize(sizeHint());
    connect(&progress, &CoolProgressRun::percentShown, this, &CoolProgressBar::SetProgress);
    connect(&progress, &CoolProgressRun::captionShown, this, &CoolProgressBar::showCaption);
    UpdateCtl();
}

void CoolProgressBar::setBorderColour(const QColor &colour)
{
    assign(borderColour, colour);
}

void CoolProgressBar::setTextBackColor(const QColor &colour)
{
    assign(textBackColor, colour);
}

void CoolProgressBar::setTextColour(const QColor &colour)
{
    assign(textColour, colour);
}

void CoolProgressBar::setProgressBackColour(const QColor &colour)
{
    assign(progressBackColour, colour);
}

void CoolProgressBar::setDivisionLineColour(const QColor &colour)
{
    assign(divisionLineColour, colour);
}

void CoolProgressBar::setText(const QString &text)
{
    assign(captionText, text);
}

void CoolProgressBar::setSkin(int skin)
{
    assign(this->skin, skin);
}

void CoolProgressBar::setSkinCustomLeft(const QPixmap &picture)
{
    assign(skins[CustomSkin].left, picture);
}

void CoolProgressBar::setSkinCustomSection(const QPixmap &picture)
{
    assign(skins[CustomSkin].section, picture);
}

void CoolProgressBar::setSkinCustomRight(const QPixmap &picture)
{
    assign(skins[CustomSkin].right, picture);
}

void CoolProgressBar::setTextFont(const QFont &font)
{
    assign(textFont, font);
}

// Besides applying the skin, this puts the text property back as the caption, replacing a caption
// the run has shown since.
void CoolProgressBar::UpdateCtl()
{
    if (skin >= 0 && skin <= CustomSkin)
        shown = skins[skin];
    // Colours and font are painted straight from their properties.
    showCaption(captionText);
    update();
}

void CoolProgressBar::SetProgress(int percent)
{
    if (percent == this->percent)
        return;
    this->percent = percent;
    update();
}

// 50 gives 1250 twips; negative values count as empty and values above 100 as full.
int CoolProgressBar::sectionWidth(int percent)
{
    if (percent <= 0)
        return 0;
    return percent >= FullFrom ? FullSection : percent * TwipsPerPercent;
}

QSize CoolProgressBar::sizeHint() const
{
    return {static_cast<int>(ControlRect.width()) / TwipsPerPixel,
            static_cast<int>(ControlRect.height()) / TwipsPerPixel};
}

void CoolProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
    painter.fillRect(ControlRect, divisionLineColour);
    // A pen of width 0 stays one pixel wide under the scale. The rectangle is one pixel smaller
    // each way because the outline's right and bottom lines lie past its size.
    painter.setPen(QPen(borderColour, 0));
    painter.drawRect(ControlRect.adjusted(0, 0, -TwipsPerPixel, -TwipsPerPixel));
    paintBar(painter);
    paintCaption(painter);
}

void CoolProgressBar::showCaption(const QString &caption)
{
    if (caption == shownCaption)
        return;
    shownCaption = caption;
    update();
}

template <typename T> void CoolProgressBar::assign(T &property, const T &value)
{
    property = value;
    UpdateCtl();
}

// The container clips the caps, whose outer ends reach beyond it.
void CoolProgressBar::paintBar(QPainter &painter) const
{
    painter.save();
    painter.fillRect(ContainerRect, progressBackColour);
    // The clip is set before the origin moves, while ContainerRect still matches the painter's
    // coordinates.
    painter.setClipRect(ContainerRect);
    painter.translate(ContainerRect.topLeft());
    const int width = sectionWidth(percent);
    if (width > 0) {
        const int sectionLeft = CapLeft + CapSize;
        painter.drawPixmap(QRectF(CapLeft, CapTop, CapSize, CapSize), shown.left,
                           shown.left.rect());
        painter.drawPixmap(QRectF(sectionLeft, SectionTop, width, SectionHeight), shown.section,
                           shown.section.rect());
        painter.drawPixmap(QRectF(sectionLeft + width, CapTop, CapSize, CapSize), shown.right,
                           shown.right.rect());
    }
    painter.restore();
}

// Drawn in pixels, so the font keeps its size.
void CoolProgressBar::paintCaption(QPainter &painter) const
{
    painter.save();
    painter.resetTransform();
    const QRectF line(CaptionRect.x() / TwipsPerPixel, CaptionRect.y() / TwipsPerPixel,
                      CaptionRect.width() / TwipsPerPixel, CaptionRect.height() / TwipsPerPixel);
    painter.fillRect(line, textBackColor);
    painter.setPen(textColour);
    painter.setFont(textFont);
    painter.drawText(line, Qt::AlignCenter, shownCaption);
    painter.restore();
}
