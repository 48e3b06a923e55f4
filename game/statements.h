// How the routine writes its statements. Every statement is followed by the layer's
// per-statement check, which names the statement by its line in this program's source;
// the check is one relaxed load while nothing needs attention.
//
// Used only inside Game's member functions (they name `layer_`).
#pragma once

#include "game/extended.h"
#include "platform/layer.h"
#include "platform/random_generator.h"

namespace game {

// The check after a statement whose value the routine goes on with (an IF's condition, a
// jump's label): applied to the value once it is evaluated, it runs the check and hands
// the value back.
class StatementCheck {
 public:
  StatementCheck(platform::Layer& layer, unsigned number) : layer_(layer), number_(number) {}
  template <class Value>
  Value operator()(Value value) const {
    layer_.after_statement(number_);
    return value;
  }

 private:
  platform::Layer& layer_;
  unsigned number_;
};

}  // namespace game

// A statement's number: its line in its file, on that file's page of 1000 lines, so that
// every statement of the routine has one number of its own. Each file of the routine
// names its page as `kSourcePage` (a test checks that pages are distinct and not full).
//
// The number is the line where the statement's macro name stands, however the call is
// broken over lines and under every compiler: STMT, TEST and JUMP are object-like macros,
// so they expand (and __LINE__ with them) before the call's arguments are read.
#define STATEMENT_NUMBER (kSourcePage * 1000u + __LINE__)

// One statement, then the check: STMT(statement).
// (The switch only holds the number for the body; it has one way through, and an else
// after the statement still belongs to the IF around it.)
#define STMT                                                   \
  switch (const unsigned statement_number_ = STATEMENT_NUMBER; 0) \
  default:                                                     \
    STATEMENT_THEN_CHECK
#define STATEMENT_THEN_CHECK(...)            \
  do {                                       \
    __VA_ARGS__;                             \
    layer_.after_statement(statement_number_); \
  } while (0)

// A line label: a statement of its own.
#define LABEL() layer_.after_statement(STATEMENT_NUMBER)

// The condition of an IF statement: evaluated, then the check, then acted on:
// TEST(condition).
#define TEST ::game::StatementCheck(layer_, STATEMENT_NUMBER)

// A jump: the check first, then the jump to the label's unit: JUMP(label).
#define JUMP return ::game::StatementCheck(layer_, STATEMENT_NUMBER)
