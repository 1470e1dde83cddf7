#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>
#include <QtTest>

// The screenshots go into the test's build folder, for a reviewer to look at.
inline QString shotPath(const QString &name)
{
    QDir folder(QCoreApplication::applicationDirPath());
    folder.mkpath(QStringLiteral("screenshots"));
    return folder.filePath(QStringLiteral("screenshots/") + name + QStringLiteral(".png"));
}

// A grab that shows nothing is one flat colour.
inline bool flat(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

// Fails the test on an empty or flat grab, or a file that could not be written.
inline void saveGrab(QWidget &widget, const QString &name)
{
    const QImage image = widget.grab().toImage();
    QVERIFY2(!image.isNull() && image.width() > 0 && image.height() > 0, qPrintable(name));
    QVERIFY2(!flat(image), qPrintable(name + QStringLiteral(" is one flat colour")));
    QVERIFY2(image.save(shotPath(name)), qPrintable(shotPath(name)));
}
