#pragma once

#include "controls/common/CoolFlex.h"
#include "controls/common/CoolFlexView.h"

#include <QHeaderView>
#include <QtTest>

// A mouse click on the header of grid column col, as the operator sorts a table.
inline void clickGridHeader(CoolFlex *table, int col)
{
    QHeaderView *header = table->view()->horizontalHeader();
    const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}
