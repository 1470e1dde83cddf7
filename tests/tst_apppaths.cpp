/*
 * Checks that every path AppPaths hands out lies under XDG_DATA_HOME in a folder named after the
 * application, and that the data folder exists as a directory.
 */
#include "TestPaths.h"
#include "model/AppPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtTest>

class TstAppPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The name is the last part of the program folder's path, so it is set before any path is
        // asked for.
        QCoreApplication::setApplicationName(QStringLiteral("Oskenar"));
        freshProgramFolder();
    }

    void filesLiveInThePerUserProgramFolder()
    {
        const QString root = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Oskenar");
        QCOMPARE(AppPaths::programFolder(), root);
        QCOMPARE(AppPaths::settingsFile(), root + QStringLiteral("/Setting.xml"));
        QCOMPARE(AppPaths::historyFile(), root + QStringLiteral("/Data.xml"));
        QCOMPARE(AppPaths::dataFolder(), root + QStringLiteral("/Data"));
        QVERIFY(QFileInfo(root + QStringLiteral("/Data")).isDir());
    }
};

QTEST_GUILESS_MAIN(TstAppPaths)
#include "tst_apppaths.moc"
