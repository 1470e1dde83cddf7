/*
 * Checks a wildcard matcher with a table of pattern and text pairs, then with one pattern built to
 * provoke heavy backtracking. Each row states two separate results: whether the pattern is well
 * formed, and whether the text matches. A malformed pattern still gives an answer, by comparing
 * the text with the pattern literally. Each row goes through both the object and the static
 * shortcut, which must agree.
 */
#include "link/LikePattern.h"

#include <QtTest>

class TstLikePattern : public QObject
{
    Q_OBJECT

private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("match");

        QTest::newRow("literal equal") << "A_SIM"
                                       << "A_SIM" << true << true;
        // The pattern has to cover the text to its end, so the trailing 1 makes this fail.
        QTest::newRow("literal is whole text") << "A_SIM"
                                               << "A_SIM1" << true << false;
        QTest::newRow("case-sensitive") << "a_sim"
                                        << "A_SIM" << true << false;
        QTest::newRow("empty pattern, empty text") << ""
                                                   << "" << true << true;
        QTest::newRow("empty pattern, some text") << ""
                                                  << "x" << true << false;
        QTest::newRow("star alone, empty text") << "*"
                                                << "" << true << true;
        QTest::newRow("star takes none") << "*A_CDR*"
                                         << "A_CDR" << true << true;
        // The first star takes nothing, the second takes 111, and the two at the end share the
        // remaining ,x between them.
        QTest::newRow("star in the middle") << "*I_ALR*,25**"
                                            << "I_ALR111,25,x" << true << true;
        QTest::newRow("filter word order matters") << "*I_ALR*,25**"
                                                   << ",25 I_ALR111" << true << false;
        // The first star takes x. After the first ab, the text reads yababc, where trying abc at
        // the nearer ab fails on its third character. The second star has to grow to yab before
        // abc fits the end.
        QTest::newRow("star backtracks") << "*ab*abc"
                                         << "xabyababc" << true << true;
        // The star can stop before c, but then d is left over, and no other c follows.
        QTest::newRow("star at the end needs the rest") << "a*c"
                                                        << "abcd" << true << false;
        QTest::newRow("question one character") << "A_?IM"
                                                << "A_SIM" << true << true;
        // The question mark uses up S, so the S after it in the pattern meets I.
        QTest::newRow("question not none") << "A_?SIM"
                                           << "A_SIM" << true << false;
        QTest::newRow("hash a digit") << "I_ALR###"
                                      << "I_ALR111" << true << true;
        QTest::newRow("hash not a letter") << "I_ALR#"
                                           << "I_ALRa" << true << false;
        QTest::newRow("list") << "[AC]_CDR"
                              << "C_CDR" << true << true;
        QTest::newRow("list misses") << "[AC]_CDR"
                                     << "B_CDR" << true << false;
        QTest::newRow("negated list") << "[!AC]_CDR"
                                      << "B_CDR" << true << true;
        QTest::newRow("negated list misses") << "[!AC]_CDR"
                                             << "A_CDR" << true << false;
        // The ends of a range belong to it: 8 and 4 are the last characters allowed. In the next
        // row 5 lies just outside the second range.
        QTest::newRow("range") << "R_STS[1-8][1-4]"
                               << "R_STS84" << true << true;
        QTest::newRow("range misses") << "R_STS[1-8][1-4]"
                                      << "R_STS85" << true << false;
        // A hyphen makes a range only between two characters. At either edge of the brackets it
        // stands for itself.
        QTest::newRow("hyphen first is literal") << "[-x]"
                                                 << "-" << true << true;
        QTest::newRow("hyphen last is literal") << "[x-]"
                                                << "-" << true << true;
        QTest::newRow("bracketed star is literal") << "a[*]b"
                                                   << "a*b" << true << true;
        QTest::newRow("bracketed star only itself") << "a[*]b"
                                                    << "axb" << true << false;
        // An open bracket inside a list is an ordinary member, which is how a pattern can ask for
        // that character.
        QTest::newRow("bracketed open bracket") << "[[]x"
                                                << "[x" << true << true;
        QTest::newRow("closing bracket alone is literal") << "a]"
                                                          << "a]" << true << true;
        // Empty brackets use up no character, so a and b must be adjacent in the text.
        QTest::newRow("empty list is nothing") << "a[]b"
                                               << "ab" << true << true;
        QTest::newRow("bang outside brackets is literal") << "!x"
                                                          << "!x" << true << true;
        QTest::newRow("Latin-1 byte compares exactly")
            << QString::fromLatin1("*\xe9*") << QString::fromLatin1("caf\xe9") << true << true;

        // From here on the patterns are malformed. isValid is false, yet a text identical to the
        // pattern still matches.
        QTest::newRow("unclosed bracket: literal text") << "A_[CDR"
                                                        << "A_[CDR" << false << true;
        // The fallback is literal for the whole pattern. The stars before the bad bracket lose
        // their meaning too, so x does not stand for them.
        QTest::newRow("unclosed bracket: no wildcards") << "*A_[CDR*"
                                                        << "xA_[CDRx" << false << false;
        QTest::newRow("backward range: literal text") << "[z-a]"
                                                      << "[z-a]" << false << true;
        QTest::newRow("backward range: not a range") << "[z-a]"
                                                     << "m" << false << false;
    }

    void matches()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, match);
        const LikePattern like(pattern);
        QCOMPARE(like.isValid(), valid);
        QCOMPARE(like.matches(text), match);
        // The static form takes the text first and the pattern second, the reverse of the order in
        // which this test reads them.
        QCOMPARE(LikePattern::like(text, pattern), match);
    }

    // Many stars against a long text that never matches must not take
    // exponential time.
    void manyStarsStayFast()
    {
        const QString text(2000, u'a');
        const LikePattern like(QStringLiteral("*a*a*a*a*a*a*a*a*a*a*b"));
        // There is no b in the text, so the answer is false however the stars divide it. A matcher
        // that retries each star for each choice of the earlier ones would go through a huge
        // number of combinations, while one that returns only to the latest star needs at most
        // about text length times pattern length. No time is measured here, so a slow matcher
        // shows up as a test that does not finish in reasonable time.
        QVERIFY(!like.matches(text));
    }
};

QTEST_GUILESS_MAIN(TstLikePattern)
#include "tst_likepattern.moc"
