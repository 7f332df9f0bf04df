#pragma once
// The checks both execution engines make inside their loops: a fault leaves
// the loop through the caller's `failed` label with `fault` set, and the
// stack macros work on the caller's locals `stack` and `sp`. Include only in
// an engine's source file, which #undefs them after its loop.
#include "machine/faults.h"
#include "machine/machine_state.h"

#define FAIL(f)            \
    do {                   \
        fault = (f);       \
        goto failed;       \
    } while (0)
#define CHECK(expr)                                      \
    do {                                                 \
        if (Fault checked_ = (expr); checked_ != Fault::None) FAIL(checked_); \
    } while (0)
#define PUSH(value)                            \
    do {                                       \
        if (sp >= kStackTop) FAIL(Fault::Range); \
        stack[++sp] = (value);                 \
    } while (0)
#define POP(name)                           \
    if (sp < 1) FAIL(Fault::Range);         \
    const Word name = stack[sp--]
#define NEED(count) \
    if (sp < (count)) FAIL(Fault::Range)
#define MEMORY_ADDRESS(name, value)                          \
    const Word name = (value);                               \
    if (!MachineState::InMemory(name)) FAIL(Fault::Range)
// Binary operators pop b and a and push their result in a's slot; `next`
// goes on to the engine's next instruction.
#define BINARY_OPERATOR(result_expr, next) \
    {                                      \
        NEED(2);                           \
        const Word b = stack[sp--];        \
        const Word a = stack[sp];          \
        stack[sp] = (result_expr);         \
        next;                              \
    }
// A failing checked operator leaves both operands on the stack.
#define CHECKED_BINARY_OPERATOR(function, next)           \
    {                                                     \
        NEED(2);                                          \
        Word value;                                       \
        CHECK(function(stack[sp - 1], stack[sp], value)); \
        stack[--sp] = value;                              \
        next;                                             \
    }
