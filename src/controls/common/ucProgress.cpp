/*
 * Builds a status strip whose widgets mirror a StatusStripRun and whose pictures are drawn in
 * code. The run's signals lead to the follow methods, which read the current state back from the
 * run instead of keeping a copy. The constructor creates the widgets, connects the signals and
 * then calls each follow method itself, so the strip is filled before the first change arrives.
 * The run is held by reference and has to outlive the strip.
 */
#include "controls/common/ucProgress.h"

#include "link/StatusStripRun.h"
#include "link/StripJob.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QToolButton>

namespace {

constexpr int PictureSize = 16;

using Painting = void (*)(QPainter &, int frame);

// Gives the painting function a cleared 16 by 16 pixmap with antialiasing on. Paintings that show
// a fixed state ignore the frame.
QPixmap painted(Painting paint, int frame = 0)
{
    QPixmap pixmap(PictureSize, PictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, frame);
    return pixmap;
}

// The pair left, top is the upper left corner; screen, stand and foot reach 5 pixels right and 7
// down. A screen at 10, 7 therefore ends at 15, 14, still inside the 16 pixel picture.
void paintScreen(QPainter &painter, int left, int top)
{
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(QColor(0x60, 0xa0, 0xe0));
    painter.drawRect(left, top, 5, 4);
    painter.drawLine(left + 2, top + 5, left + 2, top + 6);
    painter.drawLine(left, top + 7, left + 5, top + 7);
}

// Two networked computers with a packet travelling between them.
void paintAnimation(QPainter &painter, int frame)
{
    paintScreen(painter, 0, 1);
    paintScreen(painter, 10, 7);
    painter.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    painter.drawLine(3, 9, 12, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0xc0, 0x20));
    // Each frame moves the packet 3 pixels right and 1 up, which keeps it on the dotted line:
    // frame 0 lies at 3, 9 and frame 3 would lie at 12, 6, the line's two ends.
    const int x = 3 + frame * 3;
    painter.drawEllipse(QPoint(x, 9 - frame), 2, 2);
}

void paintConnected(QPainter &painter, int)
{
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(QColor(0x30, 0xa0, 0x30));
    painter.drawRect(2, 5, 5, 6);
    painter.drawRect(9, 5, 5, 6);
    painter.drawLine(0, 8, 2, 8);
    painter.drawLine(7, 7, 9, 7);
    painter.drawLine(7, 9, 9, 9);
    painter.drawLine(14, 8, 16, 8);
}

void paintDisconnected(QPainter &painter, int)
{
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(Qt::lightGray);
    painter.drawRect(1, 4, 14, 8);
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(4, 3, 12, 13);
    painter.drawLine(12, 3, 4, 13);
}

void paintPause(QPainter &painter, int)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkGray);
    painter.drawRect(4, 3, 3, 10);
    painter.drawRect(9, 3, 3, 10);
}

void paintStop(QPainter &painter, int)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkGray);
    painter.drawRect(4, 4, 8, 8);
}

// Draws the picture anew on each call. A name that matches none gives a null pixmap, which leaves
// the label without a picture.
QPixmap picture(const QString &name)
{
    if (name == StripPicture::Connected)
        return painted(paintConnected);
    if (name == StripPicture::Disconnected)
        return painted(paintDisconnected);
    // Comparing with the name of each frame finds the frame number without taking the name apart.
    for (int frame = 0; frame < StatusStripRun::AnimationFrames; ++frame) {
        if (name == StripPicture::animation(frame))
            return painted(paintAnimation, frame);
    }
    return {};
}

QColor lampColour(StatusStripRun::Lamp lamp)
{
    switch (lamp) {
    case StatusStripRun::Lamp::Green:
        return QColor(0x20, 0xc0, 0x20);
    case StatusStripRun::Lamp::Red:
        return QColor(0xe0, 0x20, 0x20);
    case StatusStripRun::Lamp::Amber:
        // Amber leaves the switch for the return below, which also gives a colour to a value
        // outside the enumeration.
        break;
    }
    return QColor(0xff, 0xb0, 0x00);
}

QPixmap lampPicture(StatusStripRun::Lamp lamp)
{
    QPixmap pixmap(PictureSize, PictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(lampColour(lamp));
    // The half pixels centre the circle: 2.5 plus the radius 5.5 is 8, the middle of 16.
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return pixmap;
}

QLabel *plainLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Panel texts carry gateway text (descriptions, dialled numbers): never rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ucProgress::ucProgress(StatusStripRun &run, QWidget *parent) : QStatusBar(parent), strip(run)
{
    setObjectName(QStringLiteral("ucProgress"));
    setSizeGripEnabled(false);
    // The spare width is shared by the stretch factors 3, 1, 1 and, for the bar, 2, so this panel
    // gets about three sevenths of it. Lamps and buttons have no stretch. The panel itself is kept
    // because its tooltip changes later.
    connectPanel = addPanel(StripPanel::Connect, &connectPicture, &connectText, 3);
    addPanel(StripPanel::Time, nullptr, &timeText, 1);
    addPanel(StripPanel::Ready, &readyPicture, &readyText, 1);

    prStatus = new QProgressBar(this);
    prStatus->setObjectName(QStringLiteral("prStatus"));
    prStatus->setTextVisible(false);
    prStatus->setMaximumHeight(PictureSize);
    addWidget(prStatus, 2);

    imOK = plainLabel(this, QStringLiteral("imOK"));
    imWorking = plainLabel(this, QStringLiteral("imWorking"));
    addWidget(imOK);
    addWidget(imWorking);
    // The clicks go straight to the run; the strip changes only when the run signals back.
    connect(addButton(QStringLiteral("cmdPauseProgress"),
                      QStringLiteral("Click to pause/play the progress"), painted(paintPause)),
            &QToolButton::clicked, &strip, &StatusStripRun::pauseClicked);
    connect(addButton(QStringLiteral("cmdEndProgress"),
                      QStringLiteral("Click to stop the progress"), painted(paintStop)),
            &QToolButton::clicked, &strip, &StatusStripRun::stopClicked);

    connect(&strip, &StatusStripRun::panelChanged, this, &ucProgress::followPanel);
    connect(&strip, &StatusStripRun::lampsChanged, this, &ucProgress::followLamps);
    connect(&strip, &StatusStripRun::barChanged, this, &ucProgress::followBar);
    // The run may already hold texts from before this strip existed, and no signal would repeat
    // them.
    for (const QString *panel : {&StripPanel::Connect, &StripPanel::Time, &StripPanel::Ready})
        followPanel(*panel);
    followLamps();
    followBar();
}

// Creates one panel and hands its labels back through the pointers. A null picture makes a panel
// of text only, but text is written without a test and must not be null. The labels belong to the
// panel and the panel to the strip, so Qt deletes them together.
QWidget *ucProgress::addPanel(const QString &key, QLabel **picture, QLabel **text, int stretch)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(key);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    if (picture) {
        *picture = plainLabel(panel, key + QLatin1String("Picture"));
        (*picture)->setFixedSize(PictureSize, PictureSize);
        layout->addWidget(*picture);
    }
    *text = plainLabel(panel, key + QLatin1String("Text"));
    // The text takes the room beside the fixed picture.
    layout->addWidget(*text, 1);
    addWidget(panel, stretch);
    return panel;
}

QToolButton *ucProgress::addButton(const QString &name, const QString &toolTip, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    button->setIcon(icon);
    addWidget(button);
    return button;
}

// The signal names only the panel; text, picture and tooltip are fetched from the run. A key other
// than these three changes nothing.
void ucProgress::followPanel(const QString &panel)
{
    const QString text = strip.panelText(panel);
    if (panel == StripPanel::Connect) {
        connectText->setText(text);
        connectPanel->setToolTip(strip.panelToolTip(panel));
        connectPicture->setPixmap(picture(strip.panelPicture(panel)));
    } else if (panel == StripPanel::Time) {
        timeText->setText(text);
    } else if (panel == StripPanel::Ready) {
        readyText->setText(text);
        readyPicture->setPixmap(picture(strip.panelPicture(panel)));
    }
}

// Both lamps are redrawn whichever of them changed.
void ucProgress::followLamps()
{
    imOK->setPixmap(lampPicture(strip.okLamp()));
    imWorking->setPixmap(lampPicture(strip.workingLamp()));
}

void ucProgress::followBar()
{
    // The range goes first because QProgressBar ignores a value outside its current range: going
    // from a maximum of 10 to 100 with value 50, the 50 would be dropped if set before. A maximum
    // of 0 makes the bar show a busy indicator.
    prStatus->setRange(0, strip.maximum());
    prStatus->setValue(strip.value());
}
