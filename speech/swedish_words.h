// Words as a Swedish speaker says them, for lines that a screen reader speaks as written.
#pragma once

#include <QString>

// 0 to 4 for things of common gender: "inga", "en", "två", "tre", "fyra"; digits beyond.
QString countWord(int n);
// "inga svarta", "en svart", "två svarta": the count and its noun in agreement.
QString counted(int n, const char *one, const char *many);
// The text as a sentence: a capital first letter and a closing full stop, unless it already
// ends a sentence. A Braille display shows the line as it is, and speech pauses at the stop.
QString asSentence(const QString &text);
