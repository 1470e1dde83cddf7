#include "mainwin/frmSplash.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class TstSplash : public QObject
{
    Q_OBJECT

private slots:
    // Checked before the event loop runs, so the splash is already in place when it appears and
    // its timer never loads a main window.
    void showsCentredOnThePrimaryScreen()
    {
        frmSplash splash;
        splash.show();
        const QPoint offset = splash.frameGeometry().center() -
                              QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2(
            qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
            qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
    }
};

QTEST_MAIN(TstSplash)
#include "tst_splash.moc"
