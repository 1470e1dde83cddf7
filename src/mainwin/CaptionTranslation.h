#pragma once

#include <QString>

// The language test window's two tools, without the window: unquoting a two-column CSV file and
// looking captions up in the translation table LANG (EN -> BR) of an SQLite file.
namespace CaptionTranslation {

// The caption up to its first ":", else up to its first "(", else whole; empty for a blank one.
QString CleanCaption(const QString &caption);
// The BR text of the first LANG row whose EN contains the caption's key; the caption itself
// when the key is empty, no row matches, BR is blank or NULL, or the file cannot be read. The
// file is opened read-only, once per call.
QString TranslateCaption(const QString &caption, const QString &databasePath);

// The input's folder, its file name without the last four characters, and "_new.txt".
QString unquotedPath(const QString &inputPath);
// Writes "a,b" for every line "\"a\",\"b\"" of the input (Latin-1 both ways), skipping blank
// lines and lines of one quotation mark. False when the input cannot be read or the output
// cannot be written; an existing output is replaced only by a complete one.
bool unquoteCsv(const QString &inputPath);

} // namespace CaptionTranslation
