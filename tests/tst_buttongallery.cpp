#include "Screenshots.h"
#include "controls/buttons/chameleonButton.h"
#include "controls/buttons/ucButtons_H.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace {

constexpr int CellW = 120;
constexpr int CellH = 64;
constexpr int ButtonW = 96;
constexpr int ButtonH = 30;

// A magenta-keyed picture: a blue disc with a yellow bar.
QImage keyedPicture()
{
    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 80, 200));
    painter.drawEllipse(2, 2, 44, 28);
    painter.fillRect(10, 13, 28, 6, QColor(250, 220, 40));
    return picture;
}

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
        button.setGeometry(20, 20, ButtonW, ButtonH);
        button.setCaption(state == 5 ? QStringLiteral("Chec&ked") : QStringLiteral("Mon&day"));
        if (shape >= 7)
            button.setPicture(keyedPicture());
        button.setButtonStyle(style);
        button.setButtonShape(shape);
        if (state == 5) {
            button.setMode(1);
            button.setValue(true);
        }
        button.show();
        if (state == 1) {
            button.setFocus();
            QCoreApplication::processEvents();
        }
        if (state == 2 || state == 3)
            enter(button);
        if (state == 3)
            QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(button.width() / 2, 15));
        if (state == 4)
            button.setEnabled(false);
        const QImage image = grabbed(button);
        if (state == 3)
            QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(button.width() / 2, 15));
        return image;
    }

    QImage chamButton(int type, int scheme, int state)
    {
        chameleonButton button(&m_window);
        button.setGeometry(20, 20, ButtonW, ButtonH);
        button.setButtonType(type);
        button.setColorScheme(scheme);
        button.setBackColor(0x99CCEE);
        button.setBackOver(0x66AADD);
        button.setForeColor(0x402000);
        button.setForeOver(0x0000C0);
        button.setCaption(QStringLiteral("Dial &5"));
        button.setSpecialEffect(type % 4);
        if (type == 6 || type == 9)
            button.setPictureNormal(keyedPicture().scaled(16, 12));
        button.setMaskColor(0xFF00FF);
        button.show();
        if (state == 1)
            enter(button);
        if (state == 2)
            QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 15));
        if (state == 3)
            button.setEnabledFlag(false);
        if (state == 4)
            button.setDisplayAsDefault(true);
        const QImage image = grabbed(button);
        if (state == 2)
            QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(20, 15));
        return image;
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
