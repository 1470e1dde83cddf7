/*
 * Checks a themed push button from its pure helpers up to the finished widget. The first tests
 * feed numbers straight to the colour, layout and pixel-copy functions and compare results from
 * data tables. The later ones build a Page, configure buttons on it, show the window, send mouse,
 * key or hover events, and then compare grabbed pixels with the button's own colour table or look.
 * Colours on the button's side are numbers with red in the lowest byte, so rgb() has to convert
 * them before they meet image pixels. Buttons are added before the window is shown, because a
 * child added to a visible parent stays hidden.
 */
#include "ImagePixels.h"
#include "PaintCounter.h"
#include "controls/buttons/ChamColors.h"
#include "controls/buttons/ChamLayout.h"
#include "controls/buttons/OleColor.h"
#include "controls/buttons/TransBlt.h"
#include "controls/buttons/chameleonButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QtTest>

namespace {

// 192 is 0xC0, which is why the scheme tests expect 0xC0C0C0 wherever the face comes from the
// palette.
const QColor Face(192, 192, 192);

// Pins the palette so that expected colours don't depend on the desktop theme. The bevel roles get
// different values from the face, so a pixel test can tell an edge from the surface.
QPalette fixedPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Button, Face);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(223, 223, 223));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    palette.setColor(QPalette::WindowText, QColor(200, 100, 50));
    return palette;
}

// A window of the fixed palette whose first child takes the focus when it shows.
struct Page
{
    // Owns the sink and the buttons made by add() as child widgets, so they are destroyed with the
    // Page and tests never delete them.
    QWidget window;
    Page()
    {
        auto *sink = new QWidget(&window);
        sink->setFocusPolicy(Qt::StrongFocus);
        window.setPalette(fixedPalette());
        window.resize(400, 200);
    }
    // The palette was set on the window in the constructor, so a button created here inherits it.
    // Call this before show(), which makes the children visible together with the window.
    chameleonButton *add(int w = 60, int h = 24, int x = 10)
    {
        auto *button = new chameleonButton(&window);
        button->setGeometry(x, 10, w, h);
        return button;
    }
    void show()
    {
        window.show();
        // QVERIFY returns from the function it stands in, so a window that isn't exposed marks the
        // test as failed but returns from show() alone, and the caller carries on.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// grab() renders the widget at once, so the image shows the current state without waiting for a
// paint event. The conversion gives pixel() plain 32-bit values to compare.
QImage picture(chameleonButton &button)
{
    return button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Turns a colour number with blue in the high byte into Qt's order: 0x0000C0 becomes red 192, not
// blue.
QRgb rgb(quint32 bgr)
{
    return OleColor::toQColor(bgr).rgb();
}

// Sends the event directly instead of moving the mouse, so hover tests don't depend on where the
// real cursor is, and the button has handled it when this returns.
void enter(QWidget &widget)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&widget, &event);
}

void leave(QWidget &widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row.
class TstChameleonButton : public QObject
{
    Q_OBJECT

private slots:
    void colourShifts_data()
    {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<int>("amount");
        QTest::addColumn<bool>("tinted");
        QTest::addColumn<bool>("soft");
        QTest::addColumn<quint32>("expected");
        // The first three rows pin the clamping: 255 + 47 stays 255, while 0 - 64 and 128 - 192
        // stop at 0 instead of wrapping into the neighbouring channel.
        QTest::newRow("white +47") << 0xFFFFFFu << 47 << false << false << 0xFFFFFFu;
        QTest::newRow("black -64") << 0u << -64 << false << false << 0u;
        QTest::newRow("grey -192") << 0x808080u << -192 << false << false << 0u;
        // A tinted shift moves blue, the high byte, less than the others: +48 takes green and red
        // from 0x80 to 0xB0, but blue only to 0xA0, a rise of 32.
        QTest::newRow("tinted grey +48") << 0x808080u << 48 << true << false << 0xA0B0B0u;
        // Soft halves the amount and drops the remainder: 31 becomes 15, so 0x80 goes to 0x8F, and
        // 1 becomes 0, which leaves the colour alone.
        QTest::newRow("soft halves") << 0x808080u << 31 << false << true << 0x8F8F8Fu;
        QTest::newRow("soft 1 is 0") << 0x808080u << 1 << false << true << 0x808080u;
    }

    void colourShifts()
    {
        QFETCH(quint32, colour);
        QFETCH(int, amount);
        QFETCH(bool, tinted);
        QFETCH(bool, soft);
        QTEST(ChamColors::ShiftColor(colour, amount, tinted, soft), "expected");
    }

    void blend()
    {
        // Blending moves a channel towards white. From 0 an amount of 176 gives 176, or 0xB0, and
        // a channel already at 255 has nowhere to go.
        QCOMPARE(ChamColors::BlendColor(0, 176), 0xB0B0B0u);
        QCOMPARE(ChamColors::BlendColor(0xFFFFFF, 37), 0xFFFFFFu);
    }

    void schemes()
    {
        // One source is reused and changed between the scheme checks, so a field set for one
        // scheme carries over to the next unless it is reset, as softBevel is before scheme 3.
        ChamColors::Source source;
        source.backColor = 0x808080;
        source.foreColor = 0x0000FF;
        source.foreOver = 0x00FF00;
        source.maskColor = OleColor::ButtonFace;
        source.containerBack = 0x102030;
        source.containerText = 0x405060;
        const QPalette palette = fixedPalette();
        source.scheme = 1;
        ChamColors::Table t = ChamColors::SetColors(source, palette);
        QCOMPARE(t.cFace, 0xC0C0C0u);
        // The palette's highlight, blue 128, is 0x800000 in this byte order. The mask was given as
        // the system button-face colour and comes out as the palette's 0xC0C0C0.
        QCOMPARE(t.cSelectLight, ChamColors::BlendColor(0x800000, 176));
        QCOMPARE(t.cMask, 0xC0C0C0u);
        source.scheme = 2;
        source.softBevel = true;
        t = ChamColors::SetColors(source, palette);
        // Scheme 2 derives the bevel from backColor 0x808080. With the soft bevel the light edge
        // is 15 above it, the shadow 32 below and the dark shadow 96 below.
        QCOMPARE(t.cLight, 0x8F8F8Fu);
        QCOMPARE(t.cShadow, 0x606060u);
        QCOMPARE(t.cDarkShadow, 0x202020u);
        QCOMPARE(t.cText, 0x0000FFu);
        QCOMPARE(t.cTextOver, 0x00FF00u);
        source.softBevel = false;
        source.scheme = 3;
        t = ChamColors::SetColors(source, palette);
        QCOMPARE(t.cFace, 0xC0C0C0u);
        QCOMPARE(t.cSelectLight, 0xD1ADADu);
        source.scheme = 4;
        source.buttonType = 3;
        t = ChamColors::SetColors(source, palette);
        // Scheme 4 takes face and text from the container's two colours and ignores backColor and
        // foreColor, which still hold the values set at the top.
        QCOMPARE(t.cFace, 0x102030u);
        QCOMPARE(t.cText, 0x405060u);
        QCOMPARE(t.cGradientBase, ChamColors::ShiftColor(0x102030, 48, true, false));
    }

    void accessKeys_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QChar>("key");
        // The key comes back in lower case. A doubled && stands for a literal ampersand and is
        // skipped, and an & with nothing after it marks no key, so those rows expect a null QChar.
        QTest::newRow("first &") << QStringLiteral("&File") << QChar(u'f');
        QTest::newRow("one escaped pair only") << QStringLiteral("Tom && Jerry") << QChar();
        QTest::newRow("after one pair") << QStringLiteral("a&&b&c") << QChar(u'c');
        QTest::newRow("trailing &") << QStringLiteral("Dial&") << QChar();
        QTest::newRow("one character") << QStringLiteral("&") << QChar();
        QTest::newRow("two pairs") << QStringLiteral("a&&b&&c") << QChar();
    }

    void accessKeys()
    {
        QFETCH(QString, caption);
        QTEST(ChamLayout::SetAccessKeys(caption), "key");
    }

    void transBlt_data()
    {
        QTest::addColumn<QRgb>("pixel");
        // Mask and brush are signed 64-bit so that -1 can mean none without clashing with a 32-bit
        // colour.
        QTest::addColumn<qint64>("mask");
        QTest::addColumn<qint64>("brush");
        QTest::addColumn<bool>("darkOnly");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<bool>("blend");
        QTest::addColumn<QRgb>("expected");
        const QRgb bg = qRgb(30, 60, 90);
        QTest::newRow("greyscale white is 254") << qRgb(255, 255, 255) << qint64(-1) << qint64(-1)
                                                << false << true << false << qRgb(254, 254, 254);
        // The blend takes one part background to two parts source: red (30 + 2*90) / 3 = 70, green
        // (60 + 0) / 3 = 20, blue (90 + 2*255) / 3 = 200.
        QTest::newRow("blend") << qRgb(90, 0, 255) << qint64(-1) << qint64(-1) << false << false
                               << true << qRgb(70, 20, 200);
        // Dark-only looks at the sum of the three channels. 3 * 128 = 384 is still dark and gets
        // the brush colour, while 129 + 128 + 128 = 385 leaves the background as it was.
        QTest::newRow("dark-only 384 paints")
            << qRgb(128, 128, 128) << qint64(-1) << qint64(0x0000FF) << true << false << false
            << qRgb(255, 0, 0);
        QTest::newRow("dark-only 385 keeps") << qRgb(129, 128, 128) << qint64(-1)
                                             << qint64(0x0000FF) << true << false << false << bg;
        // A source pixel equal to the mask colour lets the background through. The next row uses
        // the same pixel with no mask and expects it to be painted.
        QTest::newRow("mask colour stays transparent")
            << qRgb(192, 192, 192) << qint64(0xC0C0C0) << qint64(-1) << false << false << false
            << bg;
        QTest::newRow("mask off paints") << qRgb(192, 192, 192) << qint64(-1) << qint64(-1) << false
                                         << false << false << qRgb(192, 192, 192);
    }

    void transBlt()
    {
        QFETCH(QRgb, pixel);
        QFETCH(qint64, mask);
        QFETCH(qint64, brush);
        QFETCH(bool, darkOnly);
        QFETCH(bool, grey);
        QFETCH(bool, blend);
        QImage source = solid(13, 4, qRgb(1, 2, 3));
        // The tested pixel is the last one of the last row, so a loop that ends a row or column
        // early, or mixes up width and height, would miss it.
        source.setPixel(12, 3, pixel);
        const QImage out = TransBlt::compose(solid(13, 4, qRgb(30, 60, 90)), source,
                                             {mask, brush, darkOnly, grey, blend});
        QTEST(out.pixel(12, 3), "expected");
        QCOMPARE(out.size(), QSize(13, 4));
    }

    void outlines()
    {
        const QRegion type1 = ChamLayout::MakeRegion(1, 20, 10);
        // Points are zero-based, so (19, 9) is the bottom right pixel of a 20 x 10 button. Type 1
        // loses just the corner pixel there, while type 3 also loses its neighbour along the edge.
        QVERIFY(!type1.contains(QPoint(0, 0)) && !type1.contains(QPoint(19, 9)));
        QVERIFY(type1.contains(QPoint(1, 0)));
        const QRegion type3 = ChamLayout::MakeRegion(3, 20, 10);
        QVERIFY(!type3.contains(QPoint(1, 0)) && !type3.contains(QPoint(19, 8)));
        QVERIFY(type3.contains(QPoint(1, 1)));
        const QRegion type5 = ChamLayout::MakeRegion(5, 20, 10);
        // Type 5 isn't symmetrical: the top right corner is cut and the top left one is kept.
        QVERIFY(!type5.contains(QPoint(19, 0)) && type5.contains(QPoint(0, 0)));
        const QRegion oval = ChamLayout::MakeRegion(13, 40, 20);
        QVERIFY(oval.contains(QPoint(20, 10)) && !oval.contains(QPoint(1, 1)));
        QCOMPARE(ChamLayout::MakeRegion(2, 20, 10), QRegion(0, 0, 20, 10));
        // Type 14 starts 6 pixels in but ends 4 pixels short of the right and bottom edges (6 + 30
        // = 36 of 40). Type 2 keeps 4 pixels on all four sides.
        QCOMPARE(ChamLayout::focusRect(14, 40, 20), QRect(6, 6, 30, 10));
        QCOMPARE(ChamLayout::focusRect(2, 40, 20), QRect(4, 4, 32, 12));
    }

    void pictureAboveTheCaption()
    {
        ChamLayout::Input in{80, 60, QStringLiteral("Dial"), QFont(), 2, 16, 16, true};
        const ChamLayout::Text t = ChamLayout::CalcTextRects(in);
        // The 16-pixel picture ends 2 pixels above the text, and it is centred across the width:
        // (80 - 16) / 2 = 32. The pressed text is the same rectangle moved one pixel right and
        // down.
        QCOMPARE(t.picY + 16, t.textRect.top() - 2);
        QCOMPARE(t.picX, 32);
        QCOMPARE(t.textRectDown, t.textRect.translated(1, 1));
    }

    void typeTwoBevel_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("off");
        QTest::newRow("up") << false << false;
        QTest::newRow("down") << true << false;
        QTest::newRow("disabled") << false << true;
    }

    void typeTwoBevel()
    {
        QFETCH(bool, down);
        QFETCH(bool, off);
        Page page;
        chameleonButton *b = page.add(60, 24);
        // The press can bring the focus with it, and a focused type 2 button has a different outer
        // edge, so the focus display is turned off to leave the plain bevel.
        b->setShowFocusRect(false);
        page.show();
        if (off)
            b->setEnabledFlag(false);
        if (down)
            QTest::mousePress(b, Qt::LeftButton, {}, QPoint(30, 12));
        const QImage image = picture(*b);
        const ChamColors::Table &c = b->colours();
        // Pressing swaps the light and dark sides: the outer pair trades highlight for dark
        // shadow, the inner pair light for shadow. A disabled button keeps the raised bevel.
        const QRgb h = rgb(down ? c.cDarkShadow : c.cHighlight);
        const QRgb d = rgb(down ? c.cHighlight : c.cDarkShadow);
        const QRgb l = rgb(down ? c.cShadow : c.cLight);
        const QRgb s = rgb(down ? c.cLight : c.cShadow);
        for (const QPoint p : {QPoint(0, 0), QPoint(30, 0), QPoint(0, 12)})
            QCOMPARE(image.pixel(p), h);
        // The top right and bottom left corner pixels belong to the dark side, so the right and
        // bottom edges have to be drawn over the ends of the light ones. The inner ring follows
        // the same rule.
        for (const QPoint p : {QPoint(59, 0), QPoint(59, 12), QPoint(30, 23), QPoint(0, 23)})
            QCOMPARE(image.pixel(p), d);
        for (const QPoint p : {QPoint(1, 1), QPoint(30, 1), QPoint(1, 12)})
            QCOMPARE(image.pixel(p), l);
        for (const QPoint p : {QPoint(58, 1), QPoint(58, 12), QPoint(30, 22), QPoint(1, 22)})
            QCOMPARE(image.pixel(p), s);
        if (down)
            QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(30, 12));
    }

    void typeTwoShowsItsFocusOnlyAsTheDefault()
    {
        Page page;
        chameleonButton *b = page.add(60, 24);
        page.show();
        // The sink took the focus when the window was shown, so the button has to ask for it.
        // Activation may lag behind, hence the retrying check.
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        const QImage focused = picture(*b);
        QCOMPARE(focused.pixel(0, 0), rgb(b->colours().cDarkShadow));
        // (4, 4) is the top left pixel of the type 2 focus rectangle, so something other than the
        // face colour must be there.
        QVERIFY(focused.pixel(4, 4) != rgb(b->colours().cFace));
        b->setShowFocusRect(false);
        QCOMPARE(picture(*b).pixel(0, 0), rgb(b->colours().cHighlight));
    }

    void typeThreeGradientDarkensOneStepPerRow()
    {
        Page page;
        chameleonButton *b = page.add(60, 25);
        b->setButtonType(3);
        page.show();
        const QImage image = picture(*b);
        const quint32 base = b->colours().cGradientBase;
        // Row y is the gradient base shifted by -y with the tinted rule, so row 4 is 4 darker than
        // the base and row 19 is 19 darker. The rows nearest the top and bottom edges are left
        // out.
        for (int y = 4; y < 20; ++y)
            QCOMPARE(image.pixel(30, y), rgb(ChamColors::ShiftColor(base, -y, true, false)));
    }

    void typeThirteenIsAnOval()
    {
        Page page;
        chameleonButton *b = page.add(60, 30);
        b->setButtonType(13);
        page.show();
        QVERIFY(!b->mask().contains(QPoint(0, 0)));
        QVERIFY(b->mask().contains(QPoint(30, 15)));
        // The image is filled with magenta first, so a corner that is still magenta after
        // rendering proves that nothing was painted outside the oval.
        QImage image(60, 30, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        b->render(&image);
        QCOMPARE(image.pixel(0, 0), QColor(Qt::magenta).rgb());
        QCOMPARE(image.pixel(30, 15), rgb(b->colours().cFace));
        QSignalSpy click(b, &chameleonButton::Click);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, 15));
        QCOMPARE(click.count(), 1);
    }

    void captionEffects_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<int>("belowRight");
        QTest::addColumn<int>("aboveLeft");
        // The numbers are shifts of the face colour for the copies of the caption drawn one pixel
        // below right and one pixel above left. 0 means that there is no light copy, as with the
        // drop shadow.
        QTest::newRow("embossed") << 1 << -40 << 40;
        QTest::newRow("engraved") << 2 << 40 << -40;
        QTest::newRow("drop shadow") << 3 << -40 << 0;
    }

    void captionEffects()
    {
        QFETCH(int, effect);
        QFETCH(int, belowRight);
        QFETCH(int, aboveLeft);
        Page page;
        chameleonButton *b = page.add(80, 30);
        b->setCaption(QStringLiteral("I"));
        b->setSpecialEffect(effect);
        page.show();
        const QImage image = picture(*b);
        const QRect text = b->look().text.textRect;
        const quint32 face = b->colours().cFace;
        const auto found = [&](QRect area, quint32 colour) {
            return anyPixel(image, area, rgb(colour));
        };
        QVERIFY(
            found(text.translated(1, 1), ChamColors::ShiftColor(face, belowRight, false, false)));
        // Without a light copy, the colour that the other effects put above left must not occur
        // anywhere in the picture, the bevel included.
        if (aboveLeft != 0)
            QVERIFY(found(text.translated(-1, -1),
                          ChamColors::ShiftColor(face, aboveLeft, false, false)));
        else
            QVERIFY(!found(image.rect(), ChamColors::ShiftColor(face, 40, false, false)));
    }

    void redrawOnlyWhenChangedOrForced()
    {
        Page page;
        chameleonButton *b = page.add();
        page.show();
        // Lets the paints caused by showing the window finish before the counter starts, otherwise
        // they would be counted as redraws.
        QTest::qWait(20);
        PaintCounter counter(*b);
        b->Redraw(0, false);
        QTest::qWait(20);
        QCOMPARE(counter.paints, 0);
        b->Redraw(0, true);
        QTRY_COMPARE(counter.paints, 1);
        // Setters called between DisableRefresh() and Refresh() paint nothing by themselves. The
        // three changes here end in a single paint.
        b->DisableRefresh();
        b->setCaption(QStringLiteral("5"));
        b->setBackColor(0xFF);
        b->setColorScheme(2);
        QTest::qWait(20);
        QCOMPARE(counter.paints, 1);
        b->Refresh();
        QTRY_COMPARE(counter.paints, 2);
        // QTRY_COMPARE returns as soon as the count is right, so this wait gives a surplus second
        // paint the time to show up.
        QTest::qWait(20);
        QCOMPARE(counter.paints, 2);
    }

    void schemeTwoHoverUsesBackOverForThatDrawingOnly()
    {
        Page page;
        chameleonButton *b = page.add();
        b->setColorScheme(2);
        b->setBackColor(0x808080);
        b->setBackOver(0x00C000);
        page.show();
        enter(*b);
        QCOMPARE(picture(*b).pixel(30, 12), rgb(0x00C000));
        // The hover face is used for the drawing alone; the stored table keeps BackColor, so
        // leaving the button brings the old face back without a new colour set.
        QCOMPARE(b->colours().cFace, 0x808080u);
        leave(*b);
        QCOMPARE(picture(*b).pixel(30, 12), rgb(0x808080));
    }

    // Scheme 2 writes the caption in ForeColor at rest and in ForeOver under the mouse, and
    // never the one in the other's place.
    void schemeTwoCaptionTakesForeOverUnderTheMouse()
    {
        Page page;
        chameleonButton *b = page.add(80, 30);
        b->setColorScheme(2);
        b->setBackColor(0x808080);
        // The hover face equals the resting face here, so the caption colour is what changes
        // between the two pictures.
        b->setBackOver(0x808080);
        b->setForeColor(0x0000C0);
        b->setForeOver(0xC00000);
        // Bold strokes are wide enough to hold pixels of the pure caption colour, where the
        // antialiased edges of thin ones are mixtures.
        b->setFontBold(true);
        b->setCaption(QStringLiteral("HI"));
        page.show();
        const QRect text = b->look().text.textRect;
        const auto shows = [](const QImage &image, const QRect &area, quint32 colour) {
            return anyPixel(image, area, rgb(colour));
        };
        const QImage rest = picture(*b);
        QVERIFY(shows(rest, text, 0x0000C0));
        QVERIFY(!shows(rest, rest.rect(), 0xC00000));
        enter(*b);
        const QImage over = picture(*b);
        QVERIFY(shows(over, text, 0xC00000));
        QVERIFY(!shows(over, over.rect(), 0x0000C0));
        leave(*b);
        QVERIFY(shows(picture(*b), text, 0x0000C0));
    }

    void mouseAndKeys()
    {
        Page page;
        chameleonButton *b = page.add();
        chameleonButton *next = page.add(60, 24, 100);
        page.show();
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        QSignalSpy click(b, &chameleonButton::Click);
        QSignalSpy down(b, &chameleonButton::MouseDown);
        QSignalSpy up(b, &chameleonButton::MouseUp);
        QTest::keyPress(b, Qt::Key_Space);
        QCOMPARE(b->look().state, 2);
        QTest::keyRelease(b, Qt::Key_Space);
        QCOMPARE(click.count(), 1);
        // Neither a Space release whose press was not the last key pressed nor Return produces a
        // click, so the count stays at 1.
        QTest::keyPress(b, Qt::Key_A);
        QTest::keyRelease(b, Qt::Key_Space);
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(click.count(), 1);

        // The right button reports MouseDown and MouseUp but is no click, and it leaves the button
        // raised.
        QTest::mouseClick(b, Qt::RightButton, {}, QPoint(4, 4));
        QCOMPARE(b->look().state, 0);
        QCOMPARE(down.count(), 1);
        QCOMPARE(up.count(), 1);
        QCOMPARE(click.count(), 1);

        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, 9));
        // The second press of a double click is reported as a left MouseDown whose third argument
        // is 0, though the mouse is at x = 7. The button goes down again, but the release adds no
        // click: Space and the single click make the 2.
        QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(7, 9));
        QCOMPARE(down.last().value(2).toFloat(), 0.0f);
        QCOMPARE(down.last().value(0).toInt(), 1);
        QCOMPARE(b->look().state, 2);
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(7, 9));
        QCOMPARE(click.count(), 2);

        b->setFocus();
        // Arrow keys move the focus between the buttons: Right goes on to the next one and Up
        // comes back.
        QTest::keyClick(b, Qt::Key_Right);
        QVERIFY(next->hasFocus());
        QTest::keyClick(next, Qt::Key_Up);
        QVERIFY(b->hasFocus());
    }

    void checkBoxBehaviourStaysDown()
    {
        Page page;
        chameleonButton *b = page.add();
        b->setCheckBoxBehaviour(true);
        page.show();
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(b->Value());
        QCOMPARE(b->look().state, 2);
        // Disabling must not lose the checked value: after enabling again, one click turns Value
        // off, which proves that it was still on.
        b->setEnabledFlag(false);
        QVERIFY(!b->look().enabled);
        b->setEnabledFlag(true);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(!b->Value());
        QCOMPARE(b->look().state, 0);
    }

    void savedStateRoundTrip()
    {
        chameleonButton b;
        b.setButtonType(9);
        b.setCaption(QStringLiteral("&Dial"));
        b.setColorScheme(2);
        b.setBackColor(0x123456);
        b.setSpecialEffect(3);
        b.setCheckBoxBehaviour(true);
        b.setValue(true);
        const QVariantMap saved = b.save();
        QCOMPARE(saved.keys().size(), chameleonButton::savedKeys().size());
        chameleonButton c;
        c.load(saved);
        QVariantMap expected = saved;
        // The copy matches the saved map except for MPTR, which is 1 after loading, in line with
        // the arrow cursor checked below.
        expected.insert(QStringLiteral("MPTR"), 1);
        QCOMPARE(c.save(), expected);
        QCOMPARE(c.accessKey(), QChar(u'd'));
        QCOMPARE(c.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(c.MousePointer(), 1);
        QCOMPARE(c.Version(), QStringLiteral("2.0.6 B"));

        chameleonButton d;
        d.setPalette(fixedPalette());
        // An incomplete and partly unreadable map must still load: a type that isn't a number ends
        // as 2, BackOver follows the given BCOL, and the focus rectangle is on. With HAND set the
        // cursor is the pointing hand, although MPTR is given too.
        d.load({{QStringLiteral("btype"), QStringLiteral("two")},
                {QStringLiteral("BCOL"), 0x0000FF},
                {QStringLiteral("MPTR"), 11},
                {QStringLiteral("HAND"), true}});
        QCOMPARE(d.ButtonType(), 2);
        QCOMPARE(d.BackOver(), 0x0000FFu);
        QCOMPARE(d.ForeColor(), 0u);
        QCOMPARE(d.MaskColor(), 0xC0C0C0u);
        QCOMPARE(d.cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(d.ShowFocusRect());
    }

    // What the dialer relies on: MouseDown before the key's own redraw, Click on a left release,
    // and its sixteen keys locked and unlocked together from inside MouseDown.
    void dialerKeysLockAndUnlockTogether()
    {
        Page page;
        QList<chameleonButton *> keys;
        for (int k = 0; k < 16; ++k) {
            // Sixteen keys at a 22-pixel pitch end at 10 + 22 * 15 + 20 = 360, inside the
            // 400-pixel window.
            chameleonButton *key = page.add(20, 20, 10 + 22 * k);
            key->setCaption(QString::number(k));
            keys.append(key);
        }
        page.show();
        QList<int> pressed;
        const auto lock = [&keys](bool locked) {
            // Goes through the property by name. Names are case-sensitive, and setProperty() with
            // an undeclared name would merely attach a dynamic property and lock nothing.
            for (chameleonButton *key : keys)
                key->setProperty("Enabled", !locked);
        };
        // k is captured by value because it has to outlive its loop pass. A press is logged as key
        // * 10 + button, so the right button on key 5 gives 52 and the left one on key 7 gives 71.
        // The handler locks the very key whose press is still being processed.
        for (int k = 0; k < 16; ++k)
            connect(keys[k], &chameleonButton::MouseDown, keys[k], [&, k](int button) {
                pressed.append(k * 10 + button);
                lock(true);
            });
        QTest::mousePress(keys[5], Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseRelease(keys[5], Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(pressed, QList<int>{52});
        for (chameleonButton *key : keys) {
            QVERIFY(!key->isEnabled());
            QCOMPARE(key->focusPolicy() != Qt::NoFocus && key->isEnabled(), false);
        }
        // A disabled widget ignores mouse presses, so the log doesn't grow.
        QTest::mouseClick(keys[3], Qt::LeftButton);
        QCOMPARE(pressed.size(), 1);
        lock(false);
        QTest::mousePress(keys[7], Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(pressed.last(), 71);
        // Key 7 was locked in mid-press and never got a release. It must still come back raised,
        // or it would look stuck after unlocking.
        lock(false);
        for (chameleonButton *key : keys) {
            QVERIFY(key->isEnabled());
            QCOMPARE(key->look().state, 0);
        }
        QSignalSpy click(keys[2], &chameleonButton::Click);
        keys[2]->setFocus();
        QTest::keyClick(keys[2], Qt::Key_Space);
        QCOMPARE(click.count(), 1);
    }

    void tinyAndHugeButtons_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0 x 0") << QSize(0, 0) << QStringLiteral("1");
        QTest::newRow("1 x 1") << QSize(1, 1) << QStringLiteral("&");
        QTest::newRow("long caption") << QSize(40, 3) << QString(10000, u'x');
    }

    void tinyAndHugeButtons()
    {
        QFETCH(QSize, size);
        QFETCH(QString, caption);
        Page page;
        chameleonButton *b = page.add(size.width(), size.height());
        b->setCaption(caption);
        // The picture is far larger than the button, and its pixels are left unset because their
        // content doesn't matter.
        b->setPictureNormal(QImage(4000, 4000, QImage::Format_RGB32));
        page.show();
        // Nothing is compared here: the test passes if types 0 to 15 can be laid out and drawn at
        // these sizes without crashing.
        for (int type = 0; type <= 15; ++type) {
            b->setButtonType(type);
            b->grab();
        }
    }
};

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TstChameleonButton)
#include "tst_chameleonbutton.moc"
