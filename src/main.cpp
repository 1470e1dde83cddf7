#include "model/AppPaths.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Oskenar"));
    AppPaths::programFolder();
    return 0;
}
