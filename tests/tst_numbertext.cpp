/*
 * Checks how NumberText turns text into numbers and back. value() reads the number at the start of
 * a text, isNumeric() judges the whole text, plain() writes a double without an exponent, and
 * plainDigits() is a short cut that must agree with plain(value()). roundHalfEven() and
 * wholeNumber() cover rounding and clamping to integer ranges. Most tests are tables of text and
 * result; the quicker paths are also compared with QLocale as the reference.
 */
#include "model/NumberText.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// plain() as the number readers first wrote it, every step through QLocale: the reference its
// quicker reading back must match digit for digit.
QString plainThroughLocale(double v)
{
    // True for -0.0 as well, which would otherwise be written as "-0".
    if (v == 0.0) {
        return QStringLiteral("0");
    }
    // One digit before the point and 14 after make 15 significant digits, enough to drop binary
    // noise: 0.1 + 0.2 is 0.30000000000000004 and becomes 3.00000000000000e-01, read back as 0.3.
    const double rounded = QLocale::c().toDouble(QString::number(v, 'e', 14));
    // The shortest digits that read back as the same double, in 'f' form, so 1e20 comes out as a 1
    // with twenty zeros.
    return QString::number(rounded, 'f', QLocale::FloatingPointShortest);
}

} // namespace

class TstNumberText : public QObject
{
    Q_OBJECT

private slots:
    // value() skips blanks in front, takes the longest number it finds there and ignores the rest;
    // a text without a number at its start gives 0.
    void value_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("leading zero") << "07" << 7.0;
        QTest::newRow("blanks and tab before") << " \t 12" << 12.0;
        QTest::newRow("stops at a letter") << "12abc" << 12.0;
        QTest::newRow("stops at a colon") << "7:30" << 7.0;
        QTest::newRow("stops at an inner blank") << "12 34" << 12.0;
        QTest::newRow("negative fraction") << "-3.5x" << -3.5;
        QTest::newRow("plus sign") << "+4" << 4.0;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("point last") << "5." << 5.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("negative exponent") << "25E-1" << 2.5;
        // An exponent mark counts only with digits behind it, so reading ends after the 1.
        QTest::newRow("exponent without digits") << "1e+" << 1.0;
        // The reading stops at the x and leaves the 0 before it.
        QTest::newRow("hex is not read") << "0x1A" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("end marker") << "<end>" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        // Blanks are skipped before the sign but not after it, so no digit follows the minus.
        QTest::newRow("blank after sign") << "- 5" << 0.0;
        // Unicode files this character under numbers, but it is not a decimal digit. fromLatin1()
        // is needed because the lone byte is not valid UTF-8.
        QTest::newRow("superscript one is no digit") << QString::fromLatin1("\xb9") << 0.0;
    }
    void value()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(NumberText::value(text), expected);
    }

    // Whole numbers are counted without the general reading; they must come out as it reads them,
    // also where a double cannot hold every digit.
    void valueOfWholeNumbersAsTheGeneralReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << "1432";
        QTest::newRow("leading zeros") << "00005923";
        QTest::newRow("negative") << "-73";
        // A double has 53 bits for the digits. This number lies halfway between ...992 and ...994,
        // and the tie goes to the even one, 9007199254740992.
        QTest::newRow("2^53 + 1 rounds to even") << "9007199254740993";
        QTest::newRow("18 digits") << "999999999999999999";
        // Still fits a signed 64-bit integer, whose largest value is 9223372036854775807.
        QTest::newRow("19 digits") << "1234567890123456789";
        // This is 2^64, one more than even an unsigned 64-bit count can hold, so counting digits
        // in an integer would wrap round.
        QTest::newRow("beyond a long long") << "18446744073709551616";
        QTest::newRow("digits before a letter") << "12345678901234567x";
    }
    void valueOfWholeNumbersAsTheGeneralReading()
    {
        QFETCH(QString, text);
        // QLocale refuses a text with anything behind the number, so the x is cut off first.
        // Without an x indexOf() gives -1, and left(-1) keeps the whole text.
        const QStringView digits = QStringView(text).left(text.indexOf(u'x'));
        QCOMPARE(NumberText::value(text), QLocale::c().toDouble(digits));
    }

    // -0.0 == 0.0 holds, so a plain comparison could not tell the two apart; the sign bit can.
    void valueOfMinusZeroIsNegativeZero()
    {
        QVERIFY(std::signbit(NumberText::value(QStringLiteral("-0"))));
        QVERIFY(!std::signbit(NumberText::value(QStringLiteral("+0"))));
    }

    // A number too large for a double must not turn into 0 or another harmless value, or a later
    // range check would let it pass.
    void valueOverflowIsOutOfEveryRange()
    {
        QVERIFY(NumberText::value(QStringLiteral("1e999")) > 1e308);
        QVERIFY(NumberText::value(QStringLiteral("-1e999")) < -1e308);
    }

    // Stricter than value(): the whole text has to be one number. "12a" is 12 to value() but not
    // numeric here, and a blank at either end is refused too.
    void isNumeric_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("digits") << "07" << true;
        QTest::newRow("signed fraction") << "-1.5" << true;
        QTest::newRow("plus") << "+2" << true;
        QTest::newRow("exponent") << "1E2" << true;
        QTest::newRow("point first") << ".5" << true;
        QTest::newRow("point last") << "5." << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank before") << " 5" << false;
        QTest::newRow("blank after") << "5 " << false;
        QTest::newRow("digit and colon") << "7:" << false;
        QTest::newRow("trailing letter") << "12a" << false;
        QTest::newRow("sign alone") << "-" << false;
        QTest::newRow("point alone") << "." << false;
        QTest::newRow("open exponent") << "1e" << false;
        QTest::newRow("hex") << "FF" << false;
        QTest::newRow("end marker") << "<end>" << false;
    }
    void isNumeric()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(NumberText::isNumeric(text), expected);
    }

    void plain_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("expected");
        QTest::newRow("read back from 07") << NumberText::value(QStringLiteral("07")) << "7";
        // Relax times are counted in steps of 20 ms: 75 * 20 / 1000.0 is 1.5 seconds.
        QTest::newRow("relax time 75") << 75 * 20 / 1000.0 << "1.5";
        QTest::newRow("relax time 100") << 100 * 20 / 1000.0 << "2";
        QTest::newRow("negative") << -73.0 << "-73";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("large, no exponent") << 1e20 << "100000000000000000000";
        QTest::newRow("small, no exponent") << 1e-7 << "0.0000001";
        QTest::newRow("twelve digits") << 123456789012.0 << "123456789012";
    }
    void plain()
    {
        QFETCH(double, v);
        QFETCH(QString, expected);
        QCOMPARE(NumberText::plain(v), expected);
    }

    // Random doubles of every magnitude and the relax times of every step count: plain() gives what
    // the reading through QLocale gave.
    void plainAsThroughLocale()
    {
        // A fixed seed gives the same numbers on every run, so a failure can be repeated.
        QRandomGenerator random(23);
        for (int i = 0; i < 20000; ++i) {
            // Using all 64 bits as a double spreads the values over both signs and the whole
            // exponent range, and can also produce NaN.
            const quint64 bits = random.generate64();
            double v = 0;
            std::memcpy(&v, &bits, sizeof v);
            QCOMPARE(NumberText::plain(v), plainThroughLocale(v));
            // Everyday values: -1000 to 999.999 in steps of a thousandth.
            const double decimal = double(random.bounded(2000000)) / 1000 - 1000;
            QCOMPARE(NumberText::plain(decimal), plainThroughLocale(decimal));
        }
        // All step counts that fit in 16 bits, up to 1310.7 seconds.
        for (int steps = 0; steps <= 65535; ++steps) {
            const double seconds = steps * 20 / 1000.0;
            QCOMPARE(NumberText::plain(seconds), plainThroughLocale(seconds));
        }
        // Random bits would hardly ever hit the two infinities, so they are tried by name.
        const double infinity = std::numeric_limits<double>::infinity();
        QCOMPARE(NumberText::plain(infinity), plainThroughLocale(infinity));
        QCOMPARE(NumberText::plain(-infinity), plainThroughLocale(-infinity));
    }

    // plainDigits() is plain(value()) for a field of digits, and nothing for any other text.
    void plainDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        QTest::newRow("plain already") << "1432" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("leading zeros") << "00005923" << true;
        QTest::newRow("zeros only") << "000" << true;
        QTest::newRow("plus") << "+7" << true;
        QTest::newRow("plus and zeros") << "+007" << true;
        QTest::newRow("negative") << "-73" << true;
        QTest::newRow("negative, zeros") << "-0073" << true;
        QTest::newRow("minus zero") << "-0" << true;
        QTest::newRow("minus zeros") << "-000" << true;
        QTest::newRow("15 digits") << "999999999999999" << true;
        // Zeros in front do not count towards the limit: 18 characters, but 15 significant digits.
        QTest::newRow("15 digits behind zeros") << "000123456789012345" << true;
        // plain() keeps 15 significant digits, so from 16 on the digits as typed could differ from
        // its result and the short cut must decline.
        QTest::newRow("16 digits") << "1234567890123456" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("sign alone") << "-" << false;
        QTest::newRow("two signs") << "--5" << false;
        QTest::newRow("blank before") << " 7" << false;
        QTest::newRow("blank after") << "7 " << false;
        QTest::newRow("fraction") << "1.5" << false;
        QTest::newRow("exponent") << "1e3" << false;
        QTest::newRow("trailing letter") << "12abc" << false;
        QTest::newRow("end marker") << "<end>" << false;
        QTest::newRow("superscript two") << QString::fromLatin1("\xb2") << false;
    }
    void plainDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        const std::optional<QString> plain = NumberText::plainDigits(text);
        QCOMPARE(plain.has_value(), digits);
        if (plain) {
            // Whatever the short cut returns has to equal the long way, for example "-0073" gives
            // "-73" and "-000" gives "0".
            QCOMPARE(*plain, NumberText::plain(NumberText::value(text)));
        }
    }

    void plainDigitsHandsBackAPlainTextAsItIs()
    {
        // repeated() builds "14321432" in a buffer of its own. The characters of a literal lie in
        // static memory, where isSharedWith() would have no shared buffer to find.
        const QString text = QStringLiteral("1432").repeated(2);
        QVERIFY(NumberText::plainDigits(text)->isSharedWith(text));
    }

    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2.
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<qlonglong>("expected");
        QTest::newRow("2.5") << 2.5 << 2LL;
        QTest::newRow("3.5") << 3.5 << 4LL;
        QTest::newRow("12.5") << 12.5 << 12LL;
        QTest::newRow("0.5") << 0.5 << 0LL;
        QTest::newRow("-2.5") << -2.5 << -2LL;
        QTest::newRow("-3.5") << -3.5 << -4LL;
        QTest::newRow("below half") << 2.4999 << 2LL;
        QTest::newRow("above half") << 2.5001 << 3LL;
        QTest::newRow("small negative") << -0.4 << 0LL;
        QTest::newRow("100 / 3") << 100 / 3.0 << 33LL;
        // Converting a double outside the integer's range is undefined in C++, so such values must
        // end at the nearest limit, and NaN at 0.
        QTest::newRow("too large") << 1e300 << std::numeric_limits<qlonglong>::max();
        QTest::newRow("too small") << -1e300 << std::numeric_limits<qlonglong>::min();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0LL;
    }
    void roundHalfEven()
    {
        QFETCH(double, v);
        QFETCH(qlonglong, expected);
        QCOMPARE(NumberText::roundHalfEven(v), expected);
    }

    // Combines the reading of value() with half-to-even rounding, then clamps to int: "2.5" gives
    // 2 and "1e12" gives 2147483647.
    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("leading number") << "12abc" << 12;
        QTest::newRow("half to even") << "2.5" << 2;
        QTest::newRow("none") << "<end>" << 0;
        QTest::newRow("beyond int") << "1e12" << std::numeric_limits<int>::max();
        QTest::newRow("below int") << "-1e12" << std::numeric_limits<int>::min();
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(NumberText::wholeNumber(text), expected);
    }
};

QTEST_GUILESS_MAIN(TstNumberText)
#include "tst_numbertext.moc"
