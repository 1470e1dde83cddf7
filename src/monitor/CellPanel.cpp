/*
 * Lays out seven blocks of headings and value labels over a background picture, with a clickable
 * area on each neighbour block. The labels hold the panel's data: others write into them through
 * value(), and showSelectAreas() reads the BCCH texts back to decide what can be clicked. It
 * therefore has to be called after the values have changed.
 */
#include "monitor/CellPanel.h"

#include "controls/common/DragForm.h"
#include "monitor/MonitorPictures.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The column of "BCCH" in the headings of createBlock(); the two must stay in step.
constexpr int BCCH = 4;
constexpr int LineHeight = 14;
constexpr int HeadingWidth = 34;

QLabel *plainLabel(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    // Mouse events pass through the labels to the panel, so a press on a text acts like one on the
    // picture.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

CellPanel::CellPanel(QWidget *parent) : QWidget(parent), m_picture(MonitorPictures::cellPanel())
{
    setObjectName(QStringLiteral("picBStat"));
    resize(Width, Height);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
    for (int block = 0; block < CellPanelLayout::Blocks; ++block)
        createBlock(block);
    cmdAutoCell = new QPushButton(QStringLiteral("Auto"), this);
    cmdAutoCell->setGeometry(CellPanelLayout::AutoPlate.adjusted(2, 2, -2, -2));
    cmdCloseCell = new QPushButton(QStringLiteral("X"), this);
    cmdCloseCell->setGeometry(CellPanelLayout::ClosePlate.adjusted(2, 2, -2, -2));
    new DragForm(*this);
}

void CellPanel::createBlock(int block)
{
    static const QStringList headings{QStringLiteral("MCC"),  QStringLiteral("LAC"),
                                      QStringLiteral("CI"),   QStringLiteral("BSIC"),
                                      QStringLiteral("BCCH"), QStringLiteral("RSSI")};
    const QRect area = CellPanelLayout::blockRect(block);
    for (int column = 0; column < Columns; ++column) {
        // Six lines end at 8 + 14 * 6 = 92, inside the block's 100 pixels; a value gets 100 - 16 -
        // 34 = 50 in width.
        const int top = area.top() + 8 + LineHeight * column;
        plainLabel(headings[column], {area.left() + 8, top, HeadingWidth, LineHeight}, this);
        m_values[block][column] = plainLabel(
            {}, {area.left() + 8 + HeadingWidth, top, area.width() - 16 - HeadingWidth, LineHeight},
            this);
    }
    // Block 6, the serving cell, cannot be selected.
    if (block >= Neighbours)
        return;
    // Created after the block's labels, the button lies above them and takes the clicks; being
    // transparent, it leaves the values readable.
    auto *select = new QPushButton(this);
    select->setGeometry(area);
    select->setFlat(true);
    select->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    select->setCursor(Qt::PointingHandCursor);
    select->hide();
    connect(select, &QPushButton::clicked, this, [this, block] { emit selectClicked(block); });
    m_select[block] = select;
}

// Empties the texts only; the select areas stay as they are until showSelectAreas() runs.
void CellPanel::clearCells()
{
    for (const auto &block : m_values) {
        for (QLabel *label : block)
            label->clear();
    }
}

void CellPanel::showSelectAreas()
{
    for (int block = 0; block < Neighbours; ++block)
        m_select[block]->setVisible(!m_values[block][BCCH]->text().isEmpty());
}

void CellPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
