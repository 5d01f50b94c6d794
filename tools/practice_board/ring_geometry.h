// The ring of ball slots around the shooter and how it turns.
//
// Slots lie on an 8 x 8 lattice 35 pixels apart without its 4 x 4 middle:
// a square ring two balls thick. When the ring turns, every ball moves one
// step of 70 pixels clockwise as seen on the screen; which way a ball goes
// is decided by the first of the four arms (bottom, left, top, right) that
// contains it. On this lattice that step maps the slots onto themselves.
// All points are relative to the game's anchor.
#pragma once

#include <vector>

#include "base/geometry.h"

namespace tw::board {

constexpr int kSlotCount = 48;

// Centre of slot `index` (0..47), row by row from the top left.
Point SlotCentre(int index);
// The slot whose centre is `centre`, or -1.
int SlotAt(Point centre);
// Slots next to `index` on the lattice (up to four).
std::vector<int> SlotNeighbours(int index);

// The point one ring step on, or kNoPoint for a point in none of the arms.
Point RingStep(Point p);
// The slot a ball in slot `index` moves to when the ring turns one step.
int SlotAfterStep(int index);

}  // namespace tw::board
