/*
 * Fills each line greedily, measuring it with the next piece and that piece's mark before
 * accepting the piece.
 */
#include "plan/TextWrap.h"

QStringList wrappedLines(const QFontMetricsF& metrics, const QStringList& pieces,
                         const QString& mark, double width) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString piece = i + 1 < pieces.size() ? pieces[i] + mark : pieces[i];
        const QString longer = line.isEmpty() ? piece : line + QLatin1Char(' ') + piece;
        // An empty line takes its piece unmeasured, so an overwide piece is still placed and no
        // blank line comes before it.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = piece;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}
