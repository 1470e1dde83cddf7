#pragma once

#include "monitor/Lamp.h"

#include <QPixmap>
#include <QString>

#include <functional>

class QAbstractButton;

// The monitor's pictures: lamps, antenna bars, the connected and registration marks, the menu
// and reset buttons, the panel grip and the cell panel picture. Lamps and status pictures are
// drawn once and the same picture is handed out again.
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
    // The picture under the key, drawn on first use; handing out the same picture again lets
    // a control see that nothing changed.
    static QPixmap cached(const QString &key, const std::function<QPixmap()> &draw);
    // 320 x 320: seven cell blocks on white.
    static QPixmap cellPanel();

private:
    static QPixmap drawLamp(Lamp lamp);
    static QPixmap drawEntry(const QString &key);
    static QPixmap antenna(int bars);
    static QPixmap connected();
    static QPixmap registration(bool searching);
};
