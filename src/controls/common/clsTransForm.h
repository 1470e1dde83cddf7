#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QString>

class QWidget;

// Shapes a window or panel to its picture: every pixel of one colour is cut out of it, so the
// window behind shows and takes the clicks there.
class clsTransForm
{
public:
    // The widget's rectangle less every pixel of `colour` in the picture, which lies at the
    // widget's top-left corner. The region of the last picture is kept and handed out again.
    static QRegion regionOf(const QImage &picture, const QColor &colour, const QSize &size);

    // With `load`, the region comes from the region file; otherwise from the picture, and a
    // file name given saves it there. False, with the reason in `error`, when a file fails.
    bool ShapeMe(QWidget &obj, const QImage &picture, const QColor &colour, bool load,
                 const QString &fileName, QString *error = nullptr);
};
