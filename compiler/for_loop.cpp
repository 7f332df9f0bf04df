// The for loop. Its code runs in this order of PCode lines:
//
//   init
//   A:        JUMP T
//   A+1..T-1: update          (one line; three for a call that saves the heap)
//   T:        test IFNO E+1
//             body
//   E:        JUMP A+1
//
// The update is written after the test, so its lines are reserved before
// the test is compiled and filled afterwards by stepping the current line
// back to A. An update that is a call of a method with local storage while
// the separate Heap Control Stack is off needs three lines (save the heap
// registers, call, restore them); every other update needs one.
#include "compiler/compiler.h"

namespace velkor {

void Compiler::CompileFor(ParseContext& c) {
    const int i = c.position;
    Lex(i).indent = TopIndent() + 3;
    RecordExpression("for", i);
    if (Type(i + 1) != LexType::LParen) {
        Fail(i + 1, "f1: \"( <init> ; <test> ; <update> )\" expected after \"for\"");
        return;
    }
    const int localMark = localCount_;
    const int varMark = varCount_;
    if (!CompileForInit(c)) return;

    const int updateLines = ForUpdateLineCount(c.position + 2);
    NewPCodeLine(c);
    const int jumpLine = c.pcodeLineCount;
    const int testLine = jumpLine + updateLines + 1;
    EmitWord(c, Op::JUMP);
    EmitWord(c, testLine);
    for (int k = 0; k < updateLines; ++k) NewPCodeLine(c);
    if (!PushControl(c, ControlKind::For, jumpLine + 1, localMark)) return;
    MutableTop().testLine = testLine;
    MutableTop().varCountMark = varMark;
    if (!CompileForTest(c)) return;

    const int afterTest = c.pcodeLineCount;
    c.pcodeLineCount = jumpLine;
    CompileSimpleStatement(c);
    c.pcodeLineCount = afterTest;
    if (HasError()) return;

    if (Type(c.position + 1) == LexType::RParen) {
        ++c.position;
        MarkBodyBrace(c.position + 1);
    } else {
        Fail(c.position + 1, "f6: \")\" expected after \"for ( <init> ; <test> ; <update>\"");
    }
}

bool Compiler::CompileForInit(ParseContext& c) {
    const int i = c.position;
    const int type = Type(i + 2);
    if (type == LexType::Identifier) {
        c.position = i + 2;
        CompileSimpleStatement(c);
    } else if (type == LexType::Int || type == LexType::BooleanKw) {
        const bool isInt = type == LexType::Int;
        if (Type(i + 3) != LexType::Identifier) {
            Fail(i + 3, isInt ? "v2: \"int\" must be followed by variable name"
                              : "v3: \"boolean\" must be followed by variable name");
            return false;
        }
        c.position = i + 3;
        DeclareVariable(c.position, false, isInt ? "int" : "boolean", kPassValue);
        if (!HasError()) CompileSimpleStatement(c);
    } else {
        Fail(i + 2, "f2: simple assignment expected within \"for ( ... ;\" structure");
        return false;
    }
    return !HasError();
}

// Lines the update needs; the test starts at testStart and ends at the
// first lexeme that cannot occur in an expression, normally the ";".
int Compiler::ForUpdateLineCount(int testStart) const {
    int k = testStart;
    while (k <= lexCount_ && IsExpressionType(Type(k))) ++k;
    if (Type(k) != LexType::Semicolon) return 1;
    int method = 0;
    if (ClassifySimpleStatement(k + 1, method) == SimpleKind::MethodCall && CallNeedsHeapLines(method)) return 3;
    return 1;
}

bool Compiler::CompileForTest(ParseContext& c) {
    if (Type(c.position + 1) != LexType::Semicolon) {
        Fail(c.position + 1, "f3: Semicolon needed after \"for ( <init>\"");
        return false;
    }
    NewPCodeLine(c);
    const int r = ParseExpression(c, c.position + 2);
    if (r == 0) {
        FailKeepPosition("f4: Expression syntax in \"for\" test is incorrect");
        return false;
    }
    c.position = r;
    if (Type(r) == LexType::Semicolon) {
        EmitIncompleteJump(c, Op::IFNO);
        c.position = r + 1;
        return !HasError();
    }
    Fail(r, IsExpressionType(Type(r)) ? "f4: Expression syntax in \"for\" test is incorrect"
                                      : "f5: Semicolon needed after \"for ( <init> ; <test>\"");
    return false;
}

void Compiler::EndForLoop(ParseContext& c, const Tcontrolitem& loop) {
    NewPCodeLine(c);
    const int endLine = c.pcodeLineCount;
    EmitWord(c, Op::JUMP);
    EmitWord(c, loop.line);
    CompleteJump(loop.testLine, endLine + 1);
    localCount_ = loop.localCountMark;
    if (CloseScope(loop, c.position) > 0) Lex(c.position).scopePCode = endLine;
}

}  // namespace velkor
