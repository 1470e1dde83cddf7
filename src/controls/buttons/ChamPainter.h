#pragma once

#include "controls/buttons/ChamLook.h"

#include <QImage>
#include <QPainter>

// Draws the push button for one look: the face, the drawing of its ButtonType for the up, down
// or disabled state, the caption with its effect copies and the pictures. Colours are
// 0x00BBGGRR values. A transparent button (type 11) leaves its face transparent.
class ChamPainter
{
public:
    static QImage render(const ChamLook &look);

private:
    ChamPainter(const ChamLook &look, QImage &image);

    void drawType();
    void up();
    void upBevelled();
    void upFlat();
    void down();
    void downBevelled();
    void downFlat();
    void disabled();
    void upType3();
    void hoverLines3();
    void focusLines3();
    void plainLines3();
    void downType3();
    void raisedEdge4();
    void downType4();
    void downType5();
    void upType14();
    void edge14();
    void gradient(float steps, bool tinted, quint32 base, bool upsideDown);

    void DrawCaption(int mode);
    void captionEffect(const QRect &rect);
    void DrawPictures(int mode);
    void pictureEffect(int offset, const ButtonPicture &picture);
    void blit(const ButtonPicture &picture, QPoint at, qint64 brush, bool darkOnly, bool grey,
              bool blend);

    void fill(int x, int y, int w, int h, quint32 colour);
    void frame(int x, int y, int w, int h, quint32 colour);
    void line(int x1, int y1, int x2, int y2, quint32 colour);
    void pixel(int x, int y, quint32 colour);
    void corners(quint32 colour);
    void DrawFrame(quint32 c1, quint32 c2, quint32 c3, quint32 c4, int offset, bool flat = false);
    void ellipse(quint32 outline, quint32 inside);
    void focus();
    void textframe();
    void text(const QRect &rect, quint32 colour);
    quint32 S(quint32 colour, int amount) const;
    quint32 T(quint32 colour, int amount) const;

    const ChamLook &m;
    ChamColors::Table m_c;
    QImage &m_image;
    QPainter m_painter;
    int m_w;
    int m_h;
    int m_lastCaptionMode = 0;
    ChamLayout::Text m_text;
};
