#include "EmulatedCallRecords.h"
#include "EmulatedCommandFiles.h"
#include "EmulatedTestCall.h"
#include "GatewayEmulator.h"

#include <QCoreApplication>
#include <QTextStream>

// gateway-emulator [address] [port]: a stand-in gateway for trying the console without
// hardware. It serves TCP on the address and port and a pseudo-terminal whose path it
// prints, and shows every line it receives. It runs until killed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QHostAddress address(args.value(1, QStringLiteral("127.0.0.1")));
    bool portOk = false;
    const quint16 port = args.value(2, QStringLiteral("4001")).toUShort(&portOk);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (address.isNull() || !portOk) {
        err << "usage: gateway-emulator [address] [port]\n";
        return 2;
    }

    GatewayEmulator emulator;
    // Calls of the last hours waiting on the controllers, for the calls page to download.
    EmulatedCallRecords callRecords(emulator);
    callRecords.addSampleRecords(20, QDateTime::currentDateTimeUtc());
    // The stored patterns of the command-file window, after the call records it passes on to.
    EmulatedCommandFiles commandFiles(emulator);
    // Test mode, test calls and their tones, each answered as a gateway would a moment later.
    EmulatedTestCall testCall(emulator);
    testCall.setDelay(300);
    // A few direct extension lines and the cells a port hears, so those reads have answers too.
    emulator.timeSlots().dela = {{"30", "0123", "45"}, {"255", "777", "12"}};
    emulator.monitor().setServingCell(QStringLiteral("001,1234,5678,12,62,20"));
    emulator.monitor().setNeighbourCells(QStringLiteral("001,11,21,31,70,20,001,12,22,32,75,40"));
    if (!emulator.listen(address, port)) {
        err << "cannot listen on " << address.toString() << ':' << port << ": "
            << emulator.listenError() << '\n';
        return 1;
    }
    out << "TCP: " << address.toString() << ':' << emulator.serverPort() << '\n';
    if (emulator.openPty()) {
        out << "Serial: " << emulator.ptyPath() << '\n';
    } else {
        err << "no pseudo-terminal available\n";
    }
    out.flush();
    QObject::connect(&emulator, &GatewayEmulator::lineReceived, [&out](const QString &line) {
        out << "< " << line << '\n';
        out.flush();
    });
    return app.exec();
}
