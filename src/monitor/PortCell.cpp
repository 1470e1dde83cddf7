#include "monitor/PortCell.h"

#include "monitor/BgrColor.h"
#include "monitor/MonitorPictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

constexpr int AnimationInterval = 200;
constexpr int MaxDots = 8;
const QString DotSource = QStringLiteral("...........");
const QString SimNoInfo = QStringLiteral("Sim status: no info");
const QString NetNoInfo = QStringLiteral("Network status: no info");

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
    createControls();
    createLamps();
    createMenuButton();
    tmrAnimation.setInterval(AnimationInterval);
    connect(&tmrAnimation, &QTimer::timeout, this, &PortCell::animationTick);
}

QLabel *PortCell::label(const QRect &geometry, const QString &text)
{
    auto *created = new QLabel(text, this);
    created->setTextFormat(Qt::PlainText);
    created->setGeometry(geometry);
    return created;
}

void PortCell::createControls()
{
    lblRM_HM = label({98, 1, 17, 13});
    lblSimClick = label({7, 10, 203, 50});
    lblSimClick->hide();
    imgAntenna = label({8, 13, 15, 57});
    imgStatus = label({191, -2, 26, 15});
    lblNetworkID = label({63, 1, 42, 13});
    lblNetwork = label({32, 1, 48, 13}, QStringLiteral("NetID:"));
    lblMsg = label({31, 19, 178, 14});
    lblLimit = label({24, 41, 92, 13}, QStringLiteral("Count:"));
    lblBCH = label({102, 41, 119, 13}, QStringLiteral("B-Ch #"));
    LblSIM_num = label({142, 56, 41, 13});
    lblStrengthDB = label({2, 1, 34, 15}, QStringLiteral("-"));
    lblMsgNumber = label({38, 29, 172, 14});
    lblNetBCCH = label({117, 1, 81, 13}, QStringLiteral("BTS:"));
    lblNetworkID->raise();
    lblRM_HM->raise();
    chkSTPEnable = new QCheckBox(this);
    chkSTPEnable->setGeometry(184, 54, 13, 13);
    chkSTPEnable->setToolTip(QStringLiteral("Enable\\Disable This Port"));
    connect(chkSTPEnable, &QCheckBox::clicked, this,
            [this](bool checked) { emit enableClicked(m_port, checked); });
    chkSTPEnable->installEventFilter(this);
}

void PortCell::createLamps()
{
    imgStatusNet = label({70, 56, 12, 12});
    imgStatusNet->setToolTip(NetNoInfo);
    imgStatusSim = label({118, 56, 12, 12});
    imgStatusSim->setToolTip(SimNoInfo);
    lblNetworkLed = label({46, 56, 25, 17}, QStringLiteral("Net :"));
    lblSimLed = label({94, 56, 25, 17}, QStringLiteral("Sim :"));
    lblNetworkLed->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSimLed->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgStatusNet->raise();
    imgStatusSim->raise();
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
    update();
}

void PortCell::setSimLamp(Lamp lamp)
{
    m_simLamp = lamp;
    imgStatusSim->setPixmap(MonitorPictures::lamp(lamp));
}

void PortCell::setNetLamp(Lamp lamp)
{
    m_netLamp = lamp;
    imgStatusNet->setPixmap(MonitorPictures::lamp(lamp));
}

void PortCell::setStatusPicture(const QString &key)
{
    m_statusPicture = key;
    imgStatus->setPixmap(MonitorPictures::entry(key));
}

void PortCell::setAntennaPicture(const QString &key)
{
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
    if (m_dotTag.isEmpty()) {
        m_dotTag = DotSource.left(1);
        lblNetworkID->setText(m_dotTag);
    } else if (lblNetworkID->text().size() == MaxDots) {
        m_dotTag.clear();
        lblNetworkID->clear();
    } else {
        m_dotTag = DotSource.left(m_dotTag.size() + 1);
        lblNetworkID->setText(DotSource.left(lblNetworkID->text().size() + 1));
    }
}

void PortCell::clear(unsigned notActiveBgr)
{
    setNetLamp(Lamp::Yellow);
    setSimLamp(Lamp::Yellow);
    imgStatusSim->setToolTip(SimNoInfo);
    imgStatusNet->setToolTip(NetNoInfo);
    stopAnimation();
    setBack(notActiveBgr);
    setStatusPicture({});
    QFont font = lblNetworkID->font();
    font.setBold(false);
    lblNetworkID->setFont(font);
    lblNetworkID->clear();
    lblMsg->clear();
    lblMsgNumber->clear();
    lblLimit->setText(QStringLiteral("Count:"));
    LblSIM_num->clear();
}

void PortCell::showCdma()
{
    QFont font = lblNetBCCH->font();
    font.setBold(true);
    lblNetBCCH->setFont(font);
    lblNetBCCH->setText(QStringLiteral("CDMA"));
    for (QWidget *control : {static_cast<QWidget *>(LblSIM_num), static_cast<QWidget *>(lblSimLed),
                             static_cast<QWidget *>(imgStatusSim), static_cast<QWidget *>(lblLimit),
                             static_cast<QWidget *>(lblSimClick)})
        control->hide();
}

// A right-button click on the enable box sends the state it keeps, so box and gateway agree.
bool PortCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == chkSTPEnable && event->type() == QEvent::MouseButtonRelease) {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::RightButton &&
            chkSTPEnable->rect().contains(release->position().toPoint()))
            emit enableClicked(m_port, chkSTPEnable->isChecked());
    }
    return QWidget::eventFilter(watched, event);
}

void PortCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    painter.fillPath(shape, BgrColor::fromBgr(m_back));
    painter.setPen(QColor(90, 90, 90));
    painter.drawPath(shape);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(29.5, 53.5, 180, 14), 6, 6);
    painter.fillPath(bar, QColor(255, 255, 255, 90));
}
