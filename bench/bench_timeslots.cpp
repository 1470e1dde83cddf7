// The time-slot page's tables, timed on the real page (offscreen unless a display is given):
// the answers of a full read through AnalyzeCmd into each table, from emptied tables, against
// writing the same cells into a bare QStandardItemModel, and a page-per-frame scroll of the
// 512-row prefix table against a bare QTableView over the same texts with the same row heights
// and column widths; medians, 99th percentiles and the worst of each. Then the heap and resident
// memory of the six grids filled in every cell, against six bare QStandardItemModels of the same
// shapes and texts.
#include "LoadAverage.h"
#include "ResidentMemory.h"
#include "TimedRuns.h"
#include "controls/common/CoolFlex.h"
#include "controls/common/CoolFlexView.h"
#include "link/AnswerParser.h"
#include "link/Console.h"
#include "link/RealTimeUpdater.h"
#include "mainwin/pages/TimeSlotPage.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace {

using Grid = TslTableSink::Grid;

QStringList prefixLines()
{
    QStringList lines;
    for (int b = 1; b <= 64; ++b) {
        QString line = QStringLiteral("A_PRF%1").arg(b, 2, 10, QChar('0'));
        for (int j = 0; j < 8; ++j)
            line += QStringLiteral(",05%1,%2,%3").arg((b - 1) * 8 + j).arg(j).arg(b % 32);
        lines << line;
    }
    return lines;
}

QStringList accessLines()
{
    QStringList lines{"A_ICL000,1"};
    for (int b = 1; b <= 128; ++b) {
        QString line = QStringLiteral("A_ICL%1").arg(b, 3, 10, QChar('0'));
        for (int j = 0; j < 8; ++j)
            line += QStringLiteral(",1,0501234%1").arg((b - 1) * 8 + j);
        lines << line;
    }
    return lines;
}

QStringList delaLines(const QString &kind)
{
    QStringList lines;
    for (int i = 0; i < 512; ++i)
        lines << QStringLiteral("A_DAC%1,05%2,%3").arg(kind).arg(i).arg(100 + i);
    return lines;
}

// Enough runs for the 99th percentile to stand apart from the worst.
constexpr int Runs = 101;
constexpr int ScrollFrames = 100;

// Each run from a model not filled yet.
RunTimes bareFill(int rows, int cols)
{
    std::unique_ptr<QStandardItemModel> model;
    return timedRuns(
        Runs,
        [&] {
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    model->setItem(r, c, new QStandardItem(QStringLiteral("05%1").arg(r)));
        },
        [&] { model = std::make_unique<QStandardItemModel>(rows, cols); });
}

// A page further down per frame, from the top again past the end.
RunTimes scrollFrames(QAbstractItemView &view)
{
    QScrollBar *bar = view.verticalScrollBar();
    const int page = std::max(bar->pageStep(), 1);
    int value = 0;
    return timedRuns(ScrollFrames, [&] {
        value = value + page > bar->maximum() + page ? 0 : value + page;
        bar->setValue(value);
        view.viewport()->repaint();
    });
}

void printTimes(const char *what, const RunTimes &ours, const RunTimes &bare)
{
    std::printf("%-28s %7.2f %7.2f %7.2f   %7.2f %7.2f %7.2f   %5.2f\n", what, ours.median,
                ours.p99, ours.worst, bare.median, bare.p99, bare.worst,
                ours.median / std::max(bare.median, 1e-6));
}

constexpr std::array<Grid, 6> Grids = {Grid::NumModif, Grid::Prefixes,    Grid::ClearCause,
                                       Grid::AccessE1, Grid::DelaLimited, Grid::DelaUnlimited};

QString cellText(int row, int col)
{
    return QStringLiteral("05%1").arg(row * 10 + col);
}

long heapKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

// Every data cell of the six grids (row 0 and column 0 are the headers) on a page of its own,
// then the same cells in bare models; each measured from before it was built.
void gridMemory()
{
    QList<QSize> shapes;
    const long heapBefore = heapKiB();
    const long rssBefore = residentKiB();
    long heapPage = 0;
    long heapGrids = 0;
    long rssGrids = 0;
    {
        Console console;
        RealTimeUpdater live(console);
        TimeSlotPage page(console, live, nullptr);
        heapPage = heapKiB() - heapBefore;
        const long heapEmpty = heapKiB();
        page.InitTslGrids();
        for (Grid which : Grids) {
            CoolFlex *grid = page.grid(which);
            shapes << QSize(grid->Cols() - 1, grid->Rows() - 1);
            for (int r = 1; r < grid->Rows(); ++r)
                for (int c = 1; c < grid->Cols(); ++c)
                    grid->setTextMatrix(r, c, cellText(r, c));
        }
        heapGrids = heapKiB() - heapEmpty;
        rssGrids = residentKiB() - rssBefore;
    }
    malloc_trim(0);
    const long heapBare0 = heapKiB();
    const long rssBare0 = residentKiB();
    std::vector<std::unique_ptr<QStandardItemModel>> models;
    for (const QSize &shape : shapes) {
        models.push_back(std::make_unique<QStandardItemModel>(shape.height(), shape.width()));
        for (int r = 0; r < shape.height(); ++r)
            for (int c = 0; c < shape.width(); ++c)
                models.back()->setItem(r, c, new QStandardItem(cellText(r + 1, c + 1)));
    }
    const long heapBare = heapKiB() - heapBare0;
    std::printf("six full grids: heap +%ld KiB (the page before them +%ld KiB; RSS of both +%ld "
                "KiB); bare models: heap +%ld KiB, RSS +%ld KiB; grids / bare %.2f\n",
                heapGrids, heapPage, rssGrids, heapBare, residentKiB() - rssBare0,
                double(heapGrids) / double(std::max(heapBare, 1L)));
}

} // namespace

// The bare view shows the same texts in rows and columns of the grid's own sizes, so a frame
// paints as many cells in both.
void likeTheGrid(QTableView &bare, const CoolFlexView &grid)
{
    bare.resize(grid.size());
    bare.setFont(grid.font());
    for (QHeaderView *header : {bare.verticalHeader(), bare.horizontalHeader()})
        header->setMinimumSectionSize(1);
    bare.verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
    bare.verticalHeader()->setFixedWidth(grid.verticalHeader()->width());
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        bare.setColumnWidth(c, grid.columnWidth(c));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    printLoadAverage();
    gridMemory();
    Console console;
    RealTimeUpdater live(console);
    TimeSlotPage page(console, live, nullptr);
    page.InitTslGrids();
    page.DrawTslMap();
    const auto feed = [&](const QStringList &lines) {
        return timedRuns(
            Runs,
            [&] {
                for (const QString &line : lines)
                    console.parser().AnalyzeCmd(line, false);
            },
            [&] { page.clearTimeSlotTables(); });
    };
    const QByteArray runs = QByteArray::number(Runs) + " runs each, ms";
    std::printf("%-28s %7s %7s %7s   %7s %7s %7s   %5s\n", runs.constData(), "median", "p99",
                "worst", "bare", "p99", "worst", "ratio");
    printTimes("fill prefixes (64 blocks)", feed(prefixLines()), bareFill(512, 3));
    printTimes("fill access (129 lines)", feed(accessLines()), bareFill(1024, 2));
    printTimes("fill limited DELA (512)", feed(delaLines("30")), bareFill(512, 3));
    printTimes("fill unlimited DELA (512)", feed(delaLines("255")), bareFill(512, 2));
    // Each fill's runs began from emptied tables; the scroll shows a full prefix table.
    for (const QString &line : prefixLines())
        console.parser().AnalyzeCmd(line, false);

    page.resize(1280, 760);
    page.show();
    page.tabTSLPrtBch_Click(2);
    QApplication::processEvents();
    CoolFlexView &grid = *page.grid(Grid::Prefixes)->view();
    QStandardItemModel model(512, 3);
    for (int r = 0; r < 512; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c,
                          new QStandardItem(page.grid(Grid::Prefixes)->TextMatrix(r + 1, c + 1)));
    QTableView bare;
    bare.setModel(&model);
    likeTheGrid(bare, grid);
    bare.show();
    QApplication::processEvents();
    const RunTimes ours = scrollFrames(grid);
    const RunTimes theirs = scrollFrames(bare);
    std::printf("scroll prefixes, %d frames of a page each; rows %d px high in both, %d and %d "
                "rows a page\n",
                ScrollFrames, grid.verticalHeader()->defaultSectionSize(),
                grid.verticalScrollBar()->pageStep(), bare.verticalScrollBar()->pageStep());
    printTimes("scroll prefixes, per frame", ours, theirs);
    printLoadAverage();
    return 0;
}
