#include "ImagePixels.h"
#include "Screenshots.h"
#include "controls/buttons/OleColor.h"
#include "controls/buttons/chameleonButton.h"
#include "controls/buttons/ucButtons_H.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace {

constexpr int CellW = 140;
constexpr int CellH = 64;
constexpr int ButtonW = 96;
constexpr int ButtonH = 30;
// Both slanted sides of a parallelogram take a slant as wide as the button is high, and the
// caption stands between them.
constexpr int SlantedW = ButtonW + ButtonH;

// A magenta-keyed picture: a blue disc with a yellow bar.
QImage keyedPicture(int w = 48, int h = 32)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 80, 200));
    painter.drawEllipse(2, 2, w - 4, h - 4);
    painter.fillRect(w / 5, h * 13 / 32, w * 3 / 5, h * 6 / 32, QColor(250, 220, 40));
    return picture;
}

QRgb bgr(quint32 colour)
{
    return OleColor::toQColor(colour).rgb();
}

// What one state of a style paints at one place of a rectangular button, as the style's rings
// give it: the outer ring at the top edge, the inner ring two pixels below it.
struct Probe
{
    int style;
    int state;
    QPoint at;
    QRgb colour;
};

const QPoint OuterTop(ButtonW / 2, 0);
const QPoint InnerTop(ButtonW / 2, 2);
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Grey = qRgb(128, 128, 128);
// The states of the sheets' columns.
enum HState
{
    Normal,
    Default,
    Hover,
    Pushed,
    Disabled,
    Checked
};
enum ChamState
{
    ChamUp,
    ChamHover,
    ChamDown,
    ChamDisabled,
    ChamDefault
};

const QList<Probe> HProbes{
    {0, Normal, OuterTop, White},
    {0, Pushed, OuterTop, Black}, // pressing gives it the focus, and so the default ring
    {1, Normal, OuterTop, Black},
    {2, Normal, OuterTop, bgr(0x733C00)},
    {2, Hover, InnerTop, bgr(0x8CDBFF)},
    {3, Normal, OuterTop, qRgb(102, 102, 102)},
    {4, Normal, OuterTop, White},
    {4, Pushed, OuterTop, Grey},
    {5, Hover, OuterTop, White},
    {6, Normal, OuterTop, qRgb(231, 231, 231)},
    {6, Pushed, OuterTop, Grey},
    {7, Normal, OuterTop, Black},
};

// Style 2's hover rings, none of which a button held down under the cursor shows.
const QList<quint32> HoverRings{0x6BCBFF, 0x8CDBFF, 0x31B2FF, 0xA6E9FF, 0x0096E7};

// The chameleon buttons' colours, and where a type-2 button shows its face and caption.
constexpr quint32 ChamBack = 0x99CCEE;
constexpr quint32 ChamBackOver = 0x66AADD;
constexpr quint32 ChamFore = 0x402000;
constexpr quint32 ChamForeOver = 0x0000C0;
const QPoint ChamFace(5, ButtonH / 2);
const QRect ChamCaption(20, 5, ButtonW - 40, ButtonH - 10);

QPalette fixedPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(236, 233, 216));
    palette.setColor(QPalette::Button, QColor(212, 208, 200));
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(241, 239, 226));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, QColor(64, 64, 64));
    palette.setColor(QPalette::Highlight, QColor(49, 106, 197));
    return palette;
}

// One sheet: rows of labelled cells, each holding one button grabbed in one state.
class Sheet
{
public:
    Sheet(int columns, int rows, const QString &title)
        : m_image(columns * CellW, rows * CellH + 20, QImage::Format_RGB32)
    {
        m_image.fill(QColor(236, 233, 216));
        QPainter painter(&m_image);
        painter.drawText(QRect(4, 0, m_image.width() - 8, 20), Qt::AlignVCenter, title);
    }
    void put(int column, int row, const QImage &button, const QString &label)
    {
        QPainter painter(&m_image);
        const QPoint at(column * CellW + (CellW - button.width()) / 2, 20 + row * CellH + 4);
        painter.drawImage(at, button);
        painter.setPen(Qt::black);
        painter.drawText(QRect(column * CellW, 20 + row * CellH + 40, CellW, 20),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }
    void save(const QString &name)
    {
        QVERIFY2(!flat(m_image), qPrintable(name));
        QVERIFY2(m_image.save(shotPath(name)), qPrintable(shotPath(name)));
    }

private:
    QImage m_image;
};

void enter(QWidget &widget)
{
    const QPointF centre(widget.width() / 2.0, widget.height() / 2.0);
    QEnterEvent event(centre, centre, centre);
    QApplication::sendEvent(&widget, &event);
}

// The button grabbed over the window's colour, so that cut-away outline parts show.
QImage grabbed(QWidget &button)
{
    QImage image(button.size(), QImage::Format_RGB32);
    image.fill(QColor(236, 233, 216));
    QPainter painter(&image);
    const QPixmap shot = button.grab();
    painter.setClipRegion(button.mask().isEmpty() ? QRegion(button.rect()) : button.mask());
    painter.drawPixmap(0, 0, shot);
    return image;
}

const QStringList HStates{QStringLiteral("normal"),   QStringLiteral("default"),
                          QStringLiteral("hover"),    QStringLiteral("pushed"),
                          QStringLiteral("disabled"), QStringLiteral("checked")};
const QStringList ChamStates{QStringLiteral("up"), QStringLiteral("hover"), QStringLiteral("down"),
                             QStringLiteral("disabled"), QStringLiteral("default")};

} // namespace

class TstButtonGallery : public QObject
{
    Q_OBJECT

private:
    QWidget m_window;

    void showWindow()
    {
        if (m_window.isVisible())
            return;
        auto *sink = new QWidget(&m_window);
        sink->setFocusPolicy(Qt::StrongFocus);
        m_window.setPalette(fixedPalette());
        m_window.resize(300, 200);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    QImage hButton(int style, int shape, int state)
    {
        ucButtons_H button(&m_window);
        button.setGeometry(20, 20, shape == 3 ? SlantedW : ButtonW, ButtonH);
        button.setCaption(state == Checked ? QStringLiteral("Chec&ked")
                                           : QStringLiteral("Mon&day"));
        // As wide as the box, so that the outline cut from it holds the caption.
        if (shape >= 7)
            button.setPicture(keyedPicture(ButtonW, ButtonH));
        button.setButtonStyle(style);
        button.setButtonShape(shape);
        if (state == Checked) {
            button.setMode(1);
            button.setValue(true);
        }
        button.show();
        if (state == Default) {
            button.setFocus();
            QCoreApplication::processEvents();
        }
        if (state == Hover || state == Pushed)
            enter(button);
        if (state == Pushed)
            QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(button.width() / 2, 15));
        if (state == Disabled)
            button.setEnabled(false);
        const QImage image = grabbed(button);
        if (state == Pushed)
            QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(button.width() / 2, 15));
        return image;
    }

    QImage chamButton(int type, int scheme, int state)
    {
        chameleonButton button(&m_window);
        button.setGeometry(20, 20, ButtonW, ButtonH);
        button.setButtonType(type);
        button.setColorScheme(scheme);
        button.setBackColor(ChamBack);
        button.setBackOver(ChamBackOver);
        button.setForeColor(ChamFore);
        button.setForeOver(ChamForeOver);
        button.setCaption(QStringLiteral("Dial &5"));
        button.setSpecialEffect(type % 4);
        if (type == 6 || type == 9)
            button.setPictureNormal(keyedPicture().scaled(16, 12));
        button.setMaskColor(0xFF00FF);
        button.show();
        if (state == ChamHover)
            enter(button);
        if (state == ChamDown)
            QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 15));
        if (state == ChamDisabled)
            button.setEnabledFlag(false);
        if (state == ChamDefault)
            button.setDisplayAsDefault(true);
        const QImage image = grabbed(button);
        if (state == ChamDown)
            QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(20, 15));
        return image;
    }

    // The rings a rectangular button of the style shows in the state.
    static void checkRings(int style, int state, const QImage &image)
    {
        for (const Probe &probe : HProbes) {
            if (probe.style == style && probe.state == state)
                QVERIFY2(image.pixel(probe.at) == probe.colour,
                         qPrintable(QStringLiteral("style %1 %2 at %3,%4: %5")
                                        .arg(style)
                                        .arg(HStates[state])
                                        .arg(probe.at.x())
                                        .arg(probe.at.y())
                                        .arg(image.pixel(probe.at), 0, 16)));
        }
        if (style == 2 && state == Pushed) {
            for (quint32 ring : HoverRings)
                QVERIFY2(!anyPixel(image, image.rect(), bgr(ring)), "style 2 pushed, hover ring");
        }
    }

    // The face and caption colours of a type-2 button of the scheme in the state: only
    // scheme 2 paints its own colours, the one pair at rest and the other under the mouse.
    static void checkSchemeColours(int scheme, int state, const QImage &image)
    {
        if (scheme != 2) {
            QVERIFY(!anyPixel(image, image.rect(), bgr(ChamFore)));
            QVERIFY(!anyPixel(image, image.rect(), bgr(ChamForeOver)));
            return;
        }
        if (state != ChamUp && state != ChamHover)
            return;
        const bool over = state == ChamHover;
        QCOMPARE(image.pixel(ChamFace), bgr(over ? ChamBackOver : ChamBack));
        QVERIFY(anyPixel(image, ChamCaption, bgr(over ? ChamForeOver : ChamFore)));
        QVERIFY(!anyPixel(image, image.rect(), bgr(over ? ChamFore : ChamForeOver)));
    }

private slots:
    void initTestCase() { showWindow(); }

    // One sheet per style: its nine shapes down, its states across.
    void everyStyleShapeAndState()
    {
        for (int style = 0; style <= 7; ++style) {
            Sheet sheet(
                int(HStates.size()), 9,
                QStringLiteral("ucButtons_H style %1: shapes 0-8 down, states across").arg(style));
            for (int shape = 0; shape <= 8; ++shape) {
                for (int state = 0; state < HStates.size(); ++state) {
                    const QImage image = hButton(style, shape, state);
                    QVERIFY(!image.isNull() && !image.size().isEmpty());
                    if (shape == 0)
                        checkRings(style, state, image);
                    sheet.put(state, shape, image,
                              QStringLiteral("shape %1 %2").arg(shape).arg(HStates[state]));
                }
            }
            sheet.save(QStringLiteral("ucbuttons_h_style%1").arg(style));
        }
    }

    // One sheet per colour scheme: the fourteen types down, their states across.
    void everyTypeSchemeAndState()
    {
        for (int scheme = 1; scheme <= 4; ++scheme) {
            Sheet sheet(int(ChamStates.size()), 14,
                        QStringLiteral("chameleonButton scheme %1: types 1-14 down, states across")
                            .arg(scheme));
            for (int type = 1; type <= 14; ++type) {
                for (int state = 0; state < ChamStates.size(); ++state) {
                    const QImage image = chamButton(type, scheme, state);
                    QVERIFY(!image.isNull());
                    if (type == 2)
                        checkSchemeColours(scheme, state, image);
                    sheet.put(state, type - 1, image,
                              QStringLiteral("type %1 %2").arg(type).arg(ChamStates[state]));
                }
            }
            sheet.save(QStringLiteral("chameleonbutton_scheme%1").arg(scheme));
        }
    }
};

QTEST_MAIN(TstButtonGallery)
#include "tst_buttongallery.moc"
