#pragma once

#include "monitor/Lamp.h"

#include <QPixmap>
#include <QString>

class QAbstractButton;

// The monitor's pictures, drawn once and shared: lamps, antenna bars, the connected and
// registration marks, the menu and reset buttons, the panel grip and the cell panel picture.
class MonitorPictures
{
public:
    static QPixmap lamp(Lamp lamp);
    // A status picture entry: "IMG4", "IMG12", "IMG22", "IMG23", "IMG24", "IMG250" to
    // "IMG254"; any other key gives no picture.
    static QPixmap entry(const QString &key);
    static QPixmap menu(bool pressed);
    static QPixmap reset(bool pressed);
    // The button shows the pressed picture while the mouse holds it down and the released one
    // otherwise.
    static void showWhilePressed(QAbstractButton &button, const QPixmap &released,
                                 const QPixmap &pressed);
    static QPixmap grip();
    // 320 x 320: seven cell blocks on white.
    static QPixmap cellPanel();

private:
    static QPixmap antenna(int bars);
    static QPixmap connected();
    static QPixmap registration(bool searching);
};
