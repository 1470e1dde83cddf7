#pragma once

#include <QObject>
#include <QStringList>

#include <array>

class CellPanel;
class Console;
class CoolProgressBar;

// The cell viewer: asks a port for its serving cell, then for its neighbours, shows them in
// the cell panel while the shared bar waits, and locks the port onto a neighbour's BCCH or
// back to automatic selection. Answers for another port than the panel's are ignored.
class CellViewer : public QObject
{
    Q_OBJECT

public:
    static constexpr int ServingWait = 100;

    CellViewer(Console &console, CellPanel &panel, CoolProgressBar &bar, QWidget &window);

    // Port 1 to 32.
    void open(int port);
    void showCells(const QStringList &fields, const QString &key);

private:
    void request(const QString &key);
    void waitEnded(int tCode);
    void showServing(const QStringList &fields);
    void showNeighbours(const QStringList &fields);
    void select(int block);
    void close();
    int panelPort() const;
    void centre(QWidget &widget);

    Console &console;
    CellPanel &m_panel;
    CoolProgressBar &m_bar;
    QWidget &m_window;
    std::array<bool, 33> m_serving{};
    std::array<bool, 33> m_neighbours{};
};
