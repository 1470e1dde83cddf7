/*
 * Paints a frameless start-up window and, shortly after its first showing, asks for the main
 * window to be loaded. The constructor fixes the size, timer and captions; the first show event
 * centres the window and starts the timer, whose handler emits loadMainWindow. Calling unload
 * before the tick cancels that signal.
 */
#include "mainwin/frmSplash.h"

#include "mainwin/FrmPRIGroups.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

namespace {

constexpr int SplashWidth = 420;
constexpr int SplashHeight = 220;

void drawCaption(QPainter &painter, const QRect &box, const QString &text, int pointSize)
{
    QFont font = painter.font();
    font.setPointSize(pointSize);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

frmSplash::frmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Taking the splash down must not end the process before the main window shows.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(SplashWidth, SplashHeight);
    // Loading runs inside the tick, so a repeating timer could ask for a second load if events are
    // processed meanwhile.
    tmrSplash.setSingleShot(true);
    tmrSplash.setInterval(SplashDelay);
    connect(&tmrSplash, &QTimer::timeout, this, &frmSplash::tmrSplash_Timer);
    Form_Load();
}

void frmSplash::unload()
{
    tmrSplash.stop();
    close();
}

void frmSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later showings neither move the window nor restart the timer, so one splash raises
    // loadMainWindow at most once.
    if (!shownOnce) {
        shownOnce = true;
        // The show event comes before the window is mapped, so the splash never appears at the
        // corner first.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        tmrSplash.start();
    }
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0x1e, 0x46, 0x8c));
    background.setColorAt(1, QColor(0x0a, 0x1e, 0x46));
    painter.fillRect(rect(), background);
    painter.setPen(QColor(0x8c, 0xb4, 0xe6));
    // A one-pixel outline extends one pixel past the given size, so 420 by 220 is reduced to 419
    // by 219 to keep the right and bottom edges inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    drawCaption(painter, QRect(0, 50, width(), 40), lblPrgVer, 18);
    drawCaption(painter, QRect(0, 90, width(), 24), lblVersion, 10);
    drawCaption(painter, QRect(0, height() - 40, width(), 24), lblLoading, 10);
}

void frmSplash::Form_Load()
{
    // This appends to the caption, so a second call would repeat the version.
    lblPrgVer += u' ' + FrmPRIGroups::Version;
    lblVersion = QStringLiteral("version ") + FrmPRIGroups::Version + u' ' +
                 QStringLiteral("build") + u' ' + FrmPRIGroups::Build;
}

// The main window loads inside this tick.
void frmSplash::tmrSplash_Timer()
{
    emit loadMainWindow();
}
