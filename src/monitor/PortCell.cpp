/*
 * Shows one port's state in a fixed-size cell. Its labels are light objects that the cell stores
 * and paints itself, while the enable box and menu button are real child widgets. A label or
 * colour change collects its area in m_dirty, and a zero-length timer turns the collected areas
 * into one update. Painting then lays a cached background, with the fixed captions already in it,
 * under the labels the update touches.
 */
#include "monitor/PortCell.h"

#include "monitor/BgrColor.h"
#include "monitor/MonitorPictures.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QToolTip>

namespace {

constexpr int AnimationInterval = 200;
constexpr int MaxDots = 8;
// Longer than MaxDots, so the left() calls in animationTick() have enough dots to cut from.
const QString DotSource = QStringLiteral("...........");
const QString SimNoInfo = QStringLiteral("Sim status: no info");
const QString NetNoInfo = QStringLiteral("Network status: no info");
const QString CountCaption = QStringLiteral("Count:");
const QString BtsCaption = QStringLiteral("BTS:");
// Wide enough for the longest status text, up to the cell's border.
constexpr int MessageWidth = 185;
constexpr int MarkGap = 3;
constexpr qreal CornerRadius = 9;
constexpr QRectF BarShape(29.5, 53.5, 180, 14);
constexpr qreal BarRadius = 6;
const QColor Border(90, 90, 90);
// Partly transparent, so the port's state colour shows through the bar.
const QColor BarColour(255, 255, 255, 90);

// The size is in pixels because the labels sit at fixed pixel places; a point size would grow with
// the screen's resolution and overrun them.
QFont cellFont()
{
    QFont font;
    font.setPixelSize(9);
    return font;
}

} // namespace

PortCell::PortCell(int port, unsigned backBgr, QWidget *parent)
    : QWidget(parent), m_port(port), m_back(backBgr)
{
    setObjectName(QStringLiteral("shpSim%1").arg(port));
    resize(Width, Height);
    setFont(cellFont());
    // Tells Qt not to erase the cell before a paint event. This holds only as long as background()
    // fills the whole cell, corners included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The labels come before the lamps because both append to m_labels, whose order is the
    // painting order.
    createLabels();
    createLamps();
    createEnableBox();
    createMenuButton();
    // Starting the timer again before it fires only restarts it, so a hundred changes in one
    // stretch still lead to one update.
    m_repaint.setSingleShot(true);
    m_repaint.setInterval(0);
    // The exchange hands over the collected region and leaves m_dirty empty, so that later changes
    // start a new one.
    connect(&m_repaint, &QTimer::timeout, this, [this] { update(std::exchange(m_dirty, {})); });
    tmrAnimation.setInterval(AnimationInterval);
    connect(&tmrAnimation, &QTimer::timeout, this, &PortCell::animationTick);
}

CellLabel *PortCell::label(const QRect &geometry, const QString &text)
{
    // The public label pointers point into this container. A deque leaves its elements in place
    // when one is added at the end; a vector could move them and leave the earlier pointers
    // dangling.
    return &m_labels.emplace_back(
        *this, [this](const QRect &place) { repaintLater(place); }, geometry, text);
}

// A flood of alarms is handled in one stretch; painting what it changed at the next turn of
// the event loop lets the timers that came due meanwhile run first.
void PortCell::repaintLater(const QRect &place)
{
    // A hidden cell needs no record of its changes, as Qt paints it when it is shown.
    if (!isVisible())
        return;
    m_dirty += place;
    m_repaint.start();
}

// Made in the order they are painted; the names keep the designed stacking.
void PortCell::createLabels()
{
    lblSimClick = label({7, 10, 203, 50});
    lblSimClick->hide();
    imgAntenna = label({8, 13, 15, 57});
    imgStatus = label({191, -2, 26, 15});
    lblNetwork = label({32, 1, 48, 13}, QStringLiteral("NetID:"));
    // A text registered as a caption can be drawn into the shared background, so bakedCaptions()
    // must tell in the cache key which one is there.
    lblNetwork->setCaptions({lblNetwork->text()});
    lblMsg = label({31, 19, MessageWidth, 14});
    lblLimit = label({24, 41, 92, 13}, CountCaption);
    lblLimit->setCaptions({CountCaption});
    lblBCH = label({102, 41, 119, 13}, QStringLiteral("B-Ch #"));
    LblSIM_num = label({142, 56, 41, 13});
    lblStrengthDB = label({2, 1, 34, 15}, QStringLiteral("-"));
    lblMsgNumber = label({38, 29, 172, 14});
    lblNetBCCH = label({117, 1, 81, 13}, BtsCaption);
    lblNetBCCH->setCaptions({BtsCaption});
    lblNetworkID = label({63, 1, 42, 13});
    lblRM_HM = label({98, 1, 17, 13});
    lblRM_HM->setCaptions({QStringLiteral("Hm"), QStringLiteral("Rm")});
    // A long network name would run under the home or roaming mark.
    lblNetworkID->setElideWidth(lblRM_HM->geometry().left() - MarkGap -
                                lblNetworkID->geometry().left());
}

void PortCell::createLamps()
{
    lblNetworkLed = label({46, 56, 25, 17}, QStringLiteral("Net :"));
    lblSimLed = label({94, 56, 25, 17}, QStringLiteral("Sim :"));
    for (CellLabel *caption : {lblNetworkLed, lblSimLed}) {
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        caption->setCaptions({caption->text()});
    }
    imgStatusNet = label({70, 56, 12, 12});
    imgStatusNet->setToolTip(NetNoInfo);
    imgStatusSim = label({118, 56, 12, 12});
    imgStatusSim->setToolTip(SimNoInfo);
}

void PortCell::createEnableBox()
{
    chkSTPEnable = new QCheckBox(this);
    chkSTPEnable->setGeometry(184, 54, 13, 13);
    chkSTPEnable->setToolTip(QStringLiteral("Enable\\Disable This Port"));
    // clicked() is not emitted by setChecked(), so a status update that sets the box does not come
    // back as an operator's request.
    connect(chkSTPEnable, &QCheckBox::clicked, this,
            [this](bool checked) { emit enableClicked(m_port, checked); });
    // The box reacts to the left button only, so releases of the others are caught in
    // eventFilter().
    chkSTPEnable->installEventFilter(this);
}

void PortCell::createMenuButton()
{
    cmdResetLimit = new QToolButton(this);
    cmdResetLimit->setGeometry(199, 51, 15, 15);
    cmdResetLimit->setAutoRaise(true);
    MonitorPictures::showWhilePressed(*cmdResetLimit, MonitorPictures::menu(false),
                                      MonitorPictures::menu(true));
    cmdResetLimit->setIconSize({15, 15});
    cmdResetLimit->setToolTip(QStringLiteral("Port Menu"));
    connect(cmdResetLimit, &QToolButton::clicked, this, [this] { emit menuRequested(m_port); });
}

void PortCell::setBack(unsigned bgr)
{
    if (bgr == m_back)
        return;
    m_back = bgr;
    // The colour lies under everything, so the whole cell is repainted and not just one label.
    repaintLater(rect());
}

void PortCell::setSimLamp(Lamp lamp)
{
    // Both lamps start as None with no picture set, so an unchanged state needs neither a lookup
    // nor a repaint.
    if (lamp == m_simLamp)
        return;
    m_simLamp = lamp;
    imgStatusSim->setPixmap(MonitorPictures::lamp(lamp));
}

void PortCell::setNetLamp(Lamp lamp)
{
    if (lamp == m_netLamp)
        return;
    m_netLamp = lamp;
    imgStatusNet->setPixmap(MonitorPictures::lamp(lamp));
}

void PortCell::setStatusPicture(const QString &key)
{
    if (key == m_statusPicture)
        return;
    m_statusPicture = key;
    // An empty key yields an empty picture, which is how clear() removes the mark.
    imgStatus->setPixmap(MonitorPictures::entry(key));
}

void PortCell::setAntennaPicture(const QString &key)
{
    if (key == m_antennaPicture)
        return;
    m_antennaPicture = key;
    imgAntenna->setPixmap(MonitorPictures::entry(key));
}

void PortCell::startAnimation()
{
    tmrAnimation.start();
}

void PortCell::stopAnimation()
{
    tmrAnimation.stop();
}

void PortCell::animationTick()
{
    // From an empty tag the label shows one dot, then one more at each tick up to eight; the ninth
    // tick empties both, so a round takes nine ticks or 1.8 seconds.
    if (m_dotTag.isEmpty()) {
        m_dotTag = DotSource.left(1);
        lblNetworkID->setText(m_dotTag);
    } else if (lblNetworkID->text().size() == MaxDots) {
        m_dotTag.clear();
        lblNetworkID->clear();
    } else {
        m_dotTag = DotSource.left(m_dotTag.size() + 1);
        // The new length comes from the label and not from the tag. If clear() emptied the label
        // at four dots, the next run therefore begins again at one dot although the tag goes on to
        // five.
        lblNetworkID->setText(DotSource.left(lblNetworkID->text().size() + 1));
    }
}

void PortCell::clear(unsigned notActiveBgr)
{
    setNetLamp(Lamp::Yellow);
    setSimLamp(Lamp::Yellow);
    imgStatusSim->setToolTip(SimNoInfo);
    imgStatusNet->setToolTip(NetNoInfo);
    // A timer left running would write dots into the network label again after it is emptied
    // below.
    stopAnimation();
    setBack(notActiveBgr);
    setStatusPicture({});
    lblNetworkID->setBold(false);
    lblNetworkID->clear();
    lblMsg->clear();
    lblMsgNumber->clear();
    // The counter goes back to its bare caption, not to an empty text, so "Count:" stays readable.
    lblLimit->setText(CountCaption);
    LblSIM_num->clear();
}

void PortCell::showCdma()
{
    lblNetBCCH->setBold(true);
    lblNetBCCH->setText(QStringLiteral("CDMA"));
    // Nothing in this class shows these again; clear() resets their contents but leaves them
    // hidden.
    for (CellLabel *label : {LblSIM_num, lblSimLed, imgStatusSim, lblLimit, lblSimClick})
        label->hide();
}

// A release of a button other than the left on the enable box sends the state the box keeps,
// so box and gateway agree; the left button's click sends the new state.
bool PortCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == chkSTPEnable && event->type() == QEvent::MouseButtonRelease) {
        const auto *release = static_cast<QMouseEvent *>(event);
        // The box holds the mouse from press to release, so a release can arrive from outside it;
        // the position test drops those.
        if (release->button() != Qt::LeftButton &&
            chkSTPEnable->rect().contains(release->position().toPoint()))
            emit enableClicked(m_port, chkSTPEnable->isChecked());
    }
    // The event is passed on in either case, so the box still handles it itself.
    return QWidget::eventFilter(watched, event);
}

bool PortCell::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    // The labels are not widgets, so Qt cannot find their tooltips and the cell has to look them
    // up by position.
    if (!showToolTip(help->pos(), help->globalPos())) {
        QToolTip::hideText();
        // Ignoring the event lets Qt offer it to the parent widget.
        event->ignore();
    }
    return true;
}

// The tooltip of the topmost shown label under the mouse.
bool PortCell::showToolTip(const QPoint &at, const QPoint &globalAt)
{
    // Searched backwards because the last label painted lies on top. One without a tooltip is
    // passed over, so a label beneath it can still answer.
    for (auto label = m_labels.crbegin(); label != m_labels.crend(); ++label) {
        if (!label->isHidden() && label->geometry().contains(at) && !label->toolTip().isEmpty()) {
            // The rectangle makes the tip vanish once the mouse leaves the label.
            QToolTip::showText(globalAt, label->toolTip(), this, label->geometry());
            return true;
        }
    }
    return false;
}

void PortCell::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // On a screen of more pixels per point the pictures are scaled up smoothly, as a label
    // scales them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The full picture can be drawn each time because Qt clips the painter to the area being
    // updated.
    painter.drawPixmap(0, 0, background());
    for (const CellLabel &label : m_labels) {
        if (event->rect().intersects(label.geometry()))
            label.paint(painter);
    }
}

// Shared by every cell of the same colour, scale and captions; the window's colour shows at
// the rounded corners, so the cell paints every pixel of its place.
QPixmap PortCell::background() const
{
    // Whatever changes the look of the background has to be part of the key; a value left out
    // would let one cell show a picture made for another.
    const qreal ratio = devicePixelRatioF();
    const QColor behind = palette().color(QPalette::Window);
    const QString key = QStringLiteral("PortCell %1 %2 %3 %4")
                            .arg(m_back)
                            .arg(behind.rgba())
                            .arg(bakedCaptions())
                            .arg(ratio);
    return MonitorPictures::cached(key, [&] { return paintBackground(ratio, behind); });
}

QPixmap PortCell::paintBackground(qreal ratio, const QColor &behind) const
{
    // At a ratio of 2 the 217 x 70 cell gets a 434 x 140 picture. Setting the ratio before the
    // painter opens keeps the drawing below in cell coordinates.
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(behind);
    QPainter painter(&picture);
    paintShape(painter, {}, BgrColor::fromBgr(m_back));
    // A painter on a pixmap does not take over the widget's font, so the captions would otherwise
    // come out in the default size.
    painter.setFont(font());
    for (const CellLabel &label : m_labels)
        label.paintCaption(painter);
    return picture;
}

void PortCell::paintShape(QPainter &painter, const QPoint &at, const QColor &back)
{
    // The caller's painter gets its pen, hints and origin back at the end, so this can be used in
    // the middle of other drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(at);
    QPainterPath shape;
    // Inset by half a pixel so that the border line, centred on the path, stays inside the cell.
    shape.addRoundedRect(QRectF(0, 0, Width, Height).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius,
                         CornerRadius);
    painter.fillPath(shape, back);
    painter.setPen(Border);
    painter.drawPath(shape);
    QPainterPath bar;
    bar.addRoundedRect(BarShape, BarRadius, BarRadius);
    painter.fillPath(bar, BarColour);
    painter.restore();
}

// Two bits a captioned label: which of its captions the background holds, if any.
unsigned PortCell::bakedCaptions() const
{
    unsigned captions = 0;
    for (const CellLabel &label : m_labels) {
        // Adding one keeps 0 for no caption, so "Hm" gives 1 and "Rm" gives 2. Two bits hold no
        // more than 3, which limits a label to three captions; a fourth would spill into its
        // neighbour's bits. The six captioned labels use 12 bits.
        if (label.hasCaptions())
            captions = captions << 2 | unsigned(label.bakedCaption() + 1);
    }
    return captions;
}
