/*
 * Draws numbers from a table of run lengths, where each row of a digit alternates background and
 * ink, starting with background. Measuring and drawing both take a digit's width from its first
 * row and let neighbours share one column, so the two must change together for a measured width to
 * match what is drawn.
 */
#include "tools/artwork/results_digits.h"

#include <array>
#include <numeric>

namespace tw::art {
namespace {

using Rows = std::array<std::vector<int>, kResultsDigitRows>;

const std::array<Rows, 10>& DigitTable() {
    // The runs of every row of a digit must add up to the same width, 6 for the digit 1 and 8 for
    // the others. Each row also starts and ends with background, which lets neighbours overlap by
    // a column without losing ink.
    static const std::array<Rows, 10> table = {{
        // 0
        {{{2, 4, 2}, {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1},
          {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1}, {2, 4, 2}}},
        // 1
        {{{3, 2, 1}, {2, 3, 1}, {1, 4, 1}, {1, 1, 1, 2, 1}, {3, 2, 1}, {3, 2, 1}, {3, 2, 1},
          {3, 2, 1}, {3, 2, 1}}},
        // 2
        {{{2, 4, 2}, {1, 2, 2, 2, 1}, {5, 2, 1}, {5, 2, 1}, {4, 2, 2}, {3, 2, 3}, {2, 2, 4},
          {1, 2, 5}, {1, 6, 1}}},
        // 3
        {{{2, 4, 2}, {1, 2, 2, 2, 1}, {5, 2, 1}, {3, 3, 2}, {5, 2, 1}, {5, 2, 1}, {5, 2, 1},
          {1, 2, 2, 2, 1}, {2, 4, 2}}},
        // 4
        {{{4, 2, 2}, {3, 3, 2}, {3, 3, 2}, {2, 1, 1, 2, 2}, {2, 1, 1, 2, 2}, {1, 1, 2, 2, 2},
          {1, 6, 1}, {4, 2, 2}, {4, 2, 2}}},
        // 5
        {{{2, 5, 1}, {2, 2, 4}, {1, 2, 5}, {1, 5, 2}, {1, 2, 2, 2, 1}, {5, 2, 1}, {5, 2, 1},
          {1, 2, 2, 2, 1}, {2, 4, 2}}},
        // 6
        {{{3, 3, 2}, {2, 1, 2, 2, 1}, {1, 2, 5}, {1, 5, 2}, {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1},
          {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1}, {2, 4, 2}}},
        // 7
        {{{1, 6, 1}, {5, 2, 1}, {4, 2, 2}, {4, 2, 2}, {3, 2, 3}, {3, 2, 3}, {2, 2, 4}, {2, 2, 4},
          {2, 2, 4}}},
        // 8
        {{{2, 4, 2}, {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1}, {2, 4, 2},
          {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1}, {2, 4, 2}}},
        // 9
        {{{2, 4, 2}, {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1}, {1, 2, 2, 2, 1},
          {2, 5, 1}, {5, 2, 1}, {1, 2, 2, 1, 2}, {2, 3, 3}}},
    }};
    return table;
}

}  // namespace

// Neither index is checked: digit must be 0..9 and row below kResultsDigitRows.
const std::vector<int>& ResultsDigitRuns(int digit, int row) { return DigitTable()[digit][row]; }

int ResultsDigitWidth(int digit) {
    const auto& runs = DigitTable()[digit][0];
    return std::accumulate(runs.begin(), runs.end(), 0);
}

int ResultsNumberWidth(std::string_view digits) {
    int width = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') continue;
        // Each digit after the first loses the shared column: "10" is 6 + 8 - 1 = 13 wide. Text
        // without digits gives 0.
        width += ResultsDigitWidth(c - '0') - (width > 0 ? 1 : 0);
    }
    return width;
}

void DrawResultsNumber(Canvas& canvas, std::string_view digits, int x, int y) {
    for (char c : digits) {
        // Other characters take no room, just as in ResultsNumberWidth.
        if (c < '0' || c > '9') continue;
        const int d = c - '0';
        for (int row = 0; row < kResultsDigitRows; ++row) {
            int col = 0;
            bool ink = false;  // every row starts with a background run
            for (int run : ResultsDigitRuns(d, row)) {
                // Background runs are painted white, so the cell covers what was there. The row
                // {2, 4, 2} paints columns 0-1 white, 2-5 black and 6-7 white.
                for (int i = 0; i < run; ++i, ++col) canvas.SetPixel(x + col, y + row, ink ? kBlack : kWhite);
                ink = !ink;
            }
        }
        x += ResultsDigitWidth(d) - 1;  // the next digit starts on our right empty column
    }
}

}  // namespace tw::art
