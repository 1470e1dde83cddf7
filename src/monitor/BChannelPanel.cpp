/*
 * Builds the sliding panel from fixed pixel positions and recolours its rows and lamps on request.
 * The constructor creates the rows, the grip, the slide buttons and the status box once;
 * afterwards the setters compare with the last stored colour or lamp state and touch the widgets
 * only on a change. Sliding just moves the whole panel between two left positions.
 */
#include "monitor/BChannelPanel.h"

#include "monitor/BgrColor.h"
#include "monitor/MonitorPictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int FirstRowTop = 26;
constexpr int RowPitch = 16;
constexpr int RowHeight = 15;

QLabel *plainLabel(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

// Sets both palette roles, so that labels and buttons alike take the colour. The auto-fill flag it
// turns on also tells setRowColour() that a row has been coloured before.
void paintBack(QWidget *control, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

} // namespace

BChannelPanel::BChannelPanel(QWidget *parent) : QGroupBox(QStringLiteral("B-Ch Status"), parent)
{
    setObjectName(QStringLiteral("framSTB"));
    resize(Width, Height);
    paintBack(this, QColor(224, 224, 224));
    plainLabel(QStringLiteral("        #     Cause"), {8, 11, 110, 14}, this);
    for (int row = 0; row < Rows; ++row)
        createRow(row);
    auto *grip = plainLabel({}, {129, 11, 19, 600}, this);
    grip->setPixmap(MonitorPictures::grip());
    createSlideButtons();
    createSystemStatus();
}

void BChannelPanel::createRow(int row)
{
    // The last row, 29, starts at 26 + 16 * 29 = 490 and ends at 505, just above the status box at
    // 512.
    const int top = FirstRowTop + RowPitch * row;
    chkSTBEnable[row] = new QCheckBox(this);
    chkSTBEnable[row]->setGeometry(8, top, 17, RowHeight);
    chkSTBEnable[row]->setToolTip(QStringLiteral("Enable\\Disable B-ch"));
    lblSTBBch[row] = plainLabel(QString::number(row + 1), {26, top, 19, RowHeight}, this);
    lblSTBCause[row] = plainLabel({}, {47, top, 60, RowHeight}, this);
    // clicked, unlike toggled, is not emitted when code calls setChecked(), so setting a box from
    // the program raises no enableClicked.
    connect(chkSTBEnable[row], &QCheckBox::clicked, this,
            [this, row](bool checked) { emit enableClicked(row, checked); });
}

void BChannelPanel::createSlideButtons()
{
    // Closed, the panel stands at 25 - 153 = -128, so both buttons, at 128 and 129, stay within
    // the visible strip.
    cmdOpenWindow = new QPushButton(QStringLiteral(">"), this);
    cmdOpenWindow->setGeometry(128, 248, 22, 25);
    cmdHideWindow = new QPushButton(QStringLiteral("<"), this);
    cmdHideWindow->setGeometry(129, 280, 22, 25);
    for (QPushButton *button : {cmdOpenWindow, cmdHideWindow}) {
        button->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
        button->raise();
    }
    connect(cmdOpenWindow, &QPushButton::clicked, this, [this] { move(OpenLeft, y()); });
    connect(cmdHideWindow, &QPushButton::clicked, this, [this] { move(ClosedLeft, y()); });
}

void BChannelPanel::createSystemStatus()
{
    auto *box = new QGroupBox(QStringLiteral("System Status"), this);
    box->setObjectName(QStringLiteral("framStatus"));
    box->setGeometry(3, 512, 125, 95);
    const QStringList captions{QStringLiteral("Com Port :"), QStringLiteral("Network  :"),
                               QStringLiteral("ISDN Line :")};
    // The captions follow the order of SystemLamp, as the same index picks the caption and the
    // lamp.
    for (int lamp = 0; lamp < SystemLamps; ++lamp) {
        plainLabel(captions[lamp], {10, 22 + 22 * lamp, 70, 16}, box);
        imgSystemStatus[lamp] = plainLabel({}, {90, 24 + 22 * lamp, 12, 12}, box);
    }
}

void BChannelPanel::setRowColour(int row, unsigned bgr)
{
    // Before its first colour a row shows the panel's.
    const bool coloured = lblSTBBch.at(row)->autoFillBackground();
    // The stored colours start at 0, which is also black; without the flag a first black would be
    // taken for no change.
    if (coloured && bgr == m_rowColours.at(row))
        return;
    m_rowColours.at(row) = bgr;
    const QColor colour = BgrColor::fromBgr(bgr);
    paintBack(lblSTBBch.at(row), colour);
    paintBack(lblSTBCause.at(row), colour);
    paintBack(chkSTBEnable.at(row), colour);
}

void BChannelPanel::setSystemLamp(int lamp, Lamp state)
{
    if (state == m_lamps.at(lamp))
        return;
    m_lamps.at(lamp) = state;
    imgSystemStatus.at(lamp)->setPixmap(MonitorPictures::lamp(state));
}
