#pragma once

#include <QList>
#include <QString>

// The pattern language of the debug filter, as an operator used to Basic's Like
// operator writes it: "*" any run of characters (also none), "?" one character,
// "#" one digit, "[list]" one character of the list and "[!list]" one character
// not in it (a list may hold ranges such as "a-z"); every other character stands
// for itself, case-sensitively. A pattern that cannot be read (an unclosed "[",
// a range running backwards) is taken as literal text, so a mistyped filter word
// still filters something instead of failing.
class LikePattern
{
public:
    explicit LikePattern(const QString &pattern);

    bool isValid() const { return m_valid; }
    // The whole text matches the pattern (the literal pattern when it is not valid).
    bool matches(QStringView text) const;

    static bool like(QStringView text, const QString &pattern)
    {
        return LikePattern(pattern).matches(text);
    }

private:
    enum class Kind
    {
        Literal,
        AnyRun,
        AnyOne,
        Digit,
        List
    };
    struct Range
    {
        QChar first;
        QChar last;
    };
    struct Token
    {
        Kind kind = Kind::Literal;
        QChar literal;
        bool negated = false;
        QList<Range> ranges;
    };

    bool compile(const QString &pattern);
    qsizetype compileList(const QString &pattern, qsizetype open);
    bool matchesOne(const Token &token, QChar c) const;

    QString m_pattern;
    QList<Token> m_tokens;
    bool m_valid = false;
};
