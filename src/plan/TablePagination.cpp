/*
 * Fills pages greedily from the top: bunker rows first, then count lines once the rows have run
 * out, so the two can share a page.
 */
#include "plan/TablePagination.h"

#include <algorithm>

std::vector<TablePage> paginateTable(std::size_t rows, std::size_t countLines,
                                     std::size_t linesPerPage) {
    // The floor keeps the subtractions below from wrapping round and lets every pass place
    // something, so the loop ends.
    const std::size_t lines = std::max(linesPerPage, fewestTableLines);
    std::vector<TablePage> pages;
    std::size_t row = 0, count = 0;
    do {
        TablePage page;
        std::size_t free = lines;
        if (row < rows) {
            page.firstRow = row;
            page.rows = std::min(rows - row, free - rowHeadLines);
            row += page.rows;
            free -= page.rows + rowHeadLines;
        }
        const std::size_t head = countHeadLines + (page.rows > 0 ? gapLines : 0);
        // With 5 rows, 4 count lines and 10 lines a page, the rows leave 4 free, the head takes 3
        // and one count line fits.
        if (row == rows && count < countLines && free > head) {
            page.firstCount = count;
            page.counts = std::min(countLines - count, free - head);
            count += page.counts;
        }
        pages.push_back(page);
    } while (row < rows || count < countLines);
    return pages;
}
