#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// The call counter's level meter: a framed white strip of 30 touching bars, green through
// yellow to red, lit from the left.
class LevelMeter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Bars = 30;

    explicit LevelMeter(QWidget *parent = nullptr);

    // Lights bars 1 to nCount; 0 or less lights none, 30 or more all.
    void ShowEqualizer(int nCount);
    int litBars() const { return m_lit; }
    // Bar 1 to 30.
    static QColor barColour(int bar);
    static QRect barRect(int bar);
    // The meter with bars 1 to lit lit, drawn in place.
    static void paint(QPainter &painter, const QRect &place, int lit);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_lit = 0;
};
