#pragma once

#include <QString>

// The rules every settings command shares: an operator text that would change the shape of the
// comma-separated line is refused before any other check of the page.
class CommandText
{
public:
    inline static const QString MessageTitle = QStringLiteral("Quorvex message");
    inline static const QString UnsafeMessage =
        QStringLiteral("ERROR: ',' and line breaks are not allowed in the settings fields .");

    // True when the text holds a comma, CR, LF or NUL.
    static bool unsafe(const QString &text);
};
