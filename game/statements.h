// How the routine writes its statements. Every statement is followed by the layer's
// per-statement check, which names the statement by its line in this program's source;
// the check is one relaxed load while nothing needs attention.
//
// Used only inside Game's member functions (they name `layer_`).
#pragma once

#include "platform/random_generator.h"

namespace game {

// Arithmetic is done in extended precision (64-bit mantissa) and rounded to single
// precision when the result is stored in a variable.
using Ext = long double;
inline float stored(Ext value) { return static_cast<float>(value); }

}  // namespace game

// A statement's number: its line in its file, on that file's page of 1000 lines, so that
// every statement of the routine has one number of its own. Each file of the routine
// names its page as `kSourcePage`.
#define STATEMENT_NUMBER (kSourcePage * 1000u + __LINE__)

// One statement, then the check.
#define STMT(...)                        \
  do {                                   \
    __VA_ARGS__;                         \
    layer_.after_statement(STATEMENT_NUMBER);    \
  } while (0)

// A line label: a statement of its own.
#define LABEL() layer_.after_statement(STATEMENT_NUMBER)

// The condition of an IF statement: evaluated, then the check, then acted on.
#define TEST(condition) checked((condition), STATEMENT_NUMBER)

// A jump: the check first, then the jump to the label's unit.
#define JUMP(label)                      \
  do {                                   \
    layer_.after_statement(STATEMENT_NUMBER);    \
    return (label);                      \
  } while (0)
