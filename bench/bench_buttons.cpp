// The owner-drawn buttons' painting, timed offscreen unless a display is given: one 80 x 24
// button with a caption painted in each style and type (median and worst of 200 paints), and a
// page of 200 buttons repainted beside the same page of 200 QPushButtons, with the resident
// memory each page adds (measured in a fresh process per page).
#include "ResidentMemory.h"
#include "TimedRuns.h"
#include "controls/buttons/chameleonButton.h"
#include "controls/buttons/ucButtons_H.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Paints = 200;
// page() lays these out as 20 columns by 10 rows, so another count needs another window size
// there.
constexpr int PageButtons = 200;
constexpr int PageRepaints = 50;


// The image is allocated once, outside the timing, and each render paints over the previous one.
// No paint is made beforehand, so work done only on the first paint falls into the figures,
// usually as the worst.
RunTimes paintOnce(QWidget &button)
{
    QImage target(button.size(), QImage::Format_ARGB32_Premultiplied);
    return timedRuns(Paints, [&] { button.render(&target); });
}

void oneButtonEachLook()
{
    QWidget window;
    auto *h = new ucButtons_H(&window);
    h->setGeometry(0, 0, 80, 24);
    h->setCaption(QStringLiteral("Monday"));
    auto *c = new chameleonButton(&window);
    c->setGeometry(0, 30, 80, 24);
    c->setCaption(QStringLiteral("Dial"));
    window.show();
    // The style is set outside paintOnce(), so the cost of switching looks is not timed.
    for (int style = 0; style <= 7; ++style) {
        h->setButtonStyle(style);
        const RunTimes f = paintOnce(*h);
        std::printf("ucButtons_H style %d:      median %.3f ms, worst %.3f ms\n", style, f.median,
                    f.worst);
    }
    for (int type = 1; type <= 14; ++type) {
        c->setButtonType(type);
        const RunTimes f = paintOnce(*c);
        std::printf("chameleonButton type %2d:  median %.3f ms, worst %.3f ms\n", type, f.median,
                    f.worst);
    }
}

// Any kind other than the two named ones gives QPushButtons.
std::unique_ptr<QWidget> page(const QString &kind)
{
    auto window = std::make_unique<QWidget>();
    window->resize(20 * 82, 10 * 26);
    for (int i = 0; i < PageButtons; ++i) {
        QWidget *button = nullptr;
        const QString caption = QStringLiteral("Key %1").arg(i);
        if (kind == QLatin1String("ucButtons_H")) {
            auto *b = new ucButtons_H(window.get());
            b->setCaption(caption);
            button = b;
        } else if (kind == QLatin1String("chameleonButton")) {
            auto *b = new chameleonButton(window.get());
            b->setCaption(caption);
            button = b;
        } else {
            button = new QPushButton(caption, window.get());
        }
        // Cells of 82 x 26 leave a gap of 2 around 80 x 24 buttons. Button 199 is in column 19,
        // row 9, at (1558, 234), and ends inside the 1640 x 260 window.
        button->setGeometry((i % 20) * 82, (i / 20) * 26, 80, 24);
    }
    window->show();
    // The native window appears and is exposed only as events are processed; waiting here lets the
    // callers' repaints reach a window that can be drawn.
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return window;
}

RunTimes pageRepaint(const QString &kind)
{
    const std::unique_ptr<QWidget> window = page(kind);
    // One untimed repaint takes the first-time work out of the figures. repaint() paints before it
    // returns, unlike update(), so the timer covers the painting itself.
    window->repaint();
    return timedRuns(PageRepaints, [&] { window->repaint(); });
}

// Run as a child: the memory one page of `kind` adds, in KiB.
int pageMemory(const QString &kind)
{
    {
        // Building and dropping a page first loads what any page needs, such as the style and
        // fonts, so that the difference below is mostly the page of the wanted kind.
        const std::unique_ptr<QWidget> warm = page(QStringLiteral("QPushButton"));
    }
    const long before = residentKiB();
    const std::unique_ptr<QWidget> window = page(kind);
    window->repaint();
    // childMemory() parses the whole standard output as one number, so nothing else may be printed
    // there in this mode.
    std::printf("%ld\n", residentKiB() - before);
    return 0;
}

// A fresh process is used because memory freed by an earlier page can stay resident and be reused,
// which would hide part of the next page's cost. Output that is not a number, or none at all,
// gives 0.
long childMemory(const QString &kind)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), kind});
    child.waitForFinished();
    return child.readAllStandardOutput().trimmed().toLong();
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform is chosen when QApplication is constructed, so this has to come first. Child
    // processes inherit the setting.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--memory")
        return pageMemory(QString::fromLatin1(argv[2]));

    oneButtonEachLook();
    // Measured once and used as the peer of both kinds: medians of 3 ms against 2 ms print a ratio
    // of 1.50, and above 1 means slower than QPushButton.
    const RunTimes push = pageRepaint(QStringLiteral("QPushButton"));
    for (const QString &kind : {QStringLiteral("ucButtons_H"), QStringLiteral("chameleonButton")}) {
        const RunTimes own = pageRepaint(kind);
        std::printf("200 %s repainted: median %.3f ms, worst %.3f ms; 200 QPushButtons median "
                    "%.3f ms; ratio %.2f\n",
                    qPrintable(kind), own.median, own.worst, push.median, own.median / push.median);
    }
    const long pushMemory = childMemory(QStringLiteral("QPushButton"));
    for (const QString &kind : {QStringLiteral("ucButtons_H"), QStringLiteral("chameleonButton")}) {
        const long own = childMemory(kind);
        // A peer figure of 0, as when the child printed no number, prints a ratio of 0 instead of
        // dividing by zero.
        std::printf("resident memory of 200 %s: %ld KiB; of 200 QPushButtons: %ld KiB; ratio "
                    "%.2f\n",
                    qPrintable(kind), own, pushMemory, pushMemory ? double(own) / pushMemory : 0.0);
    }
    return 0;
}
