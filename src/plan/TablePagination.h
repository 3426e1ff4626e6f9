#pragma once

#include <cstddef>
#include <vector>

// What one page of the setup table holds under its heading: a run of bunker
// rows under their column heads, then, once the bunkers are done, a run of the
// counts' lines under the counts' own heading and column heads.
struct TablePage {
    std::size_t firstRow = 0;
    std::size_t rows = 0;
    std::size_t firstCount = 0;
    std::size_t counts = 0;
};

// Lines a page uses above its bunker rows, and above its count lines (with the
// gap when bunker rows stand above them).
constexpr std::size_t rowHeadLines = 1;
constexpr std::size_t countHeadLines = 2;
constexpr std::size_t gapLines = 1;

// The fewest lines a page is taken to hold: the counts' heading, their column
// heads and one line of them after a bunker row and a gap.
constexpr std::size_t fewestTableLines = 6;

// The table's pages when each holds `linesPerPage` lines: every bunker row and
// count line on exactly one page, none cut, in order; a heading never ends a
// page. A table without rows is one page (it says so).
std::vector<TablePage> paginateTable(std::size_t rows, std::size_t countLines,
                                     std::size_t linesPerPage);
