#include "link/LikePattern.h"

LikePattern::LikePattern(const QString &pattern) : m_pattern(pattern)
{
    m_valid = compile(pattern);
    if (!m_valid) {
        m_tokens.clear();
    }
}

bool LikePattern::compile(const QString &pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        Token token;
        if (c == u'*') {
            token.kind = Kind::AnyRun;
        } else if (c == u'?') {
            token.kind = Kind::AnyOne;
        } else if (c == u'#') {
            token.kind = Kind::Digit;
        } else if (c == u'[') {
            const qsizetype close = compileList(pattern, i);
            if (close < 0) {
                return false;
            }
            i = close;
            continue;
        } else {
            token.literal = c;
        }
        m_tokens.append(token);
    }
    return true;
}

// Reads the list that opens at `open`, appends its token (an empty list "[]"
// stands for no character at all and adds none) and returns the position of its
// "]", or -1 when the list is not closed or holds a backward range.
qsizetype LikePattern::compileList(const QString &pattern, qsizetype open)
{
    const qsizetype close = pattern.indexOf(u']', open + 1);
    if (close < 0) {
        return -1;
    }
    Token token;
    token.kind = Kind::List;
    qsizetype i = open + 1;
    if (i < close && pattern[i] == u'!') {
        token.negated = true;
        ++i;
    }
    if (!token.negated && i == close) {
        return close;
    }
    while (i < close) {
        const QChar first = pattern[i];
        if (i + 2 < close && pattern[i + 1] == u'-') {
            const QChar last = pattern[i + 2];
            if (last < first) {
                return -1;
            }
            token.ranges.append({first, last});
            i += 3;
        } else {
            token.ranges.append({first, first});
            ++i;
        }
    }
    m_tokens.append(token);
    return close;
}

bool LikePattern::matchesOne(const Token &token, QChar c) const
{
    switch (token.kind) {
    case Kind::Literal:
        return c == token.literal;
    case Kind::AnyOne:
        return true;
    case Kind::Digit:
        return c >= u'0' && c <= u'9';
    case Kind::List: {
        bool inList = false;
        for (const Range &range : token.ranges) {
            if (c >= range.first && c <= range.last) {
                inList = true;
                break;
            }
        }
        return inList != token.negated;
    }
    case Kind::AnyRun:
        break;
    }
    return false;
}

// Every token but "*" takes exactly one character, so going back to the last
// "*" and letting it take one character more is enough: linear in the common
// case, never worse than text length times pattern length.
bool LikePattern::matches(QStringView text) const
{
    if (!m_valid) {
        return text == m_pattern;
    }
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starToken = -1;
    qsizetype starText = 0;
    const qsizetype count = m_tokens.size();
    while (t < text.size()) {
        if (p < count && m_tokens[p].kind == Kind::AnyRun) {
            starToken = p++;
            starText = t;
        } else if (p < count && matchesOne(m_tokens[p], text[t])) {
            ++p;
            ++t;
        } else if (starToken >= 0) {
            p = starToken + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < count && m_tokens[p].kind == Kind::AnyRun) {
        ++p;
    }
    return p == count;
}
