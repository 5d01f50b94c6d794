// The digits of the game's results panel, black on white.
//
// Each digit is given as run lengths per pixel row, starting with a
// background run, exactly as the game draws them: nine rows, eight columns
// wide ('1': six) counting the empty column on either side. Neighbouring
// digits share their empty columns, so one empty column separates them.
#pragma once

#include <string_view>
#include <vector>

#include "base/canvas.h"
#include "tools/artwork/colours.h"

namespace tw::art {

constexpr int kResultsDigitRows = 9;

// Run lengths of row `row` (0..8) of digit `digit` (0..9).
const std::vector<int>& ResultsDigitRuns(int digit, int row);
// Width of the digit's picture including both empty columns.
int ResultsDigitWidth(int digit);
// Width of a row of digits drawn with DrawResultsNumber.
int ResultsNumberWidth(std::string_view digits);

// Draws `digits` (characters '0'..'9'; others are skipped) with the first
// digit's left empty column at x and its top row at y; ink black, the empty
// pixels of each digit white.
void DrawResultsNumber(Canvas& canvas, std::string_view digits, int x, int y);

}  // namespace tw::art
