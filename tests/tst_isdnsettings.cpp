/*
 * Checks the conversion between the gateway's ISDN record and the values of the settings page, in
 * both directions. ShowIsdnSettings fills a page from a record and leaves a control alone when it
 * cannot show the value. WriteIsdnSettings validates the page and returns either a C_ISD command
 * or a message with a title. Most cases start from the page filled by reference, change one thing
 * and look at the outcome, so a refusal can be traced to that change.
 */
#include "model/IsdnSettings.h"

#include <QtTest>

namespace {

// The page can show each of these values, so filling and writing give the same codes back. Cases
// that need a fault change a copy.
IsdnRec reference()
{
    IsdnRec rec;
    rec.IsmVersion = "ISM 2.1";
    rec.SystemVersion = "SYS 4.0";
    rec.NetworkAccess = "8";
    rec.Synchronization = "1";
    rec.IncomingCalls = "130";
    rec.CountryCode = "49";
    rec.IsdnVersion = "11";
    rec.MinCalls = "8";
    rec.MaxCalls = "16";
    rec.LocalNumber = "1234";
    rec.LocalSubAddress = "5";
    rec.TypeOfNumber = "2";
    rec.NumIdentif = "1";
    return rec;
}

// Starts from a new page each time. A value that cannot be shown therefore leaves its control in
// the initial state rather than at an earlier choice.
IsdnPageValues shown(const IsdnRec &rec)
{
    IsdnPageValues page;
    IsdnSettings::ShowIsdnSettings(rec, page);
    return page;
}

} // namespace

class TstIsdnSettings : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip()
    {
        const IsdnPageValues page = shown(reference());
        // The page holds a position in the country list, not the code, so the text is looked up by
        // that position; writing turns it back into 49.
        QCOMPARE(IsdnSettings::texts(IsdnSettings::CountryList).at(page.countryCode),
                 QStringLiteral("Germany"));
        QCOMPARE(page.ismVersion, QStringLiteral("ISM 2.1"));
        QCOMPARE(page.systemVersion, QStringLiteral("SYS 4.0"));
        // The fields follow a fixed order, from network access 8 to numbering plan 1. The two
        // version texts are shown on the page but are not part of the command.
        QCOMPARE(IsdnSettings::WriteIsdnSettings(page).command,
                 QStringLiteral("C_ISD8,1,130,49,11,8,16,1234,5,2,1"));
    }

    void numberingPlan_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("written");
        QTest::newRow("9") << "9"
                           << "Private numbering plan"
                           << "9";
        QTest::newRow("15") << "15"
                            << "Reserved for extension"
                            << "15";
        QTest::newRow("2") << "2"
                           << "Reserved "
                           << "2";
        // Codes 5 and 7 have no entry in the list. The choice made by the first fill, code 1,
        // stays selected and is what gets written.
        QTest::newRow("5 keeps the list") << "5"
                                          << "ISDN/telephony numbering plan"
                                          << "1";
        QTest::newRow("7 keeps the list") << "7"
                                          << "ISDN/telephony numbering plan"
                                          << "1";
    }
    void numberingPlan()
    {
        QFETCH(QString, code);
        QFETCH(QString, entry);
        QFETCH(QString, written);
        // The page is filled twice: first with code 1, then with the code under test, so that
        // keeping the old entry can be told apart from choosing a new one.
        IsdnPageValues page = shown(reference());
        IsdnRec rec = reference();
        rec.NumIdentif = code;
        IsdnSettings::ShowIsdnSettings(rec, page);
        QCOMPARE(IsdnSettings::numIdentifTexts().at(page.numIdentif), entry);
        // The numbering plan is the last field of the command.
        QCOMPARE(IsdnSettings::WriteIsdnSettings(page).command.section(u',', -1), written);
    }

    // What the gateway sends that the page cannot show leaves the control as it was; a page
    // never filled then refuses the write.
    void unknownValuesKeepTheControl()
    {
        // Each changed field fails in its own way: a country not in the list, an empty version,
        // text instead of a number, ten characters where nine fit, two where one fits, and a type
        // out of range.
        IsdnRec odd = reference();
        odd.CountryCode = "7";
        odd.IsdnVersion = "";
        odd.NetworkAccess = "x";
        odd.LocalNumber = "1234567890";
        odd.LocalSubAddress = "12";
        odd.TypeOfNumber = "8";
        IsdnPageValues page = shown(reference());
        const IsdnPageValues before = page;
        IsdnSettings::ShowIsdnSettings(odd, page);
        QCOMPARE(page.countryCode, before.countryCode);
        QCOMPARE(page.isdnVersion, before.isdnVersion);
        QCOMPARE(page.networkAccess, before.networkAccess);
        QCOMPARE(page.localNumber, QStringLiteral("1234"));
        QCOMPARE(page.localSubAddress, QStringLiteral("5"));
        QCOMPARE(page.typeOfNumber, 2);
        // Because the controls kept their earlier values, the page can still be written.
        QVERIFY(IsdnSettings::WriteIsdnSettings(page).ok());

        // The same record on a new page leaves several controls unset. Network access is reported
        // first, and under a different title from the refusals tested below.
        const BuildOutcome fresh = IsdnSettings::WriteIsdnSettings(shown(odd));
        QCOMPARE(fresh.message, QStringLiteral("Error: Network Access"));
        QCOMPARE(fresh.title, QStringLiteral("Error"));
    }

    // The field column names the control to spoil, and -1 is a list without a selection. Each row
    // spoils one control, except the last, which spoils two to test the order of the checks.
    void refusal_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString unsafe = "ERROR: ',' and line breaks are not allowed in the settings "
                               "fields .";
        const QString min = "The 'Incomming min. digits number for Overlap Mode' have to be "
                            "number between 6 to 16 ";
        QTest::newRow("sync") << "sync"
                              << "-1"
                              << "Error: Synchronization";
        QTest::newRow("incoming") << "incoming"
                                  << "-1"
                                  << "Error: Type of incoming calls.";
        QTest::newRow("country") << "country"
                                 << "-1"
                                 << "There is not such country, Please pick up from list";
        QTest::newRow("version") << "version"
                                 << "-1"
                                 << "Please pick up ISDN version from list";
        // Overlap mode needs 6 to 16, so 5 and 17 lie just outside at either end, and an empty box
        // is refused as well.
        QTest::newRow("min 5 in block") << "min"
                                        << "5" << min;
        QTest::newRow("min empty") << "min"
                                   << "" << min;
        QTest::newRow("min 17") << "min"
                                << "17" << min;
        // The maximum may go down to 0, unlike the minimum, but an empty box does not count as 0.
        QTest::newRow("max 17") << "max"
                                << "17"
                                << "The max number have to be number between 0 to 16 ";
        QTest::newRow("max empty") << "max"
                                   << ""
                                   << "The max number have to be number between 0 to 16 ";
        // Ten characters, one more than the limit.
        QTest::newRow("local 10") << "local"
                                  << "1234567890"
                                  << "The local number have to be between 0 to 9 digits";
        QTest::newRow("sub 2") << "sub"
                               << "12"
                               << "The local sub adderss have to be 1 digits";
        QTest::newRow("comma in local") << "local"
                                        << "12,34" << unsafe;
        // A comma separates the fields of the command, so one inside a value would shift those
        // after it. This one has the permitted length of 1 and is refused for its content alone.
        QTest::newRow("comma as sub") << "sub"
                                      << "," << unsafe;
        QTest::newRow("LF in max") << "max"
                                   << "1\n"
                                   << unsafe;
        // The network access list is unset here too, yet the comma is what gets reported, so the
        // text check comes before the list checks.
        QTest::newRow("comma before lists") << "min+na"
                                            << "8," << unsafe;
    }
    void refusal()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        IsdnPageValues page = shown(reference());
        page.incomingCalls = 0;
        // Both maps point into page, so a change made through them is what WriteIsdnSettings sees.
        const std::map<QString, int *> lists{{"sync", &page.synchronization},
                                             {"incoming", &page.incomingCalls},
                                             {"country", &page.countryCode},
                                             {"version", &page.isdnVersion}};
        const std::map<QString, QString *> boxes{{"min", &page.minCalls},
                                                 {"max", &page.maxCalls},
                                                 {"local", &page.localNumber},
                                                 {"sub", &page.localSubAddress}};
        // List fields take the value as a position, while the others take it as text. A misspelt
        // field name makes at() throw instead of passing unnoticed.
        if (lists.count(field))
            *lists.at(field) = value.toInt();
        else if (field == "min+na")
            page.minCalls = value, page.networkAccess = -1;
        else
            *boxes.at(field) = value;
        const BuildOutcome outcome = IsdnSettings::WriteIsdnSettings(page);
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.title, QStringLiteral("Quorvex message"));
        QVERIFY(!outcome.ok());
    }

    // The local number is limited by length alone, so nine letters pass. An empty sub address
    // leaves an empty field between two commas, and the type and numbering plan may stay
    // unselected, in which case -1 is written, unlike the lists that are refused above.
    void acceptedEdges()
    {
        IsdnPageValues page = shown(reference());
        page.localNumber = "abcdefghi";
        page.localSubAddress = "";
        page.typeOfNumber = -1;
        page.numIdentif = -1;
        QCOMPARE(IsdnSettings::WriteIsdnSettings(page).command,
                 QStringLiteral("C_ISD8,1,130,49,11,8,16,abcdefghi,,-1,-1"));
    }
};

// Runs without an application object, since these conversions need neither widgets nor an event
// loop.
QTEST_APPLESS_MAIN(TstIsdnSettings)
#include "tst_isdnsettings.moc"
