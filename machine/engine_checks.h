#pragma once
// The checks both execution engines make inside their loops, as statements
// over the engine's locals: a fault leaves the loop through the engine's
// `failed` label with `fault` set, and the stack checks work on the locals
// `stack` and `sp`. None of them declares a variable in the engine's scope.
// Include only in an engine's source file, which #undefs them after its
// loop; what each check means lives in the rule headers (stack_rules.h,
// memory_rules.h, value_rules.h, operators.h, call_rules.h).
#include "machine/faults.h"
#include "machine/machine_state.h"
#include "machine/stack_rules.h"
#include "machine/value_rules.h"

#define FAIL(f)            \
    do {                   \
        fault = (f);       \
        goto failed;       \
    } while (0)
#define CHECK(expr)                                      \
    do {                                                 \
        if (Fault checked_ = (expr); checked_ != Fault::None) FAIL(checked_); \
    } while (0)
#define PUSH(value)                                     \
    do {                                                \
        if (!StackHasRoom(sp)) FAIL(Fault::Range);      \
        stack[++sp] = (value);                          \
    } while (0)
#define NEED(count)                                       \
    do {                                                  \
        if (!StackHolds(sp, (count))) FAIL(Fault::Range); \
    } while (0)
// An operator instruction (function: the operator on two words) pops b and
// a and pushes its result in a's slot; a failing operator leaves both on
// the stack. `next` goes on to the engine's next instruction.
#define OPERATOR_INSTRUCTION(function, next)              \
    {                                                     \
        NEED(2);                                          \
        Word value_;                                      \
        CHECK(function(stack[sp - 1], stack[sp], value_)); \
        stack[--sp] = value_;                             \
        next;                                             \
    }
// A comparison instruction pushes the truth of a comparison b in a's slot.
#define COMPARISON_INSTRUCTION(comparison, next)                         \
    {                                                                   \
        NEED(2);                                                        \
        --sp;                                                           \
        stack[sp] = TruthWord(Compares((comparison), stack[sp], stack[sp + 1])); \
        next;                                                           \
    }
