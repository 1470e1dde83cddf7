/*
 * Checks the calculations behind a button control: colour shifts and gradients, the placement of
 * picture and caption, and the outline regions of several shapes. The cases show no widget; they
 * call the functions with plain values and compare the numbers. The layout cases pass in their own
 * text measurement, so their results do not depend on installed fonts. Colours are written with
 * red in the low byte, so 0x0A0A64 has red 100, green 10 and blue 10.
 */
#include "controls/buttons/HButtonColor.h"
#include "controls/buttons/HButtonLayout.h"
#include "controls/buttons/HButtonShape.h"
#include "controls/buttons/OleColor.h"

#include <QGuiApplication>
#include <QImage>
#include <QtTest>

namespace {

// Text metrics without fonts: every character is 6 pixels wide, each line 10 high.
QSize fixedMetrics(QSize, const QString &text)
{
    int widest = 0;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines)
        widest = std::max(widest, int(line.size()) * 6);
    // "Mon\nday" measures 18 by 20: three characters of 6 across and two lines of 10 down.
    return QSize(widest, int(lines.size()) * 10);
}

// The body spans the full width, as for a button without slanted sides; fields not set here keep
// their defaults, and a case adds the picture fields it needs.
HButtonLayout::Input button(int w, int h, const QString &caption)
{
    HButtonLayout::Input in;
    in.w = w;
    in.h = h;
    in.bodyRight = w;
    in.caption = caption;
    return in;
}

// An 8 by 4 magenta picture with a green bar at x 2 to 5 on row 1. The pixel at (3, 2) is almost
// magenta, off by 2 or 3 in each channel, to test that near matches of the key colour are cut too.
QImage magentaKeyed()
{
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    for (int x = 2; x < 6; ++x)
        picture.setPixel(x, 1, qRgb(10, 200, 10));
    picture.setPixel(3, 2, qRgb(253, 2, 252));
    return picture;
}

} // namespace

class TstHButtonParts : public QObject
{
    Q_OBJECT

private slots:
    void shiftColor_data()
    {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<int>("amount");
        QTest::addColumn<bool>("proportional");
        QTest::addColumn<bool>("avoid");
        QTest::addColumn<bool>("invert");
        QTest::addColumn<quint32>("expected");
        QTest::addColumn<int>("amountAfter");
        // Red and green rise by the full 16, from 0x80 to 0x90, while blue rises by just 10, to
        // 0x8A.
        QTest::newRow("grey +16 proportional blue")
            << 0x808080u << 16 << true << false << false << 0x8A9090u << 16;
        // A shift of 0 would leave black as it is, so the amount becomes 64, which is 0x40 in each
        // channel.
        QTest::newRow("black by 0 avoiding extremes")
            << 0u << 0 << false << true << false << 0x404040u << 64;
        // The shift comes first, 255 - 32 = 223, and the inversion second, 255 - 223 = 32 or 0x20.
        QTest::newRow("white -32 inverted")
            << 0xFFFFFFu << -32 << false << false << true << 0x202020u << -32;
        // 255 + 10 would stay at white, so the sign turns and 255 - 10 gives 245, or 0xF5. The
        // caller sees the new amount, -10.
        QTest::newRow("white +10 avoiding extremes turns back")
            << 0xFFFFFFu << 10 << false << true << false << 0xF5F5F5u << -10;
        // With 300 either direction ends at an extreme, so turning back cannot help. The repeats
        // have to stop, and two turns leave the amount at +300 again.
        QTest::newRow("black +300 avoiding extremes stops after two repeats")
            << 0u << 300 << false << true << false << 0xFFFFFFu << 300;
        // Green would reach 240 + 32 = 272 and stops at 255, while red and blue go from 0x10 to
        // 0x30 without any carry between channels.
        QTest::newRow("clamped per channel")
            << 0x10F010u << 32 << false << false << false << 0x30FF30u << 32;
    }

    void shiftColor()
    {
        QFETCH(quint32, colour);
        QFETCH(int, amount);
        QFETCH(bool, proportional);
        QFETCH(bool, avoid);
        QFETCH(bool, invert);
        QFETCH(quint32, expected);
        QFETCH(int, amountAfter);
        // The amount goes in as a variable because ShiftColor may change it; the next check reads
        // it back.
        QCOMPARE(HButtonColor::ShiftColor(colour, amount, {proportional, avoid, invert}), expected);
        QCOMPARE(amount, amountAfter);
    }

    // The base colours are the same in each row: 0xC0C0C0 for the face and 0x102080 for hover.
    // Style 0 keeps them and lightens just the checked face. Style 7 adds 31 to each channel of
    // both, giving 0xDFDFDF and 0x2F3F9F, and style 3 darkens the edge by 52, from 192 to 140 or
    // 0x8C.
    void colourCacheByStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<quint32>("face");
        QTest::addColumn<quint32>("edge");
        QTest::addColumn<quint32>("hover");
        QTest::addColumn<quint32>("checked");
        QTest::newRow("2") << 2 << 0xF0F0F0u << 0xC8D0D0u << 0x1450B0u << 0xD5DFDFu;
        QTest::newRow("3") << 3 << 0xC0C0C0u << 0x8C8C8Cu << 0x102080u << 0xABABABu;
        QTest::newRow("7") << 7 << 0xDFDFDFu << 0x707070u << 0x2F3F9Fu << 0x8A9090u;
        QTest::newRow("0") << 0 << 0xC0C0C0u << 0xC0C0C0u << 0x102080u << 0xDFDFDFu;
    }

    void colourCacheByStyle()
    {
        QFETCH(int, style);
        const HButtonColor::Cache cache = HButtonColor::colourCache(style, 0xC0C0C0, 0x102080);
        QTEST(cache.face, "face");
        QTEST(cache.edge, "edge");
        QTEST(cache.hoverFace, "hover");
        QTEST(cache.checkedFace, "checked");
    }

    void gradientColors()
    {
        // Both ends are included, so five colours make four intervals: red moves by 100 / 4 = 25,
        // and green and blue by 2.5, cut to 2.
        const QList<quint32> steps = HButtonColor::GradientColors(5, 0x000000, 0x0A0A64);
        QCOMPARE(steps.size(), 5);
        QCOMPARE(steps.first(), 0u);
        QCOMPARE(steps[1], OleColor::rgb(25, 2, 2));
        QCOMPARE(steps.last(), 0x0A0A64u);
        // A single step is the start colour, and zero steps give an empty list rather than a
        // division by zero.
        QCOMPARE(HButtonColor::GradientColors(1, 0x123456, 0xFFFFFF), QList<quint32>{0x123456});
        QVERIFY(HButtonColor::GradientColors(0, 0, 0).isEmpty());
    }

    void systemColoursComeFromThePalette()
    {
        QPalette palette;
        palette.setColor(QPalette::Button, QColor(1, 2, 3));
        palette.setColor(QPalette::ButtonText, QColor(4, 5, 6));
        // A set high bit marks a system colour whose index is in the low bits, so it is looked up
        // in the palette. Plain colours pass through unchanged, and an index with no match gives
        // 0.
        QCOMPARE(OleColor::translate(0x8000000F, palette), OleColor::rgb(1, 2, 3));
        QCOMPARE(OleColor::translate(0x80000012, palette), OleColor::rgb(4, 5, 6));
        QCOMPARE(OleColor::translate(0x00123456, palette), 0x123456u);
        QCOMPARE(OleColor::translate(0x800000FF, palette), 0u);
    }

    void layoutCentresPictureAndTextAsOneGroup()
    {
        HButtonLayout::Input in = button(100, 30, QStringLiteral("Monday"));
        in.picture = QSize(16, 16);
        in.pictureSize = 16;
        in.pictureAlign = 1;
        const auto thirty = [](QSize, const QString &) { return QSize(30, 10); };
        // Picture 16, gap 4 and text 30 make a group 50 wide, which starts at (100 - 50) / 2 = 25
        // and puts the caption at 25 + 16 + 4 = 45. Each part is centred by its own height: (30 -
        // 10) / 2 = 10 and (30 - 16) / 2 = 7.
        const HButtonLayout::Result out = HButtonLayout::CalcLayout(in, thirty);
        QCOMPARE(out.caption.left, 45);
        QCOMPARE(out.picture.left, 25);
        QCOMPARE(out.caption.top, 10);
        QCOMPARE(out.picture.top, 7);
        QVERIFY(out.captionShown);
    }

    void layoutStretchedPictureIgnoresItsAlignment_data()
    {
        QTest::addColumn<int>("align");
        for (int align = 0; align <= 5; ++align)
            QTest::addRow("align %d", align) << align;
    }

    void layoutStretchedPictureIgnoresItsAlignment()
    {
        QFETCH(int, align);
        HButtonLayout::Input in = button(120, 40, QStringLiteral("x"));
        in.picture = QSize(10, 10);
        in.pictureSize = 40;
        in.pictureAlign = align;
        const HButtonLayout::Result out = HButtonLayout::CalcLayout(in, fixedMetrics);
        // The box is the button less 3 pixels on each side, 120 - 3 = 117 and 40 - 3 = 37,
        // whatever the picture's own 10 by 10 size. refit tells the caller that the picture has to
        // be scaled again.
        QCOMPARE(out.picture, (HButtonLayout::Box{3, 3, 117, 37}));
        QVERIFY(out.refit);
    }

    void layoutClampsAWideCaptionToTheMargins()
    {
        const HButtonLayout::Input in = button(60, 20, QString(40, u'W'));
        // Reports more than the button can hold in both directions, so both the width and the
        // height have to be clamped.
        const auto wide = [](QSize, const QString &) { return QSize(400, 30); };
        const HButtonLayout::Result out = HButtonLayout::CalcLayout(in, wide);
        // Margins of 4 leave the span from 4 to 60 - 4 = 56. The height is cut as well, from 30 to
        // the 11 rows between 4 and 15.
        QCOMPARE(out.caption.left, 4);
        QCOMPARE(out.caption.right, 56);
        QCOMPARE(out.caption.top, 4);
        QCOMPARE(out.caption.bottom, 15);
    }

    void layoutBreaksLinesAtTheMarks()
    {
        QSize asked;
        QString measured;
        const HButtonLayout::Input in = button(100, 40, QStringLiteral("Mon||day"));
        // The measuring function gets the text with its marks already turned into line breaks, and
        // a box without the margins: 100 - 8 = 92 by 40 - 8 = 32.
        HButtonLayout::CalcLayout(in, [&](QSize box, const QString &text) {
            asked = box;
            measured = text;
            return fixedMetrics(box, text);
        });
        QCOMPARE(measured, QStringLiteral("Mon\nday"));
        QCOMPARE(asked, QSize(92, 32));
    }

    // Margins of 4 on both sides use up 8 pixels, so a side of 8 leaves no room for text. The
    // measuring function must not even be called then, as its box would be empty or negative.
    void layoutOfATinyButtonShowsNoCaption_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("0 x 0") << QSize(0, 0);
        QTest::newRow("1 x 1") << QSize(1, 1);
        QTest::newRow("8 x 30") << QSize(8, 30);
        QTest::newRow("30 x 8") << QSize(30, 8);
    }

    void layoutOfATinyButtonShowsNoCaption()
    {
        QFETCH(QSize, size);
        const HButtonLayout::Input in = button(size.width(), size.height(), QStringLiteral("&&"));
        bool measured = false;
        const HButtonLayout::Result out =
            HButtonLayout::CalcLayout(in, [&](QSize box, const QString &text) {
                measured = true;
                return fixedMetrics(box, text);
            });
        QVERIFY(!out.captionShown);
        QVERIFY(!measured);
    }

    void fitPicture()
    {
        // The tighter side sets the scale and the ratio is kept: 100 by 50 in 60 by 60 becomes 60
        // by 30. Small pictures are enlarged, so 4 by 10 in a width of 5 gives 12.5, cut to 12. An
        // empty picture or an empty box gives an empty size.
        QCOMPARE(HButtonLayout::FitPicture(QSize(100, 50), 60, 60), QSize(60, 30));
        QCOMPARE(HButtonLayout::FitPicture(QSize(4, 10), 5, 100), QSize(5, 12));
        QCOMPARE(HButtonLayout::FitPicture(QSize(0, 0), 60, 60), QSize(0, 0));
        QCOMPARE(HButtonLayout::FitPicture(QSize(4000, 4000), 0, 0), QSize(0, 0));
    }

    void slantedButtonsWiden()
    {
        QCOMPARE(HButtonShape::slantWidth(20), 21);
        // Height is kept and width grows only where it is too small: 22 becomes 27 for shape 1,
        // but 40 is enough for shape 3. Shape 7 takes its size from the picture instead, fitted
        // into the size asked for.
        QCOMPARE(HButtonShape::requiredSize(1, QSize(22, 20), {}), QSize(27, 20));
        QCOMPARE(HButtonShape::requiredSize(3, QSize(40, 20), {}), QSize(40, 20));
        QCOMPARE(HButtonShape::requiredSize(0, QSize(22, 20), {}), QSize(22, 20));
        QCOMPARE(HButtonShape::requiredSize(12, QSize(0, 4000), {}), QSize(4010, 4000));
        QCOMPARE(
            HButtonShape::requiredSize(7, QSize(60, 60), QImage(100, 50, QImage::Format_RGB32)),
            QSize(60, 30));
    }

    void rectangleCorners_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QList<QPoint>>("cut");
        QTest::addColumn<QList<QPoint>>("kept");
        // In a 40 by 20 button the last column is 39 and the last row 19.
        const QList<QPoint> corners{{0, 0}, {39, 0}, {0, 19}, {39, 19}};
        QTest::newRow("style 0") << 0 << true << QList<QPoint>{} << corners;
        QTest::newRow("style 1") << 1 << true << corners << QList<QPoint>{{1, 0}, {38, 19}};
        // Just two opposite corners go, and a disabled button of this style keeps all four.
        QTest::newRow("style 3") << 3 << true << QList<QPoint>{{0, 19}, {39, 0}}
                                 << QList<QPoint>{{0, 0}, {39, 19}};
        QTest::newRow("style 3 disabled") << 3 << false << QList<QPoint>{} << corners;
        // The points kept limit how far the rounding may reach: on the bottom row x = 1 is cut
        // while x = 3 stays.
        QTest::newRow("style 2") << 2 << true
                                 << QList<QPoint>{{0, 0}, {39, 0}, {0, 19}, {1, 19}, {39, 19}}
                                 << QList<QPoint>{{2, 0}, {3, 19}, {0, 3}, {36, 19}, {1, 1}};
    }

    void rectangleCorners()
    {
        QFETCH(int, style);
        QFETCH(bool, enabled);
        QFETCH(QList<QPoint>, cut);
        QFETCH(QList<QPoint>, kept);
        const HButtonShape::Outline outline =
            HButtonShape::CreateShapeRegion(0, style, enabled, QSize(40, 20), {});
        for (const QPoint &p : cut)
            QVERIFY2(!outline.region.contains(p),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        for (const QPoint &p : kept)
            QVERIFY2(outline.region.contains(p),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        // Without a point inside, an empty region would pass the checks for the cut points.
        QVERIFY(outline.region.contains(QPoint(20, 10)));
        QVERIFY(!outline.hasInsets);
    }

    void slantedOutlines()
    {
        const HButtonShape::Outline left =
            HButtonShape::CreateShapeRegion(1, 0, true, QSize(60, 20), {});
        // The body starts after the slant, which is slantWidth(20) = 21 wide. The left side leans
        // so that the top row reaches the edge while the bottom is cut.
        QCOMPARE(left.bodyLeft, 21);
        QCOMPARE(left.bodyRight, 60);
        QVERIFY(!left.region.contains(QPoint(2, 18)));
        QVERIFY(left.region.contains(QPoint(2, 1)));
        const HButtonShape::Outline both =
            HButtonShape::CreateShapeRegion(3, 1, true, QSize(60, 20), {});
        QCOMPARE(both.bodyLeft, 21);
        // The right slant takes 21 as well, 60 - 21 = 39, and cuts the top instead, so the two
        // sides lean the same way.
        QCOMPARE(both.bodyRight, 39);
        QVERIFY(!both.region.contains(QPoint(58, 1)));
        QVERIFY(both.region.contains(QPoint(55, 18)));
        // The style 1 corner cut seen on rectangles does not apply here, so the corner pixel
        // stays.
        QVERIFY(both.region.contains(QPoint(0, 0)));
    }

    void ellipses()
    {
        const HButtonShape::Outline oval =
            HButtonShape::CreateShapeRegion(4, 0, true, QSize(60, 30), {});
        QVERIFY(oval.region.contains(QPoint(30, 15)));
        QVERIFY(!oval.region.contains(QPoint(1, 1)));
        QVERIFY(!oval.region.contains(QPoint(58, 28)));
        QVERIFY(oval.hasInsets);
        // The insets lie one inside the other. In the middle column row 0 is in the region but not
        // in the first inset, and row 1 is not yet in the second, which holds row 3.
        QVERIFY(oval.region.contains(QPoint(30, 0)));
        QVERIFY(!oval.inset1.contains(QPoint(30, 0)));
        QVERIFY(!oval.inset2.contains(QPoint(30, 1)));
        QVERIFY(oval.inset2.contains(QPoint(30, 3)));
    }

    void pictureOutlineCutsTheKeyColour()
    {
        const HButtonShape::Outline outline =
            HButtonShape::CreateShapeRegion(7, 0, true, QSize(8, 4), magentaKeyed());
        QVERIFY(outline.valid);
        QVERIFY(!outline.region.contains(QPoint(0, 0)));
        QVERIFY(!outline.region.contains(QPoint(7, 1)));
        QVERIFY(!outline.region.contains(QPoint(3, 2)));
        QVERIFY(outline.region.contains(QPoint(2, 1)));
        QVERIFY(outline.region.contains(QPoint(5, 1)));
        // The near match is replaced by the exact key colour in image and made transparent in
        // masked, so outline and both pictures agree on what is cut.
        QCOMPARE(outline.picture.image.pixel(3, 2), qRgb(255, 0, 255));
        QCOMPARE(qAlpha(outline.picture.masked.pixel(3, 2)), 0);
        QCOMPARE(qAlpha(outline.picture.masked.pixel(2, 1)), 255);
        QVERIFY(outline.hasInsets);
    }

    void pictureShapesWithoutAPictureKeepTheirOutline()
    {
        // With no picture there is nothing to take an outline from, so the result is marked
        // invalid and its region must not be used.
        QVERIFY(!HButtonShape::CreateShapeRegion(8, 0, true, QSize(30, 30), {}).valid);
        const QIcon icon(QPixmap::fromImage(magentaKeyed()));
        const HButtonShape::Outline iconShape =
            HButtonShape::CreateShapeRegion(7, 0, true, QSize(8, 4), icon);
        QVERIFY(iconShape.valid);
        QVERIFY(!iconShape.hasInsets);
        // An icon is not searched for the key colour: even its magenta corner belongs to the
        // region, which covers the whole size.
        QVERIFY(iconShape.region.contains(QPoint(0, 0)));
    }
};

// The icon case builds a QPixmap, which needs a GUI application object; this macro creates it.
QTEST_MAIN(TstHButtonParts)
#include "tst_hbuttonparts.moc"
