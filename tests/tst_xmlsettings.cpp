/*
 * Checks XmlSettings, which stores text values by section and key in an XML file, by writing
 * through one instance and reading through the same or another one. Some tests also compare the
 * raw bytes on disk, since the element layout, the order of entries and the handling of damaged
 * files are part of the behaviour. The tests share one temporary folder, and init() clears the
 * settings file and its .bad copy before each of them. Failed saves are provoked with a missing
 * folder, an overlong name and a file size limit.
 */
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "model/XmlSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstXmlSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    // Qt Test calls this before every test function and every data row, so nothing written by one
    // row is seen by the next.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Setting.xml"));
        QFile::remove(m_path);
        QFile::remove(m_path + QStringLiteral(".bad"));
    }

    void valueSurvivesAnotherInstanceAndARestart()
    {
        XmlSettings writer;
        XmlSettings reader;
        QVERIFY(writer.Open(m_path));
        // The reader is opened before the write and must still see the new value, so values may
        // not be frozen at the time of Open.
        QVERIFY(reader.Open(m_path));
        QVERIFY(writer.WriteValue(QStringLiteral("IPConfig"), QStringLiteral("Auto"),
                                  QStringLiteral("1")));
        QCOMPARE(reader.ReadValue(QStringLiteral("IPConfig"), QStringLiteral("Auto")),
                 QStringLiteral("1"));

        XmlSettings restarted;
        QVERIFY(restarted.Open(m_path));
        QCOMPARE(restarted.ReadValue(QStringLiteral("IPConfig"), QStringLiteral("Auto")),
                 QStringLiteral("1"));
        // Names match exactly.
        QCOMPARE(restarted.ReadValue(QStringLiteral("ipconfig"), QStringLiteral("Auto")),
                 QString());
        QCOMPARE(restarted.ReadValue(QStringLiteral("IPConfig"), QStringLiteral("auto")),
                 QString());

        const QByteArray file = contents(m_path);
        QVERIFY(file.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
        QVERIFY(file.contains(R"(<section name="IPConfig">)"));
        QVERIFY(file.contains(R"(<key name="Auto">1</key>)"));
    }

    void readingAbsentValuesGivesEmptyAndCreatesNothing()
    {
        XmlSettings settings;
        QVERIFY(settings.Open(m_path));
        // Opening a path without a file succeeds, and neither Open nor ReadValue creates one; the
        // file first appears with a write.
        QCOMPARE(settings.ReadValue(QStringLiteral("IPConfig"), QStringLiteral("Auto")), QString());
        QVERIFY(!QFile::exists(m_path));

        QVERIFY(settings.WriteValue(QStringLiteral("IPConfig"), QStringLiteral("Auto"),
                                    QStringLiteral("1")));
        // A missing key in an existing section and a missing section give the same empty result.
        QCOMPARE(settings.ReadValue(QStringLiteral("IPConfig"), QStringLiteral("IP")), QString());
        QCOMPARE(settings.ReadValue(QStringLiteral("Colors"), QStringLiteral("Auto")), QString());
    }

    void overlappingInstancesKeepEachOthersWrites()
    {
        XmlSettings first;
        XmlSettings second;
        QVERIFY(first.Open(m_path));
        QVERIFY(second.Open(m_path));
        QVERIFY(
            first.WriteValue(QStringLiteral("IPSave"), QStringLiteral("ip0"), QStringLiteral("a")));
        // Both instances were opened before any write, so each save has to keep what the other has
        // stored since. Saving only its own view would lose ip0 here.
        QVERIFY(second.WriteValue(QStringLiteral("IPSave"), QStringLiteral("ip1"),
                                  QStringLiteral("b")));
        QVERIFY(first.WriteValue(QStringLiteral("DTMF"), QStringLiteral("number0"),
                                 QStringLiteral("c")));
        QVERIFY(second.WriteValue(QStringLiteral("IPSave"), QStringLiteral("ip0"),
                                  QStringLiteral("d")));

        XmlSettings later;
        QVERIFY(later.Open(m_path));
        QCOMPARE(later.ReadValue(QStringLiteral("IPSave"), QStringLiteral("ip0")),
                 QStringLiteral("d"));
        QCOMPARE(later.ReadValue(QStringLiteral("IPSave"), QStringLiteral("ip1")),
                 QStringLiteral("b"));
        QCOMPARE(later.ReadValue(QStringLiteral("DTMF"), QStringLiteral("number0")),
                 QStringLiteral("c"));

        // A changed value keeps its place; new sections and keys go at the end.
        const QByteArray file = contents(m_path);
        // ip0 was written last but still stands before ip1, because changing a value does not move
        // its entry.
        QVERIFY(file.indexOf(R"(name="ip0")") < file.indexOf(R"(name="ip1")"));
        QVERIFY(file.indexOf(R"(name="IPSave")") < file.indexOf(R"(name="DTMF")"));
    }

    void damagedFileIsKeptAsideAndReadsEmpty_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("not xml") << QByteArray("IPConfig=Auto\n");
        // An existing file of zero bytes counts as damaged, unlike a file that is absent.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short")
            << QByteArray(R"(<settings><section name="IPConfig"><key name="Auto">1</key>)");
        // This is well-formed XML, but its root is not settings, so it is treated as damaged too.
        QTest::newRow("other root") << QByteArray(R"(<config><key name="Auto">1</key></config>)");
        QTest::newRow("trailing text")
            << QByteArray(R"(<settings><section name="IPConfig"/></settings>junk)");
        QTest::newRow("element in value")
            << QByteArray(R"(<settings><section name="IPConfig"><key name="Auto"><b/></key>)"
                          R"(</section></settings>)");
        // XML 1.0 forbids this character even as a reference, so the whole file is rejected and
        // not just the one value.
        QTest::newRow("control character") << QByteArray(
            R"(<settings><section name="IPConfig"><key name="Auto">&#1;</key></section></settings>)");
    }

    void damagedFileIsKeptAsideAndReadsEmpty()
    {
        QFETCH(QByteArray, damaged);
        const QString bad = m_path + QStringLiteral(".bad");
        store(m_path, damaged);
        // An older .bad file is already there, so keeping the damaged file aside has to replace
        // it.
        store(bad, "an older damaged file");

        XmlSettings settings;
        QVERIFY(settings.Open(m_path));
        QCOMPARE(settings.ReadValue(QStringLiteral("IPConfig"), QStringLiteral("Auto")), QString());
        // Reading leaves the damaged file untouched; it is set aside only by the first write.
        QCOMPARE(contents(m_path), damaged);

        QVERIFY(settings.WriteValue(QStringLiteral("IPConfig"), QStringLiteral("IP"),
                                    QStringLiteral("10.0.0.1")));
        QCOMPARE(contents(bad), damaged);
        QCOMPARE(settings.ReadValue(QStringLiteral("IPConfig"), QStringLiteral("IP")),
                 QStringLiteral("10.0.0.1"));
        // Nothing is salvaged: the new file holds just the value written above, even where the
        // damaged text contained Auto.
        QCOMPARE(settings.ReadValue(QStringLiteral("IPConfig"), QStringLiteral("Auto")), QString());
    }

    void valueComesBackExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        const auto same = [](const char *name, const QString &value) {
            QTest::newRow(name) << value << value;
        };
        same("markup", QStringLiteral(R"(<a href="x">&amp; 'y' ]]> &</a>)"));
        same("outer blanks", QStringLiteral("  padded\t "));
        same("blanks only", QStringLiteral("   "));
        same("empty", QString());
        // XML parsers turn a raw CR, alone or before LF, into LF, so carriage returns survive only
        // if they are written as character references.
        same("lone CR", QStringLiteral("\r"));
        same("line ends", QStringLiteral("a\rb\r\nc\nd\r"));
        // The last character lies beyond U+FFFF and takes two QChars, a valid surrogate pair that
        // must not be dropped like the lone surrogate in the next row.
        same("non-Latin", QStringLiteral("Привет 日本 é ") + QString::fromUcs4(U"\U0001F4DE"));
        // NUL, U+0001, U+001F, U+FFFE and the lone surrogate U+D800 are left out when saving, and
        // the letters around them remain: "abc".
        QTest::newRow("characters XML cannot hold")
            << QStringLiteral("a") + QChar(0) + QChar(1) + QStringLiteral("b\x1f") + QChar(0xFFFE) +
                   QChar(0xD800) + QStringLiteral("c")
            << QStringLiteral("abc");
    }

    void valueComesBackExactly()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        XmlSettings writer;
        QVERIFY(writer.Open(m_path));
        QVERIFY(writer.WriteValue(QStringLiteral("DTMF"), QStringLiteral("number0"), value));
        // A second key after the tested one shows that the value did not spill into the markup
        // that follows it.
        QVERIFY(writer.WriteValue(QStringLiteral("DTMF"), QStringLiteral("number1"),
                                  QStringLiteral("next")));

        XmlSettings reader;
        QVERIFY(reader.Open(m_path));
        QCOMPARE(reader.ReadValue(QStringLiteral("DTMF"), QStringLiteral("number0")), expected);
        QCOMPARE(reader.ReadValue(QStringLiteral("DTMF"), QStringLiteral("number1")),
                 QStringLiteral("next"));
    }

    void failedSaveReportsFalseAndKeepsTheOldFile()
    {
        XmlSettings nowhere;
        // Open accepts a path in a folder that does not exist. The write then fails, and it does
        // not create the folder.
        QVERIFY(nowhere.Open(m_dir.filePath(QStringLiteral("missing/Setting.xml"))));
        QVERIFY(!nowhere.WriteValue(QStringLiteral("IPConfig"), QStringLiteral("Auto"),
                                    QStringLiteral("1")));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("missing"))));

        // A name so long that no temporary file fits beside it: the save fails even for root,
        // which a read-only folder would not stop.
        const QString path = m_dir.filePath(QString(250, u'x'));
        XmlSettings settings;
        QVERIFY(settings.Open(path));
        // The first write, with no file there yet, succeeds. The next one has a file to replace
        // and fails.
        QVERIFY(settings.WriteValue(QStringLiteral("IPConfig"), QStringLiteral("Auto"),
                                    QStringLiteral("1")));
        const QByteArray before = contents(path);
        QVERIFY(!before.isEmpty());
        QVERIFY(!settings.WriteValue(QStringLiteral("IPConfig"), QStringLiteral("Auto"),
                                     QStringLiteral("0")));
        QCOMPARE(contents(path), before);
        // The refused value must not linger in memory either, so reading still gives the value on
        // disk.
        QCOMPARE(settings.ReadValue(QStringLiteral("IPConfig"), QStringLiteral("Auto")),
                 QStringLiteral("1"));
    }

    // A disk that fills up while the file is written: the save fails and the old file stays,
    // never a cut one in its place.
    void saveTheDiskCannotTakeWholeKeepsTheOldFile()
    {
        XmlSettings settings;
        QVERIFY(settings.Open(m_path));
        QVERIFY(settings.WriteValue(QStringLiteral("IPConfig"), QStringLiteral("Server"),
                                    QStringLiteral("10.0.0.1")));
        const QByteArray before = contents(m_path);
        // Starts as true, so that the check below passes only if WriteValue itself returned false.
        bool saved = true;
        {
            // Ten spare bytes are too few: the new entry <key name="Port">5000</key> alone takes
            // 27. The block ends the life of the limit before the file is examined.
            const FileSizeLimit full(before.size() + 10);
            QVERIFY(full.isSet());
            saved = settings.WriteValue(QStringLiteral("IPConfig"), QStringLiteral("Port"),
                                        QStringLiteral("5000"));
        }
        QVERIFY(!saved);
        QCOMPARE(contents(m_path), before);
        // The pattern would also match a leftover temporary file or a .bad copy, so the failed
        // save has to clean up after itself.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("Setting.xml*")}, QDir::Files),
                 QStringList{"Setting.xml"});
    }

    // Several keys of a section in one save.
    void severalValuesInOneSave()
    {
        XmlSettings settings;
        QVERIFY(settings.Open(m_path));
        QVERIFY(settings.WriteValue(QStringLiteral("HST"), QStringLiteral("Salt"),
                                    QStringLiteral("old")));
        // Salt already exists and Hash does not, so a single call has to replace one key and add
        // the other.
        const QList<XmlSettings::KeyValue> values{{QStringLiteral("Salt"), QStringLiteral("new")},
                                                  {QStringLiteral("Hash"), QStringLiteral("42")}};
        QVERIFY(settings.WriteValues(QStringLiteral("HST"), values));
        QCOMPARE(settings.ReadValue(QStringLiteral("HST"), QStringLiteral("Salt")),
                 QStringLiteral("new"));
        QCOMPARE(settings.ReadValue(QStringLiteral("HST"), QStringLiteral("Hash")),
                 QStringLiteral("42"));
    }
};

// No widgets are used, so the variant with only a QCoreApplication is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(TstXmlSettings)
#include "tst_xmlsettings.moc"
