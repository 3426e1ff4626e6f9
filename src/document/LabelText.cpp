/*
 * Cleans text for use as a label, turning control characters into spaces first so that the
 * collapsing of blanks absorbs them.
 */
#include "document/LabelText.h"

#include <QString>

std::string cleanLabel(const std::string& text) {
    QString label = QString::fromStdString(text);
    for (QChar& c : label)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    label = label.simplified();
    // Counted in characters, so a pair of UTF-16 halves is never split.
    qsizetype end = 0;
    for (std::size_t kept = 0; end < label.size() && kept < longestLabel; ++kept)
        end += label.at(end).isHighSurrogate() && end + 1 < label.size() ? 2 : 1;
    label.truncate(end);
    // The cut can fall right after a space, so the end is trimmed once more.
    return label.trimmed().toStdString();
}
