/*
 * Checks the derived bytes of TestCallCredential::pbkdf2Sha256 first, and then whether matches()
 * accepts a record written straight into the settings store. Qt Test runs init() before each test
 * function and again for each data row, so the stored-credential test writes all three HST values
 * itself and no other test here depends on them.
 */
#include "SettingsFile.h"
#include "TestPaths.h"
#include "mainwin/TestCallCredential.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QtTest>

// The derivation behind the test-call log-on: the published PBKDF2-HMAC-SHA256 results, Qt's own
// digestor on random input, and a credential already kept in Setting.xml.
class TstCredentialDerivation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Oskenar")); }
    void init() { freshProgramFolder(); }

    void publishedVectors_data()
    {
        QTest::addColumn<QByteArray>("secret");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("one iteration")
            << QByteArray("password") << QByteArray("salt") << 1
            << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        QTest::newRow("4096 iterations")
            << QByteArray("password") << QByteArray("salt") << 4096
            << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
        // SHA-256 yields 32 bytes per block, so 40 bytes need a second block of which just the
        // first 8 are kept.
        QTest::newRow("two blocks, 40 bytes")
            << QByteArray("passwordPASSWORDpassword")
            << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
            << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c"
                          "7dac47e9");
        // The explicit lengths 9 and 5 carry the bytes after the NUL. Without them the secret
        // would end at "pass" and the salt at "sa".
        QTest::newRow("NUL inside, 16 bytes")
            << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
            << QByteArray("89b69d0516f829893c696226650a8687");
    }
    void publishedVectors()
    {
        QFETCH(QByteArray, secret);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, expected);
        // Two hex digits stand for one byte, so the expected text also sets the key length: 80
        // digits ask for 40 bytes, 32 digits for 16.
        const int length = static_cast<int>(expected.size() / 2);
        QCOMPARE(TestCallCredential::pbkdf2Sha256(secret, salt, iterations, length).toHex(),
                 expected);
    }

    void sameBytesAsQtDigestor()
    {
        // The fixed seed gives the same inputs on each run, so a failing round can be repeated.
        QRandomGenerator random(20261219);
        for (int round = 0; round < 8; ++round) {
            // bounded(15) yields 0 to 14, so the secret has 1 to 15 bytes and is not empty. The
            // loops below fill the uninitialized bytes.
            QByteArray secret(1 + random.bounded(15), Qt::Uninitialized);
            QByteArray salt(TestCallCredential::SaltLength, Qt::Uninitialized);
            for (char &c : secret)
                c = static_cast<char>(random.bounded(256));
            for (char &c : salt)
                c = static_cast<char>(random.bounded(256));
            const int iterations = 1 + random.bounded(3000);
            QCOMPARE(TestCallCredential::pbkdf2Sha256(secret, salt, iterations, 32),
                     QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret, salt,
                                                        iterations, 32));
        }
    }

    // Written by a console before the derivation moved to libcrypto.
    void earlierStoredCredentialStillMatches()
    {
        QVERIFY(SettingsFile::store("HST", "Salt", "00112233445566778899aabbccddeeff"));
        QVERIFY(SettingsFile::store("HST", "Iterations", "200000"));
        QVERIFY(SettingsFile::store(
            "HST", "Hash", "d9bc79d4d7d1c84e436f9e4c1979514ed72971b21b3306c11b2926bf139e6aef"));
        QVERIFY(TestCallCredential::isSet());
        QVERIFY(TestCallCredential::matches("Tq7#handset", "Tq7#handset"));
        // Only the last letter differs, so a check that accepted whatever it was given would fail
        // here.
        QVERIFY(!TestCallCredential::matches("Tq7#handsex", "Tq7#handsex"));
    }
};

QTEST_GUILESS_MAIN(TstCredentialDerivation)
#include "tst_credentialderivation.moc"
