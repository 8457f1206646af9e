/*
 * Builds short Swedish phrases from counts and closes them as sentences.
 */
#include "speech/swedish_words.h"

QString countWord(int n)
{
    static const char *const words[] = { "inga", "en", "två", "tre", "fyra" };
    return n >= 0 && n <= 4 ? QString::fromUtf8(words[n]) : QString::number(n);
}

QString counted(int n, const char *one, const char *many)
{
    return countWord(n) + ' ' + QString::fromUtf8(n == 1 ? one : many);
}

QString asSentence(const QString &text)
{
    // Guards sentence[0] and back(), which need at least one character.
    if (text.isEmpty())
        return text;
    QString sentence = text;
    sentence[0] = sentence[0].toUpper();
    const QChar last = sentence.back();
    // "en svart" becomes "En svart.", while "Start!" gains no stop.
    if (last != '.' && last != '!' && last != '?')
        sentence += '.';
    return sentence;
}
