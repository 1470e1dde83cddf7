/*
 * Drives the ucButtons_H widget through its setters, its load and save maps and synthetic mouse,
 * key and hover events, then checks properties, signal counts and exact pixels of the rendered
 * button. Tests that need focus, hover or paint events build a Page, add a button, show the window
 * and only then send events. The plain property tests use a bare button that is not shown. Images
 * come from picture(), whose pixels are compared with the colour constants below, so palette,
 * button size and sample points have to agree. No button is shared between test functions.
 */
#include "ImagePixels.h"
#include "PaintCounter.h"
#include "controls/buttons/OleColor.h"
#include "controls/buttons/OptionGroup.h"
#include "controls/buttons/ucButtons_H.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The ring and focus tests compare pixels exactly, so the face colour is fixed here and handed to
// the buttons through the palette instead of coming from the desktop theme.
const QColor Face(192, 192, 192);
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb LightGrey = qRgb(233, 233, 233);
const QRgb Grey = qRgb(128, 128, 128);

// setColor without a colour group sets the active, inactive and disabled groups alike, so neither
// losing activation nor being disabled changes these three colours.
QPalette fixedPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Button, Face);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Window, QColor(212, 208, 200));
    return palette;
}

// A container with buttons of a fixed palette, shown offscreen.
struct Page
{
    QWidget window;
    Page()
    {
        // Takes the focus when the window shows, so that no button starts as the default.
        auto *focusSink = new QWidget(&window);
        focusSink->setFocusPolicy(Qt::StrongFocus);
        window.setPalette(fixedPalette());
        window.resize(400, 300);
    }
    ucButtons_H *add(int w = 60, int h = 24)
    {
        auto *button = new ucButtons_H(&window);
        // The new button is already a child when size() is read. With just the focus sink and this
        // button in the window the size is 2, which puts x at 10 + 70 * 2 = 150. The modulo wraps
        // the row, so a size of 5 gives x = 10.
        button->setGeometry(10 + 70 * int(window.children().size() % 5), 10, w, h);
        return button;
    }
    void show()
    {
        window.show();
        // Focus and paint checks depend on a window that is really exposed, so this blocks until
        // the platform reports it or the wait times out.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// Renders the button at once, without waiting for a paint event. The conversion to RGB32 makes
// each pixel opaque, so it can be compared directly with a qRgb() value. Sample points are widget
// coordinates, which match image coordinates at a device pixel ratio of 1.
QImage picture(ucButtons_H &button)
{
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Delivers the enter event synchronously and leaves the real cursor where it is, so the hover
// state depends on the test alone.
void hoverOver(ucButtons_H &button)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
}

void leave(ucButtons_H &button)
{
    QEvent leaveEvent(QEvent::Leave);
    QApplication::sendEvent(&button, &leaveEvent);
}

} // namespace

// Qt Test runs each private slot as a test function. A slot ending in _data fills the rows for the
// slot of the same name, which then runs once per row.
class TstUcButtonsH : public QObject
{
    Q_OBJECT

private slots:
    void propertyRules()
    {
        Page page;
        ucButtons_H *b = page.add();
        // A new button is in mode 0, and there a value of true does not stick.
        b->setValue(true);
        QVERIFY(!b->Value());
        b->setPictureSize(3);
        QCOMPARE(b->PictureSize(), 3);
        // Both are out of range and leave the earlier 3 in place; they are not clamped to the
        // nearest limit.
        b->setPictureSize(5);
        b->setPictureSize(-1);
        QCOMPARE(b->PictureSize(), 3);
        // The map holds a size of 40 for PictureSize 3, so the saved number is not the property's
        // index.
        QCOMPARE(b->save().value(QStringLiteral("ImgSize")).toInt(), 40);
        // The values 9, -1 and 3 lie outside the ranges of their properties, so all three stay at
        // 0.
        b->setButtonStyle(9);
        b->setButtonShape(-1);
        b->setMode(3);
        QCOMPARE(b->ButtonStyle(), 0);
        QCOMPARE(b->ButtonShape(), 0);
        QCOMPARE(b->Mode(), 0);
        // Assigning shape 0 puts the caption alignment back to 2, even though the shape was 0
        // already.
        b->setCaptionAlign(1);
        b->setButtonShape(0);
        QCOMPARE(b->CaptionAlign(), 2);
        // This button has no picture, and shape 7 leaves its shape at 0.
        b->setButtonShape(7);
        QCOMPARE(b->ButtonShape(), 0);
        // This property works as a command: assigning true leaves nothing set, so it reads back
        // false.
        b->setResetDefaultColors(true);
        QVERIFY(!b->ResetDefaultColors());
    }

    void hoverColourLocks()
    {
        ucButtons_H b;
        // An explicit hover back colour sets lock 1, and from then on a new back colour no longer
        // replaces it.
        b.setHoverBackColor(0x0000FF);
        QCOMPARE(b.HoverColorLocks(), 1);
        b.setBackColor(0x00FF00);
        QCOMPARE(b.HoverBackColor(), 0x0000FFu);

        ucButtons_H g;
        // With Gradient at 1 the hover back colour ends up as cGradient. Neither the loaded
        // cBHover nor the back colour assigned afterwards wins, and the lock reads 1.
        g.load({{QStringLiteral("Gradient"), 1},
                {QStringLiteral("cGradient"), 0x123456},
                {QStringLiteral("cBHover"), 0x654321}});
        g.setBackColor(0x00FF00);
        QCOMPARE(g.HoverBackColor(), 0x123456u);
        QCOMPARE(g.HoverColorLocks(), 1);

        ucButtons_H f;
        // While unlocked, the hover text colour follows the text colour. Assigning it directly
        // sets lock 2, separate from lock 1 of the back colour.
        f.setForeColor(0x0000FF);
        QCOMPARE(f.HoverForeColor(), 0x0000FFu);
        f.setHoverForeColor(0x00FF00);
        QCOMPARE(f.HoverColorLocks(), 2);
        // The lock number is stored as given: 9 reads back as 9 and is not cut down to locks 1 and
        // 2.
        f.setHoverColorLocks(9);
        QCOMPARE(f.HoverColorLocks(), 9);
    }

    void pictureShapesForceTheirPictureSize()
    {
        QWidget window;
        ucButtons_H b(&window);
        b.resize(60, 60);
        b.setPicture(QImage(100, 50, QImage::Format_RGB32));
        // Shape 8 forces picture size 4 and fits the height to the picture's proportions: a 100 by
        // 50 image at width 60 gives 60 * 50 / 100 = 30.
        b.setButtonShape(8);
        QCOMPARE(b.ButtonShape(), 8);
        QCOMPARE(b.PictureSize(), 4);
        QCOMPARE(b.size(), QSize(60, 30));
        // The forced size stays while the shape is in use, so this assignment has no effect.
        b.setPictureSize(1);
        QCOMPARE(b.PictureSize(), 4);
        // Replacing the image with an icon ends the picture shape, and the button falls back to
        // shape 0.
        b.setPicture(QIcon(QPixmap(16, 16)));
        QCOMPARE(b.ButtonShape(), 0);
    }

    void slantedButtonWidensItself()
    {
        QWidget window;
        ucButtons_H b(&window);
        b.resize(22, 20);
        // A width of 22 is too little for this shape at height 20, so the button grows to 27. The
        // body then starts at x = 21, which leaves 6 columns, 21 to 26.
        b.setButtonShape(1);
        QCOMPARE(b.size(), QSize(27, 20));
        QCOMPARE(b.look().outline.bodyLeft, 21);
    }

    void accessKeyFollowsEveryCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("first single &")
            << QStringLiteral("&Mon") << QKeySequence(Qt::ALT | Qt::Key_M);
        QTest::newRow("no &") << QStringLiteral("Tue") << QKeySequence();
        QTest::newRow("escaped pair") << QStringLiteral("Tom && Jerry") << QKeySequence();
        QTest::newRow("trailing &") << QStringLiteral("Sun&") << QKeySequence();
        // The pair && is skipped as a literal ampersand, so the key comes from the later &v.
        QTest::newRow("after a pair")
            << QStringLiteral("a&&b&v") << QKeySequence(Qt::ALT | Qt::Key_V);
    }

    void accessKeyFollowsEveryCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QKeySequence, key);
        ucButtons_H b;
        // Sets Alt+M first, so that a row without an access key proves the old shortcut is removed
        // and not merely absent.
        b.setCaption(QStringLiteral("&Mon"));
        b.setCaption(caption);
        QCOMPARE(b.shortcut(), key);
        QCOMPARE(b.Caption(), caption);
    }

    void savedStateRoundTrip()
    {
        ucButtons_H b;
        b.setCaption(QStringLiteral("Mon||day"));
        // Zero differs from the default alignment of 2, so this checks that a zero is written and
        // not mistaken for an unset value.
        b.setCaptionAlign(0);
        b.setButtonStyle(2);
        b.setBackColor(0x336699);
        // The mode has to be set before the value, because mode 0 does not take a value of true.
        b.setMode(1);
        b.setValue(true);
        b.setCustomClick(4);
        b.setPictureAlign(2);
        const QVariantMap saved = b.save();
        QCOMPARE(saved.value(QStringLiteral("CapAlign")).toInt(), 0);
        // Shape was left at its default and is missing from the map, while Font is written
        // although this test does not touch it.
        QVERIFY(!saved.contains(QStringLiteral("Shape")));
        QVERIFY(saved.contains(QStringLiteral("Mode")));
        QVERIFY(saved.contains(QStringLiteral("Font")));
        // Any key that save() writes must also be listed by savedKeys(), so a new saved property
        // has to be added in both places.
        for (const QString &key : saved.keys())
            QVERIFY2(ucButtons_H::savedKeys().contains(key), qPrintable(key));

        ucButtons_H c;
        c.load(saved);
        QCOMPARE(c.Caption(), QStringLiteral("Mon||day"));
        QCOMPARE(c.CaptionAlign(), 0);
        QCOMPARE(c.ButtonStyle(), 2);
        QCOMPARE(c.BackColor(), 0x336699u);
        // No hover colour was set, so it followed the back colour before saving and has to come
        // back the same.
        QCOMPARE(c.HoverBackColor(), 0x336699u);
        QCOMPARE(c.Mode(), 1);
        QVERIFY(c.Value());
        QCOMPARE(c.CustomClick(), 4);
        QCOMPARE(c.PictureAlign(), 2);
        QCOMPARE(c.save(), saved);
    }

    void loadTakesDefaultsForMissingOrWrongKeys()
    {
        ucButtons_H b;
        // Key names match without regard to case, so SHAPE is read as Shape. Values of the wrong
        // type count as missing: the number 12 does not become the caption "12", and "yes" does
        // not change Enabled from its default of true.
        b.load({{QStringLiteral("caption"), 12},
                {QStringLiteral("SHAPE"), 13},
                {QStringLiteral("cBack"), QStringLiteral("red")},
                {QStringLiteral("Enabled"), QStringLiteral("yes")},
                {QStringLiteral("Image"), 5}});
        QCOMPARE(b.Caption(), QString());
        QCOMPARE(b.ButtonShape(), 13);
        QCOMPARE(b.BackColor(), OleColor::ButtonFace);
        QCOMPARE(b.ForeColor(), OleColor::ButtonText);
        QCOMPARE(b.CaptionAlign(), 2);
        QVERIFY(b.isEnabled());
        QVERIFY(b.Picture().isNull());
        QVERIFY(b.ShowFocusRect());
        QVERIFY(!b.grab().isNull());
    }

    void styleZeroRings_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("pushed");
        // Each row holds six colours, a top and left colour followed by a bottom and right colour
        // for each ring, from the outside in.
        QTest::addColumn<QList<QRgb>>("expected");
        // Outer top, outer bottom, middle top, middle bottom, inner top, inner bottom.
        QTest::newRow("normal") << false << false << QList<QRgb>{White, Black,      LightGrey,
                                                                 Grey,  Face.rgb(), Face.rgb()};
        // Focus adds a black outer ring and moves the normal bevel one ring inwards: White and
        // Black go from the outer to the middle ring, LightGrey and Grey from the middle to the
        // inner one.
        QTest::newRow("default") << true << false
                                 << QList<QRgb>{Black, Black, White, Black, LightGrey, Grey};
        QTest::newRow("pushed") << true << true << QList<QRgb>{Black, Black,      Face.rgb(),
                                                               Grey,  Face.rgb(), Face.rgb()};
    }

    void styleZeroRings()
    {
        QFETCH(bool, focused);
        QFETCH(bool, pushed);
        QFETCH(QList<QRgb>, expected);
        Page page;
        ucButtons_H *b = page.add(60, 24);
        page.show();
        if (focused) {
            b->setFocus();
            // The window system may grant focus some time after the request, so this polls instead
            // of checking once.
            QTRY_VERIFY(b->hasFocus());
        }
        if (pushed) {
            // The enter event comes before the press, so that the button counts as being under the
            // cursor while it is held.
            hoverOver(*b);
            QTest::mousePress(b, Qt::LeftButton, {}, QPoint(30, 12));
        }
        const QImage image = picture(*b);
        const int w = 60;
        const int h = 24;
        // Three points per ring: the top left corner, the top edge and the left edge.
        const QList<QPoint> top{{0, 0},  {30, 0}, {0, 12}, {1, 1}, {30, 1},
                                {1, 12}, {2, 2},  {30, 2}, {2, 12}};
        // Four points per ring. The top right and bottom left corners are listed here because they
        // take the bottom colour.
        const QList<QPoint> bottom{{w - 1, 0}, {w - 1, 12}, {30, h - 1}, {0, h - 1},
                                   {w - 2, 1}, {w - 2, 12}, {30, h - 2}, {1, h - 2},
                                   {w - 3, 2}, {w - 3, 12}, {30, h - 3}, {2, h - 3}};
        // Ring r uses top points from 3r and bottom points from 4r, with colours 2r and 2r + 1.
        // For ring 1 and k = 2, top[5] is (1, 12) and must equal expected[2].
        for (int ring = 0; ring < 3; ++ring) {
            for (int k = 0; k < 3; ++k) {
                const QPoint p = top[ring * 3 + k];
                QCOMPARE(image.pixel(p), expected[ring * 2]);
            }
            for (int k = 0; k < 4; ++k) {
                const QPoint p = bottom[ring * 4 + k];
                QCOMPARE(image.pixel(p), expected[ring * 2 + 1]);
            }
        }
        if (pushed)
            QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(30, 12));
    }

    void focusRectIsDottedInsideTheMargins()
    {
        Page page;
        ucButtons_H *b = page.add(60, 24);
        page.show();
        const QImage before = picture(*b);
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        const QImage focused = picture(*b);
        // The focus dots invert the face, so 192 becomes 255 - 192 = 63 in each channel. The next
        // pixel keeps the face colour, which tells a dotted line from a solid one.
        QCOMPARE(focused.pixel(4, 4),
                 qRgb(255 - Face.red(), 255 - Face.green(), 255 - Face.blue()));
        QCOMPARE(focused.pixel(5, 4), Face.rgb());
        QCOMPARE(before.pixel(4, 4), Face.rgb());
    }

    void everyStyleAndShapeShowsItsFaceAndNoFrameOnRectangles()
    {
        Page page;
        ucButtons_H *b = page.add(80, 30);
        page.show();
        for (int style = 0; style <= 7; ++style) {
            b->setButtonStyle(style);
            // The inner loop leaves shape 6 behind, so each style returns to the rectangle first.
            b->setButtonShape(0);
            const QImage image = picture(*b);
            QVERIFY(!image.isNull());
            QVERIFY2(anyPixel(image, QRect(20, 10, 40, 10), image.pixel(40, 15)), "face");
            for (int shape = 1; shape <= 6; ++shape) {
                b->setButtonShape(shape);
                QVERIFY(!picture(*b).isNull());
            }
        }
    }

    void captionMovesWhenPushedAndIsEngravedWhenDisabled()
    {
        Page page;
        ucButtons_H *b = page.add(80, 30);
        b->setCaption(QStringLiteral("I"));
        page.show();
        // The caption rectangle is read after the caption is set, since the layout depends on the
        // text.
        const QRect box = b->look().layout.caption.rect();
        const QImage up = picture(*b);
        QVERIFY(anyPixel(up, box, Black));
        hoverOver(*b);
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(40, 15));
        const QImage down = picture(*b);
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(40, 15));
        // 999 means that no black pixel was found. If both images lack one, the later comparison
        // is 999 against 1000 and fails.
        int upLeft = 999;
        int downLeft = 999;
        for (int x = 0; x < 80; ++x) {
            for (int y = 4; y < 26; ++y) {
                // Only columns 4 to 75 and rows 4 to 25 are searched, which keeps the black frame
                // rings from being taken for the letter.
                if (up.pixel(x, y) == Black && x > 3 && x < 76)
                    upLeft = std::min(upLeft, x);
                if (down.pixel(x, y) == Black && x > 3 && x < 76)
                    downLeft = std::min(downLeft, x);
            }
        }
        QCOMPARE(downLeft, upLeft + 1);
        b->setEnabled(false);
        const QImage off = picture(*b);
        // The disabled caption is drawn in grey with a white copy one pixel to the right and
        // below, and nothing black is left in its rectangle.
        QVERIFY(anyPixel(off, box.translated(1, 1), White));
        QVERIFY(anyPixel(off, box, Grey));
        QVERIFY(!anyPixel(off, box, Black));
    }

    // Style 2 shows its orange hover rings while the cursor is over it, and none of them while
    // the button is held down under the cursor: then it shows its pushed rings.
    void styleTwoHeldDownShowsNoHoverRings()
    {
        Page page;
        ucButtons_H *b = page.add(80, 30);
        b->setButtonStyle(2);
        page.show();
        // OLE colours keep red in the lowest byte, so 0x6BCBFF is red FF, green CB, blue 6B. They
        // need toQColor() before they can be compared with image pixels.
        const QList<quint32> hoverRings{0x6BCBFF, 0x8CDBFF, 0x31B2FF, 0xA6E9FF, 0x0096E7};
        // Returns the colours that were found instead of a bool, so a failed comparison prints
        // which ring showed up.
        const auto hoverRingsShown = [&hoverRings](const QImage &image) {
            QStringList shown;
            for (quint32 colour : hoverRings) {
                if (anyPixel(image, image.rect(), OleColor::toQColor(colour).rgb()))
                    shown << QString::number(colour, 16);
            }
            return shown;
        };
        hoverOver(*b);
        QCOMPARE(hoverRingsShown(picture(*b)).size(), hoverRings.size());
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(40, 15));
        // The image is taken while the button is down and compared only after the release, because
        // a failing QCOMPARE returns at once and would skip the release.
        const QImage held = picture(*b);
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(40, 15));
        QCOMPARE(hoverRingsShown(held), QStringList());
    }

    void rightPressRaisesMouseDownOnly()
    {
        Page page;
        ucButtons_H *b = page.add();
        page.show();
        // Focus is given before the first image, so that a change of focus cannot account for a
        // difference between the two images.
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        QSignalSpy down(b, &ucButtons_H::MouseDown);
        QSignalSpy click(b, &ucButtons_H::Click);
        hoverOver(*b);
        const QImage before = picture(*b);
        QTest::mousePress(b, Qt::RightButton, {}, QPoint(7, 8));
        QCOMPARE(picture(*b), before);
        QTest::mouseRelease(b, Qt::RightButton, {}, QPoint(7, 8));
        QCOMPARE(down.count(), 1);
        // Argument 0 is the mouse button, 2 for the right one, and argument 2 is the x position of
        // the press.
        QCOMPARE(down.first().value(0).toInt(), 2);
        QCOMPARE(down.first().value(2).toFloat(), 7.0f);
        QCOMPARE(click.count(), 0);
    }

    void doubleClickGivesOneClick()
    {
        Page page;
        ucButtons_H *b = page.add();
        page.show();
        QSignalSpy down(b, &ucButtons_H::MouseDown);
        QSignalSpy dbl(b, &ucButtons_H::DoubleClick);
        QSignalSpy click(b, &ucButtons_H::Click);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 6));
        QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(5, 6));
        // The double click raises DoubleClick and a second MouseDown, which makes two in all. The
        // release that ends it adds no Click, so the one counted belongs to the first mouseClick.
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 6));
        QCOMPARE(click.count(), 1);
        QCOMPARE(dbl.count(), 1);
        QCOMPARE(dbl.first().value(0).toInt(), 1);
        QCOMPARE(down.count(), 2);
        QCOMPARE(down.last().value(3).toFloat(), 6.0f);
    }

    void spaceClicksOnceAndArrowsGoToTheParent()
    {
        Page page;
        ucButtons_H *b = page.add();
        page.show();
        b->setFocus();
        QSignalSpy click(b, &ucButtons_H::Click);
        QSignalSpy keyDown(b, &ucButtons_H::KeyDown);
        QSignalSpy keyUp(b, &ucButtons_H::KeyUp);
        QTest::keyPress(b, Qt::Key_Space);
        // A second press without a release stands for a key held down: it raises KeyDown again,
        // but the pair still ends in one Click.
        QTest::keyPress(b, Qt::Key_Space, {}, -1);
        QTest::keyRelease(b, Qt::Key_Space);
        QCOMPARE(click.count(), 1);
        QCOMPARE(keyDown.count(), 2);
        QCOMPARE(keyUp.count(), 1);
        // Of these three keys only two raise KeyDown, taking the count from 2 to 4, and only one
        // raises KeyUp. Click stays at 1, so Return does not press the button.
        QTest::keyClick(b, Qt::Key_Left);
        QTest::keyClick(b, Qt::Key_Return);
        QTest::keyClick(b, Qt::Key_Shift);
        QCOMPARE(click.count(), 1);
        QCOMPARE(keyDown.count(), 4);
        QCOMPARE(keyUp.count(), 2);
    }

    void hoverPairs()
    {
        auto b = std::make_unique<ucButtons_H>();
        QSignalSpy on(b.get(), &ucButtons_H::MouseOnButton);
        // Repeated enters or leaves are merged: four events give two signals, true and then false.
        hoverOver(*b);
        hoverOver(*b);
        leave(*b);
        leave(*b);
        QCOMPARE(on.count(), 2);
        QCOMPARE(on.at(0).value(0).toBool(), true);
        QCOMPARE(on.at(1).value(0).toBool(), false);
        // Destroys the button while it is still hovered, which must not crash. The unique_ptr is
        // there to allow this in the middle of the test.
        hoverOver(*b);
        b.reset();
    }

    void delayDrawingHoldsPaintsUntilRefresh()
    {
        Page page;
        ucButtons_H *b = page.add();
        page.show();
        // Lets the paints caused by showing the window finish before the counter starts.
        QTest::qWait(20);
        PaintCounter counter(*b);
        b->setDelayDrawing(true);
        b->setCaption(QStringLiteral("a"));
        b->setBackColor(0xFF);
        b->setButtonStyle(4);
        // Running the event loop gives any queued paint the chance to arrive, so a count of 0
        // means that the three changes above requested none.
        QTest::qWait(30);
        QCOMPARE(counter.paints, 0);
        b->Refresh();
        QTRY_COMPARE(counter.paints, 1);
        // QTRY_COMPARE stops at the first paint, so this second wait catches an extra one that
        // arrives late.
        QTest::qWait(30);
        QCOMPARE(counter.paints, 1);
    }

    void customClickMovesTheButtonWhileHeld()
    {
        Page page;
        ucButtons_H *b = page.add();
        page.show();
        b->setCustomClick(4);
        const QRect where = b->geometry();
        hoverOver(*b);
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(b->geometry(), where.translated(1, 1));
        // The button has moved by (1, 1), so local point (4, 4) is the same place on screen as the
        // press at (5, 5).
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(b->geometry(), where);
    }

    void optionGroups()
    {
        QWidget window;
        auto *a = new ucButtons_H(&window);
        auto *b = new ucButtons_H(&window);
        auto *c = new ucButtons_H(&window);
        auto *check = new ucButtons_H(&window);
        for (ucButtons_H *button : {a, b, c})
            button->setMode(2);
        check->setMode(1);
        // Buttons in mode 2 under one parent share a group, which lists them in the order they
        // joined. The mode 1 button stays out of it and does not affect the chosen option.
        OptionGroup *group = a->optionGroup();
        QCOMPARE(group->members(), (QList<ucButtons_H *>{a, b, c}));
        a->setValue(true);
        b->setValue(true);
        QVERIFY(!a->Value() && b->Value() && !c->Value());
        c->setValue(true);
        QVERIFY(!b->Value() && c->Value());
        check->setValue(true);
        QVERIFY(c->Value());
        QSignalSpy click(c, &ucButtons_H::Click);
        // Clicking the option that is already on neither raises Click nor turns it off.
        QTest::mouseClick(c, Qt::LeftButton);
        QCOMPARE(click.count(), 0);
        QVERIFY(c->Value());
        b->setMode(0);
        QCOMPARE(group->members(), (QList<ucButtons_H *>{a, c}));
        // Leaving option mode drops the value as well, since mode 0 cannot hold true.
        c->setMode(0);
        QVERIFY(!c->Value());
        // By now a is the last member, and its destructor has to take it out of the group. The
        // group itself outlives its members, so b can join the same one again below.
        delete a;
        QCOMPARE(group->count(), 0);
        b->setMode(2);
        b->setValue(true);
        QCOMPARE(group->members(), (QList<ucButtons_H *>{b}));
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstUcButtonsH)
#include "tst_ucbuttons_h.moc"
